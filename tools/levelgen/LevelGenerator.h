#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the 55 level files: rows of comma-separated bubble codes, 11 fields
// a row, each line ended by a carriage return. Every level has its own seed
// and the rules of its game mode, so the same program always writes the same
// files.
class LevelGenerator {
public:
    static constexpr int LEVEL_COUNT = 55;
    static constexpr int COLS = 11;
    // Wheel levels: the cat in the middle of nine rows.
    static constexpr int WHEEL_ROWS = 9;
    static constexpr int CAT_ROW = 4;
    static constexpr int CAT_COL = 5;
    static constexpr std::uint64_t BASE_SEED = 0x6275626c65ULL;

    // The codes of level n (1..LEVEL_COUNT), row by row.
    static std::vector<std::vector<int>> generateBoard(int level);
    // The file text of level n.
    static std::string generateLevel(int level);
    static std::string fileName(int level);
    // Writes every level file into `folder`; false (and a message on stderr)
    // when a file cannot be written.
    static bool writeAll(const std::string& folder);
};
