#pragma once

#include <vector>

#include "app/runner/ShotPredictor.h"
#include "board/BoardConstants.h"
#include "engine/base/Vec2.h"

class GameLayer;
struct BoardCell;

// A deterministic player: tries every aim angle on a fixed step, predicts
// where each shot would land with the board's own rules and keeps the one
// that does the most for the level (bursts, drops, the goal).
class BoardBot {
public:
    static constexpr float ANGLE_FIRST = 20.5f;
    static constexpr float ANGLE_LAST = 159.5f;
    static constexpr float ANGLE_STEP = 0.5f;

    struct Choice {
        bool found = false;
        float angle = 0;
        engine::Vec2 touch;
        ShotPredictor::Landing landing;
        int burst = 0;    // bubbles the shot's group would burst (0 below 3)
        int dropped = 0;  // bubbles that would fall after the burst
        float score = 0;
    };

    // The best shot of a bubble of `type` on the board as it is now; ties go
    // to the angle nearest to straight up, then to the smaller angle.
    static Choice choose(GameLayer& layer, Paopao_Type type);
    // The best shot of each distinct outcome (landing cell, or for a fire
    // ball the cells it burns), best first in the order of `choose`; the
    // first is the one `choose` returns.
    static std::vector<Choice> rank(GameLayer& layer, Paopao_Type type);
    // The value of a shot of `type` landing at (row, col).
    static Choice evaluate(GameLayer& layer, Paopao_Type type,
                           const ShotPredictor::Landing& landing);
    // The value of a fire ball burning `burned`.
    static Choice evaluateBurn(GameLayer& layer, const std::vector<BoardCell>& burned);
    // Whether the board waits for a shot: play runs, a ready bubble sits on
    // the launcher point, nothing flies, pops, falls, slides or scrolls, and
    // no tutorial or window is in the way.
    static bool isReadyToShoot(GameLayer& layer);
};
