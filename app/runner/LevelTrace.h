#pragma once

#include <cstdint>
#include <string>

class GameLayer;

// A level's play in one line: how it ended, score, stars, shots, frames and
// a hash of the board after every landing. The hash is over the game's own
// state (each cell's bubble type, the score), so one seed gives one line in
// every build.
class LevelTrace {
public:
    // Call after each frame, with the watch's outcome name once the level is
    // decided (nullptr before).
    void afterFrame(const char* decided, int shots, int frames);
    // "level N: OUTCOME, score S, stars K, shots X, frames F, landings L,
    // board HASH"; the current state when the level was never decided.
    std::string line() const;
    int landings() const { return landings_; }

    // The board's cells and the score folded into `hash` (FNV-1a).
    static std::uint64_t foldBoard(std::uint64_t hash, const GameLayer& layer, int score);

    // Compares the line with the one in `path`; when `rewrite`, writes it
    // there instead. False with `error` set when they differ or the file
    // cannot be used.
    bool matchGolden(const std::string& path, bool rewrite, std::string* error) const;
    // The same for any text, byte for byte.
    static bool matchText(const std::string& path, const std::string& text, bool rewrite,
                          std::string* error);

private:
    static constexpr std::uint64_t FNV_OFFSET = 1469598103934665603ULL;

    const GameLayer* layer_ = nullptr;
    std::size_t flying_ = 0;
    std::uint64_t hash_ = FNV_OFFSET;
    int landings_ = 0;
    std::string decidedLine_;
};
