#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pnggen {

// Writes placeholder sounds as real MP3 files (LAME, 44.1 kHz mono): a chord
// whose notes follow from the name, so every sound differs. Effects are a
// short plucked chord; music ("main", "*_mode", "*_loop", "*_stay") a
// 4-second arpeggio that loops without a click. The output depends only on
// the name.
class SoundWriter {
public:
    static constexpr int SAMPLE_RATE = 44100;

    static bool isMusic(const std::string& name);
    // The samples a name stands for.
    static std::vector<std::int16_t> synthesize(const std::string& name);
    static bool write(const std::string& path, const std::string& name);
};

}  // namespace pnggen
