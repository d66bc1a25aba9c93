#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "shell/LevelTables.h"

namespace {

// Level codes (the board reads them; see the level file format).
constexpr int CODE_EMPTY = 0;
constexpr int CODE_RANDOM_COLOUR = 10;  // + k: one of the first k colour slots
constexpr int CODE_CLOUD = 20;          // + slot: that colour in a cloud
constexpr int CODE_RANDOM_CLOUD = 30;   // + k: one of the first k clouded colours
constexpr int CODE_BIRD = 41;
constexpr int CODE_BLACK_HOLE = 42;
constexpr int CODE_LIGHTNING = 43;
constexpr int CODE_CAT = 49;

// A small fixed generator (splitmix64), so the files never depend on the
// platform's random source.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // True with probability percent / 100.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

int rowWidth(int row) { return row % 2 == 0 ? LevelGenerator::COLS : LevelGenerator::COLS - 1; }

// Steps between two cells of the board (odd rows sit half a cell right).
int hexDistance(int r1, int c1, int r2, int c2) {
    const int x1 = c1 - (r1 - (r1 & 1)) / 2;
    const int x2 = c2 - (r2 - (r2 & 1)) / 2;
    const int dx = x1 - x2;
    const int dz = r1 - r2;
    const int dy = -dx - dz;
    return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

struct Board {
    std::vector<std::vector<int>> codes;  // level codes
    std::vector<std::vector<int>> slots;  // colour slot of each coloured cell, 0 otherwise

    explicit Board(int rows)
        : codes(rows, std::vector<int>(LevelGenerator::COLS, CODE_EMPTY)),
          slots(rows, std::vector<int>(LevelGenerator::COLS, 0)) {}
    int rows() const { return static_cast<int>(codes.size()); }
};

// A colour slot that often repeats a neighbour's above or to the left, so
// the board holds groups to aim at rather than noise.
int clusteredSlot(const Board& board, int row, int col, int colours, Rng& rng) {
    int candidates[3];
    int count = 0;
    if (col > 0 && board.slots[row][col - 1] > 0) candidates[count++] = board.slots[row][col - 1];
    if (row > 0) {
        const int shift = row % 2 == 0 ? -1 : 0;
        for (int c = col + shift; c <= col + shift + 1; ++c) {
            if (c >= 0 && c < rowWidth(row - 1) && board.slots[row - 1][c] > 0) {
                candidates[count++] = board.slots[row - 1][c];
            }
        }
    }
    if (count > 0 && rng.chance(55)) return candidates[rng.below(count)];
    return 1 + rng.below(colours);
}

int colourCount(int level) {
    if (level <= 3) return 3;
    if (level <= 15) return 4;
    return 5;
}

// Fills `cells` (in order) with coloured bubbles; a later level mixes in
// clouds and random-colour codes. The top row stays plain.
void fillColours(Board& board, const std::vector<std::pair<int, int>>& cells, int level, Rng& rng) {
    const int colours = colourCount(level);
    for (const auto& [row, col] : cells) {
        const int slot = clusteredSlot(board, row, col, colours, rng);
        board.slots[row][col] = slot;
        int code = slot;
        if (row > 0) {
            if (level >= 8 && rng.chance(8)) {
                code = CODE_CLOUD + slot;
            } else if (level >= 30 && rng.chance(4)) {
                code = CODE_RANDOM_CLOUD + colours;
            } else if (level >= 6 && rng.chance(10)) {
                code = CODE_RANDOM_COLOUR + colours;
            }
        }
        board.codes[row][col] = code;
    }
}

// Puts `count` bubbles of `code` on distinct coloured cells at row minRow or below.
void scatter(Board& board, int code, int count, int minRow, Rng& rng,
             const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::pair<int, int>> free;
    for (const auto& cell : cells) {
        const int code0 = board.codes[cell.first][cell.second];
        if (cell.first >= minRow && code0 != CODE_EMPTY && code0 < CODE_BIRD) {
            free.push_back(cell);
        }
    }
    for (int i = 0; i < count && !free.empty(); ++i) {
        const int k = rng.below(static_cast<int>(free.size()));
        board.codes[free[k].first][free[k].second] = code;
        board.slots[free[k].first][free[k].second] = 0;
        free.erase(free.begin() + k);
    }
}

// Star and pet levels: full rows hanging from a full top row; the lowest
// row is ragged.
std::vector<std::pair<int, int>> hangingCells(int rows, Rng& rng) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < rowWidth(r); ++c) {
            if (r == rows - 1 && r > 0 && !rng.chance(60)) continue;
            cells.emplace_back(r, c);
        }
    }
    return cells;
}

// Wheel levels: a disc of bubbles around the cat.
std::vector<std::pair<int, int>> discCells(int radius) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < LevelGenerator::WHEEL_ROWS; ++r) {
        for (int c = 0; c < rowWidth(r); ++c) {
            const int d = hexDistance(r, c, LevelGenerator::CAT_ROW, LevelGenerator::CAT_COL);
            if (d >= 1 && d <= radius) cells.emplace_back(r, c);
        }
    }
    return cells;
}

}  // namespace

std::vector<std::vector<int>> LevelGenerator::generateBoard(int level) {
    const int index = std::clamp(level, 1, LEVEL_COUNT) - 1;
    const int mode = m_stage_mode[index];
    const int bubbles = level_fashePaopaoNum[index];
    Rng rng(BASE_SEED + static_cast<std::uint64_t>(level) * 7919);

    if (mode == GAME_MODE_WHEEL) {
        Board board(WHEEL_ROWS);
        const std::vector<std::pair<int, int>> cells = discCells(level < 20 ? 3 : 4);
        fillColours(board, cells, level, rng);
        if (level >= 19) scatter(board, CODE_LIGHTNING, 1, 0, rng, cells);
        if (level >= 35) scatter(board, CODE_BLACK_HOLE, 1, 0, rng, cells);
        board.codes[CAT_ROW][CAT_COL] = CODE_CAT;
        return board.codes;
    }

    const int rows = mode == GAME_MODE_PET ? std::clamp(4 + bubbles / 5, 5, 20)
                                           : std::clamp(3 + bubbles / 6, 4, 16);
    Board board(rows);
    const std::vector<std::pair<int, int>> cells = hangingCells(rows, rng);
    fillColours(board, cells, level, rng);
    if (level >= 12) scatter(board, CODE_LIGHTNING, level >= 35 ? 2 : 1, 2, rng, cells);
    if (level >= 20) scatter(board, CODE_BLACK_HOLE, level >= 40 ? 2 : 1, 2, rng, cells);
    if (mode == GAME_MODE_PET) scatter(board, CODE_BIRD, 3 + level % 4, 1, rng, cells);
    return board.codes;
}

std::string LevelGenerator::generateLevel(int level) {
    std::string text;
    for (const std::vector<int>& row : generateBoard(level)) {
        for (int c = 0; c < COLS; ++c) {
            if (c > 0) text += ',';
            text += std::to_string(row[c]);
        }
        text += '\r';
    }
    return text;
}

std::string LevelGenerator::fileName(int level) { return std::to_string(level) + ".csv"; }

bool LevelGenerator::writeAll(const std::string& folder) {
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const std::string path = folder + "/" + fileName(level);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << generateLevel(level);
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
