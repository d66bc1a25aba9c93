#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace engine {

// Glyphs rasterised with FreeType into one RGBA atlas texture (white, the
// coverage in alpha), so text batches with everything else. The font is
// FontFile's; without one, `hasFont()` is false and one line says why.
class GlyphAtlas {
public:
    static constexpr int SIDE = 1024;

    struct Glyph {
        bool valid = false;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, v down
        int width = 0, height = 0;             // pixels
        int left = 0, top = 0;                 // bearing from the pen, y up
        float advance = 0;                     // pixels
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the font; needs a current GL context for the atlas.
    bool init();
    bool hasFont() const { return face_ != nullptr; }
    const std::string& fontPath() const { return fontPath_; }
    GLuint texture() const { return texture_; }

    // The glyph of a code point at a pixel size (rasterised on first use).
    // When the atlas is full it is emptied and refilled, which bumps
    // `generation()`: a caller holding glyphs from before must flush first.
    const Glyph& glyph(char32_t codePoint, int pixelSize);
    int generation() const { return generation_; }
    // Runs before the atlas is emptied, so pending draws can go out first.
    void setBeforeReset(std::function<void()> callback) { beforeReset_ = std::move(callback); }
    // Ascender of the font at a pixel size, in pixels.
    float ascender(int pixelSize);

private:
    bool setSize(int pixelSize);
    void resetAtlas();

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    std::string fontPath_;
    int currentSize_ = 0;
    GLuint texture_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int generation_ = 0;
    std::function<void()> beforeReset_;
};

}  // namespace engine
