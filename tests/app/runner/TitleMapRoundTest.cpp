#include <gtest/gtest.h>

#include <string>

#include "app/runner/AutoPlayer.h"
#include "app/runner/InputSink.h"
#include "app/runner/LevelWatch.h"
#include "board/GameLayer.h"
#include "common/PopupShape.h"
#include "engine/ui/Helper.h"
#include "level/ChooseLevelLayer.h"
#include "level/GameWinLayer.h"
#include "map/BigMapLayer.h"
#include "map/CoverLayer.h"
#include "map/CoverScene.h"
#include "shell/LoadScene.h"
#include "shop/EggLayer.h"
#include "tests/Classes/shell/GameFixture.h"
#include "tests/app/runner/FixtureInput.h"

namespace {

using engine::ui::Widget;

constexpr int TITLE_LANDING_FRAMES = 36;
constexpr int POP_IN_FRAMES = 67;
constexpr int CLOSE_FRAMES = 18;
constexpr int SQUASH_FRAMES = 66;
constexpr int MARKER_WALK_FRAMES = 60;
// The egg's single draw ("sin_02") and its close from a won level.
constexpr int EGG_SINGLE_TAG = 3;
constexpr int EGG_CLOSE_TAG = 12;
constexpr int EGG_OPENING_FRAMES = 50;
// Level 1 is won by the bot well within this.
constexpr int PLAY_FRAMES_MAX = 20000;

using runnertest::FixtureInput;

class TitleMapRoundTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        data()->setTeachIndex(0);
        data()->setIsNetWork(false);
        data()->setEnergy(5);
    }

    void TearDown() override {
        data()->setTeachIndex(0);
        GameFixture::TearDown();
    }

    // Steps until `done`, at most `frames` frames.
    template <typename Done>
    bool stepFor(int frames, Done done) {
        for (int i = 0; i < frames && !done(); ++i) step(1);
        return done();
    }

    static Widget* seek(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }

    // The visible button carrying `tag` in `window`'s layout at `uiTag`.
    static Widget* tagged(engine::Node* window, int tag, int uiTag = POPUP_UI_TAG) {
        engine::Node* root = window ? window->getChildByTag(uiTag) : nullptr;
        return root ? find(root, tag) : nullptr;
    }

    void press(engine::Node* window, int tag, int uiTag = POPUP_UI_TAG) {
        Widget* button = tagged(window, tag, uiTag);
        ASSERT_NE(button, nullptr) << "no button tagged " << tag;
        tapOn(button);
    }

    static GameWinLayer* wonWindow() {
        GameLayer* board = GameLayer::shareGameLayer();
        if (!board) return nullptr;
        for (engine::Node* child : board->getChildren()) {
            if (auto* window = dynamic_cast<GameWinLayer*>(child)) return window;
        }
        return nullptr;
    }

private:
    static Widget* find(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            auto* widget = dynamic_cast<Widget*>(child);
            if (widget && widget->getTag() == tag && widget->isTouchEnabled() &&
                widget->isVisibleInTree()) {
                return widget;
            }
            if (Widget* found = find(child, tag)) return found;
        }
        return nullptr;
    }
};

// The whole road as a player takes it: the title's start, the map, the
// pre-level window, the level played to its win, the prize egg's free draw,
// the map again with the marker walking on to the level just opened, and the
// map's back key to the title.
TEST_F(TitleMapRoundTest, TitleMapLevelWonPrizeMapAndBackToTheTitle) {
    runScene(CoverScene::createScene());
    step(TITLE_LANDING_FRAMES);
    CoverLayer* title = CoverLayer::shareCover();
    ASSERT_NE(title, nullptr);
    tapOn(title->getChildByTag(COVER_LAYER_START_BUTTON_TAG));
    step(SQUASH_FRAMES);
    EXPECT_NE(dynamic_cast<LoadScene*>(director()->getRunningScene()), nullptr);
    // The loading screen waits for its background picture loads.
    ASSERT_TRUE(stepUntil([] { return BigMapLayer::shareBigMap() && !inTransition(); }, 20000));

    BigMapLayer* map = BigMapLayer::shareBigMap();
    tapOn(seek(map->getChildByTag(BIG_MAP_LAYER_UI_TAG), "Button_1"));
    auto* ready =
        dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getLevelIndex(), 0);
    step(POP_IN_FRAMES);
    press(ready, ChooseLevelLayer::BUTTON_START_TAG);
    ASSERT_TRUE(stepUntil([] { return GameLayer::shareGameLayer() && !inTransition(); }, 20000));

    FixtureInput input([this](InputSink::Touch phase, engine::Vec2 point) {
        if (phase == InputSink::Touch::DOWN) touchDown(0, point);
        if (phase == InputSink::Touch::MOVE) touchMove(0, point);
        if (phase == InputSink::Touch::UP) touchUp(0, point);
    });
    AutoPlayer bot(input);
    int frame = 0;
    for (; frame < PLAY_FRAMES_MAX && LevelWatch::state() != LevelWatch::State::WON; ++frame) {
        ASSERT_NE(LevelWatch::state(), LevelWatch::State::LOST);
        bot.beforeFrame();
        step(1);
    }
    ASSERT_EQ(LevelWatch::state(), LevelWatch::State::WON) << frame << " frames";
    ASSERT_TRUE(stepFor(10 * 60, [] { return wonWindow() != nullptr; }));
    GameWinLayer* won = wonWindow();
    EXPECT_TRUE(data()->getMapLvPass(0));

    // A first clear of level 1 leads to the prize egg with a free draw.
    step(POP_IN_FRAMES);
    ASSERT_TRUE(stepFor(10 * 60, [&] { return tagged(won, GameWinLayer::BUTTON_CONTINUE_TAG); }));
    press(won, GameWinLayer::BUTTON_CONTINUE_TAG);
    ASSERT_TRUE(stepFor(SQUASH_FRAMES + 2, [&] {
        return won->getChildByTag(GameWinLayer::GAME_WIN_LAYER_EGG_TAG) != nullptr;
    }));
    auto* egg = dynamic_cast<EggLayer*>(won->getChildByTag(GameWinLayer::GAME_WIN_LAYER_EGG_TAG));
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(data()->getInterEgglayerType(), EGG_FROM_WIN);
    step(POP_IN_FRAMES);
    int gems = data()->getGems();
    press(egg, EGG_SINGLE_TAG);
    EXPECT_EQ(data()->getGems(), gems) << "the first clear's draw is free";
    step(EGG_OPENING_FRAMES);
    engine::Node* result = egg->getChildByTag(EggLayer::EGG_LAYER_RESULT_TAG);
    ASSERT_NE(result, nullptr);
    step(POP_IN_FRAMES);
    tapOn(seek(result, "Button_0"));
    press(egg, EGG_CLOSE_TAG);
    step(CLOSE_FRAMES);

    // Back on the map through a fade, the marker walks on to level 2, which
    // is open now, and its pre-level window opens.
    ASSERT_TRUE(stepFor(3 * 60, [] { return BigMapLayer::shareBigMap() != nullptr; }));
    EXPECT_EQ(data()->getOpenStage(), 2);
    EXPECT_EQ(data()->getGameStage(), 2);
    EXPECT_TRUE(log.contains("BigMapLayer::moveRole    isPass = true"));
    ASSERT_TRUE(stepFor(2 * 60, [] { return !inTransition(); }));
    map = BigMapLayer::shareBigMap();
    EXPECT_TRUE(data()->getMapLvOpen(1));
    ASSERT_TRUE(stepFor(MARKER_WALK_FRAMES + 2, [&] {
        return map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG) != nullptr;
    }));
    auto* next =
        dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getLevelIndex(), 1);
    Widget* level2 = seek(map->getChildByTag(BIG_MAP_LAYER_UI_TAG), "Image_8");
    ASSERT_NE(level2, nullptr);
    EXPECT_TRUE(level2->isVisible()) << "level 2 shows its open picture";

    // The pre-level window closes, and the back key leaves for the title.
    step(POP_IN_FRAMES);
    press(next, ChooseLevelLayer::BUTTON_CLOSE_TAG);
    ASSERT_TRUE(stepFor(CLOSE_FRAMES + 2, [&] {
        return map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG) == nullptr;
    }));
    pressBack();
    ASSERT_TRUE(stepFor(60, [] { return CoverLayer::shareCover() && !inTransition(); }));
    EXPECT_EQ(BigMapLayer::shareBigMap(), nullptr);
}

}  // namespace
