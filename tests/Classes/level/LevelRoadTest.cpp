/*
 * Drives whole trips from the map through the level window and the level to the won or lost window
 * and back, using button presses and counted frames, and checks the game data and the log on the
 * way. Levels are ended by calling gameOverSuccess or gameOverFaile on the board instead of being
 * played out. The steps between presses belong to the test, since windows and scene changes need
 * their frames before the next check can hold. Game data outlives a single trip, so the tests that
 * loop set their values again for each round.
 */
#include <gtest/gtest.h>

#include "board/BoardConstants.h"
#include "engine/armature/Armature.h"
#include "engine/scene/TransitionFade.h"
#include "engine/textures/TextureCache.h"
#include "level/ChooseLevelLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameWinLayer.h"
#include "map/BigMapScene.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/RoadFixture.h"

namespace {

using engine::ui::Widget;

// Frames stepped between an action and its result: from the start press to the spent props, from
// losing to the first press on the offer, and from the new map to the next level's window. If one
// of these animations gets longer, its count has to grow too.
constexpr int HEART_FRAMES = 45;
constexpr int LOST_WIRING_FRAMES = 72;
constexpr int MARKER_WALK_FRAMES = 60;

class LevelRoadTest : public testsupport::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        // Gives the start of a level something to spend; the retry test ends with 4 of these 5.
        data()->setEnergy(5);
    }

    // The level scene reached through the loading screen, its intro skipped.
    GameLayer* enterLevel() {
        // The layer can exist while the fade is still running, so both conditions are awaited, for
        // at most 1200 frames. On a timeout the result is null, which callers assert on.
        bool in = stepUntil([] { return GameLayer::shareGameLayer() && !inTransition(); }, 20 * 60);
        if (!in) return nullptr;
        GameLayer* board = GameLayer::shareGameLayer();
        // The intro's timer comes off before play is started by hand, so it cannot fire during the
        // level.
        board->unschedule(GameLayer::INTRO_CYCLE_KEY);
        board->startGame();
        return board;
    }

    // Looks the window up by type among the board's direct children and gives null if the level
    // has not been won. The board keeps ownership.
    static GameWinLayer* wonWindow(GameLayer* board) {
        for (engine::Node* child : board->getChildren()) {
            if (auto* window = dynamic_cast<GameWinLayer*>(child)) return window;
        }
        return nullptr;
    }

    static int fireworks(GameWinLayer* window) {
        int count = 0;
        for (engine::Node* child : window->getChildren()) {
            count += dynamic_cast<engine::Armature*>(child) != nullptr;
        }
        return count;
    }

    // The won window's continue, then the close of its prize (the egg or the
    // wheel), which leaves for the map.
    void continueFromWin(GameWinLayer* window) {
        step(POP_IN_FRAMES);
        // Pressed twice on purpose of the checks that follow: callers still expect the stage to
        // move on by one, and the first test expects a single log line.
        press(window, GameWinLayer::BUTTON_CONTINUE_TAG);
        press(window, GameWinLayer::BUTTON_CONTINUE_TAG);
        step(TREMBLE_FRAMES);
        engine::Node* prize = window->getChildByTag(GameWinLayer::GAME_WIN_LAYER_EGG_TAG);
        // Remembered because the egg and the wheel use different tags for their close buttons.
        const bool egg = prize != nullptr;
        if (!prize) prize = window->getChildByTag(GameWinLayer::GAME_WIN_LAYER_LOTTERY_TAG);
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_NE(prize, nullptr) << "continue opens the level's prize";
        EXPECT_FALSE(ui(window)->isVisible());
        step(POP_IN_FRAMES);
        Widget* close = nullptr;
        // Tries "Buttonb_1" for i = -1, then "Button_0" to "Button_11", and stops at the first
        // match. A button with a closing tag that is hidden is passed over.
        for (int i = -1; i < 12 && !close; ++i) {
            Widget* button =
                seek(ui(prize), i < 0 ? std::string("Buttonb_1") : "Button_" + std::to_string(i));
            // The egg's close from a won level is 12, the wheel's 6 or 7.
            bool closes = button && (egg ? button->getTag() == 12
                                         : button->getTag() == 6 || button->getTag() == 7);
            if (closes && button->isVisible()) close = button;
        }
        ASSERT_NE(close, nullptr);
        tapOn(close);
        step(CLOSE_FRAMES);
    }
};

TEST_F(LevelRoadTest, MapToLevelToWonWindowAndBackWithTheNextLevelOpen) {
    // The normal screen has to come first, as nothing in the loop undoes setTallScreen.
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        // One of each prop, so that choosing both slots must bring the counts to 0 and raise both
        // flags.
        data()->setPropNum_MiaoZhun(1);
        data()->setPropNum_fivePaopao(1);
        // Played before, so its prize is the paid egg, which may be closed at once.
        data()->setMapLvPass(0, true);
        // Map entries count from 0 and stages from 1: entry 1 is level 2, closed here so that
        // winning level 1 is seen to open it.
        data()->setMapLvOpen(1, false);
        ChooseLevelLayer* ready = openLevel(1);
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(data()->getGameStage(), 1);
        press(ready, ChooseLevelLayer::BUTTON_SLOT1_TAG);
        press(ready, ChooseLevelLayer::BUTTON_SLOT2_TAG);
        press(ready, ChooseLevelLayer::BUTTON_START_TAG);
        step(HEART_FRAMES);
        EXPECT_TRUE(data()->getIsUseProp_MiaoZhun());
        EXPECT_TRUE(data()->getIsUseProp_fivePaopao());
        EXPECT_EQ(data()->getPropNum_MiaoZhun(), 0);
        EXPECT_EQ(data()->getPropNum_fivePaopao(), 0);
        GameLayer* board = enterLevel();
        ASSERT_NE(board, nullptr);

        board->gameOverSuccess();
        GameWinLayer* won = wonWindow(board);
        ASSERT_NE(won, nullptr);
        continueFromWin(won);
        EXPECT_EQ(log.count("GameWinLayer: gameStage=1 openStage=1"), 1u);
        EXPECT_EQ(data()->getOpenStage(), 2);
        EXPECT_EQ(data()->getGameStage(), 2);
        step(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
        BigMapLayer* map = BigMapLayer::shareBigMap();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(data()->getMapLvOpen(1));
        EXPECT_TRUE(log.contains("BigMapLayer::moveRole    isPass = true"));
        // The window must not be there yet; it appears only after the marker's walk.
        EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG), nullptr);
        step(MARKER_WALK_FRAMES);
        auto* next =
            dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
        ASSERT_NE(next, nullptr) << "the marker's arrival opens the next level";
        EXPECT_EQ(next->getLevelIndex(), 1);
        step(60);
        // Puts the log and both stage numbers back for the tall round, which again expects exactly
        // one win line and a move from 1 to 2.
        log.clear();
        data()->setOpenStage(1);
        data()->setGameStage(1);
    }
}

TEST_F(LevelRoadTest, MapToLevelToLostWindowRetryReopensTheLevel) {
    ChooseLevelLayer* ready = openLevel(1);
    ASSERT_NE(ready, nullptr);
    press(ready, ChooseLevelLayer::BUTTON_START_TAG);
    step(HEART_FRAMES);
    GameLayer* board = enterLevel();
    ASSERT_NE(board, nullptr);
    board->gameOverFaile();
    GameFailLayer* lost = GameFailLayer::shareGameFailLayer();
    ASSERT_NE(lost, nullptr);
    step(LOST_WIRING_FRAMES);
    // The offer lies on the lost window and is closed before retry is pressed.
    auto* spree = dynamic_cast<SpreeLayer*>(lost->getChildByTag(GameFailLayer::SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    press(spree, SpreeLayer::BUTTON_CLOSE_TAG);
    press(lost, GameFailLayer::BUTTON_RETRY_TAG);
    step(TREMBLE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 4);
    step(1);
    BigMapLayer* map = BigMapLayer::shareBigMap();
    ASSERT_NE(map, nullptr);
    auto* again =
        dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    ASSERT_NE(again, nullptr);
    // Index 0 is level 1, the level just lost, so retry does not move on.
    EXPECT_EQ(again->getLevelIndex(), 0);
    EXPECT_FALSE(data()->getIsAgainGame());
}

TEST_F(LevelRoadTest, ContinueMovesTheLevelOnAndOpensTheNextAfterTheHighestOne) {
    // Winning 12 with 12 open moves both numbers to 13; replaying 5 with 12 open moves only the
    // current stage, to 6; at 55 neither moves. `pass` is the flag the map should then log.
    struct Case {
        int game, open;
        int gameAfter, openAfter;
        bool pass;
    };
    const Case cases[] = {
        {12, 12, 13, 13, true},
        {5, 12, 6, 12, false},
        {55, 55, 55, 55, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        data()->setOpenStage(c.open);
        data()->setMapLvPass(c.game - 1, true);
        GameLayer* board = playLevel(c.game);
        ASSERT_NE(board, nullptr);
        // Set again because playLevel ran in between, so the win starts from the row's value.
        data()->setOpenStage(c.open);
        // Starts as the opposite of the expected flag, so the map's log line can only match if the
        // win wrote it.
        data()->setIsPassStage(!c.pass);
        board->gameOverSuccess();
        GameWinLayer* won = wonWindow(board);
        ASSERT_NE(won, nullptr);
        continueFromWin(won);
        EXPECT_EQ(data()->getGameStage(), c.gameAfter);
        EXPECT_EQ(data()->getOpenStage(), c.openAfter);
        EXPECT_TRUE(log.contains("GameWinLayer: gameStage=" + std::to_string(c.game) +
                                 " openStage=" + std::to_string(c.open)));
        step(1);
        // The map is built as the fade starts and reads the flag at once.
        EXPECT_TRUE(log.contains(std::string("BigMapLayer::moveRole    isPass = ") +
                                 (c.pass ? "true" : "false")));
        step(MARKER_WALK_FRAMES + 10);
        // Two rows in a row expect "isPass = false"; without this the later one could match the
        // earlier one's line.
        log.clear();
    }
}

TEST_F(LevelRoadTest, FireworksStartEveryTwentyFramesFourAtATimeUntilContinue) {
    GameLayer* board = playLevel(2);
    ASSERT_NE(board, nullptr);
    board->gameOverSuccess();
    GameWinLayer* won = wonWindow(board);
    ASSERT_NE(won, nullptr);
    // Frames are counted from the win. Starts at 20, 40, 60 and 80 give four; at 100 all four
    // still play, so none is added; at 110 the first is gone, leaving three; at 120 a new one
    // makes four.
    struct Mark {
        int frame, count;
    };
    // "yellow" plays 90 frames: the first ends in frame 110.
    const Mark marks[] = {{19, 0}, {20, 1}, {40, 2}, {80, 4}, {100, 4}, {110, 3}, {120, 4}};
    int frame = 0;
    for (const Mark& m : marks) {
        // Marks hold absolute frames, so only the difference is stepped, for example 20 from mark
        // 20 to mark 40.
        step(m.frame - frame);
        frame = m.frame;
        EXPECT_EQ(fireworks(won), m.count) << "frame " << m.frame;
        // The window's own list must shrink along with its children when a firework ends.
        EXPECT_EQ(static_cast<int>(won->getColorArray().size()), m.count) << "frame " << m.frame;
    }
    for (engine::Node* child : won->getChildren()) {
        if (dynamic_cast<engine::Armature*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), GameWinLayer::FIREWORK_Z);
            EXPECT_FLOAT_EQ(child->getScaleX(), GameWinLayer::FIREWORK_SCALE);
            EXPECT_GE(child->getPositionY(), 400 + 100);
        }
    }
    press(won, GameWinLayer::BUTTON_CONTINUE_TAG);
    // The list empties at once, but fireworks already on screen may still be children, hence an
    // upper bound below and not zero.
    EXPECT_TRUE(won->getColorArray().empty());
    step(40);
    EXPECT_LE(fireworks(won), 4) << "no new firework after continue";
}

}  // namespace
