#include <gtest/gtest.h>

#include "common/PopupShape.h"
#include "level/ChooseLevelLayer.h"
#include "map/CoverScene.h"
#include "shop/AddGemLayer.h"
#include "shop/Buy200Ges.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/ForeverAimLayer.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferId.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

// The close and confirm buttons of the small offer windows.
constexpr int OFFER_CLOSE_TAG = 2;
constexpr int OFFER_CONFIRM_TAG = 3;
// The prize wheel's spin and its close outside the side menu; a spin with
// its squash and stop lasts well under 400 frames.
constexpr int LOTTERY_SPIN_TAG = 1;
constexpr int LOTTERY_CLOSE_TAG = 7;
constexpr int SPIN_FRAMES = 400;

class MapOpenersTest : public testsupport::ScreenFixture,
                       public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (GetParam() == 1040) setTallScreen();
    }

    static engine::Node* onBar(int tag) { return AddMenuLayer::shareAddMenu()->getChildByTag(tag); }

    // Back to the title: the map's back key did it.
    void expectBackKeyLeaves(bool leaves) {
        pressBack();
        step(1);
        EXPECT_EQ(inTransition(), leaves);
    }
};

// The first entry after a launch offers the 200-gem window at 1001; while it
// is open the back key waits, and closing it leaves the map as it was.
TEST_P(MapOpenersTest, TheDailyWheelClosesOntoTheFirstEntryOfferWhichLeadsToLevelOne) {
    data()->setIsGameStart(true);
    BigMapLayer* map = landedMap();
    auto* wheel = dynamic_cast<LotteryLayer*>(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z), nullptr);
    expectBackKeyLeaves(false);
    step(POP_IN_FRAMES);
    // The free spin first: its close shows only after it.
    tapButton(wheel, POPUP_UI_TAG, LOTTERY_SPIN_TAG);
    EXPECT_FALSE(wheel->getFree());
    step(SPIN_FRAMES);
    // The first tap after the prize only dismisses it.
    tapOn(PopupShape::widgetAt(wheel, POPUP_UI_TAG)
              ->getChildByTag(LotteryLayer::LOTTERY_LAYER_DISMISS_TAG));
    tapButton(wheel, POPUP_UI_TAG, LOTTERY_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG), nullptr);
    auto* window = dynamic_cast<Buy200Ges*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), BIG_MAP_LAYER_OFFER_Z);
    expectBackKeyLeaves(false);
    step(POP_IN_FRAMES);
    tapButton(window, POPUP_NOTICE_UI_TAG, Buy200Ges::BUTTON_CLOSE_TAG);
    step(CLOSE_FRAMES);
    // A player without a best score is led on to level 1's pre-level window,
    // in the offer's place.
    auto* ready = dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getLevelIndex(), 0);
    EXPECT_EQ(BigMapLayer::shareBigMap(), map);
    expectBackKeyLeaves(false);
}

TEST_P(MapOpenersTest, TheSideMenusGiftButtonOpensPack16OnTheTopBarOnce) {
    BigMapLayer* map = landedMap();
    engine::Node* menu = map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG);
    tapButton(menu, SYS_MENU_LAYER_UI_TAG, SysMenuLayer::BUTTON_SPREE_TAG);
    auto* pack = dynamic_cast<SpreeLayer*>(onBar(ADD_MENU_LAYER_SPREE_TAG));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getLocalZOrder(), ADD_MENU_LAYER_SPREE_TAG);
    EXPECT_EQ(pack->getOffer(), OFFER_SPREE_MENU);
    tapButton(menu, SYS_MENU_LAYER_UI_TAG, SysMenuLayer::BUTTON_SPREE_TAG);
    EXPECT_EQ(childrenWithTag(AddMenuLayer::shareAddMenu(), ADD_MENU_LAYER_SPREE_TAG), 1);
    expectBackKeyLeaves(false);

    step(POP_IN_FRAMES);
    int gems = data()->getGems();
    tapButton(pack, POPUP_UI_TAG, SpreeLayer::BUTTON_CONFIRM_TAG);
    EXPECT_EQ(onBar(ADD_MENU_LAYER_SPREE_TAG), nullptr);
    EXPECT_GT(data()->getGems(), gems);
    expectBackKeyLeaves(true);
}

TEST_P(MapOpenersTest, TheTopBarOpensTheEnergyOfferAndTheGemShop) {
    landedMap();
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    engine::ui::Widget* energyButton =
        buttonWithTag(bar, ADD_MENU_LAYER_UI_TAG, AddMenuLayer::BUTTON_ENERGY_TAG);
    ASSERT_NE(energyButton, nullptr);
    // Held 10 frames: the tremble of the release outlasts the one of the press.
    touchDown(0, centreOf(energyButton));
    step(10);
    touchUp(0, centreOf(energyButton));
    auto* energy = dynamic_cast<DoubleEnergyLayer*>(onBar(ADD_MENU_LAYER_ENERGY_OFFER_TAG));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getLocalZOrder(), 2);
    EXPECT_EQ(energy->getOffer(), OFFER_ENERGY_MAP);
    // Eleven steps of 0.1 s after the release.
    step(65);
    EXPECT_NE(energyButton->getNumberOfRunningActions(), 0u);
    step(1);
    EXPECT_EQ(energyButton->getNumberOfRunningActions(), 0u);
    tapOn(energyButton);
    EXPECT_EQ(childrenWithTag(bar, ADD_MENU_LAYER_ENERGY_OFFER_TAG), 1);
    step(POP_IN_FRAMES);
    tapButton(energy, POPUP_UI_TAG, OFFER_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(onBar(ADD_MENU_LAYER_ENERGY_OFFER_TAG), nullptr);

    tapButton(bar, ADD_MENU_LAYER_UI_TAG, AddMenuLayer::BUTTON_GEMS_TAG);
    auto* shop = dynamic_cast<AddGemLayer*>(onBar(ADD_MENU_LAYER_GEM_SHOP_TAG));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), ADD_MENU_LAYER_GEM_SHOP_Z);
    // The side menu's shop button finds it open.
    tapButton(BigMapLayer::shareBigMap()->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG),
              SYS_MENU_LAYER_UI_TAG, SysMenuLayer::BUTTON_SHOP_TAG);
    EXPECT_EQ(childrenWithTag(bar, ADD_MENU_LAYER_GEM_SHOP_TAG), 1);
    expectBackKeyLeaves(false);
    step(POP_IN_FRAMES);
    tapButton(shop, POPUP_UI_TAG, AddGemLayer::BUTTON_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(onBar(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    expectBackKeyLeaves(true);
}

TEST_P(MapOpenersTest, ThePermanentAimWindowOpensUntilTheAimIsBought) {
    BigMapLayer* map = landedMap();
    engine::Node* menu = map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG);
    tapButton(menu, SYS_MENU_LAYER_UI_TAG, SysMenuLayer::BUTTON_FOREVER_AIM_TAG);
    auto* aim = dynamic_cast<ForeverAimLayer*>(onBar(ADD_MENU_LAYER_FOREVER_AIM_TAG));
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->getLocalZOrder(), ADD_MENU_LAYER_FOREVER_AIM_TAG);
    step(POP_IN_FRAMES);
    tapButton(aim, POPUP_UI_TAG, OFFER_CONFIRM_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(onBar(ADD_MENU_LAYER_FOREVER_AIM_TAG), nullptr);
    EXPECT_TRUE(data()->getIsBuyForeverAim());
    EXPECT_FALSE(sideMenuWidget("Button_5")->isVisible());
    // Hidden, it takes no tap, and a new map hides it from the start.
    tapOn(sideMenuWidget("Button_5"));
    EXPECT_EQ(onBar(ADD_MENU_LAYER_FOREVER_AIM_TAG), nullptr);
    landedMap();
    EXPECT_FALSE(sideMenuWidget("Button_5")->isVisible());
}

TEST_P(MapOpenersTest, ALockedLevelOffersToOpenEveryLevel) {
    BigMapLayer* map = landedMap();
    engine::Node* level2 = widgetIn(map, BIG_MAP_LAYER_UI_TAG, "Button_2");
    ASSERT_NE(level2, nullptr);
    tapOn(level2);
    auto* unlock =
        dynamic_cast<OpenAllLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getLocalZOrder(), BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG);
    EXPECT_EQ(unlock->getOffer(), OFFER_OPEN_ALL_MAP);
    expectBackKeyLeaves(false);
    step(POP_IN_FRAMES);
    tapButton(unlock, POPUP_UI_TAG, OFFER_CONFIRM_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG), nullptr);
    EXPECT_EQ(data()->getOpenStage(), 55);
    EXPECT_TRUE(data()->getMapLvOpen(54));
}

// Above and below a window's 800-point layout on a tall screen, its dimmer
// keeps the map's back bar from the tap.
TEST_P(MapOpenersTest, AnOpenWindowKeepsTheTapsFromTheMapBeneath) {
    BigMapLayer* map = landedMap();
    tapButton(AddMenuLayer::shareAddMenu(), ADD_MENU_LAYER_UI_TAG, AddMenuLayer::BUTTON_GEMS_TAG);
    ASSERT_NE(onBar(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    engine::Node* back = widgetIn(map->getChildByTag(BIG_MAP_LAYER_CANCEL_TAG), 1, "Button_0");
    ASSERT_NE(back, nullptr);
    tapOn(back);
    step(66 + 2);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(BigMapLayer::shareBigMap(), map);
}

INSTANTIATE_TEST_SUITE_P(Heights, MapOpenersTest, ::testing::Values(800, 1040));

}  // namespace
