/*
 * Checks the shot bot step by step: aim points and predicted landings, what a landing bursts and
 * drops, the choice among shots, and the touches that are sent in the end. Many tests open a
 * level, clear it and place a few bubbles by hand, so that the right answer can be worked out on
 * paper. The predictor and the bot work from the layer they are given, so the board has to be set
 * up before they are asked. Tests that need a running game call startGame and then step for at
 * most 240 frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/runner/AutoPlayer.h"
#include "app/runner/BoardBot.h"
#include "app/runner/ShotPredictor.h"
#include "board/PaopaoBig.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "shell/GameData.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

class BoardBotTest : public RunnerLevelFixture {
protected:
    // The top-row column whose screen centre is nearest to x.
    int nearestTopColumn(float x) {
        int best = 0;
        for (int col = 1; col < PAOPAO_COL_MAX; ++col) {
            // Only a strictly smaller distance wins, so of two equally near columns the lower one
            // is kept.
            if (std::fabs(layer->getActuralPoint(0, col).x - x) <
                std::fabs(layer->getActuralPoint(0, best).x - x)) {
                best = col;
            }
        }
        return best;
    }
};

TEST_F(BoardBotTest, AimTouchPointsGiveTheirAngleOutsideTheSwapCircle) {
    for (float angle : {20.5f, 45.0f, 90.0f, 135.0f, 159.5f}) {
        const engine::Vec2 touch = ShotPredictor::touchPointForAngle(angle);
        EXPECT_NEAR(ShotPredictor::aimAngleOf(touch), angle, 0.01f) << angle;
        // The swap circle: centre (240, 200), radius 100.
        EXPECT_GT(std::hypot(touch.x - 240, touch.y - 200), 100.0) << angle;
    }
    // Both ends of the range are shut out: exactly 20 and exactly 160 are refused, while half a
    // degree inside is accepted.
    EXPECT_FALSE(ShotPredictor::isValidAimAngle(20));
    EXPECT_FALSE(ShotPredictor::isValidAimAngle(160));
    EXPECT_TRUE(ShotPredictor::isValidAimAngle(20.5f));
}

TEST_F(BoardBotTest, StraightUpOnAnEmptyStarBoardSnapsToTheNearestTopCell) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    const ShotPredictor predictor(*layer);
    const ShotPredictor::Landing landing =
        predictor.predict(Paopao_Hong, ShotPredictor::touchPointForAngle(90));
    EXPECT_EQ(landing.outcome, ShotPredictor::Outcome::LANDS);
    EXPECT_EQ(landing.row, 0);
    // The expected column is worked out from the launcher's x, as a shot at 90 degrees keeps its x
    // all the way up.
    EXPECT_EQ(landing.col, nearestTopColumn(READY_PAOPAO_X));
    EXPECT_GT(landing.frames, 1);
}

TEST_F(BoardBotTest, AWheelBoardNeverSnapsToTheTopRow) {
    ASSERT_TRUE(openLevel(4, GAME_MODE_WHEEL));
    clearBoard();
    const ShotPredictor predictor(*layer);
    // Reflected by the ceiling, the shot comes back down and is lost.
    EXPECT_EQ(predictor.predict(Paopao_Hong, ShotPredictor::touchPointForAngle(90)).outcome,
              ShotPredictor::Outcome::LOST);
}

TEST_F(BoardBotTest, ABlackHoleSwallowsTheShot) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    // The whole top row is filled, so the shot meets a black hole in whichever column it arrives.
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) put(0, col, Paopao_Heidong);
    const ShotPredictor predictor(*layer);
    const ShotPredictor::Landing landing =
        predictor.predict(Paopao_Hong, ShotPredictor::touchPointForAngle(90));
    EXPECT_EQ(landing.outcome, ShotPredictor::Outcome::SWALLOWED);
    // For a swallowed shot, row and col name the occupied cell of the black hole itself, not a
    // free cell as they do for one that lands.
    EXPECT_EQ(layer->m_paopaoBoard[landing.row][landing.col]->getType(), Paopao_Heidong);
}

TEST_F(BoardBotTest, BurstsAndDropsOfALanding) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    // Each letter is a cell and the blanks only space them out: reds at 0,0 and 0,1, a blue at 1,0
    // touching both, and a green at 2,0 hanging from the blue.
    putRows({"R R", " B", "G"});
    struct Case {
        int type, row, col;
        // The burst count includes the shot itself: the two reds and the one landing at 0,2 make
        // 3. Bubbles that lose their hold are counted apart, in dropped.
        int burst, dropped;
    };
    const Case cases[] = {
        {Paopao_Hong, 0, 2, 3, 2},  // the reds burst; blue and green lose their hold
        {Paopao_Lv, 0, 2, 0, 0},    // a lone green
        {Paopao_Lan, 1, 1, 0, 0},   // two blues are no group
        {Paopao_Lv, 3, 0, 0, 0},    // two greens either
    };
    for (const Case& c : cases) {
        // The landing is filled in by hand, so this tests the counting alone, without the flight
        // that would lead there.
        ShotPredictor::Landing landing;
        landing.outcome = ShotPredictor::Outcome::LANDS;
        landing.row = c.row;
        landing.col = c.col;
        const BoardBot::Choice choice =
            BoardBot::evaluate(*layer, static_cast<Paopao_Type>(c.type), landing);
        EXPECT_TRUE(choice.found);
        EXPECT_EQ(choice.burst, c.burst) << c.type << " at " << c.row << "," << c.col;
        EXPECT_EQ(choice.dropped, c.dropped) << c.type << " at " << c.row << "," << c.col;
    }
}

TEST_F(BoardBotTest, ChoosesTheShotThatCompletesAGroup) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    // A row of blues with a pair of reds hanging from its middle.
    putRows({"B B B B B B B B B B B", " . . . . R . . . . .", ". . . . . R"});
    const BoardBot::Choice choice = BoardBot::choose(*layer, Paopao_Hong);
    ASSERT_TRUE(choice.found);
    EXPECT_EQ(choice.landing.outcome, ShotPredictor::Outcome::LANDS);
    // The reds at 1,4 and 2,5 touch each other, and the shot makes the third.
    EXPECT_EQ(choice.burst, 3);
    // The landing names a free cell, and choosing must leave it free: the bot only works out the
    // shot and places nothing on the board.
    EXPECT_EQ(layer->m_paopaoBoard[choice.landing.row][choice.landing.col], nullptr);
    EXPECT_TRUE(ShotPredictor::isValidAimAngle(ShotPredictor::aimAngleOf(choice.touch)));
    // The same board gives the same choice.
    EXPECT_EQ(BoardBot::choose(*layer, Paopao_Hong).angle, choice.angle);
}

TEST_F(BoardBotTest, ReadyOnlyWhilePlayRunsAndNothingFlies) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    EXPECT_FALSE(BoardBot::isReadyToShoot(*layer));  // play has not started
    layer->startGame();
    bool ready = false;
    for (int frame = 0; frame < 240 && !ready; ++frame) {
        step();
        ready = BoardBot::isReadyToShoot(*layer);
    }
    ASSERT_TRUE(ready);
    // A bubble in this array stands for one in flight. It is taken out again before the touch lock
    // is set, so that each condition has to block the shot by itself.
    layer->getPaopaoRoleArray().emplace_back(PaopaoBig::initWithType(Paopao_Hong));
    EXPECT_FALSE(BoardBot::isReadyToShoot(*layer));
    layer->getPaopaoRoleArray().clear();
    layer->m_isTouchLock = true;
    EXPECT_FALSE(BoardBot::isReadyToShoot(*layer));
}

TEST_F(BoardBotTest, AutoPlayerTouchesDownMovesAndLiftsAtItsChoice) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    layer->startGame();
    RecordingInput input;
    AutoPlayer player(input);
    for (int frame = 0; frame < 240 && player.shotsFired() == 0; ++frame) {
        player.beforeFrame();
        // No step follows the shot, so the recorded touches and lastChoice are looked at just as
        // they were when it was sent.
        if (player.shotsFired() == 0) step();
    }
    // Must hold before the iterator below goes back three places from the end.
    ASSERT_GE(input.sent.size(), 3u);
    // A swap tap may come first; the shot is the last three.
    const auto shot = input.sent.end() - 3;
    EXPECT_EQ(shot[0].phase, static_cast<int>(InputSink::Touch::DOWN));
    EXPECT_EQ(shot[1].phase, static_cast<int>(InputSink::Touch::MOVE));
    EXPECT_EQ(shot[2].phase, static_cast<int>(InputSink::Touch::UP));
    // All three touches are at one point, so the move in the middle does not change the aim.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shot[i].point.x, player.lastChoice().touch.x);
        EXPECT_EQ(shot[i].point.y, player.lastChoice().touch.y);
    }
    EXPECT_EQ(player.shotsFired(), 1);
}

}  // namespace
}  // namespace runnertest

namespace runnertest {
namespace {

// Steps 7 to 12 go in pairs: the odd step names a button and no cell, the even step after it a
// cell and no button. Steps 0 and 3 stand for those that ask for neither.
TEST(AutoPlayerSpotlight, EachPropStepAsksForItsButtonThenItsCell) {
    const struct {
        int step;
        const char* button;
        bool hasCell;
        BoardCell cell;
    } cases[] = {
        {7, "Button_1", false, {}}, {8, "", true, {4, 6}},       {9, "Button_2", false, {}},
        {10, "", true, {8, 5}},     {11, "Button_4", false, {}}, {12, "", true, {14, 5}},
        {0, "", false, {}},         {3, "", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoPlayer::spotlightButton(c.step), c.button) << c.step;
        BoardCell cell;
        ASSERT_EQ(AutoPlayer::spotlightCell(c.step, &cell), c.hasCell) << c.step;
        // When no cell is asked for, the content of cell is not part of the result.
        if (!c.hasCell) continue;
        EXPECT_EQ(cell.row, c.cell.row) << c.step;
        EXPECT_EQ(cell.col, c.cell.col) << c.step;
    }
}

// The side offer of more bubbles opens over the board's right edge after a
// shot that leaves five or fewer, and play goes on under it: a shot aimed low
// to the right must not touch its button (which would open a gift pack and
// fire nothing, shot after shot).
TEST_F(BoardBotTest, AShotAimedUnderTheSideOfferFiresPastItsButton) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    layer->startGame();
    auto waitReady = [this] {
        for (int frame = 0; frame < 240 && !BoardBot::isReadyToShoot(*layer); ++frame) step();
        return BoardBot::isReadyToShoot(*layer);
    };
    ASSERT_TRUE(waitReady());
    clearBoard();
    // One bubble in the left corner keeps the board from being empty, out of the way of the
    // straight shot below.
    put(0, 0, Paopao_Hong);
    // The tap below fires one of these four and leaves three, few enough for the offer to open.
    GameData::shareGameData()->setReadyPaopaoNum(4);
    tap(ShotPredictor::touchPointForAngle(90));
    engine::Node* side = layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG);
    ASSERT_NE(side, nullptr);
    step(60);  // its slide-in, after which the button takes touches
    // The first shot has to be over before the second can be fired.
    ASSERT_TRUE(waitReady());
    engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(side, "Button_0");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isTouchEnabled());

    const float angle = 30;
    // Shows that the case is a real one: the usual touch point for 30 degrees does lie on the
    // button, so shotTouch has to find another.
    ASSERT_TRUE(button->hitTest(ShotPredictor::touchPointForAngle(angle)));
    const engine::Vec2 touch = AutoPlayer::shotTouch(angle);
    EXPECT_FALSE(button->hitTest(touch));
    // The other point must still give the same angle, or the shot would go somewhere else than
    // planned.
    EXPECT_NEAR(ShotPredictor::aimAngleOf(touch), angle, 0.01f);
    const int left = GameData::shareGameData()->getReadyPaopaoNum();
    tap(touch);
    // One bubble in flight and one fewer in store show that the tap reached the launcher.
    EXPECT_EQ(layer->getPaopaoRoleArray().size(), 1u);
    EXPECT_EQ(GameData::shareGameData()->getReadyPaopaoNum(), left - 1);
    EXPECT_EQ(side->getChildrenCount(), 1u) << "no gift pack on the side offer";
    // Away from the window the usual point stays.
    EXPECT_EQ(AutoPlayer::shotTouch(90), ShotPredictor::touchPointForAngle(90));
}

}  // namespace
}  // namespace runnertest
