/*
 * Draws scene nodes through one GlBatch. beginFrame resets the GL state and the batch, drawNode
 * picks a routine by node type, and endFrame sends what is still queued. Pictures, fills and
 * glyphs come down to quads and shapes to triangles, all moved to world points before they are
 * queued. Clips nest by counting in the stencil buffer: a pixel is drawn where its count equals
 * clipDepth_, so the batch is flushed before the stencil state changes. init must succeed before
 * the first frame, and each pushClip needs its popClip.
 */
#include "engine/render/GlRenderer.h"

#include <cmath>
#include <vector>

#include "engine/platform/Utf8.h"
#include "engine/render/ShapeTessellator.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

// Multiplies two bytes as fractions of 255, rounding to nearest. 255 leaves the other value
// unchanged; 128 times 128 gives 64.
std::uint8_t times(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

Color4B tinted(const Color3B& tint, std::uint8_t opacity) {
    return Color4B(tint.r, tint.g, tint.b, opacity);
}

// Clamps before scaling, so values outside 0..1 cannot wrap round in the byte: 1.2 gives 255 and
// 0.5 gives 128.
std::uint8_t unit(float value) {
    float clamped = value < 0 ? 0 : value > 1 ? 1 : value;
    return static_cast<std::uint8_t>(std::lround(clamped * 255));
}

const Color4B MISSING_PICTURE(255, 0, 255, 255);

}  // namespace

bool GlRenderer::init(std::string* error) {
    if (!batch_.init(error)) return false;
    // When the atlas is about to be reset, queued quads still point at its old contents, so they
    // are drawn first. The callback holds this, so the renderer must stay at its address while
    // glyphs_ can call it.
    glyphs_.setBeforeReset([this] { batch_.flush(); });
    glyphs_.init();
    return true;
}

void GlRenderer::setFramebufferSize(int width, int height) {
    framebufferWidth_ = width;
    framebufferHeight_ = height;
}

void GlRenderer::beginFrame() {
    world_ = Director::getInstance()->getVisibleSize();
    // Until a framebuffer size is set, one pixel per world unit is assumed.
    int width = framebufferWidth_ > 0 ? framebufferWidth_ : static_cast<int>(world_.width);
    int height = framebufferHeight_ > 0 ? framebufferHeight_ : static_cast<int>(world_.height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the colour and stencil masks, so both are opened before it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Colour uses straight-alpha blending. Alpha has its own factors so that the target gathers
    // coverage: half-opaque over opaque stays at 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    clipDepth_ = 0;
    stencilPass_ = false;
    batch_.resetDrawCalls();
    batch_.begin(world_.width, world_.height);
}

void GlRenderer::endFrame() {
    // Drawn while the current clip still applies. Clips left open are then popped, so none reaches
    // the next frame.
    batch_.flush();
    while (clipDepth_ > 0) popClip();
    glDisable(GL_STENCIL_TEST);
    // Read after the pops, so the count includes the stencil passes.
    lastDrawCalls_ = batch_.drawCalls();
}

// The first matching type wins, so a class derived from another one listed here must be tested
// before its base. A node of none of these types draws nothing itself.
void GlRenderer::drawNode(const Node& node, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*sprite, toWorld, opacity);
    } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
        drawLayerColor(*layer, toWorld, opacity);
    } else if (const auto* shapes = dynamic_cast<const DrawNode*>(&node)) {
        drawShapes(*shapes, toWorld, opacity);
    } else if (const auto* atlas = dynamic_cast<const LabelAtlas*>(&node)) {
        drawLabelAtlas(*atlas, toWorld, opacity);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        drawLabel(*label, toWorld, opacity);
    }
}

// --- pieces ------------------------------------------------------------------------------

void GlRenderer::texturedQuad(const Box& box, float u0, float v0, float u1, float v1,
                              const AffineTransform& toWorld, const Color4B& color) {
    // Transforms each corner separately, so rotation and skew carry over to the quad.
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = toWorld.apply(Vec2(x, y));
        return GlVertex{p.x, p.y, u, v, color.r, color.g, color.b, color.a};
    };
    // v0 is the bottom edge of the box, v1 the top.
    batch_.quad(corner(box.x0, box.y0, u0, v0), corner(box.x1, box.y0, u1, v0),
                corner(box.x1, box.y1, u1, v1), corner(box.x0, box.y1, u0, v1));
}

void GlRenderer::solidBox(const Box& box, const AffineTransform& toWorld, const Color4B& color) {
    batch_.setTexture(batch_.whiteTexture());
    texturedQuad(box, 0.5f, 0.5f, 0.5f, 0.5f, toWorld, color);
}

// Covers the world rectangle for the stencil passes, where only the covered area counts because
// colour writes are off.
void GlRenderer::fullScreen() {
    solidBox({0, 0, world_.width, world_.height}, AffineTransform(), Color4B(255, 255, 255, 255));
}

void GlRenderer::drawMissing(const Box& box, const AffineTransform& toWorld, std::uint8_t opacity) {
    Color4B color = MISSING_PICTURE;
    // Keeps the node's opacity but not its tint, so the marker colour stays recognisable.
    color.a = opacity;
    solidBox(box, toWorld, color);
}

void GlRenderer::drawPicture(const std::string& path, const Rect& rect, bool wholePicture,
                             const Box& box, bool flipX, bool flipY, const AffineTransform& toWorld,
                             const Color4B& color) {
    const GlTextureStore::Entry& entry = textures_.get(path);
    if (!entry.id) {
        drawMissing(box, toWorld, color.a);
        return;
    }
    // Fractions of the picture, with v growing downwards from its top edge. The whole picture
    // needs no division, so it fills the box whatever size the store's entry reports.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (!wholePicture) {
        const auto w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
        // A rect at x = 64, 32 wide, in a picture 256 wide gives 0.25 to 0.375.
        u0 = rect.origin.x / w;
        u1 = (rect.origin.x + rect.size.width) / w;
        vTop = rect.origin.y / h;
        vBottom = (rect.origin.y + rect.size.height) / h;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    // Into the picture's place in its texture.
    const float du = entry.u1 - entry.u0, dv = entry.v1 - entry.v0;
    // If the picture takes up the texture's left half, 0 to 0.5, then 0.25 becomes 0.125.
    u0 = entry.u0 + u0 * du;
    u1 = entry.u0 + u1 * du;
    vTop = entry.v0 + vTop * dv;
    vBottom = entry.v0 + vBottom * dv;
    batch_.setTexture(entry.id);
    // texturedQuad wants the bottom edge first, hence vBottom before vTop.
    texturedQuad(box, u0, vBottom, u1, vTop, toWorld, color);
}

void GlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& toWorld,
                            std::uint8_t opacity) {
    Texture2D* texture = sprite.getTexture();
    const Size& size = sprite.getContentSize();
    if (!texture || size.width <= 0 || size.height <= 0) return;
    const Rect& rect = sprite.getTextureRect();
    bool whole = rect.origin.x == 0 && rect.origin.y == 0 &&
                 rect.size.width == static_cast<float>(texture->getPixelsWide()) &&
                 rect.size.height == static_cast<float>(texture->getPixelsHigh());
    drawPicture(texture->getPath(), rect, whole, {0, 0, size.width, size.height},
                sprite.isFlippedX(), sprite.isFlippedY(), toWorld,
                tinted(sprite.getColor(), opacity));
}

void GlRenderer::drawLayerColor(const LayerColor& layer, const AffineTransform& toWorld,
                                std::uint8_t opacity) {
    const Size& size = layer.getContentSize();
    solidBox({0, 0, size.width, size.height}, toWorld, tinted(layer.getColor(), opacity));
}

void GlRenderer::drawShapes(const DrawNode& node, const AffineTransform& toWorld,
                            std::uint8_t opacity) {
    std::vector<ShapeTessellator::Piece> pieces;
    for (const DrawNode::Shape& shape : node.getShapes()) {
        pieces.clear();
        ShapeTessellator::tessellate(shape, &pieces);
        for (ShapeTessellator::Piece& piece : pieces) {
            // Transformed in place, which is fine because pieces is refilled for each shape.
            for (Vec2& p : piece.triangles) p = toWorld.apply(p);
            Color4B color(unit(piece.color.r), unit(piece.color.g), unit(piece.color.b),
                          times(unit(piece.color.a), opacity));
            batch_.solid(piece.triangles, color);
        }
    }
}

void GlRenderer::drawLabelAtlas(const LabelAtlas& label, const AffineTransform& toWorld,
                                std::uint8_t opacity) {
    Texture2D* texture = label.getTexture();
    if (!texture) return;
    const auto w = static_cast<float>(label.getItemWidth());
    const auto h = static_cast<float>(label.getItemHeight());
    Color4B color = tinted(label.getColor(), opacity);
    for (std::size_t i = 0; i < label.getString().size(); ++i) {
        Rect cell;
        // A character without a cell is skipped but keeps its place, since x comes from the index:
        // with cells 10 wide, character 3 starts at 30 either way.
        if (!label.getGlyphRect(i, &cell)) continue;
        const float x = static_cast<float>(i) * w;
        drawPicture(texture->getPath(), cell, false, {x, 0, x + w, h}, false, false, toWorld,
                    color);
    }
}

void GlRenderer::drawLabel(const Label& label, const AffineTransform& toWorld,
                           std::uint8_t opacity) {
    if (label.getString().empty()) return;
    const Color4B& text = label.getTextColor();
    const Color3B& tint = label.getColor();
    Color4B color(times(text.r, tint.r), times(text.g, tint.g), times(text.b, tint.b),
                  times(text.a, opacity));
    // Glyphs are requested at whole pixel sizes: 17.6 becomes 18, and 0.3 is raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(label.getFontSize())));
    TextLayout layout = TextLayout::lay(label, glyphs_, pixels);
    if (!glyphs_.hasFont()) {
        // Hollow boxes where the glyphs would be.
        for (const TextLayout::Placed& placed : layout.glyphs) {
            // Size 20 on baseline 100 gives a box from 96 to 116. With the pen at 50 and an
            // advance of 10, it runs from 51 to 59 across, drawn as four strips one unit thick.
            const float w = placed.advance, top = placed.baseline + 0.8f * placed.size,
                        bottom = placed.baseline - 0.2f * placed.size;
            const float x = placed.penX, inset = 1;
            solidBox({x + inset, bottom, x + w - inset, bottom + 1}, toWorld, color);
            solidBox({x + inset, top - 1, x + w - inset, top}, toWorld, color);
            solidBox({x + inset, bottom, x + inset + 1, top}, toWorld, color);
            solidBox({x + w - inset - 1, bottom, x + w - inset, top}, toWorld, color);
        }
        return;
    }
    // A refill of the atlas flushes what was queued first, so glyphs queued
    // before it still draw right.
    for (const TextLayout::Placed& placed : layout.glyphs) {
        // Has to precede setTexture and the quad: this call may refill the atlas, and the texture
        // and coordinates must be those that hold afterwards.
        const GlyphAtlas::Glyph& glyph = glyphs_.glyph(placed.codePoint, pixels);
        // Glyphs without pixels, such as a space, need no quad; the layout has already left room
        // for them.
        if (!glyph.valid || glyph.width == 0) continue;
        batch_.setTexture(glyphs_.texture());
        // Centres the glyph's own advance within the one the layout gave it: 12 against 10 shifts
        // it right by 1, before the left bearing is added.
        const float x0 =
            placed.penX + (placed.advance - glyph.advance) / 2 + static_cast<float>(glyph.left);
        const float y1 = placed.baseline + static_cast<float>(glyph.top);
        texturedQuad(
            {x0, y1 - static_cast<float>(glyph.height), x0 + static_cast<float>(glyph.width), y1},
            glyph.u0, glyph.v1, glyph.u1, glyph.v0, toWorld, color);
    }
}

// --- clipping ----------------------------------------------------------------------------

void GlRenderer::pushClip(const Node& clipper, const Rect& worldBounds) {
    (void)worldBounds;
    // Counted rather than ignored, so that the matching popClip undoes this count and not a real
    // level.
    if (stencilPass_) {
        // A clip inside a stencil shapes nothing: the stencil is drawn whole.
        ++clipsInStencil_;
        return;
    }
    // What is queued belongs to the enclosing clip and must be drawn under its stencil test.
    batch_.flush();
    const auto depth = static_cast<GLint>(clipDepth_);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    stencilPass_ = true;
    const auto* clipping = dynamic_cast<const ClippingNode*>(&clipper);
    auto drawArea = [&] {
        if (!clipping) {
            const Size& size = clipper.getContentSize();
            solidBox({0, 0, size.width, size.height}, clipper.getNodeToWorldTransform(),
                     Color4B(255, 255, 255, 255));
            return;
        }
        // Without a stencil node nothing is marked: a plain clip then hides everything inside it,
        // an inverted one hides nothing more than its parent did.
        if (Node* stencil = clipping->getStencil()) {
            float threshold = clipping->getAlphaThreshold();
            // A threshold of 1 or more would discard every fragment, so it is taken as no alpha
            // test and the stencil's full geometry counts.
            batch_.setDiscardBelow(threshold < 1 ? threshold : -1);
            stencil->visit(*this, clipping->getNodeToWorldTransform(), 255);
        }
    };
    if (clipping && clipping->isInverted()) {
        // The parent's area goes one level up, then the stencil's area back.
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        // At depth 1 the parent's pixels go from 1 to 2, then those under the stencil back to 1.
        // Drawing later tests for 2, which leaves the parent's area minus the stencil.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        fullScreen();
        batch_.flush();
        glStencilFunc(GL_EQUAL, depth + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    } else {
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        // Only pixels at exactly depth are raised, so the new area stays inside the parent's.
        // Where shapes of the stencil overlap, the second finds depth + 1 and fails the test, so
        // no pixel is counted twice.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    drawArea();
    // The marks must reach the stencil buffer while colour writes are off and the counting
    // operation is set. The alpha test is reset after that, so content is not filtered by it.
    batch_.flush();
    batch_.setDiscardBelow(-1);
    stencilPass_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++clipDepth_;
    glStencilFunc(GL_EQUAL, depth + 1, 0xFF);
    // Content tests the stencil but must not change it, or the counts for sibling and outer clips
    // would be lost.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::popClip() {
    if (clipsInStencil_ > 0) {
        --clipsInStencil_;
        return;
    }
    // A pop without an open clip does nothing.
    if (clipDepth_ == 0) return;
    // The clip's content is drawn while its own test still holds.
    batch_.flush();
    --clipDepth_;
    const auto depth = static_cast<GLint>(clipDepth_);
    // Everything above this level comes back down to it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL compares the reference with the stored value, so this passes where depth is less than the
    // stencil. Popping from 2 to 1 writes 1 over each 2 and leaves 0 and 1 alone, so a following
    // sibling clip starts from the parent's area.
    glStencilFunc(GL_LESS, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    fullScreen();
    batch_.flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clipDepth_ == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        // Back to the enclosing clip's test, the same one pushClip left in force for that level.
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

}  // namespace engine
