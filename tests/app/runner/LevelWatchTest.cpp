#include <gtest/gtest.h>

#include "app/runner/BoardBot.h"
#include "app/runner/LevelWatch.h"
#include "app/runner/ShotPredictor.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

class LevelWatchTest : public RunnerLevelFixture {};

// A column of bubbles hanging down to just above the launcher: the shot
// fired straight up lands within the frame it was fired in, and still counts.
TEST_F(LevelWatchTest, AShotThatLandsInItsFirstFrameCounts) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    LevelWatch watch;
    layer->startGame();
    for (int frame = 0; frame < 240 && !BoardBot::isReadyToShoot(*layer); ++frame) {
        step();
        watch.afterFrame();
    }
    ASSERT_TRUE(BoardBot::isReadyToShoot(*layer));
    clearBoard();
    // Unscrolled, as a board of nine rows or fewer stands after its intro.
    layer->m_paopaoLayer->setPosition(engine::Vec2(0, 0));
    layer->m_moveRowNum = 0;
    const engine::Vec2 touch = ShotPredictor::touchPointForAngle(90);
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        put(row, 5, Paopao_Hong);
        if (ShotPredictor(*layer).predict(layer->m_readyPaopao->getType(), touch).frames <= 1) {
            break;
        }
    }
    ASSERT_EQ(ShotPredictor(*layer).predict(layer->m_readyPaopao->getType(), touch).frames, 1);

    touchDown(0, touch);
    step();
    watch.afterFrame();
    touchUp(0, touch);
    step();
    watch.afterFrame();
    EXPECT_TRUE(layer->getPaopaoRoleArray().empty()) << "landed in the frame it was fired";
    EXPECT_EQ(watch.shots(), 1);
}

}  // namespace
}  // namespace runnertest
