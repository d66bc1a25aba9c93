/*
 * Holds a frame as tightly packed RGBA bytes, top row first, and moves it between the GL
 * framebuffer, PNG files and single-pixel lookups. Reading from GL needs the drawing context to be
 * current. Saving drops the alpha channel, so a frame written and read back does not keep its
 * transparency.
 */
#include "engine/render/PixelFrame.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/textures/Image.h"

namespace engine {

PixelFrame PixelFrame::read(int width, int height) {
    PixelFrame frame;
    frame.width = width;
    frame.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first, so rows are copied in reverse: for a height of 4, row 0
        // comes from row 3.
        std::copy_n(&bottomUp[row * static_cast<std::size_t>(height - 1 - y)], row,
                    &frame.rgba[row * static_cast<std::size_t>(y)]);
    }
    return frame;
}

std::uint32_t PixelFrame::pixel(int x, int y) const {
    // Outside the frame the answer is 0, which is the same value as a fully transparent black
    // pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    // Red ends up in the highest byte and alpha in the lowest: 255, 128, 0, 255 gives 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

bool PixelFrame::writePng(const std::string& path, std::string* error) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Created before setjmp, so a jump out of libpng does not skip its destructor.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    bool ok = png && info;
    // libpng reports errors by jumping back here with a non-zero value; ok then turns false, the
    // encoding block is skipped and the cleanup below still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = &rgba[static_cast<std::size_t>(y) * width * 4];
            for (int x = 0; x < width; ++x) {
                rgb[x * 3] = src[x * 4];
                rgb[x * 3 + 1] = src[x * 4 + 1];
                rgb[x * 3 + 2] = src[x * 4 + 2];
            }
            png_write_row(png, rgb.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Buffered data may only reach the disk on closing, so a failed fclose counts as a failed
    // write.
    bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        *error = "cannot encode " + path;
        return false;
    }
    return true;
}

bool PixelFrame::readPng(const std::string& path, PixelFrame* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    // On failure the decoder supplies the reason and the caller's frame is left unchanged.
    if (!image.initWithImageData(bytes, error)) return false;
    out->width = image.getWidth();
    out->height = image.getHeight();
    out->rgba = image.getData();
    return true;
}

}  // namespace engine
