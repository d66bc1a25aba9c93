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

// The colour a picture's name stands for, so pictures of one kind still
// differ from each other (PictureArt takes its hues from it).
class PictureWriter {
public:
    static Rgba fillColourFor(const std::string& name);
};

}  // namespace pnggen
