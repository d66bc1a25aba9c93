/*
 * Opens the offer windows where a player meets them, on the world map's top bar, on the map itself
 * or on the lost-level window, and taps their real buttons. The tests look past the stored goods
 * at what surrounds a grant: labels and buttons that must change at once, the click sound, the log
 * lines, and when the window leaves its parent. They also cover confirms that grant nothing, after
 * which the window must still close. Taps come after the pop-in, and checks for a vanished window
 * usually after the closing frames.
 */
#include <gtest/gtest.h>

#include "level/GameFailLayer.h"
#include "map/SysMenuLayer.h"
#include "shop/BuyCrystal.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/ForeverAimLayer.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

constexpr int CLOSE_TAG = 2;
// Holds for the energy, aim, unlock-all and crystal windows. On a gift pack tag 3 dismisses and
// tag 4 confirms.
constexpr int CONFIRM_TAG = 3;

class OfferWindowsTest : public testsupport::ShopFixture {
protected:
    // The lost-level window in a running scene, its gift pack dismissed and
    // its buttons wired.
    GameFailLayer* openLostWindow() {
        engine::Scene* scene = runWith(nullptr);
        GameFailLayer* lost = GameFailLayer::createGameFail();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and callers assert on the null they get back.
        EXPECT_NE(lost, nullptr);
        if (!lost) return nullptr;
        scene->addChild(lost, 43);
        step(72);
        // The gift pack is not taken for granted: when it is there, it is dismissed so that it
        // does not cover the buttons below.
        if (auto* spree = lost->getChildByTag(GameFailLayer::SPREE_TAG)) press(spree, 3);
        return lost;
    }
    static std::string topBarGems() {
        return atlasText(bar()->getChildByTag(ADD_MENU_LAYER_UI_TAG), "AtlasLabel_2");
    }
    static std::string topBarEnergy() {
        return atlasText(bar()->getChildByTag(ADD_MENU_LAYER_UI_TAG), "AtlasLabel_0");
    }
};

TEST_F(OfferWindowsTest, TheEnergyWindowGrantsWhatItsNetworkAnswerShowed) {
    struct Case {
        bool online;
        bool storedLater;  // the network state another window stores meanwhile
        const char* layoutTitle;
        int gems;
        int stock;
    };
    // In both cases the state stored later is the opposite of the answer at opening, so a window
    // that read the stored state on confirm would grant the wrong goods.
    for (const Case& c :
         {Case{true, false, "Panel_hp001", 1500, 3}, Case{false, true, "Panel_hp00", 0, 0}}) {
        buildMap();
        data()->setGems(100);
        data()->setEnergy(2);
        setStocks(1);
        // Must come before the window is created, since creating it asks the host, picks the
        // layout and stores the answer.
        host()->setIntAnswer("jniCheckIsNetwork", c.online ? 1 : 0);
        auto* window = openOn(bar(), DoubleEnergyLayer::createDoubleEnergy(13), 2,
                              ADD_MENU_LAYER_ENERGY_OFFER_TAG);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ui(window)->getName(), c.layoutTitle);
        EXPECT_EQ(data()->getIsNetWork(), c.online);
        data()->setIsNetWork(c.storedLater);
        step(POP_IN_FRAMES);
        engine::AudioPlayer::getInstance()->clearCalls();
        log.clear();
        press(window, CONFIRM_TAG);
        // The second tap meets a window that is already closing. Online the gems must end at 1600;
        // a second grant would make them 3100.
        press(window, CONFIRM_TAG);
        EXPECT_EQ(data()->getEnergyMax(), 10);
        EXPECT_EQ(data()->getEnergy(), 10);
        EXPECT_EQ(data()->getGems(), 100 + c.gems) << "once, and as shown";
        EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), 1 + c.stock);
        EXPECT_EQ(data()->getPropNum_PaopaoShanDian(), 1 + c.stock);
        EXPECT_EQ(data()->getPropNum_PaopaoHuoYan(), 1 + c.stock);
        EXPECT_EQ(data()->getPropNum_ChuiZi(), 1);
        // The top bar must show the new amounts right after the tap, before another frame runs.
        EXPECT_EQ(topBarEnergy(), "10");
        EXPECT_EQ(topBarGems(), std::to_string(100 + c.gems));
        EXPECT_TRUE(log.contains("获得:体力->10/10"));
        EXPECT_EQ(log.contains("彩虹x3,闪电x3,火焰x3"), c.online);
        EXPECT_EQ(effectPlays("click.mp3"), 1);
        step(CLOSE_FRAMES);
        EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_ENERGY_OFFER_TAG), nullptr);
        // The window has left its parent after the closing frames, but the shared pointer is only
        // expected to be null one frame later.
        step();
        EXPECT_EQ(DoubleEnergyLayer::shareDoubleEnergy(), nullptr);
        // The raised cap would otherwise carry over, and the second case could no longer show a
        // rise from 5 to 10.
        data()->setEnergyMax(5);
    }
}

TEST_F(OfferWindowsTest, TheEnergyWindowOfTheLostWindowGrantsWithoutATopBar) {
    GameFailLayer* lost = openLostWindow();
    ASSERT_NE(lost, nullptr);
    // With no energy left, the retry opens the energy window instead of starting the level.
    data()->setEnergy(0);
    host()->setIntAnswer("jniCheckIsNetwork", 1);
    press(lost, GameFailLayer::BUTTON_RETRY_TAG);
    step(66);
    auto* window = dynamic_cast<DoubleEnergyLayer*>(lost->getChildByTag(6));
    ASSERT_NE(window, nullptr) << "the retry without energy offers energy";
    EXPECT_EQ(window->getOffer(), 14);
    EXPECT_EQ(window->getLocalZOrder(), 6);
    step(POP_IN_FRAMES);
    press(window, CONFIRM_TAG);
    EXPECT_EQ(data()->getEnergy(), 10);
    // The online amount again, granted although this scene has no top bar whose labels could be
    // updated.
    EXPECT_EQ(data()->getGems(), 1500);
    step(CLOSE_FRAMES);
    EXPECT_EQ(lost->getChildByTag(6), nullptr);
}

TEST_F(OfferWindowsTest, CloseButtonsGrantNothing) {
    buildMap();
    data()->setGems(5);
    auto* energy = openOn(bar(), DoubleEnergyLayer::createDoubleEnergy(13), 2, 2);
    auto* aim = openOn(bar(), ForeverAimLayer::createForeverAim(), 9, 9);
    auto* all =
        openOn(BigMapLayer::shareBigMap(), OpenAllLevelLayer::createOpenAllLevel(10), 32, 32);
    // All three are open together, two on the top bar and one on the map above them.
    ASSERT_TRUE(energy && aim && all);
    step(POP_IN_FRAMES);
    // One over the other: each close uncovers the next.
    press(all, CLOSE_TAG);
    step(CLOSE_FRAMES);
    press(aim, CLOSE_TAG);
    step(CLOSE_FRAMES);
    press(energy, CLOSE_TAG);
    step(CLOSE_FRAMES);
    for (int tag : {2, 9}) EXPECT_EQ(bar()->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(BigMapLayer::shareBigMap()->getChildByTag(32), nullptr);
    EXPECT_EQ(data()->getGems(), 5);
    EXPECT_EQ(data()->getEnergyMax(), 5);
    EXPECT_FALSE(data()->getIsBuyForeverAim());
    EXPECT_FALSE(data()->getMapLvOpen(1));
}

TEST_F(OfferWindowsTest, TheCrystalPackFillsEnergyToTheCurrentCap) {
    for (int cap : {5, 10}) {
        // The lost window offers the crystal pack once every level is open.
        data()->setopenAllMapLv(true);
        GameFailLayer* lost = openLostWindow();
        ASSERT_NE(lost, nullptr);
        // The cap is set after the lost window is up but before the confirm. With cap 5 energy
        // goes from 1 to 5, with cap 10 from 1 to 10, and the gems are 2100 both times.
        data()->setEnergyMax(cap);
        data()->setEnergy(1);
        data()->setGems(0);
        press(lost, GameFailLayer::BUTTON_CRYSTAL_TAG);
        auto* crystal = dynamic_cast<BuyCrystal*>(lost->getChildByTag(5));
        ASSERT_NE(crystal, nullptr);
        EXPECT_EQ(crystal->getOffer(), 44);
        EXPECT_EQ(crystal->getLocalZOrder(), 5);
        step(POP_IN_FRAMES);
        engine::AudioPlayer::getInstance()->clearCalls();
        press(crystal, CONFIRM_TAG);
        EXPECT_EQ(data()->getGems(), 2100);
        EXPECT_EQ(data()->getEnergy(), cap);
        // Differs from the energy window, whose confirm plays the click once.
        EXPECT_EQ(effectPlays("click.mp3"), 0) << "no click";
        step(CLOSE_FRAMES);
        EXPECT_EQ(lost->getChildByTag(5), nullptr);
    }
}

TEST_F(OfferWindowsTest, ThePermanentAimHidesTheSideMenusButton) {
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    data()->setGems(50);
    auto* menu = dynamic_cast<SysMenuLayer*>(map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG));
    ASSERT_NE(menu, nullptr);
    engine::ui::Widget* aimButton = seek(menu->getChildByTag(SYS_MENU_LAYER_UI_TAG), "Button_5");
    ASSERT_NE(aimButton, nullptr);
    // Without this check a button that was hidden from the start would pass the test below.
    EXPECT_TRUE(aimButton->isVisible());
    auto* aim = openOn(bar(), ForeverAimLayer::createForeverAim(), 9, 9);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->getOffer(), 9);
    step(POP_IN_FRAMES);
    press(aim, CONFIRM_TAG);
    EXPECT_TRUE(data()->getIsBuyForeverAim());
    EXPECT_EQ(data()->getGems(), 1050);
    // The same button object is checked again, so the menu has to hide it in place, without the
    // map being rebuilt.
    EXPECT_FALSE(aimButton->isVisible());
    EXPECT_EQ(topBarGems(), "1050");
}

TEST_F(OfferWindowsTest, UnlockAllOpensEveryLevelAndRedrawsTheMap) {
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    auto* all = openOn(map, OpenAllLevelLayer::createOpenAllLevel(10), 32, 32);
    ASSERT_NE(all, nullptr);
    step(POP_IN_FRAMES);
    // The window has two confirm buttons. This is the second; the offer table taps the one with
    // tag 3.
    press(all, OpenAllLevelLayer::BUTTON_CONFIRM_2_TAG);
    EXPECT_EQ(map->getChildByTag(32), nullptr) << "gone at once";
    EXPECT_TRUE(data()->getopenAllMapLv());
    // The stage counts from 1 and the level flags from 0, so stage 55 goes with index 54 as the
    // last one checked.
    EXPECT_EQ(data()->getOpenStage(), 55);
    for (int i : {0, 1, 30, 54}) EXPECT_TRUE(data()->getMapLvOpen(i)) << i;
    auto* level55 =
        seek(map->getChildByTag(BIG_MAP_LAYER_UI_TAG), "Image_" + std::to_string(6 * 54 + 2));
    ASSERT_NE(level55, nullptr);
    EXPECT_TRUE(level55->isVisible()) << "level 55 shows as open";
}

TEST_F(OfferWindowsTest, UnlockAllWhenEverythingIsOpenOnlyLogsAndStaysUsable) {
    GameFailLayer* lost = openLostWindow();
    ASSERT_NE(lost, nullptr);
    press(lost, GameFailLayer::BUTTON_OPEN_ALL_TAG);
    auto* all = dynamic_cast<OpenAllLevelLayer*>(lost->getChildByTag(4));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getOffer(), 11);
    // Everything was opened meanwhile (another window, another run).
    data()->setopenAllMapLv(true);
    step(POP_IN_FRAMES);
    press(all, CONFIRM_TAG);
    press(all, OpenAllLevelLayer::BUTTON_CONFIRM_2_TAG);
    // One line for each of the two confirm buttons, which shows that the first tap did not disable
    // the window.
    EXPECT_EQ(log.count("已经全部开启"), 2u);
    EXPECT_EQ(lost->getChildByTag(4), all);
    // The test set only the overall flag. A confirm that did its work would have opened the single
    // levels as well, so this one staying shut proves nothing was written.
    EXPECT_FALSE(data()->getMapLvOpen(1));
    press(all, CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(lost->getChildByTag(4), nullptr);
}

TEST_F(OfferWindowsTest, AConfirmWithNoWindowToGrantLogsAndLeavesTheWindowUsable) {
    buildMap();
    data()->setGems(0);
    // An energy window asked to confirm the crystal pack finds no crystal window.
    auto* window = openOn(bar(), DoubleEnergyLayer::createDoubleEnergy(44), 2, 2);
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    press(window, CONFIRM_TAG);
    EXPECT_TRUE(log.contains("OfferGoods: no window grants offer 44"));
    EXPECT_EQ(data()->getGems(), 0);
    EXPECT_EQ(data()->getEnergyMax(), 5);
    // A failed grant must not leave the window marked as closing, or this tap would do nothing.
    press(window, CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(bar()->getChildByTag(2), nullptr) << "the close still works";
}

}  // namespace
