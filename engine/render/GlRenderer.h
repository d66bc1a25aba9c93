#pragma once

#include <cstdint>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/GlBatch.h"
#include "engine/render/GlTextureStore.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Renderer.h"

namespace engine {

class DrawNode;
class Label;
class LabelAtlas;
class LayerColor;
class Sprite;

// Draws the scene graph with OpenGL ES 2.0 into whatever surface is current
// (a headless pbuffer, a window). The world is the Director's visible size
// in points, y up, stretched over the framebuffer. Clipping nodes and
// clipping panels write their areas into the stencil buffer, one level per
// nesting, so clips nest and invert exactly.
class GlRenderer : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override = default;

    // Needs a current GL context (with a stencil buffer for clipping); false
    // with the reason when the shader cannot be built.
    bool init(std::string* error);
    // The framebuffer's size in pixels; by default the visible size.
    void setFramebufferSize(int width, int height);

    void beginFrame() override;
    void endFrame() override;
    void drawNode(const Node& node, const AffineTransform& nodeToWorld,
                  std::uint8_t opacity) override;
    void pushClip(const Node& clipper, const Rect& worldBounds) override;
    void popClip() override;

    // Draw calls of the last frame (batching shows here).
    int lastFrameDrawCalls() const { return lastDrawCalls_; }
    const GlTextureStore& textures() const { return textures_; }
    bool hasFont() const { return glyphs_.hasFont(); }

private:
    struct Box {
        float x0, y0, x1, y1;  // local corners
    };

    void drawSprite(const Sprite& sprite, const AffineTransform& toWorld, std::uint8_t opacity);
    void drawPicture(const std::string& path, const Rect& rect, bool wholePicture, const Box& box,
                     bool flipX, bool flipY, const AffineTransform& toWorld, const Color4B& color);
    void drawMissing(const Box& box, const AffineTransform& toWorld, std::uint8_t opacity);
    void drawLayerColor(const LayerColor& layer, const AffineTransform& toWorld,
                        std::uint8_t opacity);
    void drawShapes(const DrawNode& node, const AffineTransform& toWorld, std::uint8_t opacity);
    void drawLabelAtlas(const LabelAtlas& label, const AffineTransform& toWorld,
                        std::uint8_t opacity);
    void drawLabel(const Label& label, const AffineTransform& toWorld, std::uint8_t opacity);
    void texturedQuad(const Box& box, float u0, float v0, float u1, float v1,
                      const AffineTransform& toWorld, const Color4B& color);
    void solidBox(const Box& box, const AffineTransform& toWorld, const Color4B& color);
    void fullScreen();

    GlBatch batch_;
    GlTextureStore textures_;
    GlyphAtlas glyphs_;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    Size world_;
    int clipDepth_ = 0;
    bool stencilPass_ = false;
    int clipsInStencil_ = 0;
    bool fontChecked_ = false;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
