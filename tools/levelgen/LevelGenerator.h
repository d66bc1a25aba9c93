#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the designer chose for a level: the knobs its board is built from by
// the rules of the level's game mode. The chosen designs are committed
// (LevelPicks.cpp), so writing the files never needs the search again.
struct LevelDesign {
    int colours = 3;   // colour slots in play, 3 to 5
    int cluster = 55;  // percent of cells that take a neighbour's colour
    // Star and pet levels: rows of the board; wheel levels: the radius of
    // the outer ring around the cat (2 to 4).
    int rows = 10;
    int shape = 0;    // a variant of the mode's shape (pillar width, ring gaps)
    int variant = 0;  // seeds the board's random choices
    // How far the board hides what must be reached: pet levels, how high up
    // the birds sit (0 to 2); wheel levels, how many rings around the cat
    // take any colour rather than a neighbour's (0 to 3); star levels, the
    // other way round, how hollow the board is (0 to 3: more holes, a
    // thinner body).
    int depth = 0;

    bool operator==(const LevelDesign&) const = default;
};

// Builds the 55 level files: rows of comma-separated bubble codes, 11 fields
// a row, each line ended by a carriage return.
//
// Star levels hang pillars with bridges and holes from a full top row;
// pet levels hide their birds behind layers under such pillars; wheel
// levels are rings around the cat. Special codes come in with the levels
// that introduce them and recur after: random colours, clouds, lightning,
// black holes.
class LevelGenerator {
public:
    static constexpr int LEVEL_COUNT = 55;
    static constexpr int COLS = 11;
    // Wheel levels: the cat in the middle of nine rows.
    static constexpr int WHEEL_ROWS = 9;
    static constexpr int CAT_ROW = 4;
    static constexpr int CAT_COL = 5;
    static constexpr int ROWS_MAX = 100;
    static constexpr std::uint64_t BASE_SEED = 0x6275626c65ULL;

    // The committed design of level n (1..LEVEL_COUNT).
    static const LevelDesign& pick(int level);
    // The codes of level n built from `design`, row by row.
    static std::vector<std::vector<int>> generateBoard(int level, const LevelDesign& design);
    static std::vector<std::vector<int>> generateBoard(int level) {
        return generateBoard(level, pick(level));
    }
    // The file text of a board.
    static std::string fileText(const std::vector<std::vector<int>>& board);
    static std::string generateLevel(int level) { return fileText(generateBoard(level)); }
    static std::string fileName(int level);
    // Writes a file; false (and a message on stderr) when it cannot be written.
    static bool writeFile(const std::string& path, const std::string& text);

    // The cell a prop tutorial of the level points at (false for none): the
    // board keeps a bubble there.
    static bool tutorialCell(int level, int* row, int* col);
};

// The committed designs, one per level (LevelPicks.cpp, written by the search).
extern const LevelDesign LEVEL_PICKS[LevelGenerator::LEVEL_COUNT];
