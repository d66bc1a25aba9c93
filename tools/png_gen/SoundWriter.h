#pragma once

#include <string>

namespace pnggen {

// Writes a placeholder sound: one silent MPEG-1 Layer III frame (128 kbit/s,
// 44.1 kHz), enough for a file-exists check or a decoder that wants a header.
class SoundWriter {
public:
    static bool write(const std::string& path);
};

}  // namespace pnggen
