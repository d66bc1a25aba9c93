/*
 * Shows a slice of one picture in proportion to a percentage, scaled to the widget's size. Changes
 * of percentage, direction or size all lead to refreshBar, which cuts the slice from the picture
 * and places it at the origin of getFilledRect. Without a picture the values are still stored, but
 * nothing is drawn.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

LoadingBar::LoadingBar() = default;
LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(file);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    return true;
}

void LoadingBar::loadTexture(const std::string& file) {
    file_ = file;
    clearRenderers();
    // Clearing both sprite and size means a failed load leaves a natural size of zero and makes
    // refreshBar return early.
    sprite_.reset();
    pictureSize_ = Size::ZERO;
    if (!file.empty()) {
        sprite_ = Sprite::create(file);
        if (!sprite_) log("LoadingBar: picture \"%s\" is missing", file.c_str());
    }
    if (sprite_) {
        pictureSize_ = sprite_->getContentSize();
        sprite_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        addRenderer(sprite_.get());
    }
    updateSizeFromContent();
}

void LoadingBar::setPercent(float percent) {
    // NaN is handled first because clamp's comparisons cannot bring it into range.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
    refreshBar();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    refreshBar();
}

Size LoadingBar::getNaturalSize() const { return pictureSize_; }

void LoadingBar::onSizeChanged() { refreshBar(); }

Rect LoadingBar::getFilledRect() const {
    const Size& size = getContentSize();
    float width = size.width * percent_ / 100;
    float x = direction_ == Direction::LEFT ? 0 : size.width - width;
    return Rect(x, 0, width, size.height);
}

void LoadingBar::refreshBar() {
    if (!sprite_ || pictureSize_.width <= 0 || pictureSize_.height <= 0) return;
    // Show the matching part of the picture, stretched like the widget.
    float shownWidth = pictureSize_.width * percent_ / 100;
    // For RIGHT, a picture 200 wide at 25 percent shows 50 units starting at 150. In a widget 400
    // wide the scale is 2, and the slice covers 300 to 400.
    float pictureX = direction_ == Direction::LEFT ? 0 : pictureSize_.width - shownWidth;
    sprite_->setTextureRect(Rect(pictureX, 0, shownWidth, pictureSize_.height));
    const Size& size = getContentSize();
    float sx = size.width / pictureSize_.width;
    float sy = size.height / pictureSize_.height;
    sprite_->setScale(sx, sy);
    Rect filled = getFilledRect();
    sprite_->setPosition(filled.origin);
}

}  // namespace engine::ui
