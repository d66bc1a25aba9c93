/*
 * Keeps up to three state pictures and an optional title as renderers of one widget, and decides
 * which picture shows and at what scale. The load methods and the first title replace a renderer
 * and then go through rebuildRenderers, which registers them all again and updates the size.
 * Changes of press state, size or zoom settings go to refreshLook instead, which only shows,
 * hides, centres and scales what is already there. Both paths work from the same few members, so a
 * new renderer has to be added in both places.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FontLabel.h"

namespace engine::ui {

Button::Button() = default;
Button::~Button() = default;

Button* Button::create() {
    auto* button = new Button();
    // On failure the button is deleted directly, because it has not been handed to autorelease
    // yet; doing both would release it twice.
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

// An empty name means the state has no picture and is not logged; a name that yields no sprite is
// logged with its state. Both return null, which the rest of the class accepts.
RefPtr<Sprite> Button::loadPicture(const std::string& file, const char* state) {
    if (file.empty()) return nullptr;
    RefPtr<Sprite> sprite(Sprite::create(file));
    if (!sprite) log("Button: %s picture \"%s\" is missing", state, file.c_str());
    return sprite;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // The names are stored whether or not the pictures load, so the getters return what was asked
    // for.
    normalFile_ = normal;
    pressedFile_ = pressed;
    disabledFile_ = disabled;
    normal_ = loadPicture(normal, "normal");
    pressed_ = loadPicture(pressed, "pressed");
    disabled_ = loadPicture(disabled, "disabled");
    rebuildRenderers();
}

void Button::loadTextureNormal(const std::string& file) {
    normalFile_ = file;
    normal_ = loadPicture(file, "normal");
    rebuildRenderers();
}

void Button::loadTexturePressed(const std::string& file) {
    pressedFile_ = file;
    pressed_ = loadPicture(file, "pressed");
    rebuildRenderers();
}

void Button::loadTextureDisabled(const std::string& file) {
    disabledFile_ = file;
    disabled_ = loadPicture(file, "disabled");
    rebuildRenderers();
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    refreshLook();
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    refreshLook();
}

// The label is made on the first call, from the font name, size and colour stored so far, and has
// to be registered as a renderer. Later calls only change its string; the size is updated because
// the title gives the natural size when there is no normal picture.
void Button::setTitleText(const std::string& text) {
    if (!title_) {
        title_ = FontLabel::create(text, titleFontName_, titleFontSize_);
        if (!title_) return;
        title_->setTextColor(Color4B(titleColor_.r, titleColor_.g, titleColor_.b, 255));
        rebuildRenderers();
        return;
    }
    title_->setString(text);
    updateSizeFromContent();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative sizes.
    if (!(size > 0)) {
        log("Button: title font size %g ignored", static_cast<double>(size));
        return;
    }
    titleFontSize_ = size;
    if (title_) title_->setFontSize(size);
    updateSizeFromContent();
}

// FontLabel picks the kind of label from the font name, so the label is made anew rather than
// changed. Its text is copied out first because reset drops the label that holds it.
void Button::setTitleFontName(const std::string& name) {
    titleFontName_ = name;
    if (!title_) return;
    std::string text = title_->getString();
    title_.reset();
    setTitleText(text);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

Size Button::getNaturalSize() const {
    if (normal_) return normal_->getContentSize();
    if (title_) return title_->getContentSize();
    return Size::ZERO;
}

void Button::onPressStateChanged() { refreshLook(); }

void Button::onSizeChanged() { refreshLook(); }

void Button::rebuildRenderers() {
    clearRenderers();
    addRenderer(normal_.get());
    addRenderer(pressed_.get());
    addRenderer(disabled_.get());
    addRenderer(title_.get());
    updateSizeFromContent();
}

bool Button::showsPressed() const { return isHighlighted() && isEnabled() && isBright(); }

// A state without its own picture falls back to the normal one: a disabled button with no disabled
// picture still returns NORMAL. NONE is returned only when the normal picture is missing too.
Button::Picture Button::getShownPicture() const {
    if (!isEnabled() || !isBright()) {
        if (disabled_) return Picture::DISABLED;
    } else if (isHighlighted() && pressed_) {
        return Picture::PRESSED;
    }
    return normal_ ? Picture::NORMAL : Picture::NONE;
}

// Does not depend on there being a pressed picture. With the action on and a zoom scale of 0.1, a
// held button gives 1.1; otherwise the result is 1.
float Button::getPressedZoom() const {
    return pressedActionEnabled_ && showsPressed() ? 1 + zoomScale_ : 1;
}

void Button::refreshLook() {
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    Picture shown = getShownPicture();
    float zoom = getPressedZoom();
    auto place = [&](Sprite* sprite, Picture picture) {
        if (!sprite) return;
        sprite->setVisible(shown == picture);
        sprite->setPosition(centre);
        // Without adapting to the picture, every picture stretches to the size.
        const Size& own = sprite->getContentSize();
        float sx = 1, sy = 1;
        // The size test also keeps an empty picture from dividing by zero. A 100 by 50 picture in
        // a 200 by 50 button gets 2 by 1, and 2.2 by 1.1 while zoomed by 1.1.
        if (!isIgnoreContentAdaptWithSize() && own.width > 0 && own.height > 0) {
            sx = size.width / own.width;
            sy = size.height / own.height;
        }
        sprite->setScale(sx * zoom, sy * zoom);
    };
    place(normal_.get(), Picture::NORMAL);
    place(pressed_.get(), Picture::PRESSED);
    place(disabled_.get(), Picture::DISABLED);
    if (title_) {
        title_->setPosition(centre);
        // The title takes the zoom alone and is never stretched to the button's size.
        title_->setScale(zoom);
    }
}

}  // namespace engine::ui
