#include "PictureWriter.h"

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

}  // namespace pnggen
