#pragma once

#include <cmath>

#include "board/model/BoardGrid.h"
#include "board/model/ShotFlight.h"

// Where a flying shot joins the board. The cell centres come from the
// caller (`pointOf(row, col)` gives a cell's centre in the shot's space), so
// a scrolled or turning board is asked the same way as a still one.
struct ShotLanding {
    enum class Outcome {
        FLIES,      // it touches nothing this frame
        LANDS,      // it becomes the bubble of `cell`
        SWALLOWED,  // the black hole of `hit` takes it
        LOST,       // it touches the board but no cell is free
    };

    Outcome outcome = Outcome::FLIES;
    BoardCell cell;
    // The bubble it touched (for a top-row landing, the top cell nearest to it).
    BoardCell hit;
    // It reached the top row's line (and was not in a wheel level).
    bool atTop = false;

    // Shots touch the field this much inside their pictures.
    static constexpr float TOUCH_INSET = 4;
    // The landing radius of bubbles `diameter` wide.
    static float reachOf(float diameter) { return diameter / 2 - TOUCH_INSET; }

    // Two circles of radius ra and rb at a and b touch (the board's own test).
    static bool circlesTouch(BoardPoint a, float ra, BoardPoint b, float rb) {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        const double reach = ra + rb;
        return dx * dx + dy * dy <= reach * reach;
    }
    static float distance(BoardPoint a, BoardPoint b) {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        return std::sqrt(static_cast<float>(dx * dx + dy * dy));
    }
    static float squaredDistance(BoardPoint a, BoardPoint b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy;
    }

    // The shot at `position` moving by `velocity`, with landing radius `reach`:
    // at or above the top row's line it snaps to the nearest top cell (not in
    // a wheel level); else the lowest-row bubble the next position touches
    // decides: a black hole swallows it, otherwise it takes the last free
    // neighbour (up-left, up-right, left, right, down-left, down-right) within
    // two radii, or, with none, the free neighbour nearest to it. A taken
    // cell gives way to its nearest free neighbour, then to the nearest free
    // cell of the board.
    template <typename PointOf>
    static ShotLanding find(const BoardGrid& grid, PointOf&& pointOf, BoardPoint position,
                            BoardPoint velocity, float reach, bool wheel);

    // A shot flown from `flight` frame by frame, as the board moves it, until
    // it joins the board (lands, is swallowed or finds no cell) or leaves at
    // the bottom; FLIES with `frames` 0 when it is still flying after
    // `framesMax` frames or left at the bottom.
    struct Flown;
    template <typename PointOf>
    static Flown fly(const BoardGrid& grid, PointOf&& pointOf, ShotFlight flight,
                     const ShotFlight::Bounds& bounds, float reach, bool wheel, int framesMax);

    // The free neighbour of `around` nearest to `position`, else the
    // nearest free cell of the board; false when the board is full.
    template <typename PointOf>
    static bool nearestFree(const BoardGrid& grid, PointOf&& pointOf, BoardCell around,
                            BoardPoint position, BoardCell* cell);
};

struct ShotLanding::Flown {
    ShotLanding landing;
    int frames = 0;  // the frame it joined the board in
};

template <typename PointOf>
ShotLanding::Flown ShotLanding::fly(const BoardGrid& grid, PointOf&& pointOf, ShotFlight flight,
                                    const ShotFlight::Bounds& bounds, float reach, bool wheel,
                                    int framesMax) {
    Flown flown;
    for (int frame = 1; frame <= framesMax; ++frame) {
        flight.step(bounds);
        // Turned down by a wheel level's ceiling and out at the bottom.
        if (flight.position.y < 0) break;
        const ShotLanding landing =
            find(grid, pointOf, flight.position, flight.velocity, reach, wheel);
        if (landing.outcome == Outcome::FLIES) continue;
        flown.landing = landing;
        flown.frames = frame;
        break;
    }
    return flown;
}

template <typename PointOf>
bool ShotLanding::nearestFree(const BoardGrid& grid, PointOf&& pointOf, BoardCell around,
                              BoardPoint position, BoardCell* cell) {
    BoardCell next[6];
    const int count = BoardGeometry::neighbours(around.row, around.col, next);
    bool found = false;
    float best = 0;
    for (int i = 0; i < count; ++i) {
        if (grid.isOccupied(next[i].row, next[i].col)) continue;
        const float d = squaredDistance(pointOf(next[i].row, next[i].col), position);
        if (!found || d < best) {
            best = d;
            *cell = next[i];
            found = true;
        }
    }
    if (found) return true;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (!grid.isEmptyCell(row, col)) continue;
            const float d = squaredDistance(pointOf(row, col), position);
            if (!found || d < best) {
                best = d;
                *cell = BoardCell{row, col};
                found = true;
            }
        }
    }
    return found;
}

template <typename PointOf>
ShotLanding ShotLanding::find(const BoardGrid& grid, PointOf&& pointOf, BoardPoint position,
                              BoardPoint velocity, float reach, bool wheel) {
    ShotLanding landing;
    if (!wheel && position.y >= pointOf(0, 0).y) {
        landing.atTop = true;
        BoardPoint nearest = pointOf(0, 0);
        for (int col = 1; col < PAOPAO_COL_MAX; ++col) {
            const BoardPoint point = pointOf(0, col);
            if (squaredDistance(position, point) < squaredDistance(position, nearest)) {
                landing.hit = BoardCell{0, col};
                nearest = point;
            }
        }
        landing.cell = landing.hit;
        landing.outcome = Outcome::LANDS;
        if (grid.isOccupied(0, landing.hit.col) &&
            !nearestFree(grid, pointOf, landing.hit, position, &landing.cell)) {
            landing.outcome = Outcome::LOST;
        }
        return landing;
    }

    const BoardPoint probe{position.x + velocity.x, position.y + velocity.y};
    bool touched = false;
    for (int row = PAOPAO_ROW_MAX - 1; row >= 0 && !touched; --row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (!grid.isOccupied(row, col)) continue;
            if (circlesTouch(pointOf(row, col), reach, probe, reach)) {
                landing.hit = BoardCell{row, col};
                touched = true;
                break;
            }
        }
    }
    if (!touched) return landing;
    if (grid.typeAt(landing.hit.row, landing.hit.col) == Paopao_Heidong) {
        landing.outcome = Outcome::SWALLOWED;
        return landing;
    }

    landing.outcome = Outcome::LANDS;
    const int row = landing.hit.row;
    const int col = landing.hit.col;
    const int base = row % 2 == 0 ? col - 1 : col;
    const BoardCell order[6] = {
        {row - 1, base}, {row - 1, base + 1}, {row, col - 1},
        {row, col + 1},  {row + 1, base},     {row + 1, base + 1},
    };
    bool found = false;
    for (const BoardCell& cell : order) {
        if (!grid.isEmptyCell(cell.row, cell.col)) continue;
        if (distance(pointOf(cell.row, cell.col), position) <= 2 * reach) {
            landing.cell = cell;
            found = true;
        }
    }
    // The shot already overlaps the bubble it hit: it takes the free cell
    // beside that bubble nearest to it, never an occupied or far cell.
    if (!found && !nearestFree(grid, pointOf, landing.hit, position, &landing.cell)) {
        landing.outcome = Outcome::LOST;
    }
    return landing;
}
