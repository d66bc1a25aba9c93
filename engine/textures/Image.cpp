/*
 * Turns PNG bytes in memory into 8-bit RGBA pixels, or just a size and an alpha flag, through
 * libpng. The init calls lead to decode, which empties the picture, checks the signature and hands
 * a DecodeState down to decodePng. libpng reports errors by a callback that jumps back into
 * runDecoder, so results gather in that state and reach the members only after success. A failed
 * init therefore leaves an empty picture.
 */
#include "engine/textures/Image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr std::size_t SIGNATURE_BYTES = 8;

// Everything the decoder writes lives here, outside the frame that calls
// setjmp, so nothing it reads after a longjmp can have been clobbered.
struct DecodeState {
    // Borrowed from the caller, whose buffer must stay valid until the decode returns.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Never passes size, so size - offset cannot wrap around.
    std::size_t offset = 0;
    bool headerOnly = false;
    char message[160] = {};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> pixels;
    // Points into pixels, so it goes stale as soon as pixels is resized or moved.
    std::vector<png_bytep> rows;
};

void onPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    if (state) std::snprintf(state->message, sizeof state->message, "%s", message);
    // libpng does not allow an error handler to return. The jump skips the rest of readPicture,
    // which therefore must keep no locals with destructors.
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks the decoder skips; the picture is fine.
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to offset, which could overflow. With size 100
    // and offset 90, a request for 20 bytes finds 10 and fails.
    if (state->size - state->offset < length) png_error(png, "truncated data");
    std::memcpy(out, state->data + state->offset, length);
    state->offset += length;
}

// Runs under the decoder's setjmp; every failure leaves through onPngError.
void readPicture(png_structp png, png_infop info, DecodeState& state) {
    png_read_info(png, info);
    state.width = png_get_image_width(png, info);
    state.height = png_get_image_height(png, info);
    // Multiplied in 64 bits. 8192 x 2048 is exactly 16,777,216 and passes; 8192 x 8192 keeps
    // within the side limit but is refused here.
    if (static_cast<std::int64_t>(state.width) * state.height > Image::MAX_PIXELS) {
        png_error(png, "picture too large");
    }
    png_byte colorType = png_get_color_type(png, info);
    png_byte bitDepth = png_get_bit_depth(png, info);
    bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    state.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    // Size and alpha must be set above this point, because a header-only read ends here before any
    // pixel memory is allocated.
    if (state.headerOnly) return;

    // From here each colour format is brought to four 8-bit channels. The requests only take
    // effect in png_read_update_info, so they all have to come before it.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // Pictures without transparency get an opaque alpha byte, giving RGBA in every case.
    if (!state.hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    std::size_t rowBytes = png_get_rowbytes(png, info);
    // getPixel assumes four bytes a pixel without gaps: a row 100 pixels wide must take 400 bytes.
    if (rowBytes != static_cast<std::size_t>(state.width) * 4)
        png_error(png, "unexpected row layout");
    state.pixels.resize(rowBytes * state.height);
    state.rows.resize(state.height);
    // Filled in only after the resize above, which may move the buffer.
    for (png_uint_32 y = 0; y < state.height; ++y) {
        state.rows[y] = state.pixels.data() + rowBytes * y;
    }
    png_read_image(png, state.rows.data());
    // Reads up to IEND so that a file cut after the pixel data is still caught.
    png_read_end(png, nullptr);
}

// Returns false when an error jumps back to setjmp. The frame that called setjmp must still be
// active at the jump, so readPicture has to be called from inside this function.
bool runDecoder(png_structp png, png_infop info, DecodeState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    readPicture(png, info, state);
    return true;
}

bool decodePng(DecodeState& state, std::string* error) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    if (!png) {
        *error = "cannot start the PNG decoder";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "cannot start the PNG decoder";
        return false;
    }
    png_set_read_fn(png, &state, readFromMemory);
    // Makes libpng itself refuse an oversized side while it reads the header.
    png_set_user_limits(png, Image::MAX_SIDE, Image::MAX_SIDE);
    bool ok = runDecoder(png, info, state);
    png_destroy_read_struct(&png, &info, nullptr);
    state.rows.clear();
    if (!ok) {
        *error = state.message[0] ? state.message : "corrupt PNG data";
        // Rows decoded before the error are dropped instead of passing for a picture.
        state.pixels.clear();
    }
    return ok;
}

}  // namespace

bool Image::isPng(const unsigned char* data, std::size_t size) {
    return data && size >= SIGNATURE_BYTES && png_sig_cmp(data, 0, SIGNATURE_BYTES) == 0;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size) {
    std::string error;
    if (initWithImageData(data, size, &error)) return true;
    log("Image: cannot decode picture: %s", error.c_str());
    return false;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size, std::string* error) {
    return decode(data, size, false, error);
}

bool Image::initWithImageHeader(const std::string& bytes, std::string* error) {
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), true, error);
}

bool Image::decode(const unsigned char* data, std::size_t size, bool headerOnly,
                   std::string* error) {
    std::string ignored;
    // Gives the code below a place to write the reason when the caller wants none.
    if (!error) error = &ignored;
    clear();
    if (!data || size == 0) {
        *error = "no data";
        return false;
    }
    if (!isPng(data, size)) {
        *error = "not a PNG file";
        return false;
    }
    DecodeState state;
    state.data = data;
    state.size = size;
    state.headerOnly = headerOnly;
    if (!decodePng(state, error)) return false;
    // Fits an int, since neither side can exceed MAX_SIDE.
    width_ = static_cast<int>(state.width);
    height_ = static_cast<int>(state.height);
    hasAlpha_ = state.hasAlpha;
    pixels_ = std::move(state.pixels);
    return true;
}

bool Image::initWithImageFile(const std::string& nameOrPath) {
    std::string bytes;
    if (!FileUtils::getInstance()->getContents(nameOrPath, &bytes)) {
        // decode is not reached on this path, so the previous picture has to be emptied here.
        clear();
        return false;
    }
    std::string error;
    if (initWithImageData(bytes, &error)) return true;
    log("Image: cannot decode %s: %s", nameOrPath.c_str(), error.c_str());
    return false;
}

std::uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Widened before multiplying. In a picture 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

void Image::clear() {
    width_ = 0;
    height_ = 0;
    hasAlpha_ = false;
    pixels_.clear();
}

}  // namespace engine
