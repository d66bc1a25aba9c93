#pragma once

#include <string>

#include "shell/PaihangInfo.h"

// Stores a leaderboard (EventInfo) answer into the leaderboard block. An
// answer overwrites only what it carries, with the expected kinds; nothing is
// cleared first.
class PaihangReader {
public:
    PaihangReader() = delete;

    // Every log line starts with `logPrefix`. False when the text is not a
    // JSON object (nothing is stored then).
    static bool readJson(const std::string& text, const char* logPrefix, PaihangInfo& info);
    // Into the game state's block.
    static bool readJson(const std::string& text, const char* logPrefix);
};
