#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One vertex of the stream: a world point (design points), a texture point
// and a straight-alpha colour that multiplies the texture.
struct GlVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

// The one shader and vertex stream everything is drawn with. Triangles that
// share a texture and a discard threshold go out in one draw call; changing
// either flushes. Untextured geometry uses a 1 x 1 white texture, so colour
// fills batch with the pictures around them.
class GlBatch {
public:
    GlBatch() = default;
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    // Compiles the shader; needs a current GL context.
    bool init(std::string* error);
    GLuint whiteTexture() const { return white_; }

    // World rectangle (0, 0)-(width, height) maps onto the viewport.
    void begin(float worldWidth, float worldHeight);
    void setTexture(GLuint texture);
    // Fragments whose alpha is not above it are dropped (stencil passes);
    // negative keeps everything.
    void setDiscardBelow(float alpha);
    void flush();

    // Two triangles; corners in order bottom-left, bottom-right, top-right,
    // top-left.
    void quad(const GlVertex& bl, const GlVertex& br, const GlVertex& tr, const GlVertex& tl);
    void triangle(const GlVertex& a, const GlVertex& b, const GlVertex& c);
    // A solid untextured triangle list in world points.
    void solid(const std::vector<Vec2>& triangles, const Color4B& color);

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    GLint scaleLocation_ = -1;
    GLint discardLocation_ = -1;
    GLint samplerLocation_ = -1;
    GLuint texture_ = 0;
    float discardBelow_ = -1;
    std::vector<GlVertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine
