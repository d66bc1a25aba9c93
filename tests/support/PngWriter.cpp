/*
 * Turns a Picture into PNG bytes in memory through libpng. encode() owns an EncodeState and
 * registers it as libpng's io pointer; writePicture() then sends header, optional chunks and rows,
 * and appendBytes() gathers what libpng emits. A libpng error jumps back to runEncoder(), and
 * encode() then returns an empty string.
 */
#include "tests/support/PngWriter.h"

#include <csetjmp>

#include <png.h>

namespace testsupport {
namespace {

struct EncodeState {
    const PngWriter::Picture* picture = nullptr;
    std::string bytes;
    // Kept here, not in writePicture(), so that encode() still frees it after an error jump.
    std::vector<png_bytep> rows;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->bytes.append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

void writePicture(png_structp png, png_infop info, EncodeState& state) {
    const PngWriter::Picture& p = *state.picture;
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 p.bitDepth, p.colorType, p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples only: 7 bytes give two colours and the last byte is dropped.
    for (std::size_t i = 0; i + 2 < p.palette.size(); i += 3) {
        palette.push_back(png_color{p.palette[i], p.palette[i + 1], p.palette[i + 2]});
    }
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!p.transparency.empty()) {
        png_set_tRNS(png, info, p.transparency.data(), static_cast<int>(p.transparency.size()),
                     nullptr);
    }
    png_write_info(png, info);
    // The row length follows from the samples: 32 bytes at height 2 give 16 per row. encode() has
    // already refused a height of 0.
    std::size_t rowBytes = p.samples.size() / static_cast<std::size_t>(p.height);
    state.rows.resize(static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        state.rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(p.samples.data()) + rowBytes * static_cast<std::size_t>(y);
    }
    // Takes all rows at once, so libpng runs the Adam7 passes itself.
    png_write_image(png, state.rows.data());
    png_write_end(png, nullptr);
}

bool runEncoder(png_structp png, png_infop info, EncodeState& state) {
    // The jump target is valid only while this function runs, so writePicture() must be called
    // from here.
    if (setjmp(png_jmpbuf(png))) return false;
    writePicture(png, info, state);
    return true;
}

}  // namespace

std::string PngWriter::encode(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    EncodeState state;
    state.picture = &picture;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    png_set_write_fn(png, &state, appendBytes, flushNothing);
    bool ok = runEncoder(png, info, state);
    png_destroy_write_struct(&png, &info);
    return ok ? state.bytes : std::string();
}

std::string PngWriter::solid(int width, int height, std::uint32_t rgba) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; ++i) {
        // Highest byte first: 0xFF0000FF becomes FF 00 00 FF, opaque red.
        for (int shift = 24; shift >= 0; shift -= 8) {
            picture.samples.push_back(static_cast<std::uint8_t>(rgba >> shift));
        }
    }
    return encode(picture);
}

}  // namespace testsupport
