#pragma once

#include <vector>

#include "board/BoardConstants.h"
#include "board/model/BoardGrid.h"
#include "board/model/ShotFlight.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

class GameLayer;
class PaopaoBig;

// Where a shot fired from the launcher would end, worked out on the open
// board without changing it: the flight step and the landing rules are the
// board's own (board/model). The board's cells are read when the predictor is
// made, and each cell's screen point once: make a new one after the board
// has changed.
class ShotPredictor {
public:
    enum class Outcome {
        LANDS,      // becomes the bubble of (row, col)
        SWALLOWED,  // a black hole at (row, col) takes it
        LOST,       // leaves at the bottom or never reaches anything
    };

    struct Landing {
        Outcome outcome = Outcome::LOST;
        int row = 0;
        int col = 0;
        int frames = 0;
    };

    // Distance from the launcher point of the touch that aims a shot, far
    // enough to stay out of the swap circle at every valid angle.
    static constexpr float AIM_TOUCH_DISTANCE = 200;
    // A nearer one, still out of the swap circle, for when something lies
    // over the usual point.
    static constexpr float AIM_TOUCH_DISTANCE_NEAR = 140;
    // Longer flights are given up: a shot crosses the screen in far fewer.
    static constexpr int FLIGHT_FRAMES_MAX = 600;

    // The aim angle the board reads from a touch point: degrees from the
    // launcher point, a point below it aiming the opposite way.
    static float aimAngleOf(engine::Vec2 touch);
    static bool isValidAimAngle(float angle) { return angle > 20 && angle < 160; }
    // A touch point whose aim angle is `angle`.
    static engine::Vec2 touchPointForAngle(float angle, float distance = AIM_TOUCH_DISTANCE);
    // The velocity the shot is given at that aim angle (points per frame).
    static engine::Vec2 shotVelocity(float angle);

    explicit ShotPredictor(GameLayer& layer);

    // The end of a shot of `type` aimed by a touch at `touch`.
    Landing predict(Paopao_Type type, engine::Vec2 touch) const;
    // The cells a fire ball aimed by a touch at `touch` burns on its way
    // (the cat, which ends its flight, is never among them).
    std::vector<BoardCell> predictBurn(engine::Vec2 touch) const;

private:
    // The cell's screen centre, read from the board once per cell.
    BoardPoint cellPoint(int row, int col) const;
    // A shot of `type` on the launcher point, moving at the aim of `touch`,
    // and the walls of its picture; false when the bubble cannot be made.
    bool launch(Paopao_Type type, engine::Vec2 touch, ShotFlight* flight,
                ShotFlight::Bounds* bounds) const;

    GameLayer& layer_;
    BoardGrid grid_;
    float reach_ = 0;  // the landing radius
    // A bubble of the last type asked for, for its picture's size.
    mutable engine::RefPtr<PaopaoBig> probe_;
    mutable BoardPoint cellPoints_[PAOPAO_ROW_MAX][PAOPAO_COL_MAX];
    mutable bool cellPointKnown_[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    bool wheel_ = false;
};
