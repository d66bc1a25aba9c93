#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Helper.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "map/BigMapScene.h"
#include "map/CoverLayer.h"
#include "map/CoverScene.h"
#include "map/SysMenuLayer.h"
#include "tests/Classes/shell/GameFixture.h"

namespace testsupport {

// The real title and world map, run as the running scene, and the frame
// counts after which their buttons are wired.
class ScreenFixture : public GameFixture {
protected:
    // The title's start button and layout land after 0.6 s.
    static constexpr int TITLE_LANDING_FRAMES = 36;
    // The top bar's drop-in ends after 0.4 s; the side menu's panels after 0.8 s.
    static constexpr int TOP_BAR_FRAMES = 24;
    static constexpr int SIDE_MENU_FRAMES = 48;
    // The shared pop-in wires a window's buttons after 1.09 s (66 frames),
    // counted from the frame after the window was opened.
    static constexpr int POP_IN_FRAMES = 67;
    // The shared close animation: 0.3 s.
    static constexpr int CLOSE_FRAMES = 18;

    CoverLayer* buildTitle() {
        CoverScene* scene = CoverScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        runScene(scene);
        return CoverLayer::shareCover();
    }

    // The title with its buttons wired.
    CoverLayer* landedTitle() {
        CoverLayer* title = buildTitle();
        step(TITLE_LANDING_FRAMES);
        return title;
    }

    BigMapLayer* buildMap() {
        BigMapScene* scene = BigMapScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        runScene(scene);
        return BigMapLayer::shareBigMap();
    }

    // The map with its bars' buttons wired.
    BigMapLayer* landedMap() {
        BigMapLayer* map = buildMap();
        step(SIDE_MENU_FRAMES);
        return map;
    }

    // A widget by name under `parent`'s child with `tag`, or null.
    static engine::ui::Widget* widgetIn(engine::Node* parent, int tag, const std::string& name) {
        if (!parent) return nullptr;
        engine::Node* root = parent->getChildByTag(tag);
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }

    static engine::ui::Widget* titleWidget(const std::string& name) {
        return widgetIn(CoverLayer::shareCover(), COVER_LAYER_UI_TAG, name);
    }
    static engine::ui::Widget* topBarWidget(const std::string& name) {
        return widgetIn(AddMenuLayer::shareAddMenu(), ADD_MENU_LAYER_UI_TAG, name);
    }
    static engine::ui::Widget* sideMenuWidget(const std::string& name) {
        BigMapLayer* map = BigMapLayer::shareBigMap();
        return widgetIn(map ? map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG) : nullptr,
                        SYS_MENU_LAYER_UI_TAG, name);
    }
    // The button of `layoutParent`'s layout (at `uiTag`) that carries `tag`.
    static engine::ui::Widget* buttonWithTag(engine::Node* layoutParent, int uiTag, int tag) {
        engine::Node* root = layoutParent ? layoutParent->getChildByTag(uiTag) : nullptr;
        return root ? findTagged(root, tag) : nullptr;
    }

    // A tap on the button with `tag` in `window`'s layout at `uiTag`.
    void tapButton(engine::Node* window, int uiTag, int tag) {
        engine::ui::Widget* button = buttonWithTag(window, uiTag, tag);
        ASSERT_NE(button, nullptr) << "no button with tag " << tag;
        tapOn(button);
    }

    // How many children of `parent` carry `tag`.
    static int childrenWithTag(const engine::Node* parent, int tag) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getTag() == tag;
        return count;
    }

    // A resource file of `text`, found before the game's own.
    void overrideResource(const std::string& name, const std::string& text) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(
            files->writeStringToFile(text, engine::FileUtils::joinPath(dataFolder(), name)));
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.empty() || paths.front() != dataFolder())
            paths.insert(paths.begin(), dataFolder());
        files->setSearchPaths(paths);
    }

    std::size_t clicks() const { return log.count("播放音效：click.mp3"); }

private:
    static engine::ui::Widget* findTagged(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            auto* widget = dynamic_cast<engine::ui::Widget*>(child);
            if (widget && widget->getTag() == tag && widget->isTouchEnabled()) return widget;
            if (engine::ui::Widget* found = findTagged(child, tag)) return found;
        }
        return nullptr;
    }
};

}  // namespace testsupport
