// Feeds arbitrary bytes to the PNG decoder. A picture it accepts must have a
// size within its limits and exactly four bytes per pixel; a refusal must say
// why and leave no picture behind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Image image;
    std::string error;
    if (!image.initWithImageData(data, size, &error)) {
        if (error.empty() || image.getWidth() != 0 || image.getHeight() != 0 ||
            !image.getData().empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const std::int64_t width = image.getWidth();
    const std::int64_t height = image.getHeight();
    if (width < 1 || height < 1 || width > engine::Image::MAX_SIDE ||
        height > engine::Image::MAX_SIDE || width * height > engine::Image::MAX_PIXELS) {
        __builtin_trap();
    }
    if (image.getData().size() != static_cast<std::size_t>(width * height * 4)) __builtin_trap();
    // Corners read back; outside reads zero.
    const std::uint8_t* first = image.getData().data();
    const std::uint32_t topLeft = (std::uint32_t{first[0]} << 24) |
                                  (std::uint32_t{first[1]} << 16) | (std::uint32_t{first[2]} << 8) |
                                  first[3];
    if (image.getPixel(0, 0) != topLeft) __builtin_trap();
    image.getPixel(static_cast<int>(width - 1), static_cast<int>(height - 1));
    if (image.getPixel(-1, 0) != 0 || image.getPixel(0, static_cast<int>(height)) != 0) {
        __builtin_trap();
    }
    return 0;
}
