#pragma once

#include <memory>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/PixelFrame.h"

namespace engine {

// A headless surface at the Director's visible size with a GlRenderer
// attached to the Director: every frame from then on is drawn off screen
// and can be read back.
class HeadlessDrawing {
public:
    HeadlessDrawing() = default;
    ~HeadlessDrawing() { close(); }
    HeadlessDrawing(const HeadlessDrawing&) = delete;
    HeadlessDrawing& operator=(const HeadlessDrawing&) = delete;

    // False with the reason when there is no usable GL.
    bool open(std::string* error);
    // Detaches the renderer (when it is still the Director's) and closes.
    void close();
    bool isOpen() const { return renderer_ != nullptr; }

    // The last frame drawn.
    PixelFrame capture() const;
    GlRenderer* renderer() const { return renderer_.get(); }

private:
    HeadlessSurface surface_;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace engine
