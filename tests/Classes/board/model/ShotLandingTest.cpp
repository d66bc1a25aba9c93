/*
 * Checks where a flying bubble comes to rest and how it moves until then. ShotLanding::find takes
 * the grid, a function giving cell centres, the shot's position and velocity, the reach and a
 * wheel flag; it answers with an outcome, the cell to fill and the bubble that was hit. ShotFlight
 * is checked apart from it: step() moves a shot once inside given bounds, turns it at the walls
 * and counts bounces.
 */
#include "board/model/ShotLanding.h"

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "board/model/ShotFlight.h"

namespace {

// 40-point bubbles in a 480 x 800 window: centre(0, 5) is (240, 720).
const BoardGeometry GEOMETRY = BoardGeometry::forWindow(40, 480, 800);
const float REACH = ShotLanding::reachOf(40);

auto pointOf = [](int row, int col) { return GEOMETRY.centre(row, col); };

// Places a shot relative to a cell, so that offset({0, 5}, 0, -40) is the point (240, 680).
BoardPoint offset(BoardCell cell, float dx, float dy) {
    const BoardPoint centre = GEOMETRY.centre(cell.row, cell.col);
    return BoardPoint{centre.x + dx, centre.y + dy};
}

using Outcome = ShotLanding::Outcome;

// The outcome and the hit cell are separate answers: a shot may fill 1,3 because 0,3 was taken. In
// that case the shot is 15 points right of 0,3, so 1,3, half a bubble to the right, is nearer than
// 1,2. The last case has no velocity, hence no path to trace back, and the nearest free neighbour
// decides.
TEST(ShotLandingTest, LandingCellsAtTheTopTheWallsAndAgainstBubbles) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        BoardPoint position;
        BoardPoint velocity;
        Outcome outcome;
        BoardCell cell;
        BoardCell hit;
    } cases[] = {
        {"nothing in reach flies on", {"R"}, offset({5, 5}, 0, 0), {0, 20}, Outcome::FLIES, {}, {}},
        {"the top line snaps to the nearest top cell",
         {},
         offset({0, 3}, 12, 0),
         {0, 20},
         Outcome::LANDS,
         {0, 3},
         {0, 3}},
        {"a taken top cell gives way to its nearest free neighbour",
         {"...RR"},
         offset({0, 3}, 15, 1),
         {0, 20},
         Outcome::LANDS,
         {1, 3},
         {0, 3}},
        {"straight up under a bubble: the last free cell in reach",
         {".....R"},
         offset({0, 5}, 0, -40),
         {0, 20},
         Outcome::LANDS,
         {1, 5},
         {0, 5}},
        {"the left wall's corner cell",
         {"R", " ."},
         offset({1, 0}, -14, -6),
         {-12, 16},
         Outcome::LANDS,
         {1, 0},
         {0, 0}},
        {"the right wall's corner cell",
         {"..........R", " .........."},
         offset({1, 9}, 14, -6),
         {12, 16},
         Outcome::LANDS,
         {1, 9},
         {0, 10}},
        {"of two bubbles in reach the lower row's decides",
         {"..R", " RR."},
         offset({1, 1}, 10, -2),
         {0, 20},
         Outcome::LANDS,
         {1, 2},
         {1, 1}},
        {"an empty shell holds its cell",
         {".....o"},
         offset({0, 5}, 0, -40),
         {0, 20},
         Outcome::LANDS,
         {1, 5},
         {0, 5}},
        {"a black hole swallows it",
         {".....H"},
         offset({0, 5}, 0, -40),
         {0, 20},
         Outcome::SWALLOWED,
         {},
         {0, 5}},
        {"overlapping with no cell in reach: the nearest free neighbour",
         {".....R"},
         offset({0, 5}, 9, -3),
         {0, 0},
         Outcome::LANDS,
         {0, 6},
         {0, 5}},
    };
    for (const Case& c : cases) {
        const ShotLanding landing =
            ShotLanding::find(gridOf(c.rows), pointOf, c.position, c.velocity, REACH, false);
        EXPECT_EQ(landing.outcome, c.outcome) << c.what;
        // A shot that flies on has neither hit nor cell to compare. A swallowed one has a hit but
        // fills no cell, so its cell is not compared either.
        if (c.outcome == Outcome::FLIES) continue;
        EXPECT_EQ(landing.hit, c.hit) << c.what;
        if (c.outcome == Outcome::LANDS) {
            EXPECT_EQ(landing.cell, c.cell) << c.what;
        }
    }
}

// The neighbours of 0,4 are full too, so the search has to go beyond them; 2,4 lies straight below
// 0,4 and is the nearest free cell.
TEST(ShotLandingTest, ABoxedInCellGivesWayToTheNearestFreeCellOfTheBoard) {
    // Row 0 full and row 1 full: a shot at the top line goes to row 2.
    BoardGrid grid = gridOf({"RRRRRRRRRRR", " RRRRRRRRRR"});
    const ShotLanding landing =
        ShotLanding::find(grid, pointOf, offset({0, 4}, 0, 5), {0, 20}, REACH, false);
    ASSERT_EQ(landing.outcome, Outcome::LANDS);
    EXPECT_EQ(landing.cell.row, 2);
    EXPECT_EQ(landing.cell.col, 4);
    // A full board has no cell left.
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) grid.place(row, col, Paopao_Hong);
    }
    // With no free cell the outcome is LOST, so a caller cannot count on getting a cell for a shot
    // at the top line.
    EXPECT_EQ(ShotLanding::find(grid, pointOf, offset({0, 4}, 0, 5), {0, 20}, REACH, false).outcome,
              Outcome::LOST);
}

TEST(ShotLandingTest, AWheelLevelHasNoTopLine) {
    // With the last argument false, a shot at the top line lands even on an empty grid, as in the
    // second case of the table above; with true it flies on.
    const ShotLanding landing =
        ShotLanding::find(BoardGrid(), pointOf, offset({0, 4}, 0, 5), {0, 20}, REACH, true);
    EXPECT_EQ(landing.outcome, Outcome::FLIES);
}

// A shot past a bound is first set back to it, then moved with the turned velocity: 24 + 5 = 29 at
// the left wall, 456 - 5 = 451 at the right. The ceiling counts as two bounces. Without a wheel
// the upward velocity is kept, 750 + 10 = 760, so the shot stays level from step to step; with one
// it turns, 750 - 10 = 740. A corner counts 1 + 2 = 3.
TEST(ShotFlightTest, TurnsAtTheWallsAndStopsAtTheCeiling) {
    const ShotFlight::Bounds still = ShotFlight::boundsFor(40, 40, 480, 800, false);
    const ShotFlight::Bounds wheel = ShotFlight::boundsFor(40, 40, 480, 800, true);
    EXPECT_FLOAT_EQ(still.left, 24);
    EXPECT_FLOAT_EQ(still.right, 456);
    EXPECT_FLOAT_EQ(still.ceiling, 750);
    struct Case {
        const char* what;
        // Held by reference, so the bounds must outlive the table.
        const ShotFlight::Bounds& bounds;
        BoardPoint position, velocity;
        BoardPoint after, velocityAfter;
        int bounces;
        bool wall;
    } cases[] = {
        {"open field", still, {100, 300}, {5, 10}, {105, 310}, {5, 10}, 0, false},
        {"past the left wall", still, {20, 300}, {-5, 10}, {29, 310}, {5, 10}, 1, true},
        {"past the right wall", still, {460, 300}, {5, 10}, {451, 310}, {-5, 10}, 1, true},
        {"at the ceiling it rides the line",
         still,
         {100, 760},
         {5, 10},
         {105, 760},
         {5, 10},
         2,
         false},
        {"a wheel level's ceiling turns it down",
         wheel,
         {100, 760},
         {5, 10},
         {105, 740},
         {5, -10},
         2,
         false},
        {"a corner counts both", still, {460, 760}, {5, 10}, {451, 760}, {-5, 10}, 3, true},
    };
    for (const Case& c : cases) {
        ShotFlight shot{c.position, c.velocity};
        // step() reports wall hits alone; the ceiling shows in the bounce count but returns false.
        EXPECT_EQ(shot.step(c.bounds), c.wall) << c.what;
        EXPECT_FLOAT_EQ(shot.position.x, c.after.x) << c.what;
        EXPECT_FLOAT_EQ(shot.position.y, c.after.y) << c.what;
        EXPECT_FLOAT_EQ(shot.velocity.x, c.velocityAfter.x) << c.what;
        EXPECT_FLOAT_EQ(shot.velocity.y, c.velocityAfter.y) << c.what;
        EXPECT_EQ(shot.bounces, c.bounces) << c.what;
    }
}

// The speed is 20: at 30 degrees that is 20 * cos 30 = 17.32 across and 20 * sin 30 = 10 up. An
// aim of -60 points down, yet the shot still has to rise.
TEST(ShotFlightTest, AShotAlwaysRisesAtTheAimAngle) {
    const BoardPoint right = ShotFlight::velocityAt(30);
    EXPECT_NEAR(right.x, 17.3205f, 1e-3);
    EXPECT_NEAR(right.y, 10, 1e-3);
    const BoardPoint left = ShotFlight::velocityAt(150);
    EXPECT_NEAR(left.x, -17.3205f, 1e-3);
    EXPECT_GT(left.y, 0);
    EXPECT_GT(ShotFlight::velocityAt(-60).y, 0);
}

}  // namespace
