/*
 * Checks the egg draw from the side menu and from the won-level window: prices, prize thresholds,
 * stored items, the free draw and the result panel. A press pays and stores the prize at once; the
 * egg's opening animation then runs, and only its end brings up the panel. Closing the panel makes
 * the next draw possible. To get a known prize, a test seeds the random generator between
 * touch-down and release, because the draw happens on the release.
 */
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "level/GameWinLayer.h"
#include "shell/GameConstants.h"
#include "shop/EggLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

constexpr int SINGLE_TAG = 3;
constexpr int FIVE_TAG = 6;
constexpr int CLOSE_MENU_TAG = 8;
constexpr int OPENING_SINGLE_FRAMES = 50;  // "sin_02"
constexpr int OPENING_FIVE_FRAMES = 70;    // "sin_01"

class EggLayerTest : public testsupport::ShopFixture {
protected:
    // The entry type is set before the layer is created, so it is in place from the layer's first
    // step on.
    EggLayer* openFromMenu() {
        if (!BigMapLayer::shareBigMap()) buildMap();
        data()->setInterEgglayerType(EGG_FROM_MENU);
        return openOn(bar(), EggLayer::createEgg(false, false), 6, ADD_MENU_LAYER_EGG_TAG);
    }
    // The won-level window in a running scene, with the egg on it.
    EggLayer* openFromWin(bool free) {
        engine::Scene* scene = runWith(nullptr);
        GameWinLayer* win = GameWinLayer::createGameWin();
        // ASSERT_NE returns without a value and cannot be used in a function that returns a
        // pointer, hence the check in two steps.
        EXPECT_NE(win, nullptr);
        if (!win) return nullptr;
        scene->addChild(win, 43);
        data()->setInterEgglayerType(EGG_FROM_WIN);
        return openOn(win, EggLayer::createEgg(free, true), 5,
                      GameWinLayer::GAME_WIN_LAYER_EGG_TAG);
    }
    // A missing widget counts as not shown, so only a true result also proves that the widget
    // exists.
    static bool shown(engine::Node* root, const char* name) {
        engine::ui::Widget* widget = seek(root, name);
        return widget && widget->isVisible();
    }
    static engine::Node* panel(EggLayer* egg) {
        return egg->getChildByTag(EggLayer::EGG_LAYER_RESULT_TAG);
    }
    // The egg's draw on the coming release, modulo 10000, gives r.
    static void chooseR(int r) {
        // The predicate makes the same draw as the egg, so a seed that satisfies it gives the egg
        // r. One sparkle is counted here because only the release is still to come; a whole press
        // after the seeding needs two.
        seedFor(sparkleDraws(1),
                [r] { return static_cast<int>(engine::Random::next() % 10000) == r; });
    }
    void drawWith(EggLayer* egg, int tag, int r) {
        engine::ui::Widget* button = buttonTagged(ui(egg), tag);
        ASSERT_NE(button, nullptr);
        // The finger goes down before the seeding, so that whatever the touch-down draws cannot
        // shift the seeded sequence.
        touchDown(0, centreOf(button));
        chooseR(r);
        touchUp(0, centreOf(button));
    }
    // Waits out the panel's pop-in, then expects the tap to remove the panel at once, with no
    // closing frames.
    void closePanel(EggLayer* egg) {
        engine::Node* result = panel(egg);
        ASSERT_NE(result, nullptr);
        step(POP_IN_FRAMES);
        tapOn(seek(result, "Button_0"));
        ASSERT_EQ(panel(egg), nullptr);
    }
    // Gives the lowest prize whose image is visible, or -1 when none is. The panel has to be open,
    // so callers assert that first.
    static int shownPrize(EggLayer* egg) {
        for (int i = 0; i < EggLayer::PRIZE_COUNT; ++i) {
            if (shown(panel(egg), ("Image_" + std::to_string(i)).c_str())) return i;
        }
        return -1;
    }
};

TEST_F(EggLayerTest, EveryThresholdGivesItsPrize) {
    struct Case {
        int r;
        int prize;
    };
    // Both edges of several bands are tried. They fit widths of 630 for prizes 0 to 7, 930 for 8
    // to 11, 105 for 12 to 17, and the remaining 610 for 18. For example, 7830 is 5040 + 3 * 930,
    // the first value of prize 11.
    const Case cases[] = {{0, 0},     {629, 0},   {630, 1},   {1259, 1},  {1260, 2},
                          {4410, 7},  {5039, 7},  {5040, 8},  {5969, 8},  {5970, 9},
                          {7830, 11}, {8759, 11}, {8760, 12}, {8864, 12}, {8865, 13},
                          {9285, 17}, {9389, 17}, {9390, 18}, {9999, 18}};
    // Pays for the 19 cases below at 10 gems each.
    data()->setGems(10 * 19);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    step(POP_IN_FRAMES);
    for (const Case& c : cases) {
        drawWith(egg, SINGLE_TAG, c.r);
        step(OPENING_SINGLE_FRAMES);
        ASSERT_NE(panel(egg), nullptr) << c.r;
        EXPECT_EQ(shownPrize(egg), c.prize) << c.r;
        EXPECT_EQ(egg->getPrizeIndex(), c.prize) << c.r;
        closePanel(egg);
    }
    // The first list holds the prizes below 12 that the cases draw; the second holds the ones they
    // skip, which must not have been touched.
    for (int item : {0, 1, 2, 7, 8, 9, 11}) EXPECT_GT(data()->getEggRewardNum(item), 0) << item;
    for (int item : {3, 4, 5, 6, 10}) EXPECT_EQ(data()->getEggRewardNum(item), 0) << item;
    // Prizes 12 to 17 are shown and logged, never stored under a key.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The fallback -7 can only come back when the key is absent; a stored zero would show as 0.
    for (const char* key : {"reward12", "reward13", "reward17"}) {
        EXPECT_EQ(store->getIntegerForKey(key, -7), -7) << key;
    }
    EXPECT_TRUE(log.contains("EggLayer: prize 12 is shown but not stored"));
}

TEST_F(EggLayerTest, TheCostAndThePrizeAreWrittenAtThePress) {
    data()->setGems(50);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    step(POP_IN_FRAMES);
    drawWith(egg, FIVE_TAG, 0);
    EXPECT_EQ(data()->getGems(), 0);
    // The seed fixes the prize but not the amount, so each of the three possible amounts is
    // accepted.
    int amount = data()->getEggRewardNum(0);
    EXPECT_TRUE(amount == 5 || amount == 10 || amount == 15) << amount;
    EXPECT_EQ(panel(egg), nullptr) << "shown only when the egg has opened";
    // One frame short of the opening's end, to pin the panel to the exact frame.
    step(OPENING_FIVE_FRAMES - 1);
    EXPECT_EQ(panel(egg), nullptr);
    step();
    ASSERT_NE(panel(egg), nullptr);
    EXPECT_EQ(atlasText(panel(egg), "AtlasLabel_0"), std::to_string(amount));
    // The draw buttons do nothing while the panel is up.
    data()->setGems(100);
    // 100 gems would cover the price of 50, so an unchanged total means that the open panel
    // blocked the press.
    press(egg, FIVE_TAG);
    EXPECT_EQ(data()->getGems(), 100);
    closePanel(egg);
    drawWith(egg, FIVE_TAG, 9999);
    int gems = data()->getGems();
    // 100 - 50 leaves 50, and prize 18 adds 500, 1000 or 2500 gems.
    EXPECT_TRUE(gems == 550 || gems == 1050 || gems == 2550) << gems;
}

TEST_F(EggLayerTest, TooFewGemsOpenTheGiftPackOfTheDrawOnce) {
    struct Case {
        int gems;
        int tag;
        int offer;
    };
    // Each case is one gem short of its price, 10 for the single draw and 50 for the five-draw.
    for (Case c : {Case{9, SINGLE_TAG, 34}, Case{49, FIVE_TAG, 35}}) {
        data()->setGems(c.gems);
        EggLayer* egg = openFromMenu();
        ASSERT_NE(egg, nullptr);
        step(POP_IN_FRAMES);
        press(egg, c.tag);
        auto* spree = dynamic_cast<SpreeLayer*>(egg->getChildByTag(6));
        ASSERT_NE(spree, nullptr);
        EXPECT_EQ(spree->getOffer(), c.offer);
        EXPECT_EQ(data()->getGems(), c.gems);
        // The refused press must not leave the egg marked as drawing.
        EXPECT_FALSE(egg->getIsDrawing());
        bar()->removeChildByTag(ADD_MENU_LAYER_EGG_TAG);
        step();
    }
    data()->setGems(10);
    EggLayer* egg = openFromMenu();
    step(POP_IN_FRAMES);
    drawWith(egg, SINGLE_TAG, 0);
    EXPECT_EQ(data()->getGems(), 0) << "exactly 10 is enough";
}

TEST_F(EggLayerTest, AnItemAt98ThatWinsThreeIsStoredAs99) {
    data()->setGems(10);
    // 98 + 3 would be 101, so the stored count has to stop at 99.
    data()->setEggRewardNum(4, 98);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    step(POP_IN_FRAMES);
    // Seeds until the amount is 3 too.
    seedFor(sparkleDraws(2), [] {
        // Mirrors the order of the egg's draws, first the prize and then the amount. 2520 / 630
        // gives prize 4, and a remainder of 2 stands for an amount of 3.
        return engine::Random::next() % 10000 == 2520 && engine::Random::next() % 3 == 2;
    });
    press(egg, SINGLE_TAG);
    EXPECT_EQ(data()->getEggRewardNum(4), 99);
}

TEST_F(EggLayerTest, TheFreeDrawOfTheWonWindowHidesTheCloseUntilItsPanelCloses) {
    data()->setGems(60);
    EggLayer* egg = openFromWin(true);
    ASSERT_NE(egg, nullptr);
    // Button_5 is the close that comes back once the free draw is used up; Image_3 stands in the
    // place of Image_1 until then.
    EXPECT_FALSE(shown(ui(egg), "Button_5"));
    EXPECT_FALSE(shown(ui(egg), "Button_3"));
    EXPECT_TRUE(shown(ui(egg), "Image_3"));
    EXPECT_FALSE(shown(ui(egg), "Image_1"));
    step(POP_IN_FRAMES);
    // A five-draw while the free draw waits costs 50 and uses the free draw up.
    drawWith(egg, FIVE_TAG, 100);
    // 60 - 50 = 10; draw 100 wins prize 0, an item, so no gems come back.
    EXPECT_EQ(data()->getGems(), 10);
    step(OPENING_FIVE_FRAMES);
    closePanel(egg);
    EXPECT_FALSE(egg->getGems10Free());
    EXPECT_TRUE(shown(ui(egg), "Button_5"));
    EXPECT_TRUE(shown(ui(egg), "Image_1"));
    drawWith(egg, SINGLE_TAG, 0);
    EXPECT_EQ(data()->getGems(), 0) << "the next single draw is paid";
}

TEST_F(EggLayerTest, TheFreeDrawCostsNothing) {
    data()->setGems(0);
    EggLayer* egg = openFromWin(true);
    ASSERT_NE(egg, nullptr);
    step(POP_IN_FRAMES);
    // With no gems at all, a draw that charged anything would have opened a gift pack instead of
    // winning an item.
    drawWith(egg, SINGLE_TAG, 100);
    EXPECT_EQ(data()->getGems(), 0);
    EXPECT_GT(data()->getEggRewardNum(0), 0);
    EXPECT_TRUE(log.contains("EggLayer::Lottery1Free()"));
}

TEST_F(EggLayerTest, AnOpeningThatNeverEndsOpensTheResultAfterFiveSeconds) {
    data()->setGems(10);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    step(POP_IN_FRAMES);
    drawWith(egg, SINGLE_TAG, 0);
    auto* armature = dynamic_cast<engine::Armature*>(ui(egg)->getChildByTag(401));
    ASSERT_NE(armature, nullptr);
    // With the animation stopped its end never arrives, so only the time limit can open the panel.
    armature->getAnimation()->stop();
    // 299 frames and one more make 300, five seconds at 60 frames a second.
    step(299);
    EXPECT_EQ(panel(egg), nullptr);
    step();
    ASSERT_NE(panel(egg), nullptr);
    closePanel(egg);
    EXPECT_FALSE(egg->getIsDrawing());
    // The close works again, so the time limit has also ended the draw properly.
    press(egg, CLOSE_MENU_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_EGG_TAG), nullptr);
}

TEST_F(EggLayerTest, WithoutItsArmatureTheDrawGoesStraightToTheResult) {
    data()->setGems(10);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    // Without the armature there is no opening to wait for, and the panel must be there right
    // after the press.
    ui(egg)->removeChildByTag(401);
    step(POP_IN_FRAMES);
    drawWith(egg, SINGLE_TAG, 0);
    EXPECT_NE(panel(egg), nullptr);
    EXPECT_EQ(data()->getGems(), 0);
}

TEST_F(EggLayerTest, TheEggStandsOnItsMarkAndThePanelOpensFiftyPointsLower) {
    data()->setGems(10);
    EggLayer* egg = openFromMenu();
    ASSERT_NE(egg, nullptr);
    engine::ui::Widget* mark = seek(ui(egg), "Image_0");
    engine::Node* armature = ui(egg)->getChildByTag(EggLayer::EGG_LAYER_EGG_TAG);
    ASSERT_TRUE(mark && armature);
    // The egg stands a fifteenth of the mark's height below it: 10 points for a mark 150 high.
    EXPECT_EQ(armature->getPosition(),
              mark->getPosition() - engine::Vec2(0, mark->getContentSize().height / 15));
    EXPECT_EQ(ui(egg)->getChildByTag(EggLayer::EGG_LAYER_SHADE_TAG)->getOpacity(), 0);
    step(POP_IN_FRAMES);
    drawWith(egg, SINGLE_TAG, 0);
    step(OPENING_SINGLE_FRAMES);
    engine::Node* result = panel(egg);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPosition(), engine::Vec2(0, -50));
    EXPECT_EQ(result->getLocalZOrder(), 4);
    EXPECT_FALSE(seek(result, "Panel_1")->isTouchEnabled());
    // The shade starts at opacity 0 and must have reached 75 by 24 frames after the panel opens.
    step(24);
    EXPECT_EQ(ui(egg)->getChildByTag(EggLayer::EGG_LAYER_SHADE_TAG)->getOpacity(), 75);
}

}  // namespace
