/*
 * Checks the gem shop on the top bar: what it shows, what a press pays into the game data, and how
 * it closes. A test sets the data first, opens the shop, steps frames until the pop-in is over,
 * presses buttons by tag, then reads data, labels and positions. The wait matters, because a press
 * during the pop-in does nothing. Map and data outlive a shop, so a test can remove one shop and
 * open another.
 */
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "shop/AddGemLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

using engine::Vec2;

class AddGemLayerTest : public testsupport::ShopFixture {
protected:
    // Keeps a map that is already up, so a second shop in the same test opens on the same top bar.
    AddGemLayer* openShop() {
        if (!BigMapLayer::shareBigMap()) buildMap();
        return openOn(bar(), AddGemLayer::createAddGem(), 11, ADD_MENU_LAYER_GEM_SHOP_TAG);
    }
    // Counts from 0 while the pack tags count from 1: Button_0 is the pack behind
    // BUTTON_PACK_1_TAG.
    static engine::ui::Widget* pack(AddGemLayer* shop, int n) {
        return seek(ui(shop), "Button_" + std::to_string(n));
    }
};

TEST_F(AddGemLayerTest, ANewGameShowsFourPacksOnTheGridAndTheGems) {
    data()->setGems(123);
    AddGemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(AddGemLayer::shareAddGem(), shop);
    const Vec2 places[] = {{135, 403}, {354, 403}, {135, 262}, {354, 262}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(pack(shop, n)->isVisible()) << n;
        EXPECT_EQ(pack(shop, n)->getPosition(), places[n]) << n;
    }
    EXPECT_EQ(atlasText(ui(shop), "AtlasLabel_0"), "123");
    // Pack 3 has no action left after this wait, so an action still running on pack 4 is the
    // lasting pulse and not a leftover of the opening.
    step(POP_IN_FRAMES + 66 + 120 + 30);
    EXPECT_GT(pack(shop, 3)->getNumberOfRunningActions(), 0u) << "pack 4 pulses for ever";
    EXPECT_EQ(pack(shop, 2)->getNumberOfRunningActions(), 0u);
}

TEST_F(AddGemLayerTest, PackOneIsTakenOnceAndTheOthersMoveUpAlsoAfterARestart) {
    data()->setGems(10);
    AddGemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    step(POP_IN_FRAMES);
    press(shop, AddGemLayer::BUTTON_PACK_1_TAG);
    EXPECT_TRUE(data()->getIsBuy200Ges());
    EXPECT_EQ(data()->getGems(), 210);
    EXPECT_EQ(atlasText(ui(shop), "AtlasLabel_0"), "210");
    EXPECT_EQ(atlasText(bar()->getChildByTag(ADD_MENU_LAYER_UI_TAG), "AtlasLabel_2"), "210");
    EXPECT_TRUE(log.contains("AddGemLayer::get200Gem()"));
    EXPECT_FALSE(pack(shop, 0)->isVisible());
    // Each pack takes the place before its own, which leaves the fourth place, (354, 262), empty.
    EXPECT_EQ(pack(shop, 1)->getPosition(), Vec2(135, 403));
    EXPECT_EQ(pack(shop, 2)->getPosition(), Vec2(354, 403));
    EXPECT_EQ(pack(shop, 3)->getPosition(), Vec2(135, 262));
    // No frame has been stepped since the press, so this is the scale from which the pop-in
    // starts.
    EXPECT_FLOAT_EQ(ui(shop)->getScaleX(), 0.1f) << "the shop pops in again";
    EXPECT_EQ(pack(shop, 3)->getNumberOfRunningActions(), 1u) << "one pulse, restarted";
    EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), shop) << "and stays open";

    step(POP_IN_FRAMES);
    shop->removeFromParent();
    // Plays the part of the restart: the flag and the 210 gems have to come through it.
    engine::KeyValueStore::getInstance()->reloadForTests();
    AddGemLayer* again = openShop();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(pack(again, 0)->isVisible());
    EXPECT_EQ(pack(again, 1)->getPosition(), Vec2(135, 403));
    EXPECT_EQ(data()->getGems(), 210);
}

TEST_F(AddGemLayerTest, EachPressIsOneGrantAndTheShopKeepsItsLayout) {
    struct Case {
        int tag;
        int gems;
    };
    for (const Case& c : {Case{3, 900}, Case{4, 2000}, Case{5, 3600}}) {
        data()->setGems(1);
        AddGemLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        step(POP_IN_FRAMES);
        press(shop, c.tag);
        // The repeat must pay again: tag 3 gives 1 + 2 * 900 = 1801.
        press(shop, c.tag);
        EXPECT_EQ(data()->getGems(), 1 + 2 * c.gems) << c.tag;
        EXPECT_FLOAT_EQ(ui(shop)->getScaleX(), 1.0f) << "no second pop-in";
        EXPECT_TRUE(pack(shop, 0)->isVisible());
        EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), shop);
        shop->removeFromParent();
        // A removed shop may need one more frame before its shared pointer is null, so the next
        // one opens after it.
        step();
    }
}

TEST_F(AddGemLayerTest, TheHiddenFirstPackAfterTheTwoHundredGemWindowConfirmsNothing) {
    data()->setIsBuy200Ges(true);
    data()->setGems(0);
    AddGemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(pack(shop, 0)->isVisible());
    step(POP_IN_FRAMES);
    // A touch cannot reach a hidden button; its handler alone must refuse.
    pack(shop, 0)->setVisible(true);
    // With pack 1 hidden the fourth place is free; at its usual place it would share the spot with
    // pack 2, which could take the press.
    pack(shop, 0)->setPosition(Vec2(354, 262));
    press(shop, AddGemLayer::BUTTON_PACK_1_TAG);
    EXPECT_EQ(data()->getGems(), 0);
    EXPECT_FALSE(log.containsSubstring("offer 1 granted"));
}

TEST_F(AddGemLayerTest, ClosingShrinksForThreeTenthsThenLeavesTheTopBar) {
    AddGemLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    press(shop, AddGemLayer::BUTTON_CLOSE_TAG);
    EXPECT_NE(bar()->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr) << "not wired yet";
    step(POP_IN_FRAMES);
    press(shop, AddGemLayer::BUTTON_CLOSE_TAG);
    // Tag 5 pays 3600 gems in an open shop, so the zero below shows that a closing one ignores it.
    press(shop, 5);
    step(CLOSE_FRAMES - 1);
    EXPECT_NE(bar()->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    step();
    EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG), nullptr);
    EXPECT_NE(AddMenuLayer::shareAddMenu(), nullptr);
    EXPECT_EQ(data()->getGems(), 0) << "nothing acts once the close has begun";
    step();
    EXPECT_EQ(AddGemLayer::shareAddGem(), nullptr);
}

}  // namespace
