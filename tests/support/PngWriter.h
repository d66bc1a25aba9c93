#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Encodes small PNG files in memory, in every colour type, for decoder and
// loader tests.
class PngWriter {
public:
    // The PNG colour type numbers.
    enum ColorType { GRAY = 0, RGB = 2, PALETTE = 3, GRAY_ALPHA = 4, RGBA = 6 };

    struct Picture {
        int width = 1;
        int height = 1;
        ColorType colorType = RGBA;
        int bitDepth = 8;
        bool interlaced = false;
        // Rows top to bottom, packed as the colour type and depth lay them out
        // (16-bit samples big-endian).
        std::vector<std::uint8_t> samples;
        std::vector<std::uint8_t> palette;       // RGB triples
        std::vector<std::uint8_t> transparency;  // tRNS: palette alphas
    };

    // Empty on failure.
    static std::string encode(const Picture& picture);
    // width x height of one RGBA colour, packed 0xRRGGBBAA.
    static std::string solid(int width, int height, std::uint32_t rgba = 0xFF0000FF);
};

}  // namespace testsupport
