/*
 * Checks the prize wheel from the side menu and from the map: price, prizes, rotation, the free
 * spin and what follows its close. A press pays and stores the prize at once; then come the
 * button's squash, the turning in ticks of 0.02 s and a short pause, after which the wheel is free
 * again. The prize stays on show until a tap dismisses it, and only then do the buttons react.
 * Tests seed the draw just before the release and count frames to hit the exact end of a spin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/platform/Random.h"
#include "shell/GameConstants.h"
#include "shell/Tool.h"
#include "shop/Buy200Ges.h"
#include "shop/LotteryLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

constexpr int SPIN_TAG = 1;
constexpr int CLOSE_MENU_TAG = 6;
constexpr int CLOSE_OTHER_TAG = 7;
constexpr int SQUASH_FRAMES = 66;
constexpr int PAUSE_FRAMES = 6;

// Frames from the end of the spin button's squash to the n-th tick of 0.02 s
// (1.2 frames apart; the first comes in the next frame).
int tickFrames(int ticks) { return static_cast<int>(std::ceil(1.2 * ticks - 1e-9)) - 1; }

class LotteryLayerTest : public testsupport::ShopFixture {
protected:
    // Builds a new map for each wheel, so a test that loops starts every round on a fresh top bar.
    LotteryLayer* openFromMenu() {
        buildMap();
        data()->setInterLotterylayerType(LOTTERY_FROM_MENU);
        return openOn(bar(), LotteryLayer::createLottery(false, false), 10,
                      ADD_MENU_LAYER_LOTTERY_TAG);
    }
    LotteryLayer* openFromMap(bool free) {
        BigMapLayer* map = buildMap();
        data()->setInterLotterylayerType(LOTTERY_FROM_MAP);
        return openOn(map, LotteryLayer::createLottery(free, false), 1000,
                      BIG_MAP_LAYER_LOTTERY_TAG);
    }
    // Gives null when the widget or the part is missing, which lets tests check that a part is
    // gone.
    static engine::Node* part(LotteryLayer* wheel, int tag) {
        return ui(wheel) ? ui(wheel)->getChildByTag(tag) : nullptr;
    }
    static float wheelAngle(LotteryLayer* wheel) {
        return part(wheel, LotteryLayer::LOTTERY_LAYER_WHEEL_TAG)->getRotation();
    }
    static bool shown(LotteryLayer* wheel, const char* name) {
        engine::ui::Widget* widget = seek(ui(wheel), name);
        return widget && widget->isVisible();
    }
    // The wheel's Tool::random(0, 100) on the coming release gives r.
    static void chooseR(int r) {
        // Repeats the wheel's own call with the same bounds, so that the seed found gives the
        // wheel r as well.
        seedFor(sparkleDraws(1), [r] { return Tool::random(0, 100) == r; });
    }
    // The spin button pressed with the draw r; the press is between frames.
    void spinWith(LotteryLayer* wheel, int r) {
        engine::ui::Widget* spin = buttonTagged(ui(wheel), SPIN_TAG);
        ASSERT_NE(spin, nullptr);
        // The touch-down comes before the seeding, so the seeded sequence is still unused when the
        // release draws.
        touchDown(0, centreOf(spin));
        chooseR(r);
        touchUp(0, centreOf(spin));
    }
    // Steps to the end of a spin of `ticks` ticks and the 0.1 s pause.
    void runSpin(int ticks) { step(SQUASH_FRAMES + tickFrames(ticks) + PAUSE_FRAMES); }
    // Hits the screen-wide catcher in a corner, away from the wheel's buttons.
    void dismiss() { tap(engine::Vec2(20, 20)); }
};

TEST_F(LotteryLayerTest, FromTheSideMenuItShowsItsCloseAndCostAndItsParts) {
    LotteryLayer* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(shown(wheel, "Button_2"));
    EXPECT_FALSE(shown(wheel, "Buttonb_1"));
    EXPECT_TRUE(shown(wheel, "Image_1"));
    EXPECT_FALSE(shown(wheel, "Image_0"));
    struct Part {
        int tag;
        int z;
    };
    // Each part has its tag as z-order. Tags 104 and 105 are left out because those parts appear
    // only with a prize.
    for (Part p :
         {Part{100, 100}, Part{101, 101}, Part{102, 102}, Part{103, 103}, Part{106, 106}}) {
        engine::Node* node = part(wheel, p.tag);
        ASSERT_NE(node, nullptr) << p.tag;
        EXPECT_EQ(node->getLocalZOrder(), p.z);
    }
    EXPECT_EQ(part(wheel, 101)->getPosition(), engine::Vec2(240, 350));
    auto* dismissButton = dynamic_cast<engine::ui::Widget*>(part(wheel, 106));
    // The catcher covers the screen, so it must stay off until a prize is shown or it would take
    // the taps meant for the buttons.
    EXPECT_FALSE(dismissButton->isTouchEnabled());
    EXPECT_FLOAT_EQ(dismissButton->getScaleX() * dismissButton->getContentSize().width, 480);
}

TEST_F(LotteryLayerTest, EachSlotIsWrittenAtThePressAndTheWheelStopsOnIt) {
    struct Case {
        int r;
        int slot;
        int gems;
        int chuiZi, caiHong, miaoZhun, huoYan;
    };
    // Both ends of slot 1 are tried, 0 and 34, and 35 alone leads to slot 2 since 36 is already
    // slot 3.
    const Case cases[] = {
        {0, 1, 0, 2, 0, 0, 0},    {34, 1, 0, 2, 0, 0, 0},   {35, 2, 1999, 0, 0, 0, 0},
        {36, 3, 0, 0, 5, 0, 0},   {46, 4, 999, 0, 0, 0, 0}, {48, 5, 0, 0, 0, 10, 0},
        {50, 6, 666, 0, 0, 0, 0}, {99, 7, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Exactly the price, so the gems left after the press are the prize alone.
        data()->setGems(LotteryLayer::SPIN_COST);
        setStocks(0);
        LotteryLayer* wheel = openFromMenu();
        ASSERT_NE(wheel, nullptr);
        step(POP_IN_FRAMES);
        spinWith(wheel, c.r);
        // Paid and won before anything turns.
        EXPECT_EQ(data()->getGems(), c.gems) << c.r;
        EXPECT_EQ(data()->getPropNum_ChuiZi(), c.chuiZi) << c.r;
        EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), c.caiHong) << c.r;
        EXPECT_EQ(data()->getPropNum_MiaoZhun(), c.miaoZhun) << c.r;
        EXPECT_EQ(data()->getPropNum_PaopaoHuoYan(), c.huoYan) << c.r;
        // Each slot adds one tick and 45 degrees to six full turns: slot 3 takes 145 ticks and
        // ends at 2160 + 135 = 2295.
        int ticks = 142 + c.slot;
        // One frame before the last tick the wheel must still be short of its slot; the next frame
        // has to bring it there exactly.
        step(SQUASH_FRAMES + tickFrames(ticks) - 1);
        EXPECT_LT(wheelAngle(wheel), 2160 + 45 * c.slot) << c.r;
        step();
        EXPECT_FLOAT_EQ(wheelAngle(wheel), 2160 + 45 * c.slot) << c.r;
        EXPECT_EQ(std::fmod(wheelAngle(wheel), 360.0f), (45 * c.slot) % 360) << c.r;
        EXPECT_EQ(wheel->getPrizeIndex(), c.slot);
        auto* prize = dynamic_cast<engine::Armature*>(part(wheel, 105));
        ASSERT_NE(prize, nullptr);
        // The slot is not the number of the animation; m_id_action translates one into the other.
        EXPECT_EQ(prize->getAnimation()->getCurrentMovementID(),
                  "roulette" + std::to_string(LotteryLayer::m_id_action[c.slot]));
        EXPECT_NE(part(wheel, 104), nullptr);
        EXPECT_TRUE(wheel->getIsDrawing()) << "until the 0.1 s pause ends";
        step(PAUSE_FRAMES);
        EXPECT_FALSE(wheel->getIsDrawing());
        EXPECT_EQ(data()->getGems(), c.gems) << "the stop grants nothing more";
        bar()->removeChildByTag(ADD_MENU_LAYER_LOTTERY_TAG);
        step();
    }
}

TEST_F(LotteryLayerTest, ALaterSpinTurnsSixTurnsPlusTheStepBetweenTheSlots) {
    struct Case {
        int firstR, secondR;
        int degrees, ticks;
    };
    struct Run {
        Case c;
        int firstTicks;
    };
    // Draw 99 is slot 7 and draw 0 is slot 1. From 7 to 1 is six slots back: 2160 - 6 * 45 = 1890
    // degrees in 142 - 6 = 136 ticks. From 1 to 7 is six forward: 2430 degrees in 148.
    for (Run run : {Run{{99, 99, 2160, 142}, 149}, Run{{99, 0, 1890, 136}, 149},
                    Run{{0, 99, 2430, 148}, 143}}) {
        const Case& c = run.c;
        // Slots 1 and 7 pay no gems, so two spins have to bring this down to zero.
        data()->setGems(2 * LotteryLayer::SPIN_COST);
        LotteryLayer* wheel = openFromMenu();
        ASSERT_NE(wheel, nullptr);
        step(POP_IN_FRAMES);
        spinWith(wheel, c.firstR);
        runSpin(run.firstTicks);
        // The wheel keeps its angle between spins, so the second turn is measured from here.
        float before = wheelAngle(wheel);
        // Without this the next tap would only dismiss the prize and no spin would start.
        dismiss();
        EXPECT_EQ(part(wheel, 105), nullptr);
        EXPECT_EQ(part(wheel, 104), nullptr);
        spinWith(wheel, c.secondR);
        EXPECT_EQ(data()->getGems(), 0);
        step(SQUASH_FRAMES + tickFrames(c.ticks) - 1);
        EXPECT_LT(wheelAngle(wheel) - before, c.degrees);
        step();
        EXPECT_FLOAT_EQ(wheelAngle(wheel) - before, c.degrees) << c.degrees;
        bar()->removeChildByTag(ADD_MENU_LAYER_LOTTERY_TAG);
        step();
    }
}

TEST_F(LotteryLayerTest, WithoutTwoHundredEightyGemsGiftPack36OpensOnce) {
    // One gem below the price.
    data()->setGems(279);
    LotteryLayer* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    step(POP_IN_FRAMES);
    press(wheel, SPIN_TAG);
    auto* spree = dynamic_cast<SpreeLayer*>(wheel->getChildByTag(8));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 36);
    EXPECT_EQ(spree->getLocalZOrder(), 8);
    EXPECT_FALSE(wheel->getIsDrawing());
    EXPECT_EQ(data()->getGems(), 279);
    step(POP_IN_FRAMES);
    press(spree, 3);
    press(wheel, SPIN_TAG);
    press(wheel, SPIN_TAG);
    // Pressing the spin button again and again must not pile up packs.
    EXPECT_EQ(wheel->getChildrenCount(), 3u) << "widget, dimmer and one pack";
}

TEST_F(LotteryLayerTest, TheDailyFreeSpinHasNoCloseUntilItEndsAndLeadsToTheMapOffer) {
    // The flag decides which offer follows the close, so both values are played through.
    for (bool bought : {false, true}) {
        data()->setIsBuy200Ges(bought);
        data()->setGems(0);
        setStocks(0);
        LotteryLayer* wheel = openFromMap(true);
        ASSERT_NE(wheel, nullptr);
        EXPECT_FALSE(shown(wheel, "Button_2"));
        EXPECT_FALSE(shown(wheel, "Buttonb_1"));
        EXPECT_TRUE(shown(wheel, "Image_0"));
        step(POP_IN_FRAMES);
        spinWith(wheel, 60);
        EXPECT_EQ(data()->getGems(), 0) << "free";
        EXPECT_EQ(data()->getPropNum_PaopaoHuoYan(), 1);
        // The close shows again only after the spin; before, it is inert.
        engine::ui::Widget* close = buttonTagged(ui(wheel), CLOSE_OTHER_TAG);
        // Made visible by hand so that the taps reach it; they must do nothing both before the
        // wheel turns and while it does.
        close->setVisible(true);
        tapOn(close);
        step(SQUASH_FRAMES);
        tapOn(close);
        EXPECT_EQ(BigMapLayer::shareBigMap()->getChildByTag(1000), wheel);
        // The squash has already been stepped, so only the 149 ticks of slot 7 and the pause
        // remain.
        step(tickFrames(149) + PAUSE_FRAMES);
        EXPECT_TRUE(shown(wheel, "Buttonb_1"));
        EXPECT_TRUE(shown(wheel, "Image_1"));
        EXPECT_FALSE(shown(wheel, "Image_0"));
        EXPECT_TRUE(shown(wheel, "Button_0"));
        dismiss();
        press(wheel, CLOSE_OTHER_TAG);
        // The offer is there at the press itself, above the wheel that is still shrinking.
        engine::Node* offer = BigMapLayer::shareBigMap()->getChildByTag(1001);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getLocalZOrder(), 1001);
        if (bought) {
            EXPECT_EQ(dynamic_cast<SpreeLayer*>(offer)->getOffer(), 40);
        } else {
            EXPECT_EQ(dynamic_cast<Buy200Ges*>(offer)->getOffer(), 5);
        }
        step(CLOSE_FRAMES);
        EXPECT_EQ(BigMapLayer::shareBigMap()->getChildByTag(1000), nullptr);
    }
}

TEST_F(LotteryLayerTest, TheFirstTapAfterAPrizeOnlyDismissesIt) {
    data()->setGems(LotteryLayer::SPIN_COST * 2);
    LotteryLayer* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    step(POP_IN_FRAMES);
    spinWith(wheel, 60);
    runSpin(149);
    // Aimed at the spin button, but the catcher lies over it and takes the tap, as the log with
    // tag 106 shows.
    press(wheel, SPIN_TAG);
    EXPECT_EQ(part(wheel, 105), nullptr);
    EXPECT_EQ(data()->getGems(), LotteryLayer::SPIN_COST) << "the tap only dismissed";
    EXPECT_TRUE(log.contains("BUTTON tag = 106"));
    press(wheel, CLOSE_MENU_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_LOTTERY_TAG), nullptr);
}

TEST_F(LotteryLayerTest, OnATallScreenTheCoverStaysOverTheWheelAndTheCatcherFillsIt) {
    // Set before the wheel opens, because the layout has to be made for this height.
    setTallScreen();
    LotteryLayer* wheel = openFromMenu();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(ui(wheel)->getPosition(), engine::Vec2(240, 520));
    // Part positions are relative to the widget. Only the widget moves, to half of 1040, while
    // part 101 keeps the place it has on the normal screen.
    EXPECT_EQ(part(wheel, 103)->getPosition(), engine::Vec2(240, 400));
    EXPECT_EQ(part(wheel, 101)->getPosition(), engine::Vec2(240, 350));
    auto* catcher = dynamic_cast<engine::ui::Widget*>(part(wheel, 106));
    ASSERT_NE(catcher, nullptr);
    // Scaled to the full 1040 points, so a tap near the top or bottom edge dismisses a prize as
    // well.
    EXPECT_FLOAT_EQ(catcher->getScaleY() * catcher->getContentSize().height, 1040);
    EXPECT_EQ(catcher->getOpacity(), 0);
}

}  // namespace
