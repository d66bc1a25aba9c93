/*
 * Checks the window that trades egg prizes for props: six recipes on two pages, each with counts
 * that turn red when items are short and blue when there are enough. A test fills the item counts
 * before opening the window, waits for the pop-in, turns to the recipe's page and presses its
 * trade button. A successful trade takes the items, raises one stock and refreshes the counts; a
 * failed one changes no stock and offers a gift pack.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/ui/PageView.h"
#include "shell/GameConstants.h"
#include "shop/ExchangeLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/shop/ShopFixture.h"

namespace {

// Indexed by recipe row; rows 0 to 2 are on the first page and rows 3 to 5 on the second.
constexpr int TRADE_TAGS[6] = {9, 38, 67, 97, 126, 155};

class ExchangeLayerTest : public testsupport::ShopFixture {
protected:
    ExchangeLayer* openExchange() {
        if (!BigMapLayer::shareBigMap()) buildMap();
        return openOn(bar(), ExchangeLayer::createExchange(), 7, ADD_MENU_LAYER_EXCHANGE_TAG);
    }
    static engine::Color3B colourOf(ExchangeLayer* window, const std::string& name) {
        engine::ui::Widget* widget = seek(ui(window), name);
        // The fallback is a colour that no test expects, so a missing widget fails the comparison
        // instead of ending in a null access.
        return widget ? widget->getColor() : engine::Color3B(1, 2, 3);
    }
    static engine::ui::PageView* pages(ExchangeLayer* window) {
        return dynamic_cast<engine::ui::PageView*>(seek(ui(window), "PageView_0"));
    }
    // Taps a trade button, turning to its page first.
    void trade(ExchangeLayer* window, int row) {
        // The button has to be on the page in view to be tapped: row 4 gives 4 / 3 = 1, the second
        // page.
        pages(window)->setCurrentPageIndex(row / 3);
        press(window, TRADE_TAGS[row]);
    }
};

TEST_F(ExchangeLayerTest, WithNoItemsEveryCountIsARedZeroAndEveryTradeOffersThePackOnce) {
    ExchangeLayer* window = openExchange();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_1"), "0");
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_45"), "0");
    EXPECT_EQ(colourOf(window, "AtlasLabel_45"), engine::Color3B::RED);
    EXPECT_EQ(colourOf(window, "AtlasLabel_44"), engine::Color3B::RED);
    EXPECT_EQ(colourOf(window, "Image_54"), engine::Color3B::RED);
    step(POP_IN_FRAMES);
    trade(window, 0);
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(ExchangeLayer::SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 43);
    EXPECT_TRUE(log.contains("兑换瞄准失败"));
    // Called directly, this makes a second failed trade while the first pack is still open; it
    // must log its failure without adding another pack.
    EXPECT_FALSE(window->isExchang(PROP_HUOYAN));
    EXPECT_TRUE(log.contains("兑换火焰失败"));
    EXPECT_EQ(window->getChildrenCount(), 3u) << "one pack at a time";
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 0);
}

TEST_F(ExchangeLayerTest, ExactItemsMakeTheTradeAndEveryRowShowsTheSpentItems) {
    // The aim-line recipe: items 0, 3, 4, 7, 8 in 1, 2, 3, 2, 1.
    const int held[][2] = {{0, 1}, {3, 2}, {4, 3}, {7, 2}, {8, 1}};
    for (auto [item, count] : held) data()->setEggRewardNum(item, count);
    data()->setPropNum_MiaoZhun(4);
    ExchangeLayer* window = openExchange();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(colourOf(window, "AtlasLabel_1"), engine::Color3B::BLUE);
    // Count labels fit 12 * row + 2 * pair + 1, with both counted from 0: row 1, pair 3 gives 12 +
    // 6 + 1 = 19.
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_7"), "2") << "row 0, pair 3: item 7";
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_19"), "2") << "row 1, pair 3: item 7";
    step(POP_IN_FRAMES);
    trade(window, 0);
    EXPECT_TRUE(log.contains("兑换瞄准成功"));
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 5);
    for (auto [item, count] : held) EXPECT_EQ(data()->getEggRewardNum(item), 0) << item;
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_1"), "0");
    EXPECT_EQ(colourOf(window, "AtlasLabel_1"), engine::Color3B::RED);
    EXPECT_EQ(colourOf(window, "Image_5"), engine::Color3B::RED);
    // These are pair 3 of rows 1, 2 and 4. Row 0 made the trade, so they show zero only if the
    // other rows are refreshed too.
    for (const char* label : {"AtlasLabel_19", "AtlasLabel_31", "AtlasLabel_55"}) {
        EXPECT_EQ(atlasText(ui(window), label), "0") << label;
    }
    EXPECT_EQ(window->getChildByTag(ExchangeLayer::SPREE_TAG), nullptr);
    // The empty sixth pairs of the five-item recipes are never written.
    for (const char* label : {"AtlasLabel_11", "AtlasLabel_23", "AtlasLabel_35"}) {
        EXPECT_EQ(atlasText(ui(window), label), "0") << label;
        EXPECT_EQ(colourOf(window, label), engine::Color3B::WHITE) << label;
    }
}

TEST_F(ExchangeLayerTest, EachRecipeRaisesItsOwnStock) {
    struct Case {
        int row;
        // A pointer to the getter lets one loop read a different stock for each recipe.
        int (GameData::*stock)();
    };
    const Case cases[] = {
        {0, &GameData::getPropNum_MiaoZhun},       {1, &GameData::getPropNum_ChuiZi},
        {2, &GameData::getPropNum_MoBang},         {3, &GameData::getPropNum_PaopaoCaiHong},
        {4, &GameData::getPropNum_PaopaoShanDian}, {5, &GameData::getPropNum_PaopaoHuoYan}};
    ExchangeLayer* window = openExchange();
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    for (const Case& c : cases) {
        // Refilled for every case, because the trade before has spent some of the items.
        for (int item = 0; item < OPEN_EGG_REWARD_NUM_MAX; ++item) data()->setEggRewardNum(item, 9);
        setStocks(0);
        trade(window, c.row);
        EXPECT_EQ((data()->*c.stock)(), 1) << c.row;
        // The sum includes the recipe's own stock. As that one is 1, a total of 1 means that no
        // other stock moved.
        int others = data()->getPropNum_MiaoZhun() + data()->getPropNum_ChuiZi() +
                     data()->getPropNum_MoBang() + data()->getPropNum_PaopaoCaiHong() +
                     data()->getPropNum_PaopaoShanDian() + data()->getPropNum_PaopaoHuoYan();
        EXPECT_EQ(others, 1) << c.row;
    }
    // Numbers outside the recipes must be refused even though plenty of items are left.
    EXPECT_FALSE(window->isExchang(7)) << "no recipe: no trade";
    EXPECT_FALSE(window->isExchang(-1));
}

TEST_F(ExchangeLayerTest, ThePageButtonsWrapAroundAndTheLabelFollowsTheView) {
    ExchangeLayer* window = openExchange();
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_72"), "1");
    // Going back from the first page leads to the last, index 1; the label shows the index plus
    // one.
    press(window, ExchangeLayer::BUTTON_PREVIOUS_TAG);
    step(18);
    EXPECT_EQ(window->getCurrentPage(), 1);
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_72"), "2");
    press(window, ExchangeLayer::BUTTON_NEXT_TAG);
    step(18);
    EXPECT_EQ(window->getCurrentPage(), 0);
    EXPECT_EQ(atlasText(ui(window), "AtlasLabel_72"), "1");
    press(window, ExchangeLayer::BUTTON_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(bar()->getChildByTag(ADD_MENU_LAYER_EXCHANGE_TAG), nullptr);
}

}  // namespace
