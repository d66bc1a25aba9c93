/*
 * Builds the running world map for tests and gives them short ways to reach the windows on top of
 * it. openLevel prepares the progress data, builds the map and taps a level button, while
 * playLevel skips the map and starts the board directly. The lookups chain from a window to its
 * layout and then to a named widget, with seek and ui passing null along when a link is absent.
 * SetUp and TearDown reset the teaching index around each test.
 */
#pragma once

#include <string>

#include "board/GameLayer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "level/ChooseLevelLayer.h"
#include "map/BigMapLayer.h"
#include "map/BigMapScene.h"
#include "shell/LevelTables.h"
#include "tests/Classes/shell/GameFixture.h"

namespace testsupport {

// The world map running, with its level buttons, the pre-level window they
// open and the windows on top reached by tag and by name.
class RoadFixture : public GameFixture {
protected:
    static constexpr int POP_IN_FRAMES = 67;
    static constexpr int CLOSE_FRAMES = 18;
    static constexpr int TREMBLE_FRAMES = 66;

    void SetUp() override {
        GameFixture::SetUp();
        data()->setTeachIndex(0);
        data()->setIsNetWork(false);
    }

    void TearDown() override {
        data()->setTeachIndex(0);
        GameFixture::TearDown();
    }

    BigMapLayer* buildMap() {
        BigMapScene* scene = BigMapScene::createScene();
        if (!scene) return nullptr;
        runScene(scene);
        return BigMapLayer::shareBigMap();
    }

    static engine::ui::Widget* seek(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }

    static engine::ui::Widget* ui(engine::Node* window) {
        return window ? dynamic_cast<engine::ui::Widget*>(window->getChildByTag(POPUP_UI_TAG))
                      : nullptr;
    }

    static engine::ui::Widget* levelButton(BigMapLayer* map, int level) {
        // The map must exist here, since it is dereferenced before seek can check for null.
        return seek(map->getChildByTag(BIG_MAP_LAYER_UI_TAG), "Button_" + std::to_string(level));
    }

    // Opens level `level` from a fresh map by a tap on its button.
    ChooseLevelLayer* openLevel(int level) {
        data()->setOpenStage(level);
        // Open flags count from 0 while levels count from 1: for level 3 the loop sets flags 0, 1
        // and 2.
        for (int i = 0; i < level; ++i) data()->setMapLvOpen(i, true);
        BigMapLayer* map = buildMap();
        if (!map) return nullptr;
        tapOn(levelButton(map, level));
        return dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    }

    // Level `level` entered directly, its intro skipped and play started.
    GameLayer* playLevel(int level) {
        data()->setGameStage(level);
        data()->setGameMode(LevelTables::getStageMode(level - 1));
        engine::Scene* scene = GameLayer::scene();
        GameLayer* board = GameLayer::shareGameLayer();
        if (!scene || !board) return nullptr;
        // The intro is unscheduled before the scene runs, so no frame can advance it ahead of
        // startGame.
        board->unschedule(GameLayer::INTRO_CYCLE_KEY);
        runScene(scene);
        board->startGame();
        return board;
    }

    // A button of the window's layout by its tag.
    static engine::ui::Widget* buttonTagged(engine::Node* window, int tag) {
        for (int i = 0; i < 6; ++i) {
            engine::ui::Widget* button = seek(ui(window), "Button_" + std::to_string(i));
            // The first match wins among Button_0 to Button_5; a button with a higher number is
            // not found.
            if (button && button->getTag() == tag) return button;
        }
        return nullptr;
    }

    void press(engine::Node* window, int tag) {
        engine::ui::Widget* button = buttonTagged(window, tag);
        // The assertion returns from press alone, so the calling test goes on after a failure.
        ASSERT_NE(button, nullptr) << "no button tagged " << tag;
        tapOn(button);
    }

    static bool shown(engine::Node* window, const char* name) {
        engine::ui::Widget* widget = seek(ui(window), name);
        return widget && widget->isVisible();
    }
};

}  // namespace testsupport
