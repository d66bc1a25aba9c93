#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text in a TrueType or system font. Headless: nothing is rasterised and the
// font is not opened; the size follows a fixed metric so layouts are the same
// on every machine:
//   - an ASCII character advances fontSize * ASCII_ADVANCE, any other code
//     point (and each malformed UTF-8 byte) fontSize * WIDE_ADVANCE;
//   - '\n' starts a new line; with a dimensions width, lines also wrap at the
//     character that would pass it;
//   - each line is fontSize * LINE_HEIGHT high;
//   - content size: the widest line x lines * line height (empty text: zero),
//     a positive dimensions width or height replacing its side.
// Anchored at its centre.
class Label : public Node {
public:
    // In units of the font size; sizes are worked out in double precision so
    // that whole font sizes give whole line heights.
    static constexpr double ASCII_ADVANCE = 0.5;
    static constexpr double WIDE_ADVANCE = 1.0;
    static constexpr double LINE_HEIGHT = 1.2;

    // Null and a log line when fontSize is not positive.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Fill colour of the glyphs; the node colour (setColor) tints on top.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { vAlignment_ = vAlignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Ignored (with a log line) when not positive.
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return fontName_; }
    bool isTrueTypeFont() const { return trueType_; }
    // Lines after breaking and wrapping; 0 for empty text.
    std::size_t getLineCount() const { return lineWidths_.size(); }
    const std::vector<float>& getLineWidths() const { return lineWidths_; }

    // The metric above; maxWidth <= 0 means no wrapping.
    static std::vector<float> measureLines(const std::string& text, float fontSize, float maxWidth);

protected:
    Label() = default;
    bool initWithFont(const std::string& text, const std::string& fontName, bool trueType,
                      float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                      TextVAlignment vAlignment);

private:
    static Label* createWithFont(const std::string& text, const std::string& fontName,
                                 bool trueType, float fontSize, const Size& dimensions,
                                 TextHAlignment hAlignment, TextVAlignment vAlignment);
    void relayout();

    std::string text_;
    std::string fontName_;
    bool trueType_ = false;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_;
    std::vector<float> lineWidths_;
};

}  // namespace engine
