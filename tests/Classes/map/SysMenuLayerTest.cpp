/*
 * Checks the side menu together with the top bar, on which the windows opened by its buttons are
 * hung. Most tests call `build`, send a press straight to the menu's `touchEvent`, and look for a
 * child with the expected tag on `bar_`. Leaderboard requests go to the web stub and are completed
 * by `finishRequests`. State that the menu shows from the start, such as a bought aim or a covered
 * recipe, is set before `build`; the player's name is read at the press and may be set later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "map/SysMenuLayer.h"
#include "shell/ExchangeRecipe.h"
#include "shell/PaihangInfo.h"
#include "shell/WaitingLayer.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

class SysMenuLayerTest : public testsupport::GameFixture {
protected:
    // Puts the bar at z-order 30, above the menu at 29, in a new scene. Both pointers are replaced
    // at each call, so a loop that calls it again starts with fresh layers but keeps the shared
    // game data. A failed assertion here leaves only this helper, not the calling test.
    void build() {
        engine::Scene* scene = engine::Scene::create();
        bar_ = AddMenuLayer::createAddMenu();
        menu_ = SysMenuLayer::createSysMenu();
        ASSERT_TRUE(bar_ && menu_);
        scene->addChild(menu_, 29, 29);
        scene->addChild(bar_, 30, 30);
        runScene(scene);
    }

    // Needs `build` first, because the search starts from the layout under `menu_`.
    engine::ui::Widget* widget(const char* name) const {
        return engine::ui::Helper::seekWidgetByName(menu_->getChildByTag(SYS_MENU_LAYER_UI_TAG),
                                                    name);
    }

    // Began on one button, ended on another (or the same).
    void press(const char* began, const char* ended) {
        // The widget is handed directly to the handler, without the engine's hit test, so even a
        // hidden button receives the press.
        menu_->touchEvent(widget(began), TouchType::BEGAN);
        menu_->touchEvent(widget(ended), TouchType::ENDED);
    }

    AddMenuLayer* bar_ = nullptr;
    SysMenuLayer* menu_ = nullptr;
};

TEST_F(SysMenuLayerTest, TheRootLetsTapsThroughAndThePanelsSlideIn) {
    build();
    auto* root = dynamic_cast<engine::ui::Widget*>(menu_->getChildByTag(SYS_MENU_LAYER_UI_TAG));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isTouchEnabled());
    engine::ui::Widget* right = widget("Panel_1");
    engine::ui::Widget* bottom = widget("Panel_2");
    // Both panels start 480 away from their place: the right one at x 870 instead of 390, the
    // bottom one at y -470 instead of 10. They arrive after 48 frames.
    engine::Vec2 rightAt(390 + 480, 260);
    EXPECT_EQ(right->getPosition(), rightAt);
    EXPECT_EQ(bottom->getPosition(), engine::Vec2(100, 10 - 480));
    step(48);
    EXPECT_EQ(right->getPosition(), engine::Vec2(390, 260));
    EXPECT_EQ(bottom->getPosition(), engine::Vec2(100, 10));
}

TEST_F(SysMenuLayerTest, ButtonsActWhileThePanelsAreStillSliding) {
    build();
    // Only one of the slide's 48 frames has passed, so the press falls well inside the animation.
    step(1);
    menu_->touchEvent(widget("Button_0"), TouchType::BEGAN);
    menu_->touchEvent(widget("Button_0"), TouchType::ENDED);
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    EXPECT_EQ(menu_->getBeganTag(), SysMenuLayer::BUTTON_SHOP_TAG);
    EXPECT_EQ(menu_->getEndedTag(), SysMenuLayer::BUTTON_SHOP_TAG);
}

TEST_F(SysMenuLayerTest, OnlyTheButtonTouchedLastActs) {
    build();
    // A press that starts on one button and ends on another triggers neither: no shop, no name
    // entry, and no "name" line from the leaderboard branch.
    press("Button_6", "Button_0");
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), nullptr);
    EXPECT_FALSE(log.containsSubstring("SysMenuLayer::touchEvent()   name"));
}

TEST_F(SysMenuLayerTest, LeaderboardWithoutANameOpensTheNameEntryOnce) {
    build();
    press("Button_6", "Button_6");
    EXPECT_TRUE(log.contains("SysMenuLayer::touchEvent()   name    === "));
    EXPECT_TRUE(log.contains("SysMenuLayer::touchEvent()   nameLen === 0"));
    engine::Node* entry = bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG);
    ASSERT_NE(dynamic_cast<GetPlayerName*>(entry), nullptr);
    EXPECT_EQ(entry->getLocalZOrder(), ADD_MENU_LAYER_PLAYER_NAME_TAG);
    EXPECT_EQ(GetPlayerName::shareGetPlayerName()->getMode(), PLAYER_NAME_MODE_INPUT);
    // The second press finds the name entry already open. The children are counted because
    // `getChildByTag` would return one of them even if there were two.
    press("Button_6", "Button_6");
    int entries = 0;
    for (engine::Node* child : bar_->getChildren()) {
        entries += child->getTag() == ADD_MENU_LAYER_PLAYER_NAME_TAG;
    }
    EXPECT_EQ(entries, 1);
    // With an empty name the menu asks for one locally and sends nothing to the server.
    EXPECT_TRUE(stub.received().empty());
}

TEST_F(SysMenuLayerTest, LeaderboardWithANameAsksForTheRankingUnlessARequestIsUnderWay) {
    expectLog("名字含敏感字");
    build();
    data()->getPaihangInfo().my.name = "泡泡";
    // A waiting layer on the bar marks a request under way. While it is there, the press still
    // logs the name but queues no request.
    bar_->addChild(WaitingLayer::create(), ADD_MENU_LAYER_WAITING_TAG, ADD_MENU_LAYER_WAITING_TAG);
    press("Button_6", "Button_6");
    // The length is in bytes, not characters: each "泡" takes three in UTF-8, so two make 6.
    EXPECT_TRUE(log.contains("SysMenuLayer::touchEvent()   nameLen === 6"));
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);

    bar_->removeChildByTag(ADD_MENU_LAYER_WAITING_TAG);
    press("Button_6", "Button_6");
    // The press itself puts the waiting layer back, which blocks further requests until the answer
    // arrives.
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 1u);
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), nullptr);
}

// A hostile leaderboard service: answers the reader refuses (one nested past
// any stack) end the wait with the network tip; no window is made from them.
TEST_F(SysMenuLayerTest, LeaderboardAnswersTheReaderRefusesShowTheNetworkTip) {
    const std::string deepArrays(100'000, '[');
    expectLog("leaderboard answer: the answer is not");
    std::string deepObjects;
    for (int i = 0; i < 30'000; ++i) deepObjects += "{\"a\":";
    // The first two answers nest 100000 arrays and 30000 objects without closing them. The third
    // is valid JSON, but an array where an object is needed.
    for (const std::string& answer : {deepArrays, deepObjects, std::string("[1,2]")}) {
        SCOPED_TRACE(answer.substr(0, 12));
        build();
        data()->getPaihangInfo() = PaihangInfo();
        // Without a name the press would open the name entry and no request would be made.
        data()->getPaihangInfo().my.name = "泡泡";
        // The status is 200, so it is the body that is refused and not the HTTP reply.
        stub.setCustomAnswer(WebStub::EVENT_INFO_PATH, 200, answer);
        press("Button_6", "Button_6");
        ASSERT_TRUE(finishRequests());
        EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), nullptr);
        EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
        EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_NET_TIP_TAG), nullptr);
        // The rank and the name are as they were before the request, so nothing from a refused
        // answer reached the game data.
        EXPECT_EQ(data()->getPaihangInfo().my.rank, 0);
        EXPECT_EQ(data()->getPaihangInfo().my.name, "泡泡");
    }
}

TEST_F(SysMenuLayerTest, PermanentAimBoughtHidesItsButtonAndSilencesIt) {
    data()->setIsBuyForeverAim(true);
    build();
    EXPECT_FALSE(widget("Button_5")->isVisible());
    // Hiding alone would not stop this press, as it skips the hit test; the handler itself has to
    // ignore the button.
    press("Button_5", "Button_5");
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_FOREVER_AIM_TAG), nullptr);
}

TEST_F(SysMenuLayerTest, PermanentAimButtonHidesWhenBought) {
    build();
    EXPECT_TRUE(widget("Button_5")->isVisible());
    press("Button_5", "Button_5");
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_FOREVER_AIM_TAG), nullptr);
    // Opening the purchase window leaves the button alone. It disappears through this call, with
    // no need to build the menu again.
    menu_->hideForeverAim();
    EXPECT_FALSE(widget("Button_5")->isVisible());
}

TEST_F(SysMenuLayerTest, TheExchangeBadgeShowsWhenARecipeIsCovered) {
    struct Case {
        bool covered;
        const char* line;
    };
    // The uncovered case has to come first, because the items given for the second one stay in the
    // shared data.
    const Case cases[] = {
        {false, "=======================没有道具可以兑换====================="},
        {true, "=======================有道具可以兑换====================="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.covered);
        log.clear();
        if (c.covered) {
            const ExchangeRecipe& recipe = data()->getExchangeRecipe(0);
            for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
                // A negative id marks an unused pair. The others get exactly the number the recipe
                // asks for, so having just enough must count as covered.
                if (recipe.itemId[pair] >= 0) {
                    data()->setEggRewardNum(recipe.itemId[pair], recipe.itemNum[pair]);
                }
            }
        }
        build();
        EXPECT_EQ(widget("Image_7")->isVisible(), c.covered);
        EXPECT_TRUE(log.contains(c.line));
    }
}

}  // namespace
