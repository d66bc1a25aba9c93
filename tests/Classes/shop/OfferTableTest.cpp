/*
 * Runs the offers 1 to 44 through one table, each from the same starting state, and compares
 * everything a grant may change with the row's expected differences. A row creates its window,
 * waits out the pop-in, taps the confirm button by tag and checks the goods before the next row
 * starts. The second test chains purchases, prize draws and an exchange, then reloads the store to
 * see that the results were kept. Both work on the top bar of a running world map, which has to be
 * built first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameConstants.h"
#include "shell/Tool.h"
#include "shop/AddGemLayer.h"
#include "shop/Buy200Ges.h"
#include "shop/BuyCrystal.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/EggLayer.h"
#include "shop/ExchangeLayer.h"
#include "shop/ForeverAimLayer.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferGoods.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

// What a grant changes, as differences from a fixed start.
struct Goods {
    // Energy counts from 1 and its cap from 5, as startState sets them, so energy 9 with energyMax
    // 5 means a final 10 of 10.
    int gems = 0;
    int energy = 0;
    int energyMax = 0;
    int stock = 0;       // each of the seven prop stocks
    int threeStock = 0;  // rainbow, lightning and fire on top of `stock`
    bool buy200 = false;
    bool foreverAim = false;
    bool openAll = false;
};

class OfferTableTest : public testsupport::ShopFixture {
protected:
    // The stored goods carry over from one row to the next, so without this reset the differences
    // would add up.
    static void startState() {
        GameData* d = data();
        d->setGems(0);
        d->setEnergyMax(5);
        d->setEnergy(1);
        setStocks(0);
        d->setIsBuy200Ges(false);
        d->setIsBuyForeverAim(false);
        d->setopenAllMapLv(false);
    }
    // The rows share these lines, so the offer number in each message is what tells which row
    // failed.
    static void expectGoods(int offer, const Goods& g) {
        GameData* d = data();
        EXPECT_EQ(d->getGems(), g.gems) << offer;
        EXPECT_EQ(d->getEnergy(), 1 + g.energy) << offer;
        EXPECT_EQ(d->getEnergyMax(), 5 + g.energyMax) << offer;
        EXPECT_EQ(d->getPropNum_MiaoZhun(), g.stock) << offer;
        EXPECT_EQ(d->getPropNum_ChuiZi(), g.stock) << offer;
        EXPECT_EQ(d->getPropNum_MoBang(), g.stock) << offer;
        EXPECT_EQ(d->getPropNum_fivePaopao(), g.stock) << offer;
        EXPECT_EQ(d->getPropNum_PaopaoCaiHong(), g.stock + g.threeStock) << offer;
        EXPECT_EQ(d->getPropNum_PaopaoShanDian(), g.stock + g.threeStock) << offer;
        EXPECT_EQ(d->getPropNum_PaopaoHuoYan(), g.stock + g.threeStock) << offer;
        EXPECT_EQ(d->getIsBuy200Ges(), g.buy200) << offer;
        EXPECT_EQ(d->getIsBuyForeverAim(), g.foreverAim) << offer;
        EXPECT_EQ(d->getopenAllMapLv(), g.openAll) << offer;
    }
};

TEST_F(OfferTableTest, EveryOfferIsGrantedThroughItsWindow) {
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    // The fixture answers the network check with 0, so the amounts are the offline ones: a gift
    // pack gives 500 gems and 2 of each prop.
    const Goods gemPack2{900}, gemPack3{2000}, gemPack4{3600};
    const Goods buy200{200, 0, 0, 0, 0, true};
    const Goods energy{0, 9, 5};
    const Goods spree{500, 0, 0, 2};
    struct Row {
        int offer;
        // A factory and not a finished window: the window must be created in its own turn, after
        // startState, and not while the table is being filled.
        std::function<engine::Node*()> open;  // null: no window confirms it
        int confirmTag;
        Goods goods;
    };
    auto onBar = [](engine::Node* window) {
        // The first 20 is the z and the second the tag by which the loop below removes the window.
        bar()->addChild(window, 20, 20);
        return window;
    };
    auto spreeRow = [&](int n) {
        // The inner lambda copies n because it runs after spreeRow has returned, when the
        // parameter no longer exists.
        return Row{n, [=] { return onBar(SpreeLayer::createSpree(n)); }, 4, spree};
    };
    std::vector<Row> rows = {
        {1, [&] { return onBar(AddGemLayer::createAddGem()); }, 2, {200, 0, 0, 0, 0, true}},
    };
    for (int n = 2; n <= 5; ++n) {
        rows.push_back({n, [=] { return onBar(Buy200Ges::createBuy200Ges(n)); }, 2, buy200});
    }
    rows.push_back({6, [&] { return onBar(AddGemLayer::createAddGem()); }, 3, gemPack2});
    rows.push_back({7, [&] { return onBar(AddGemLayer::createAddGem()); }, 4, gemPack3});
    rows.push_back({8, [&] { return onBar(AddGemLayer::createAddGem()); }, 5, gemPack4});
    rows.push_back({9,
                    [&] { return onBar(ForeverAimLayer::createForeverAim()); },
                    3,
                    {1000, 0, 0, 0, 0, false, true}});
    for (int n : {10, 11}) {
        rows.push_back({n,
                        [=] { return onBar(OpenAllLevelLayer::createOpenAllLevel(n)); },
                        3,
                        {0, 0, 0, 0, 0, false, false, true}});
    }
    // Offer 12: no window and no flow confirms it; grantOffer writes it itself.
    rows.push_back({12, nullptr, 0, {1500, 9, 5, 0, 3}});
    for (int n = 13; n <= 15; ++n) {
        rows.push_back(
            {n, [=] { return onBar(DoubleEnergyLayer::createDoubleEnergy(n)); }, 3, energy});
    }
    // Offer 33: nothing in the game opens it; its pack grants all the same.
    for (int n = 16; n <= 43; ++n) rows.push_back(spreeRow(n));
    // Energy is filled to an unchanged cap: from 1 to 5 is a difference of 4, with energyMax left
    // at 0.
    rows.push_back({44, [&] { return onBar(BuyCrystal::createBuyCrystal(44)); }, 3, {2100, 4}});
    // Guards against a lost or doubled row: offers 1 to 15 give 15 rows, the gift packs 16 to 43
    // give 28, and offer 44 one more.
    ASSERT_EQ(rows.size(), 44u);

    for (const Row& row : rows) {
        startState();
        log.clear();
        if (!row.open) {
            OfferGoods::shareOfferGoods()->grantOffer(row.offer);
        } else {
            engine::Node* window = row.open();
            ASSERT_NE(window, nullptr) << row.offer;
            // The buttons do not react until the pop-in is over.
            step(POP_IN_FRAMES);
            engine::ui::Widget* root = ui(window);
            // A window without a layout under the usual tag is searched under the notice tag
            // instead.
            if (!root) root = ui(window, POPUP_NOTICE_UI_TAG);
            engine::ui::Widget* confirm = buttonTagged(root, row.confirmTag);
            ASSERT_NE(confirm, nullptr) << row.offer;
            tapOn(confirm);
        }
        // No frame passes between the tap and this check, so the goods must be written by the tap
        // itself and not at the end of the closing animation.
        expectGoods(row.offer, row.goods);
        EXPECT_TRUE(
            log.containsSubstring("OfferGoods: offer " + std::to_string(row.offer) + " granted: "))
            << row.offer;
        // A gift pack has already gone by now, while other windows may still be closing. Taking
        // the window away here keeps it from covering the next row's.
        bar()->removeChildByTag(20);
        step(CLOSE_FRAMES + 1);
        map->removeChildByTag(BIG_MAP_LAYER_OFFER_Z);
    }
}

// Each step pays with what the step before it won, so one wrong amount shows up in all the later
// sums.
TEST_F(OfferTableTest, SpendingAndWinningAcrossTheShopSurviveARestart) {
    buildMap();
    data()->setGems(0);
    // Gem shop: pack 4.
    AddGemLayer* shop = openOn(bar(), AddGemLayer::createAddGem(), 11, 3);
    step(POP_IN_FRAMES);
    // This is the button that confirms offer 8 in the table above, worth 3600 gems.
    press(shop, 5);
    press(shop, 6);
    step(CLOSE_FRAMES);
    ASSERT_EQ(data()->getGems(), 3600);
    // Prize wheel: r = 35 wins slot 2, 1999 gems, for 280.
    data()->setInterLotterylayerType(LOTTERY_FROM_MENU);
    LotteryLayer* wheel = openOn(bar(), LotteryLayer::createLottery(false, false), 10, 10);
    step(POP_IN_FRAMES);
    engine::ui::Widget* spin = buttonTagged(ui(wheel), 1);
    // Press and release are split so that the seed can be set between them: the prize is drawn on
    // release, and any draw made by the press would shift the sequence.
    touchDown(0, centreOf(spin));
    // The map's sparkle takes one draw on the release before the wheel does, so the wanted value
    // has to be the second draw when the sparkle is up.
    seedFor(sparkleDraws(1), [] { return Tool::random(0, 100) == 35; });
    touchUp(0, centreOf(spin));
    // 3600 - 280 + 1999 = 5319, checked while the wheel has not yet turned a single frame.
    ASSERT_EQ(data()->getGems(), 3600 - 280 + 1999);
    // The app may go away during the spin: the prize is already stored.
    bar()->removeChildByTag(10);
    // Prize egg: five draws with r = 0 win item 0, for 50.
    data()->setInterEgglayerType(EGG_FROM_MENU);
    EggLayer* egg = openOn(bar(), EggLayer::createEgg(false, false), 6, 6);
    step(POP_IN_FRAMES);
    engine::ui::Widget* five = buttonTagged(ui(egg), 6);
    touchDown(0, centreOf(five));
    // The condition looks at one draw only, which is 0 modulo 10000 for about one seed in ten
    // thousand, so the search may try many seeds.
    seedFor(sparkleDraws(1), [] { return engine::Random::next() % 10000 == 0; });
    touchUp(0, centreOf(five));
    int item0 = data()->getEggRewardNum(0);
    // At least 5, not exactly 5. The real count is kept so that the check after the reload can be
    // exact.
    ASSERT_GE(item0, 5);
    bar()->removeChildByTag(6);
    // Exchange: the aim-line recipe, with item 0 from the egg.
    for (auto [item, count] : {std::pair{3, 2}, {4, 3}, {7, 2}, {8, 1}}) {
        data()->setEggRewardNum(item, count);
    }
    ExchangeLayer* exchange = openOn(bar(), ExchangeLayer::createExchange(), 7, 7);
    step(POP_IN_FRAMES);
    press(exchange, 9);
    ASSERT_EQ(data()->getPropNum_MiaoZhun(), 1);

    // From here on the values come from the store as it was written, not from what the windows
    // left in memory.
    engine::KeyValueStore::getInstance()->reloadForTests();
    // 3600 - 280 + 1999 - 50 = 5269.
    EXPECT_EQ(data()->getGems(), 3600 - 280 + 1999 - 50);
    // The recipe takes one of item 0 and uses up the 2, 3, 2 and 1 of the other items set above.
    EXPECT_EQ(data()->getEggRewardNum(0), item0 - 1);
    for (int item : {3, 4, 7, 8}) EXPECT_EQ(data()->getEggRewardNum(item), 0) << item;
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 1);
    // Only offers 1 to 5 set this mark in the table, so the larger gem pack must leave it unset.
    EXPECT_FALSE(data()->getIsBuy200Ges());
}

}  // namespace
