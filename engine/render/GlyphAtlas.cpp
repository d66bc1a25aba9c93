/*
 * Rasterises glyphs on demand with FreeType, packs them in shelves into one texture and caches
 * their place and metrics by code point and pixel size. When no room is left, the whole atlas is
 * emptied and packing starts again from the top, so cached glyphs and texture contents are dropped
 * together. The open face has one current size, which setSize() tracks for both glyph() and
 * ascender().
 */
#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "engine/base/Log.h"
#include "engine/font/FontFile.h"

namespace engine {

namespace {

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }
constexpr int PADDING = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    // The face goes before the library, because FT_Done_FreeType also frees the faces still open
    // in it.
    if (face_) FT_Done_Face(face(face_));
    if (library_) FT_Done_FreeType(lib(library_));
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::init() {
    fontPath_ = FontFile::find();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("Renderer: FreeType does not start; text is drawn as boxes");
        return false;
    }
    // Stored before the font is opened, so the destructor releases the library even when no font
    // is found.
    library_ = library;
    FT_Face opened = nullptr;
    if (fontPath_.empty() || FT_New_Face(library, fontPath_.c_str(), 0, &opened) != 0) {
        log("Renderer: no usable font (%s); text is drawn as boxes",
            fontPath_.empty() ? "fontconfig found none" : fontPath_.c_str());
        return false;
    }
    face_ = opened;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resetAtlas();
    return true;
}

void GlyphAtlas::resetAtlas() {
    // Pending draws still refer to the old glyph positions, so the callback must run before the
    // texture is overwritten. The binding is read after it, so whatever the callback leaves bound
    // is what gets restored.
    if (beforeReset_) beforeReset_();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Transparent texels fill the gaps between glyphs, so linear filtering at a glyph's edge
    // blends towards zero coverage.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(SIDE) * SIDE * 4, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SIDE, SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

bool GlyphAtlas::setSize(int pixelSize) {
    // glyph() and ascender() may be called with mixed sizes; the face is changed only when the
    // size differs, and a failed change leaves currentSize_ as it was.
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

float GlyphAtlas::ascender(int pixelSize) {
    if (!face_ || !setSize(pixelSize)) return static_cast<float>(pixelSize) * 0.8f;
    // FreeType gives this in 1/64 pixel: 1216 means 19 pixels. Without a usable face the estimate
    // above gives 16 for size 20.
    return static_cast<float>(face(face_)->size->metrics.ascender) / 64.0f;
}

// The reference points into the cache or to a shared invalid glyph. A later call that empties the
// atlas destroys cached glyphs, so copy what must outlive it.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codePoint, int pixelSize) {
    auto key = std::make_pair(codePoint, pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    static const Glyph none;
    if (!face_ || pixelSize <= 0 || pixelSize > SIDE / 4 || !setSize(pixelSize)) return none;
    FT_Face f = face(face_);
    // The failure is cached as an invalid glyph, so FreeType is not asked again until the atlas is
    // emptied.
    if (FT_Load_Char(f, codePoint, FT_LOAD_RENDER) != 0) return glyphs_[key] = none;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // With shelfX_ at 1000, a glyph 30 wide needs 1031 of 1024, so it starts a new shelf one pixel
    // below the tallest glyph of this one.
    if (shelfX_ + width + PADDING > SIDE) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + PADDING;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + PADDING > SIDE) {
        resetAtlas();
        setSize(pixelSize);
        FT_Load_Char(f, codePoint, FT_LOAD_RENDER);
    }
    Glyph g;
    g.valid = true;
    g.width = width;
    g.height = height;
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    // A blank such as a space has no bitmap to upload, but its advance still moves the pen.
    if (width > 0 && height > 0) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows are stepped by pitch, which can differ from the width.
                std::uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
                std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = coverage;
            }
        }
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, width, height, GL_RGBA,
                        GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    const float side = SIDE;
    g.u0 = static_cast<float>(shelfX_) / side;
    g.v0 = static_cast<float>(shelfY_) / side;
    g.u1 = static_cast<float>(shelfX_ + width) / side;
    g.v1 = static_cast<float>(shelfY_ + height) / side;
    shelfX_ += width + PADDING;
    if (height > shelfHeight_) shelfHeight_ = height;
    return glyphs_[key] = g;
}

}  // namespace engine
