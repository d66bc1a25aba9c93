#include <gtest/gtest.h>

#include <vector>

#include "app/runner/BoardBot.h"
#include "app/runner/ShotPredictor.h"
#include "board/PaopaoBig.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

// The prediction against the board itself: the same shot, fired by touches,
// lands where the predictor said.
class PredictionAgreementTest : public RunnerLevelFixture {
protected:
    // Opens the level and runs frames until a shot may be fired.
    bool openReady(int level, int mode) {
        if (!openLevel(level, mode)) return false;
        layer->startGame();
        for (int frame = 0; frame < 240; ++frame) {
            if (BoardBot::isReadyToShoot(*layer)) return true;
            step();
        }
        return false;
    }
    // A shot aimed at `touch`, fired as a player does: press, move, lift.
    void fire(engine::Vec2 touch) {
        touchDown(0, touch);
        step();
        touchMove(0, touch);
        step();
        touchUp(0, touch);
    }
    // Frames run until nothing flies (at most 600).
    int flyOut() {
        int frames = 0;
        while (!layer->getPaopaoRoleArray().empty() && frames < 600) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(PredictionAgreementTest, ShotsLandInThePredictedCell) {
    const struct {
        int level;
        int mode;
        float angle;
    } cases[] = {
        {1, GAME_MODE_STAR, 90},  {1, GAME_MODE_STAR, 62.5f},
        {1, GAME_MODE_STAR, 121}, {1, GAME_MODE_STAR, 24},  // off the right wall first
        {1, GAME_MODE_STAR, 157},                           // off the left wall first
        {4, GAME_MODE_WHEEL, 80}, {4, GAME_MODE_WHEEL, 101.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " angle " << c.angle);
        ASSERT_TRUE(openReady(c.level, c.mode));
        const engine::Vec2 touch = ShotPredictor::touchPointForAngle(c.angle);
        const ShotPredictor::Landing landing =
            ShotPredictor(*layer).predict(layer->m_readyPaopao->getType(), touch);
        ASSERT_EQ(landing.outcome, ShotPredictor::Outcome::LANDS);

        fire(touch);
        ASSERT_EQ(layer->getPaopaoRoleArray().size(), 1u);
        // The landing frame ends the flight.
        EXPECT_EQ(flyOut(), landing.frames);
        EXPECT_EQ(layer->rowGoal, landing.row);
        EXPECT_EQ(layer->colGoal, landing.col);
    }
}

TEST_F(PredictionAgreementTest, AShotOverlappingItsBubbleTakesTheFreeNeighbourNearestToIt) {
    // No free neighbour of the bubble hit lies within reach of the shot, and
    // the board's first cell is free: the shot still takes the free cell
    // beside the bubble nearest to it.
    const struct {
        int mode;
        std::vector<const char*> rows;
        float angle;
        BoardCell cell;
    } cases[] = {
        {GAME_MODE_STAR, {".RRRRRRRRRR", " RRRRRRRRRR"}, 117, {2, 0}},
        {GAME_MODE_WHEEL, {"...R"}, 34, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " angle " << c.angle);
        ASSERT_TRUE(openReady(1, c.mode));
        clearBoard();
        // Unscrolled, as a board of nine rows or fewer stands after its intro.
        layer->m_paopaoLayer->setPosition(engine::Vec2(0, 0));
        layer->m_moveRowNum = 0;
        putRows(c.rows);
        const engine::Vec2 touch = ShotPredictor::touchPointForAngle(c.angle);
        const ShotPredictor::Landing landing =
            ShotPredictor(*layer).predict(layer->m_readyPaopao->getType(), touch);
        ASSERT_EQ(landing.outcome, ShotPredictor::Outcome::LANDS);
        EXPECT_EQ(landing.row, c.cell.row);
        EXPECT_EQ(landing.col, c.cell.col);

        fire(touch);
        flyOut();
        EXPECT_EQ(layer->rowGoal, c.cell.row);
        EXPECT_EQ(layer->colGoal, c.cell.col);
    }
}

TEST_F(PredictionAgreementTest, AFireBallBurnsThePredictedCells) {
    for (float angle : {90.0f, 70.0f, 128.5f}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        // Level 14 starts with a free fire ball on the launcher.
        ASSERT_TRUE(openReady(14, GAME_MODE_WHEEL));
        ASSERT_EQ(layer->m_readyPaopao->getType(), Paopao_Huoyan);
        const engine::Vec2 touch = ShotPredictor::touchPointForAngle(angle);
        const std::vector<BoardCell> burned = ShotPredictor(*layer).predictBurn(touch);
        ASSERT_FALSE(burned.empty());
        fire(touch);
        flyOut();
        for (const BoardCell& cell : burned) {
            EXPECT_EQ(layer->m_paopaoBoard[cell.row][cell.col], nullptr)
                << cell.row << "," << cell.col;
        }
    }
}

}  // namespace
}  // namespace runnertest
