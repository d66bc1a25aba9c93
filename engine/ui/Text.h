#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// Text in a TrueType (a ".ttf" font name) or system font, on engine::Label;
// the content size is the label's (see Label for the headless metric).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Not positive: logged and ignored.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    Label* getRenderer() const { return label_.get(); }

protected:
    Text();
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    void rebuildLabel(const std::string& text);

    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color4B textColor_;
    RefPtr<Label> label_;
};

}  // namespace engine::ui
