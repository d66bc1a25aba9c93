#include <gtest/gtest.h>

#include "common/PopupShape.h"
#include "map/CoverScene.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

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
TEST_P(MapOpenersTest, TheFirstEntryOfferClosesBackToTheMap) {
    data()->setIsGameStart(true);
    BigMapLayer* map = landedMap();
    auto* window = dynamic_cast<Buy200Ges*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), BIG_MAP_LAYER_OFFER_Z);
    expectBackKeyLeaves(false);
    step(POP_IN_FRAMES);
    tapButton(window, POPUP_NOTICE_UI_TAG, Buy200Ges::BUTTON_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z), nullptr);
    EXPECT_EQ(BigMapLayer::shareBigMap(), map);
    expectBackKeyLeaves(true);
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

INSTANTIATE_TEST_SUITE_P(Heights, MapOpenersTest, ::testing::Values(800, 1040));

}  // namespace
