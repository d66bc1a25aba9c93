#pragma once

#include <string>

// The leaderboard names a player gets until they type one: one of fourteen
// bubble words followed by a number from 0 to 98.
class DefaultPlayerName {
public:
    DefaultPlayerName() = delete;

    static constexpr int WORD_COUNT = 14;
    static constexpr int NUMBER_LIMIT = 99;

    // Word `index` (0 to 13); an index outside is logged and gives word 0.
    static const char* word(int index);
    // Draws the word index, then the number (two draws of the random source).
    static std::string make();
};
