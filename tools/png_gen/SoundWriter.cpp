#include "SoundWriter.h"

#include <array>
#include <cstdio>
#include <fstream>

namespace pnggen {

bool SoundWriter::write(const std::string& path) {
    // 144 * 128000 / 44100 = 417 bytes per frame, header included; zero side
    // information and main data decode as silence.
    std::array<char, 417> frame{};
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0xC4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "png_gen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace pnggen
