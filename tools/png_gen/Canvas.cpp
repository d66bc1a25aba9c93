/*
 * Paints gradients, shapes and text into an RGBA byte buffer in memory and writes the result out
 * as a PNG. All painting ends in blend, the one place that changes pixels and clips to the
 * picture, so callers may draw past the edges. The disc, box and polygon only supply an inside
 * test and a colour to shape, which does the sampling. Later calls cover earlier ones, so callers
 * paint from back to front.
 */
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/font/FontFile.h"

namespace pnggen {

namespace {

constexpr int SAMPLES = 4;

// The subtraction is done in int, so b may be smaller than a. With t from 0 to 1 the result stays
// between the two and fits a byte.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// The font face, opened once per run (null without a font).
FT_Face face() {
    static FT_Library library = nullptr;
    static FT_Face opened = nullptr;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed search or load is neither repeated nor reported
        // again for each text drawn.
        tried = true;
        std::string path = engine::FontFile::find();
        if (!path.empty() && FT_Init_FreeType(&library) == 0 &&
            FT_New_Face(library, path.c_str(), 0, &opened) != 0) {
            opened = nullptr;
        }
        if (!opened) std::fprintf(stderr, "png_gen: no font found; pictures carry no names\n");
    }
    return opened;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// No range check here, unlike blend: x and y must lie inside the picture.
Rgba Canvas::at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, const Rgba& colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float srcA = colour.a / 255.0f * std::min(1.0f, coverage);
    const float dstA = p[3] / 255.0f;
    const float outA = srcA + dstA * (1 - srcA);
    // Nothing visible on either side; returning also avoids dividing by zero below.
    if (outA <= 0) return;
    const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        // Straight alpha needs the weighted sum divided by the new alpha. Opaque white at coverage
        // 0.5 over opaque black gives 127.5 / 1, stored as 128; over a fully transparent pixel the
        // source colour comes out unchanged.
        float value = (src[c] * srcA + p[c] * dstA * (1 - srcA)) / outA;
        p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

void Canvas::verticalGradient(const Rgba& top, const Rgba& bottom) {
    for (int y = 0; y < height_; ++y) {
        // A picture one row high takes the top colour instead of dividing by zero.
        float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0;
        Rgba c{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
               mix(top.a, bottom.a, t)};
        for (int x = 0; x < width_; ++x) blend(x, y, c, 1);
    }
}

void Canvas::shape(const std::function<bool(float, float)>& inside,
                   const std::function<Rgba(float, float)>& colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    hits += inside(static_cast<float>(x) + (sx + 0.5f) / SAMPLES,
                                   static_cast<float>(y) + (sy + 0.5f) / SAMPLES)
                                ? 1
                                : 0;
                }
            }
            if (hits == 0) continue;
            // The colour is asked for once, at the pixel's centre, while coverage comes from the
            // samples: 8 hits of 16 give 0.5. On an edge that centre can lie just outside the
            // shape, so colour functions must cope with such points.
            blend(x, y, colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                  static_cast<float>(hits) / (SAMPLES * SAMPLES));
        }
    }
}

void Canvas::shape(const std::function<bool(float, float)>& inside, const Rgba& colour) {
    shape(inside, [&](float, float) { return colour; });
}

void Canvas::shadedDisc(float cx, float cy, float radius, const Rgba& colour) {
    const float lx = cx - radius * 0.35f, ly = cy - radius * 0.4f;
    shape([=](float x, float y) { return std::hypot(x - cx, y - cy) <= radius; },
          [=](float x, float y) {
              // Light falls off from the highlight; the rim darkens.
              float light = 1 - std::min(1.0f, std::hypot(x - lx, y - ly) / (radius * 1.4f));
              float rim = std::hypot(x - cx, y - cy) / radius;
              // At the highlight of a disc, light is 1 and shade about 1.18, which lifts a channel
              // of 100 to about 144. At the rim opposite, light is 0 and shade 0.5, which lowers
              // it to 50.
              float shade = 0.75f + 0.5f * light - 0.25f * rim * rim;
              auto channel = [&](std::uint8_t v) {
                  float out = shade > 1 ? v + (255 - v) * (shade - 1) * 1.6f : v * shade;
                  return static_cast<std::uint8_t>(std::clamp(out, 0.0f, 255.0f));
              };
              return Rgba{channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
          });
}

void Canvas::roundedBox(float x0, float y0, float x1, float y1, float radius, const Rgba& colour) {
    // A radius beyond half the shorter side would make the corner circles overlap: a 40 x 10 box
    // asked for 18 gets 5.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    shape(
        [=](float x, float y) {
            if (x < x0 || x > x1 || y < y0 || y > y1) return false;
            // How far the point lies beyond the corner centres on each axis, zero in between. Only
            // in a corner are both above zero, so only there does the circle test cut anything
            // off.
            float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
            float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
            return dx * dx + dy * dy <= radius * radius;
        },
        colour);
}

void Canvas::polygon(const std::vector<std::pair<float, float>>& points, const Rgba& colour) {
    shape(
        [&](float x, float y) {
            bool in = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                auto [xi, yi] = points[i];
                auto [xj, yj] = points[j];
                // Even-odd rule: each edge crossed to the right of the point flips the answer. The
                // first test must stay first, as it rules out level edges, where yj - yi would be
                // zero.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        },
        colour);
}

void Canvas::text(const std::string& text, float cx, float cy, float size, float maxWidth,
                  const Rgba& colour) {
    FT_Face f = face();
    if (!f || text.empty() || size < 4) return;
    auto measure = [&](int pixels) {
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixels));
        float width = 0;
        for (unsigned char c : text) {
            if (FT_Load_Char(f, c, FT_LOAD_DEFAULT) == 0) width += f->glyph->advance.x / 64.0f;
        }
        return width;
    };
    int pixels = static_cast<int>(size);
    while (pixels > 6 && measure(pixels) > maxWidth) --pixels;
    // measure also sets the face's pixel size, which the drawing loop below relies on. For sizes
    // of 6 or less the loop above never calls it, so this call is needed. At 6 pixels shrinking
    // stops, even if the text is still too wide.
    float pen = cx - measure(pixels) / 2;
    const float baseline = cy + pixels * 0.35f;
    for (unsigned char c : text) {
        if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = f->glyph->bitmap;
        const int left = static_cast<int>(std::lround(pen)) + f->glyph->bitmap_left;
        const int top = static_cast<int>(std::lround(baseline)) - f->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                float coverage = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                blend(left + static_cast<int>(col), top + static_cast<int>(row), colour, coverage);
            }
        }
        pen += f->glyph->advance.x / 64.0f;
    }
}

bool Canvas::writePng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr);
    if (!ok) std::fprintf(stderr, "png_gen: cannot write %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace pnggen
