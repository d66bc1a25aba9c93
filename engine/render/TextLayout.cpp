/*
 * Turns a label's text into positioned characters in three passes: decode to code points, break
 * into lines while measuring, then place each line by the label's alignment. Advances come from
 * the atlas when it has a font and from the label's fixed metric otherwise, so layout also works
 * without a font. Coordinates have y growing upwards, so later lines get smaller baselines.
 */
#include "engine/render/TextLayout.h"

#include "engine/platform/Utf8.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Label.h"

namespace engine {

std::u32string TextLayout::decode(const std::string& text) {
    std::u16string units = Utf8::toUtf16(text);
    std::u32string points;
    // Each code point takes one or two units, so this is an upper bound.
    points.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size()) {
            char16_t low = units[++i];
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The second unit
            // is not checked, so this relies on toUtf16 producing proper pairs.
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(low) - 0xDC00));
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

TextLayout TextLayout::lay(const Label& label, GlyphAtlas& atlas, int pixelSize) {
    const float fontSize = label.getFontSize();
    auto advanceOf = [&](char32_t c) -> float {
        if (atlas.hasFont()) return atlas.glyph(c, pixelSize).advance;
        return static_cast<float>(fontSize *
                                  (c < 0x80 ? Label::ASCII_ADVANCE : Label::WIDE_ADVANCE));
    };
    // Break into lines of (code point, advance).
    struct Char {
        char32_t c;
        float advance;
    };
    // Starting with one line keeps back() valid and makes empty text count as one line.
    std::vector<std::vector<Char>> lines(1);
    std::vector<float> widths(1, 0.0f);
    const float wrap = label.getDimensions().width;
    for (char32_t c : decode(label.getString())) {
        if (c == U'\n') {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        float advance = advanceOf(c);
        // The test for an empty line lets a character wider than the wrap width stand alone
        // instead of leaving a blank line before it. With wrap 100 and advances of 30, three fit
        // and the fourth starts a new line.
        if (wrap > 0 && !lines.back().empty() && widths.back() + advance > wrap) {
            lines.emplace_back();
            widths.push_back(0);
        }
        lines.back().push_back({c, advance});
        widths.back() += advance;
    }

    TextLayout layout;
    layout.lines = lines.size();
    const Size& box = label.getContentSize();
    const auto lineHeight = static_cast<float>(fontSize * Label::LINE_HEIGHT);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.height;
    if (label.getVerticalAlignment() == TextVAlignment::CENTER) {
        // Box height 100 and total 40 put the top of the text at 70; BOTTOM would put it at 40.
        top = box.height - (box.height - total) / 2;
    } else if (label.getVerticalAlignment() == TextVAlignment::BOTTOM) {
        top = total;
    }
    const float ascender = atlas.hasFont() ? atlas.ascender(pixelSize) : 0.8f * fontSize;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = 0;
        if (label.getHorizontalAlignment() == TextHAlignment::CENTER) {
            x = (box.width - widths[i]) / 2;
        } else if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) {
            x = box.width - widths[i];
        }
        // The line height beyond the font size is split evenly above and below the text.
        const float baseline =
            top - lineHeight * static_cast<float>(i) - (lineHeight - fontSize) / 2 - ascender;
        for (const Char& ch : lines[i]) {
            layout.glyphs.push_back({ch.c, x, baseline, ch.advance, fontSize});
            x += ch.advance;
        }
    }
    return layout;
}

}  // namespace engine
