#pragma once

#include <vector>

#include "board/model/BoardEffect.h"
#include "board/model/BoardGrid.h"
#include "board/model/ShotFlight.h"
#include "board/model/ShotLanding.h"

// The fire ball: it flies through the board burning every bubble it touches
// until its second bounce, the window's top or the cat of a wheel level.
// Cell centres come from the caller (`pointOf(row, col)`), as for a landing.
struct FireBall {
    static constexpr int BOUNCES_MAX = 2;
    // It burns what lies within its picture's radius less this.
    static constexpr float RADIUS_INSET = 4;
    static float burnRadiusOf(float ballRadius) { return ballRadius - RADIUS_INSET; }

    // Whether the flight ends at `position` after `bounces`: the ball of
    // picture radius `ballRadius` reached the window's `top`, bounced twice,
    // or touches the cat at `cat` (null when there is no cat to stop it).
    static bool ends(int bounces, BoardPoint position, float ballRadius, float top,
                     const BoardPoint* cat) {
        if (bounces >= BOUNCES_MAX || position.y >= top - ballRadius) return true;
        const float radius = burnRadiusOf(ballRadius);
        return cat && ShotLanding::circlesTouch(position, radius, *cat, radius);
    }

    // What the ball at `position` does to the bubbles it touches, rows from
    // the top and columns from the left: a lightning bubble is set off, a
    // bird freed, a black hole or any other bubble burst; the cat is passed.
    template <typename PointOf>
    static std::vector<BoardEffect> reach(const BoardGrid& grid, PointOf&& pointOf,
                                          BoardPoint position, float ballRadius);

    // The cells burned over a whole flight from `flight`, each once, in the
    // order they are first touched; the board is taken as it stands.
    template <typename PointOf>
    static std::vector<BoardCell> burnedOnFlight(const BoardGrid& grid, PointOf&& pointOf,
                                                 ShotFlight flight,
                                                 const ShotFlight::Bounds& bounds, float ballRadius,
                                                 float top, const BoardPoint* cat, int framesMax);
};

template <typename PointOf>
std::vector<BoardEffect> FireBall::reach(const BoardGrid& grid, PointOf&& pointOf,
                                         BoardPoint position, float ballRadius) {
    std::vector<BoardEffect> effects;
    const float radius = burnRadiusOf(ballRadius);
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            const int type = grid.typeAt(row, col);
            if (!grid.isOccupied(row, col) || type == Paopao_Cat) continue;
            if (!ShotLanding::circlesTouch(position, radius, pointOf(row, col), radius)) continue;
            BoardEffect::Kind kind = BoardEffect::Kind::BURSTS;
            if (type == Paopao_Shandian) kind = BoardEffect::Kind::SETS_OFF_LIGHTNING;
            if (type == Paopao_Niao) kind = BoardEffect::Kind::FREES_BIRD;
            if (type == Paopao_Heidong) kind = BoardEffect::Kind::BURSTS_BLACK_HOLE;
            effects.push_back(BoardEffect{{row, col}, type, kind});
        }
    }
    return effects;
}

template <typename PointOf>
std::vector<BoardCell> FireBall::burnedOnFlight(const BoardGrid& grid, PointOf&& pointOf,
                                                ShotFlight flight, const ShotFlight::Bounds& bounds,
                                                float ballRadius, float top, const BoardPoint* cat,
                                                int framesMax) {
    std::vector<BoardCell> burned;
    bool seen[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    for (int frame = 1; frame <= framesMax; ++frame) {
        flight.step(bounds);
        if (ends(flight.bounces, flight.position, ballRadius, top, cat)) break;
        for (const BoardEffect& effect : reach(grid, pointOf, flight.position, ballRadius)) {
            bool& known = seen[effect.cell.row][effect.cell.col];
            if (known) continue;
            known = true;
            burned.push_back(effect.cell);
        }
    }
    return burned;
}
