/*
 * Shows one sprite as a widget's only renderer. loadTexture swaps the sprite and lets the widget
 * take its size from getNaturalSize, while onSizeChanged fits the sprite to whatever size the
 * widget ends up with.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

ImageView::ImageView() = default;
ImageView::~ImageView() = default;

ImageView* ImageView::create() {
    auto* view = new ImageView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* view = create();
    if (view) view->loadTexture(file);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    file_ = file;
    // The old sprite is taken out of the renderers before the reference to it is dropped.
    clearRenderers();
    sprite_.reset();
    if (!file.empty()) {
        sprite_ = Sprite::create(file);
        if (!sprite_) log("ImageView: picture \"%s\" is missing", file.c_str());
    }
    // Reached with a null sprite when the name is empty or the picture is missing; the natural
    // size is then zero.
    addRenderer(sprite_.get());
    updateSizeFromContent();
}

Size ImageView::getNaturalSize() const { return sprite_ ? sprite_->getContentSize() : Size::ZERO; }

void ImageView::onSizeChanged() {
    if (!sprite_) return;
    const Size& size = getContentSize();
    sprite_->setPosition(size.width / 2, size.height / 2);
    const Size& own = sprite_->getContentSize();
    // Stretches only when the size was set from outside, each axis on its own: a 50 by 50 picture
    // in a 100 by 25 view is scaled 2 by 0.5. An empty picture skips the division.
    if (!isIgnoreContentAdaptWithSize() && own.width > 0 && own.height > 0) {
        sprite_->setScale(size.width / own.width, size.height / own.height);
    } else {
        // Resets a stretch left from an earlier size.
        sprite_->setScale(1);
    }
}

}  // namespace engine::ui
