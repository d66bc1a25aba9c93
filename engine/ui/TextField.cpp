/*
 * Keeps one UTF-8 string, shows it or the placeholder through a label, and takes turns with other
 * fields at the soft keyboard. Setters for text, limit and style store their value and end in
 * refreshLabel, which also measures the widget again. Typing arrives in insertText and
 * deleteBackward, which finish the edit before sending an event, because the callback may read or
 * release the field. attached_ and SoftKeyboard's record of the attached field change together.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/FontLabel.h"
#include "engine/ui/SoftKeyboard.h"
#include "engine/ui/Utf8Text.h"

namespace engine::ui {

TextField::TextField() = default;

TextField::~TextField() {
    // Sends no event: sendEvent takes a RefPtr to the field, which must not happen once
    // destruction has begun.
    if (attached_) {
        attached_ = false;
        SoftKeyboard::detached(this);
    }
}

TextField* TextField::create() {
    auto* field = new TextField();
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->placeholder_ = placeholder;
    field->fontName_ = fontName;
    // A size of 0, a negative one or NaN fails this test and keeps the default of 20.
    if (fontSize > 0) field->fontSize_ = fontSize;
    field->rebuildLabel();
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // No label exists yet, so this measures Size::ZERO; rebuildLabel then measures again with the
    // label in place.
    ignoreContentAdaptWithSize(true);
    rebuildLabel();
    setTouchEnabled(true);
    return true;
}

void TextField::rebuildLabel() {
    clearRenderers();
    label_ = FontLabel::create("", fontName_, fontSize_);
    addRenderer(label_.get());
    refreshLabel();
}

void TextField::refreshLabel() {
    if (label_) {
        label_->setString(text_.empty() ? placeholder_ : text_);
        label_->setTextColor(text_.empty() ? placeholderColor_ : textColor_);
    }
    // Needed in fixed-size mode too, since it ends in onSizeChanged, which centres the label
    // again.
    updateSizeFromContent();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void TextField::setString(const std::string& text) {
    // Comes before applyLimit because counting and cutting characters rely on well-formed text.
    if (!Utf8Text::sanitize(text, &text_)) {
        log("TextField: malformed UTF-8 dropped from the text");
    }
    applyLimit();
    refreshLabel();
}

std::size_t TextField::getStringLength() const { return Utf8Text::length(text_); }

void TextField::applyLimit() {
    if (!maxLengthEnabled_) return;
    // setMaxLength stores no negative value, so the cast cannot wrap. A limit of 0 empties the
    // text.
    auto limit = static_cast<std::size_t>(maxLength_);
    if (Utf8Text::length(text_) > limit) text_ = Utf8Text::prefix(text_, limit);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    applyLimit();
    refreshLabel();
}

void TextField::setMaxLength(int length) {
    maxLength_ = length > 0 ? length : 0;
    applyLimit();
    refreshLabel();
}

void TextField::setFontSize(float size) {
    // Written as a negation so that NaN is refused as well.
    if (!(size > 0)) {
        log("TextField: font size %g ignored", static_cast<double>(size));
        return;
    }
    fontSize_ = size;
    if (label_) label_->setFontSize(size);
    refreshLabel();
}

void TextField::setFontName(const std::string& name) {
    fontName_ = name;
    rebuildLabel();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refreshLabel();
}

void TextField::sendEvent(EventType type) {
    if (!eventCallback_) return;
    // The callback may drop the last reference to the field or set a new listener; self and the
    // copied callback keep both alive until it returns.
    RefPtr<TextField> self(this);
    EventCallback callback = eventCallback_;
    callback(this, type);
}

void TextField::attachWithIME() {
    if (attached_) return;
    // The previous field detaches first, so its DETACH_WITH_IME callback runs before this field's
    // ATTACH_WITH_IME.
    if (TextField* other = SoftKeyboard::getAttachedField(); other && other != this) {
        RefPtr<TextField> hold(other);
        other->detachWithIME();
    }
    attached_ = true;
    SoftKeyboard::attached(this);
    sendEvent(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    // Cleared before the event goes out, so a callback that calls detachWithIME again returns at
    // once.
    attached_ = false;
    SoftKeyboard::detached(this);
    sendEvent(EventType::DETACH_WITH_IME);
}

void TextField::detachQuietly() {
    if (!attached_) return;
    attached_ = false;
    SoftKeyboard::detached(this);
}

void TextField::insertText(const std::string& text) {
    std::string typed = text;
    bool done = false;
    if (std::size_t newline = typed.find('\n'); newline != std::string::npos) {
        typed.resize(newline);
        done = true;
    }
    std::string clean;
    if (!Utf8Text::sanitize(typed, &clean)) log("TextField: malformed UTF-8 dropped from input");
    // With a limit of 5 and "abc" in the field, "defg\nx" is cut to "defg", the room is 2, "de"
    // goes in and the keyboard detaches. The comparison keeps the unsigned subtraction from
    // wrapping.
    if (maxLengthEnabled_) {
        std::size_t used = Utf8Text::length(text_);
        std::size_t room = static_cast<std::size_t>(maxLength_) > used
                               ? static_cast<std::size_t>(maxLength_) - used
                               : 0;
        clean = Utf8Text::prefix(clean, room);
    }
    // Keeps the field alive for detachWithIME below if the INSERT_TEXT callback releases it.
    RefPtr<TextField> self(this);
    if (!clean.empty()) {
        text_ += clean;
        refreshLabel();
        sendEvent(EventType::INSERT_TEXT);
    }
    if (done) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    text_ = Utf8Text::dropLast(text_);
    refreshLabel();
    sendEvent(EventType::DELETE_BACKWARD);
}

// Runs before Widget sends ENDED, so the ATTACH_WITH_IME callback comes ahead of the touch and
// click callbacks.
void TextField::onReleasedInside() { attachWithIME(); }

void TextField::onExit() {
    // The keyboard must not keep typing into a field that left the screen;
    // nobody is told, as the field's owner may be going away with it.
    detachQuietly();
    Widget::onExit();
}

Size TextField::getNaturalSize() const { return label_ ? label_->getContentSize() : Size::ZERO; }

void TextField::onSizeChanged() {
    if (!label_) return;
    const Size& size = getContentSize();
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine::ui
