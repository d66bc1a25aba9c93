/*
 * Draws a panel's background and clips what the panel holds. Each background setter stores its
 * value and calls rebuildBackground, as does a change of size, so the renderers are derived from
 * the stored fields and the current content size. Clipping is separate: visit wraps the ordinary
 * widget drawing in a clip rectangle worked out afresh on each call.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

Layout::Layout() = default;
Layout::~Layout() = default;

Layout* Layout::create() {
    auto* layout = new Layout();
    if (!layout->init()) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool Layout::init() { return Widget::init(); }

void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    rebuildBackground();
}

void Layout::setBackGroundColor(const Color3B& color) {
    color_ = color;
    rebuildBackground();
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
    colorOpacity_ = opacity;
    rebuildBackground();
}

void Layout::setBackGroundImage(const std::string& file) {
    imageFile_ = file;
    imageRenderer_.reset();
    if (!file.empty()) {
        imageRenderer_ = Sprite::create(file);
        if (!imageRenderer_) log("Layout: background picture \"%s\" is missing", file.c_str());
    }
    rebuildBackground();
}

void Layout::removeBackGroundImage() { setBackGroundImage(""); }

void Layout::onSizeChanged() { rebuildBackground(); }

// An invisible panel, or one without clipping, goes straight to the ordinary visit. Otherwise the
// clip is pushed before it and popped after it; the two must stay paired, or the clip would carry
// over to nodes drawn later.
void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                   std::uint8_t parentOpacity) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Size& size = getContentSize();
    // All four corners are transformed because rotation or negative scale can make any of them the
    // lowest or highest. The clip is their upright bounding box: a 100 by 100 panel turned by 45
    // degrees clips to about 141 by 141.
    const Vec2 corners[4] = {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(size.width, 0)),
                             toWorld.apply(Vec2(0, size.height)),
                             toWorld.apply(Vec2(size.width, size.height))};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = Vec2(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Vec2(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    renderer.pushClip(*this, Rect(low, Size(high.x - low.x, high.y - low.y)));
    Widget::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

void Layout::rebuildBackground() {
    // Only the two background renderers are removed, each while its pointer is still held.
    if (colorRenderer_) removeRenderer(colorRenderer_.get());
    if (imageRenderer_) removeRenderer(imageRenderer_.get());
    colorRenderer_.reset();
    const Size& size = getContentSize();
    if (colorType_ == BackGroundColorType::SOLID) {
        // The rectangle is drawn with fixed corners, so a new size, colour or opacity needs a new
        // node.
        colorRenderer_ = DrawNode::create();
        // Maps 0 to 255 onto 0 to 1, so an opacity of 51 becomes 0.2.
        Color4F fill(color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f,
                     colorOpacity_ / 255.0f);
        colorRenderer_->drawSolidRect(Vec2::ZERO, Vec2(size.width, size.height), fill);
        addRenderer(colorRenderer_.get());
    }
    // The picture is added after the colour and is centred at its own size, not stretched.
    if (imageRenderer_) {
        imageRenderer_->setPosition(size.width / 2, size.height / 2);
        addRenderer(imageRenderer_.get());
    }
}

}  // namespace engine::ui
