/*
 * Ties an off-screen surface to a renderer and hands that renderer to the Director. The surface
 * must open first, since the renderer builds its GL objects in that context, and it closes last.
 */
#include "engine/render/HeadlessDrawing.h"

#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

bool HeadlessDrawing::open(std::string* error) {
    close();
    Size visible = Director::getInstance()->getVisibleSize();
    // The surface takes whole pixels, one per point: a visible width of 479.6 becomes 480.
    const int width = static_cast<int>(std::lround(visible.width));
    const int height = static_cast<int>(std::lround(visible.height));
    if (!surface_.open(width, height, error)) return false;
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->init(error)) {
        surface_.close();
        return false;
    }
    renderer->setFramebufferSize(width, height);
    renderer_ = std::move(renderer);
    // Attached only after every step has succeeded, so a failed open() leaves the Director without
    // this renderer.
    Director::getInstance()->setRenderer(renderer_.get());
    return true;
}

void HeadlessDrawing::close() {
    if (renderer_) {
        Director* director = Director::getInstance();
        if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
        renderer_.reset();  // deletes its GL objects while the context lives
    }
    surface_.close();
}

PixelFrame HeadlessDrawing::capture() const {
    return PixelFrame::read(surface_.width(), surface_.height());
}

}  // namespace engine
