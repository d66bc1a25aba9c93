#pragma once

#include <cstdint>
#include <string>

namespace pnggen {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// Writes placeholder pictures: a plain fill with a 1-pixel border. The output
// depends only on the arguments (no time stamps), so rebuilds are byte-identical.
class PictureWriter {
public:
    // The fill colour follows from the name, so every picture looks different.
    static Rgba fillColourFor(const std::string& name);
    static Rgba borderColourFor(const Rgba& fill);

    static bool write(const std::string& path, int width, int height, const Rgba& fill,
                      const Rgba& border);
};

}  // namespace pnggen
