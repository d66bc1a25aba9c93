/*
 * Turns a file name into a mono MP3. write takes the samples from synthesize, encodes them in
 * memory with LAME and only then opens the output file, so a failed encoding leaves an existing
 * file untouched. synthesize hashes the name into a chord and lets isMusic choose between an
 * arpeggio and a short decaying chord. Nothing is kept between calls.
 */
#include "SoundWriter.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "PictureWriter.h"

namespace pnggen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double EFFECT_SECONDS = 0.35;
constexpr double MUSIC_SECONDS = 4.0;

// The size test comes first because the subtraction would wrap round for a name shorter than the
// ending.
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string stem(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Equal temperament counted from 220 Hz: 0 gives 220, 12 gives 440 and -12 gives 110.
double note(int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

}  // namespace

bool SoundWriter::isMusic(const std::string& name) {
    const std::string base = stem(name);
    return base == "main" || endsWith(base, "_mode") || endsWith(base, "_loop") ||
           endsWith(base, "_stay");
}

std::vector<std::int16_t> SoundWriter::synthesize(const std::string& name) {
    const Rgba hash = PictureWriter::fillColourFor(name);
    const int root = hash.r % 24;
    const int third = hash.g % 2 == 0 ? 4 : 3;  // major or minor
    const int chord[3] = {root, root + third, root + 7};
    std::vector<std::int16_t> samples;
    if (isMusic(name)) {
        // Eighth notes up and down the chord, 16 steps over 4 s; whole
        // cycles of every step make the loop seamless.
        const int steps = 16;
        const std::size_t perStep = static_cast<std::size_t>(MUSIC_SECONDS * SAMPLE_RATE) / steps;
        const int order[4] = {0, 1, 2, 1};
        for (int s = 0; s < steps; ++s) {
            // Steps 8 to 15 repeat the pattern five semitones higher: step 9 plays chord[1] + 5.
            const double f = note(chord[order[s % 4]] + (s / 8) * 5);
            for (std::size_t i = 0; i < perStep; ++i) {
                const double t = static_cast<double>(i) / SAMPLE_RATE;
                // The half sine starts each step at zero and brings it back close to zero, which
                // hides the jump where t restarts.
                const double envelope = std::sin(PI * static_cast<double>(i) / perStep);
                const double bass = 0.3 * std::sin(2 * PI * note(chord[0] - 12) * t);
                // Tone and bass together stay within 9000 * 1.3 = 11700, inside the 16-bit range.
                samples.push_back(
                    static_cast<std::int16_t>(9000 * envelope * (std::sin(2 * PI * f * t) + bass)));
            }
        }
        return samples;
    }
    const auto count = static_cast<std::size_t>(EFFECT_SECONDS * SAMPLE_RATE);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A 5 ms ramp avoids a click at the start; the decay then falls to about 4 % by the end.
        const double attack = std::min(1.0, t / 0.005);
        const double envelope = attack * std::exp(-t * 9);
        double value = 0;
        for (int n : chord) value += std::sin(2 * PI * note(n + 12) * t);
        // Three sines add up to 3 at most, so the value stays within 24000.
        samples.push_back(static_cast<std::int16_t>(8000 * envelope * value));
    }
    return samples;
}

bool SoundWriter::write(const std::string& path, const std::string& name) {
    std::vector<std::int16_t> samples = synthesize(name);
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, SAMPLE_RATE);
    lame_set_out_samplerate(lame, SAMPLE_RATE);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
    // flush.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 * 2);
    // Both start negative, so a failed set-up ends in the same error branch, after lame_close.
    int size = -1, tail = -1;
    if (lame_init_params(lame) >= 0) {
        size = lame_encode_buffer(lame, samples.data(), samples.data(),
                                  static_cast<int>(samples.size()), mp3.data(),
                                  static_cast<int>(mp3.size()));
        if (size >= 0) {
            tail = lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
        }
    }
    lame_close(lame);
    if (size < 0 || tail < 0) {
        std::fprintf(stderr, "png_gen: cannot encode %s\n", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), size + tail);
    out.close();
    // A failed open, write or closing flush leaves the stream in a failed state, so one test
    // covers all three.
    if (!out) {
        std::fprintf(stderr, "png_gen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace pnggen
