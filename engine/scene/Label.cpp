/*
 * Builds text nodes and works out their size by arithmetic, without glyph data. Both public
 * factories go through createWithFont, which allocates the label, runs initWithFont and returns it
 * autoreleased, or null if that fails. The text, font size and dimensions are the inputs of
 * relayout, which measures the lines again and overwrites the content size, so a content size set
 * from outside lasts until one of those inputs next changes. Alignment and colour are stored
 * without a new layout.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Bytes taken by the code point starting at text[i]; a malformed or cut
// sequence takes one byte.
std::size_t codePointLength(const std::string& text, std::size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Leads 0x80 to 0xC1 and 0xF5 upwards cannot start a valid UTF-8 sequence; they fall through
    // to 0 and count as one byte.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // The bounds test also keeps the loop below from reading past the end of the text.
    if (length == 0 || i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Checks for finite values as well, since infinity would pass the comparison and spoil the
// measured widths.
bool validFontSize(float fontSize) { return std::isfinite(fontSize) && fontSize > 0; }

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createWithFont(text, fontFile, true, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithFont(text, fontName, false, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithFont(const std::string& text, const std::string& fontName, bool trueType,
                             float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                             TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithFont(text, fontName, trueType, fontSize, dimensions, hAlignment,
                             vAlignment)) {
        // The label is not in the autorelease pool yet, so it is deleted directly.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithFont(const std::string& text, const std::string& fontName, bool trueType,
                         float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment) {
    if (!validFontSize(fontSize)) {
        log("Label: font size %g of %s is not positive", static_cast<double>(fontSize),
            fontName.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    fontName_ = fontName;
    trueType_ = trueType;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Has to come last, as it reads the text, font size and dimensions stored above.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

void Label::setFontSize(float fontSize) {
    if (!validFontSize(fontSize)) {
        log("Label: font size %g of %s is not positive", static_cast<double>(fontSize),
            fontName_.c_str());
        return;
    }
    fontSize_ = fontSize;
    relayout();
}

std::vector<float> Label::measureLines(const std::string& text, float fontSize, float maxWidth) {
    std::vector<float> widths;
    // No lines at all, unlike a lone "\n", which gives two lines of width 0.
    if (text.empty()) return widths;
    // Advances are counted in half-size units so long lines add up exactly.
    const int narrow = 1;
    const int wide = static_cast<int>(WIDE_ADVANCE / ASCII_ADVANCE);
    // At font size 20 a unit is 10, so an ASCII character takes 10 and a wide one 20.
    const double unit = fontSize * ASCII_ADVANCE;
    int line = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            widths.push_back(static_cast<float>(line * unit));
            line = 0;
            ++i;
            continue;
        }
        std::size_t length = codePointLength(text, i);
        bool ascii = static_cast<unsigned char>(text[i]) < 0x80;
        int advance = ascii ? narrow : wide;
        // With font size 20 and maxWidth 45, four ASCII characters take 40 and the fifth would
        // reach 50, so it starts a new line. Requiring line > 0 lets a character wider than
        // maxWidth stand alone on its line instead of pushing an empty line before it.
        if (maxWidth > 0 && line > 0 && (line + advance) * unit > maxWidth) {
            widths.push_back(static_cast<float>(line * unit));
            line = 0;
        }
        line += advance;
        i += length;
    }
    // The last line has no newline to close it; text ending in "\n" gets an empty line here.
    widths.push_back(static_cast<float>(line * unit));
    return widths;
}

void Label::relayout() {
    lineWidths_ = measureLines(text_, fontSize_, dimensions_.width);
    float widest = 0;
    for (float width : lineWidths_) widest = std::max(widest, width);
    double lineHeight = fontSize_ * LINE_HEIGHT;
    // Three lines at font size 20 give 3 * 24 = 72.
    Size size(widest, static_cast<float>(static_cast<double>(lineWidths_.size()) * lineHeight));
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

}  // namespace engine
