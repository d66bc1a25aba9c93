/*
 * Puts the HUD and two level windows on a real level layer and checks that they work on each
 * other. Closing the tutorial card or letting the bubble window finish must leave the layer's
 * update timer scheduled, which is how the tests tell that play is running.
 */
#include <gtest/gtest.h>

#include "board/GameLayer.h"
#include "engine/scene/Scene.h"
#include "level/AddBubbleLayer.h"
#include "level/GameUI.h"
#include "level/LevelBoard.h"
#include "level/TeachLayer.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int POP_IN_FRAMES = 67;
constexpr int CLOSE_FRAMES = 18;

// The HUD and the level windows on a real level layer of level 2, its intro held.
class LevelWindowsOnBoardTest : public testsupport::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Music::sharedMusic()->initData();
        // Stage and mode are set before the scene is built, so the layer is created with them.
        data()->setGameStage(2);
        data()->setGameMode(GAME_MODE_STAR);
        engine::Scene* level = GameLayer::scene();
        board_ = GameLayer::shareGameLayer();
        // Done before the scene runs, so the intro gets no frame. A null board is let through here
        // and caught by the assert that opens each test.
        if (board_) board_->unschedule(GameLayer::INTRO_CYCLE_KEY);
        runScene(level);
    }

    // Gives null both for a missing child and for one that is not a Widget.
    static Widget* ui(engine::Node* window, int tag) {
        return dynamic_cast<Widget*>(window->getChildByTag(tag));
    }

    GameLayer* board_ = nullptr;
};

TEST_F(LevelWindowsOnBoardTest, TheLevelLayerBuildsTheHudAndKeepsItAtZ32) {
    ASSERT_NE(board_, nullptr);
    GameUI* hud = GameUI::shareGameUI();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), board_);
    EXPECT_EQ(hud->getLocalZOrder(), 32);
    EXPECT_EQ(GameUI::getGameLayer(), board_);
    EXPECT_EQ(LevelBoard::layer(), board_);
    EXPECT_FALSE(hud->getIsTouch()) << "buttons wait for play to start";
}

TEST_F(LevelWindowsOnBoardTest, ClosingTheTutorialCardStartsPlay) {
    ASSERT_NE(board_, nullptr);
    TeachLayer* card = TeachLayer::createTeachLayer();
    ASSERT_NE(card, nullptr);
    // Tag 34 is what the test later looks up to see that the card is gone.
    board_->addChild(card, 41, 34);
    step(POP_IN_FRAMES);
    tapWidget(seek(ui(card, TeachLayer::UI_TAG), "Button_0"));
    step(CLOSE_FRAMES);
    EXPECT_EQ(board_->getChildByTag(34), nullptr);
    EXPECT_TRUE(board_->isScheduled(GameLayer::UPDATA_ALL_KEY));
    ASSERT_NE(GameUI::shareGameUI(), nullptr);
    EXPECT_TRUE(GameUI::shareGameUI()->getIsTouch());
}

TEST_F(LevelWindowsOnBoardTest, BuyingMoreBubblesResumesPlay) {
    ASSERT_NE(board_, nullptr);
    data()->setGems(100);
    data()->setReadyPaopaoNum(0);
    // Taken off first, so finding it scheduled at the end shows that the window's course put it
    // back.
    board_->unschedule(GameLayer::UPDATA_ALL_KEY);
    AddBubbleLayer* window = AddBubbleLayer::createAddBubble();
    ASSERT_NE(window, nullptr);
    board_->addChild(window, 33, 26);
    // No button is pressed: within these 360 frames the window goes away by itself and the ready
    // count rises from 0 to 5.
    step(6 * 60);
    EXPECT_EQ(board_->getChildByTag(26), nullptr);
    EXPECT_EQ(data()->getReadyPaopaoNum(), 5);
    EXPECT_TRUE(log.contains("GameUI存在"));
    EXPECT_TRUE(log.contains("GameLayer存在"));
    EXPECT_TRUE(board_->isScheduled(GameLayer::UPDATA_ALL_KEY));
}

}  // namespace
