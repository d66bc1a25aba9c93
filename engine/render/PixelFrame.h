#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture of the framebuffer: 8-bit RGBA rows, top to bottom.
struct PixelFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Reads the current framebuffer (rows flipped to top first).
    static PixelFrame read(int width, int height);
    // 0xRRGGBBAA of (x, y) from the top-left; 0 outside.
    std::uint32_t pixel(int x, int y) const;
    // Writes an RGB PNG (alpha dropped: the screen is opaque); false and
    // *error on failure.
    bool writePng(const std::string& path, std::string* error) const;
    // Reads a PNG written by writePng (or any PNG) back.
    static bool readPng(const std::string& path, PixelFrame* out, std::string* error);
};

}  // namespace engine
