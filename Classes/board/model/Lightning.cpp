/*
 * Turns the lightning and cloud rules into lists of effects, reading the grid without changing it.
 * The two landing queries share one neighbour scan and differ only in the type they want, while
 * strike sweeps a whole row and then the clouds above it. The order of each list is the order of
 * play.
 */
#include "board/model/Lightning.h"

namespace {

using Kind = BoardEffect::Kind;

std::vector<BoardEffect> beside(const BoardGrid& grid, BoardCell cell, bool (*wanted)(int type),
                                Kind kind) {
    std::vector<BoardEffect> effects;
    BoardCell neighbours[6];
    const int count = BoardGeometry::neighboursUpFirst(cell.row, cell.col, neighbours);
    for (int i = 0; i < count; ++i) {
        const int type = grid.typeAt(neighbours[i].row, neighbours[i].col);
        if (wanted(type)) effects.push_back({neighbours[i], type, kind});
    }
    return effects;
}

}  // namespace

std::vector<BoardEffect> Lightning::cloudsBeside(const BoardGrid& grid, BoardCell cell) {
    return beside(
        grid, cell, [](int type) { return isCloudedType(type); }, Kind::BLOWS_CLOUD);
}

std::vector<BoardEffect> Lightning::setOffBeside(const BoardGrid& grid, BoardCell cell) {
    return beside(
        grid, cell, [](int type) { return type == Paopao_Shandian; }, Kind::SETS_OFF_LIGHTNING);
}

std::vector<BoardEffect> Lightning::strike(const BoardGrid& grid, BoardCell at) {
    std::vector<BoardEffect> effects;
    if (at.row < 0 || at.row >= PAOPAO_ROW_MAX) return effects;
    // Checked afresh because the bubble may have gone before its bolt strikes; the row is swept
    // either way.
    const bool self = grid.typeAt(at.row, at.col) == Paopao_Shandian;
    if (self) effects.push_back({at, Paopao_Shandian, Kind::BURSTS});
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
        const int type = grid.typeAt(at.row, col);
        // Occupancy is asked as well as type because an empty shell has type 0 and still bursts.
        // The striking bubble is skipped, being listed already.
        if (!grid.isOccupied(at.row, col) || type == Paopao_Cat || (self && col == at.col)) {
            continue;
        }
        // Another lightning bubble in the row bursts like the rest and is not set off.
        effects.push_back(
            {{at.row, col}, type, type == Paopao_Niao ? Kind::FREES_BIRD : Kind::BURSTS});
    }
    if (at.row > 0) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            const int type = grid.typeAt(at.row - 1, col);
            if (isCloudedType(type))
                effects.push_back({{at.row - 1, col}, type, Kind::BLOWS_CLOUD});
        }
    }
    return effects;
}
