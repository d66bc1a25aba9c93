#include "PictureWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace pnggen {

Rgba PictureWriter::fillColourFor(const std::string& name) {
    // FNV-1a: cheap, stable across platforms and well spread for short names.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    Rgba colour;
    colour.r = static_cast<std::uint8_t>(hash >> 24);
    colour.g = static_cast<std::uint8_t>(hash >> 16);
    colour.b = static_cast<std::uint8_t>(hash >> 8);
    return colour;
}

Rgba PictureWriter::borderColourFor(const Rgba& fill) {
    Rgba border;
    border.r = static_cast<std::uint8_t>(255 - fill.r);
    border.g = static_cast<std::uint8_t>(255 - fill.g);
    border.b = static_cast<std::uint8_t>(255 - fill.b);
    return border;
}

bool PictureWriter::write(const std::string& path, int width, int height, const Rgba& fill,
                          const Rgba& border) {
    if (width < 1 || height < 1) {
        std::fprintf(stderr, "png_gen: %s: empty picture %dx%d\n", path.c_str(), width, height);
        return false;
    }
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const Rgba& c = edge ? border : fill;
            std::uint8_t* p = &pixels[(y * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    if (!ok) {
        std::fprintf(stderr, "png_gen: cannot write %s: %s\n", path.c_str(), image.message);
    }
    png_image_free(&image);
    return ok != 0;
}

}  // namespace pnggen
