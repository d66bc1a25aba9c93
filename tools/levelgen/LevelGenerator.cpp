#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/runner/SplitMix.h"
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

// The first level of each special code; every later level may hold it.
constexpr int FIRST_RANDOM_COLOUR = 2;
constexpr int FIRST_CLOUD = 8;
constexpr int FIRST_LIGHTNING = 12;
constexpr int FIRST_RANDOM_CLOUD = 16;
constexpr int FIRST_BLACK_HOLE = 20;

using Cells = std::vector<std::pair<int, int>>;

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

// The neighbours of a cell on the board (odd rows sit half a cell right).
Cells neighbours(int rows, int row, int col) {
    const int shift = row % 2 == 0 ? -1 : 0;
    const int candidates[6][2] = {{row, col - 1},         {row, col + 1},
                                  {row - 1, col + shift}, {row - 1, col + shift + 1},
                                  {row + 1, col + shift}, {row + 1, col + shift + 1}};
    Cells out;
    for (const auto& cell : candidates) {
        if (cell[0] < 0 || cell[0] >= rows || cell[1] < 0 || cell[1] >= rowWidth(cell[0])) continue;
        out.emplace_back(cell[0], cell[1]);
    }
    return out;
}

struct Board {
    std::vector<std::vector<int>> codes;  // level codes
    std::vector<std::vector<int>> slots;  // colour slot of each coloured cell, 0 otherwise

    explicit Board(int rows)
        : codes(rows, std::vector<int>(LevelGenerator::COLS, CODE_EMPTY)),
          slots(rows, std::vector<int>(LevelGenerator::COLS, 0)) {}
    int rows() const { return static_cast<int>(codes.size()); }
};

using Shape = std::vector<std::vector<bool>>;

// Keeps only the cells joined to the anchors (the top row, or the cat), so
// no bubble of a new board hangs from nothing.
void keepSupported(Shape& shape, const Cells& anchors) {
    const int rows = static_cast<int>(shape.size());
    Shape held(rows, std::vector<bool>(LevelGenerator::COLS, false));
    Cells queue;
    for (const auto& [r, c] : anchors) {
        if (!shape[r][c]) continue;
        held[r][c] = true;
        queue.emplace_back(r, c);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& [r, c] : neighbours(rows, queue[i].first, queue[i].second)) {
            if (!shape[r][c] || held[r][c]) continue;
            held[r][c] = true;
            queue.emplace_back(r, c);
        }
    }
    shape = held;
}

Cells cellsOf(const Shape& shape) {
    Cells cells;
    for (int r = 0; r < static_cast<int>(shape.size()); ++r) {
        for (int c = 0; c < LevelGenerator::COLS; ++c) {
            if (shape[r][c]) cells.emplace_back(r, c);
        }
    }
    return cells;
}

// Whether column `col` belongs to a pillar of shape variant `shape`.
bool inPillar(int shape, int col) {
    switch (shape % 3) {
    case 0:  // three pillars of three
        return col % 4 != 3;
    case 1:  // four pillars of two
        return col % 3 != 2;
    default:  // a wide middle pillar between two narrow ones
        return col <= 1 || (col >= 3 && col <= 7) || col >= 9;
    }
}

// Star and pet levels: pillars hang from a full top row, joined by bridge
// rows; the lowest rows are a full body; holes are scattered through.
// `hollow` adds holes and takes rows off the body.
Shape hangingShape(int rows, const LevelDesign& design, int hollow, SplitMix& rng) {
    constexpr int HOLE_PERCENT = 5;
    constexpr int HOLLOW_HOLE_PERCENT = 6;
    Shape shape(rows, std::vector<bool>(LevelGenerator::COLS, false));
    const int bridgeEvery = 4 + (design.shape / 3) % 3;
    const int bodyRows = std::max(1, std::clamp(rows / 3, 3, 7) - hollow);
    const int holePercent = HOLE_PERCENT + HOLLOW_HOLE_PERCENT * hollow;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < rowWidth(r); ++c) {
            bool filled =
                r == 0 || r >= rows - bodyRows || r % bridgeEvery == 0 || inPillar(design.shape, c);
            if (r > 0 && filled && rng.chance(holePercent)) filled = false;  // a hole
            shape[r][c] = filled;
        }
    }
    return shape;
}

// Wheel levels: rings around the cat; outer rings have gaps.
Shape ringShape(const LevelDesign& design, SplitMix& rng) {
    Shape shape(LevelGenerator::WHEEL_ROWS, std::vector<bool>(LevelGenerator::COLS, false));
    const int gapPercent = (design.shape % 3) * 12;
    for (int r = 0; r < LevelGenerator::WHEEL_ROWS; ++r) {
        for (int c = 0; c < rowWidth(r); ++c) {
            const int d = hexDistance(r, c, LevelGenerator::CAT_ROW, LevelGenerator::CAT_COL);
            if (d < 1 || d > design.rows) continue;
            shape[r][c] = d == 1 || !rng.chance(gapPercent);
        }
    }
    return shape;
}

// A colour slot that often repeats a neighbour's above or to the left, so
// the board holds groups to aim at rather than noise.
int clusteredSlot(const Board& board, int row, int col, const LevelDesign& design, SplitMix& rng) {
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
    if (count > 0 && rng.chance(design.cluster)) return candidates[rng.below(count)];
    return 1 + rng.below(design.colours);
}

// Fills `cells` (in order) with coloured bubbles; later levels mix in
// random colours and clouds. The top row stays plain; cells marked in
// `scattered` take any colour, so no one shot clears many of them.
void fillColours(Board& board, const Cells& cells, int level, const LevelDesign& design,
                 const Shape& scattered, SplitMix& rng) {
    for (const auto& [row, col] : cells) {
        // The top row takes turns of colour, so no one shot clears much of it.
        int slot = 0;
        if (row == 0) {
            slot = 1 + (col + design.variant) % design.colours;
        } else if (scattered[row][col]) {
            slot = 1 + rng.below(design.colours);
        } else {
            slot = clusteredSlot(board, row, col, design, rng);
        }
        board.slots[row][col] = slot;
        int code = slot;
        if (row > 0) {
            if (level >= FIRST_CLOUD && rng.chance(7)) {
                code = CODE_CLOUD + slot;
            } else if (level >= FIRST_RANDOM_CLOUD && rng.chance(3)) {
                code = CODE_RANDOM_CLOUD + design.colours;
            } else if (level >= FIRST_RANDOM_COLOUR && rng.chance(8)) {
                code = CODE_RANDOM_COLOUR + design.colours;
            }
        }
        board.codes[row][col] = code;
    }
}

// Puts `count` bubbles of `code` on distinct coloured cells of rows
// minRow..maxRow, away from `keep`.
void scatter(Board& board, int code, int count, int minRow, int maxRow, SplitMix& rng,
             const Cells& cells, std::pair<int, int> keep) {
    Cells free;
    for (const auto& cell : cells) {
        const int code0 = board.codes[cell.first][cell.second];
        if (cell.first < minRow || cell.first > maxRow || cell == keep) continue;
        if (code0 != CODE_EMPTY && code0 < CODE_BIRD) free.push_back(cell);
    }
    for (int i = 0; i < count && !free.empty(); ++i) {
        const int k = rng.below(static_cast<int>(free.size()));
        board.codes[free[k].first][free[k].second] = code;
        board.slots[free[k].first][free[k].second] = 0;
        free.erase(free.begin() + k);
    }
}

}  // namespace

const LevelDesign& LevelGenerator::pick(int level) {
    return LEVEL_PICKS[std::clamp(level, 1, LEVEL_COUNT) - 1];
}

bool LevelGenerator::tutorialCell(int level, int* row, int* col) {
    switch (level) {
    case 5:
        *row = 4;
        *col = 6;
        return true;
    case 7:
        *row = 8;
        *col = 5;
        return true;
    case 12:
        *row = 14;
        *col = 5;
        return true;
    default:
        return false;
    }
}

std::vector<std::vector<int>> LevelGenerator::generateBoard(int level, const LevelDesign& design) {
    const int index = std::clamp(level, 1, LEVEL_COUNT) - 1;
    const int mode = m_stage_mode[index];
    SplitMix rng(BASE_SEED + static_cast<std::uint64_t>(level) * 7919 +
                 static_cast<std::uint64_t>(design.variant) * 104729);
    int tutorialRow = -1;
    int tutorialCol = -1;
    tutorialCell(level, &tutorialRow, &tutorialCol);

    if (mode == GAME_MODE_WHEEL) {
        Board board(WHEEL_ROWS);
        Shape shape = ringShape(design, rng);
        // The cat's cell anchors the walk, then holds the cat.
        shape[CAT_ROW][CAT_COL] = true;
        keepSupported(shape, {{CAT_ROW, CAT_COL}});
        shape[CAT_ROW][CAT_COL] = false;
        const Cells cells = cellsOf(shape);
        Shape scattered(WHEEL_ROWS, std::vector<bool>(COLS, false));
        for (const auto& [r, c] : cells) {
            scattered[r][c] = hexDistance(r, c, CAT_ROW, CAT_COL) <= design.depth;
        }
        fillColours(board, cells, level, design, scattered, rng);
        if (level >= 19)
            scatter(board, CODE_LIGHTNING, 1, 0, 8, rng, cells, {tutorialRow, tutorialCol});
        if (level >= 24 && level % 2 == 0) {
            scatter(board, CODE_BLACK_HOLE, 1, 0, 8, rng, cells, {tutorialRow, tutorialCol});
        }
        board.codes[CAT_ROW][CAT_COL] = CODE_CAT;
        return board.codes;
    }

    const int rows = std::clamp(design.rows, 2, ROWS_MAX);
    Board board(rows);
    Shape shape = hangingShape(rows, design, mode == GAME_MODE_STAR ? design.depth : 0, rng);
    if (tutorialRow >= 0 && tutorialRow < rows) {
        // A strand down to the taught cell, so the prop has a target there.
        for (int r = 0; r <= tutorialRow; ++r) shape[r][tutorialCol] = true;
    }
    Cells top;
    for (int c = 0; c < COLS; ++c) top.emplace_back(0, c);
    keepSupported(shape, top);
    const Cells cells = cellsOf(shape);
    fillColours(board, cells, level, design, Shape(rows, std::vector<bool>(COLS, false)), rng);
    const std::pair<int, int> keep{tutorialRow, tutorialCol};
    if (level >= FIRST_LIGHTNING) {
        scatter(board, CODE_LIGHTNING, level >= 30 ? 2 : 1, 2, rows - 1, rng, cells, keep);
    }
    if (level >= FIRST_BLACK_HOLE) {
        scatter(board, CODE_BLACK_HOLE, level >= 40 ? 2 : 1, 2, rows - 1, rng, cells, keep);
    }
    if (mode == GAME_MODE_PET) {
        // Birds sit in a band with rows of colours below them: the middle
        // band, or higher up the deeper the design hides them.
        const int birds = 3 + level % 4;
        const int bands[3][2] = {{rows / 3, rows - 3}, {rows / 4, rows / 2}, {2, rows / 3}};
        const auto& band = bands[std::clamp(design.depth, 0, 2)];
        scatter(board, CODE_BIRD, birds, std::max(2, band[0]), std::max(2, band[1]), rng, cells,
                keep);
    }
    return board.codes;
}

std::string LevelGenerator::fileText(const std::vector<std::vector<int>>& board) {
    std::string text;
    for (const std::vector<int>& row : board) {
        for (int c = 0; c < COLS; ++c) {
            if (c > 0) text += ',';
            text += std::to_string(row[c]);
        }
        text += '\r';
    }
    return text;
}

std::string LevelGenerator::fileName(int level) { return std::to_string(level) + ".csv"; }

bool LevelGenerator::writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
