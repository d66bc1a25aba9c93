/*
 * Shows a string through a label that is rebuilt when the font name changes and updated in place
 * for text, size and colour. Font and colour are kept in the widget, so each new label can be
 * given them. Changes that affect the measure end in updateSizeFromContent, which relies on
 * getNaturalSize, and onSizeChanged centres the label.
 */
#include "engine/ui/Text.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/FontLabel.h"

namespace engine::ui {

Text::Text() = default;
Text::~Text() = default;

Text* Text::create() {
    auto* text = new Text();
    if (!text->init()) {
        delete text;
        return nullptr;
    }
    text->autorelease();
    return text;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (!widget) return nullptr;
    widget->fontName_ = fontName;
    // A size that is not positive, or is NaN, silently keeps the default of 20.
    if (fontSize > 0) widget->fontSize_ = fontSize;
    widget->rebuildLabel(text);
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    rebuildLabel("");
    return true;
}

void Text::rebuildLabel(const std::string& text) {
    clearRenderers();
    label_ = FontLabel::create(text, fontName_, fontSize_);
    if (label_) label_->setTextColor(textColor_);
    addRenderer(label_.get());
    updateSizeFromContent();
}

void Text::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    updateSizeFromContent();
}

const std::string& Text::getString() const {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string empty;
    return label_ ? label_->getString() : empty;
}

void Text::setFontSize(float size) {
    if (!(size > 0)) {
        log("Text: font size %g ignored", static_cast<double>(size));
        return;
    }
    fontSize_ = size;
    if (label_) label_->setFontSize(size);
    updateSizeFromContent();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    // A copy is needed: getString refers into the label that rebuildLabel is about to replace.
    std::string text = getString();
    rebuildLabel(text);
}

void Text::setTextColor(const Color4B& color) {
    textColor_ = color;
    if (label_) label_->setTextColor(color);
}

Size Text::getNaturalSize() const { return label_ ? label_->getContentSize() : Size::ZERO; }

void Text::onSizeChanged() {
    if (!label_) return;
    const Size& size = getContentSize();
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
