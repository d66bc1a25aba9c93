/*
 * Collects triangles in memory and sends them to GL in as few draw calls as their order allows.
 * init builds the program, the vertex buffer and the white texture; begin then binds them and sets
 * the scale, and must run before anything is queued. The batch remembers the texture and threshold
 * it last set and skips repeated changes, so both must be changed through its setters. Queued
 * vertices reach GL only at a flush, so the caller has to flush before changing other GL state and
 * at the end of a frame.
 */
#include "engine/render/GlBatch.h"

#include <cstddef>

namespace engine {

namespace {

const char* const VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - vec2(1.0, 1.0), 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Also compiles as desktop GLSL 1.10, for a desktop GL context.
const char* const FRAGMENT_SHADER = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_discardBelow;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    if (colour.a <= u_discardBelow) discard;
    gl_FragColor = colour;
}
)";

// Attribute slots fixed here and tied to the shader's names before linking, so begin and flush
// need not look them up.
constexpr GLuint POSITION = 0, TEX_COORD = 1, COLOR = 2;

// Gives 0 on failure, with the info log, cut to 511 characters, in *error and the shader object
// already deleted.
GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        *error = std::string("shader does not compile: ") + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Needs the GL context current. Ids still 0 are skipped, which covers a batch whose init never ran
// or stopped early.
GlBatch::~GlBatch() {
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (white_) glDeleteTextures(1, &white_);
}

bool GlBatch::init(std::string* error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Bindings take effect only at the next link, so these lines must stay above glLinkProgram.
    glBindAttribLocation(program_, POSITION, "a_position");
    glBindAttribLocation(program_, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program_, COLOR, "a_color");
    glLinkProgram(program_);
    // GL keeps an attached shader alive until its program is deleted, so dropping both here also
    // covers the failed link below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "shader program does not link";
        return false;
    }
    scaleLocation_ = glGetUniformLocation(program_, "u_scale");
    discardLocation_ = glGetUniformLocation(program_, "u_discardBelow");
    samplerLocation_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &buffer_);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices_.reserve(6 * 1024);
    return glGetError() == GL_NO_ERROR || (*error = "GL error while setting up", false);
}

void GlBatch::begin(float worldWidth, float worldHeight) {
    vertices_.clear();
    texture_ = white_;
    discardBelow_ = -1;
    glUseProgram(program_);
    // Scales world points to 0..2, from which the shader takes 1. At width 960, x = 960 becomes 1
    // and x = 0 becomes -1. Both sizes must be non-zero. Uniforms go to the program in use, hence
    // glUseProgram first.
    glUniform2f(scaleLocation_, 2.0f / worldWidth, 2.0f / worldHeight);
    glUniform1f(discardLocation_, discardBelow_);
    glUniform1i(samplerLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Stays bound for the whole frame: flush uploads to whatever array buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(TEX_COORD);
    glEnableVertexAttribArray(COLOR);
}

void GlBatch::setTexture(GLuint texture) {
    if (texture == texture_) return;
    // The queued vertices belong to the old texture, so they must be drawn before the new one is
    // bound.
    flush();
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture_);
}

void GlBatch::setDiscardBelow(float alpha) {
    if (alpha == discardBelow_) return;
    flush();
    discardBelow_ = alpha;
    glUniform1f(discardLocation_, discardBelow_);
}

void GlBatch::flush() {
    if (vertices_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    // Offsets count from the start of the array buffer bound at this moment, not from client
    // memory.
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glVertexAttribPointer(TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++drawCalls_;
}

void GlBatch::quad(const GlVertex& bl, const GlVertex& br, const GlVertex& tr, const GlVertex& tl) {
    // Both triangles share the bottom-left to top-right diagonal and keep the same winding.
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void GlBatch::triangle(const GlVertex& a, const GlVertex& b, const GlVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void GlBatch::solid(const std::vector<Vec2>& triangles, const Color4B& color) {
    setTexture(white_);
    for (const Vec2& p : triangles) {
        // The middle of the white texel, so the product in the shader is the colour itself.
        vertices_.push_back({p.x, p.y, 0.5f, 0.5f, color.r, color.g, color.b, color.a});
    }
}

}  // namespace engine
