/*
 * Tests the gift pack window on its own, as a child of a level. The host's network answer, read
 * when a pack is created, decides both the text it shows and the goods it grants: 2000 gems and 5
 * of each prop online, 500 and 2 offline. Each window has to keep that answer for itself, even
 * when the stored state changes or a second pack opens. Confirm and close both remove the window
 * at once, but only after the pop-in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/InProcessHost.h"
#include "engine/ui/Text.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int POP_IN_FRAMES = 67;

class SpreeLayerTest : public testsupport::LevelFixture {
protected:
    // The answer is set before createSpree because the window reads it while being created. A null
    // window is passed back for the caller to assert on.
    SpreeLayer* open(int offer, bool network) {
        engine::InProcessHost::getInstance()->setIntAnswer("jniCheckIsNetwork", network ? 1 : 0);
        SpreeLayer* window = SpreeLayer::createSpree(offer);
        if (window) level_->addChild(window, 40);
        return window;
    }
    static Widget* ui(SpreeLayer* window) {
        return dynamic_cast<Widget*>(window->getChildByTag(POPUP_UI_TAG));
    }
    // The widget names do not say which button confirms and which closes, so both are tried and
    // the tag decides.
    static Widget* button(SpreeLayer* window, int tag) {
        for (const char* name : {"Button_0", "Button_1"}) {
            Widget* found = seek(ui(window), name);
            if (found && found->getTag() == tag) return found;
        }
        return nullptr;
    }
    static void setStocks(int value) {
        GameData* d = data();
        d->setPropNum_MiaoZhun(value);
        d->setPropNum_ChuiZi(value);
        d->setPropNum_MoBang(value);
        d->setPropNum_PaopaoCaiHong(value);
        d->setPropNum_PaopaoShanDian(value);
        d->setPropNum_PaopaoHuoYan(value);
        d->setPropNum_fivePaopao(value);
    }
    static void expectStocks(int value) {
        GameData* d = data();
        EXPECT_EQ(d->getPropNum_MiaoZhun(), value);
        EXPECT_EQ(d->getPropNum_ChuiZi(), value);
        EXPECT_EQ(d->getPropNum_MoBang(), value);
        EXPECT_EQ(d->getPropNum_PaopaoCaiHong(), value);
        EXPECT_EQ(d->getPropNum_PaopaoShanDian(), value);
        EXPECT_EQ(d->getPropNum_PaopaoHuoYan(), value);
        EXPECT_EQ(d->getPropNum_fivePaopao(), value);
    }
};

TEST_F(SpreeLayerTest, TheNetworkAnswerChoosesTheLayoutAndTheGoods) {
    struct Case {
        bool network;
        const char* gemsText;
        int gems;
        int stock;
    };
    // From 10 gems and 1 of each prop, the online pack leads to 2010 and 6, the offline pack to
    // 510 and 3.
    for (const Case& c : {Case{true, "2000宝石", 2000, 5}, Case{false, "500宝石", 500, 2}}) {
        data()->setGems(10);
        setStocks(1);
        engine::AudioPlayer::getInstance()->clearCalls();
        SpreeLayer* window = open(33, c.network);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(data()->getIsNetWork(), c.network);
        auto* gemsLabel = dynamic_cast<engine::ui::Text*>(seek(ui(window), "Text_gems"));
        ASSERT_NE(gemsLabel, nullptr);
        EXPECT_EQ(gemsLabel->getString(), c.gemsText);
        step(POP_IN_FRAMES);
        tapWidget(button(window, SpreeLayer::BUTTON_CONFIRM_TAG));
        EXPECT_EQ(level_->getChildrenCount(), 0u) << "gone at once";
        EXPECT_EQ(data()->getGems(), 10 + c.gems);
        expectStocks(1 + c.stock);
        EXPECT_TRUE(log.contains("获得畅爽大礼包"));
        EXPECT_EQ(effectPlays("click"), 1);
        // The window is already off the level, but the shared pointer is checked after one more
        // frame.
        step();
        EXPECT_EQ(SpreeLayer::shareSpree(), nullptr);
    }
}

TEST_F(SpreeLayerTest, TheGoodsAreThoseOfTheNetworkAnswerItOpenedWith) {
    data()->setGems(0);
    setStocks(0);
    SpreeLayer* window = open(42, true);
    ASSERT_NE(window, nullptr);
    // A later window stores another answer; this one keeps what it showed.
    data()->setIsNetWork(false);
    step(POP_IN_FRAMES);
    tapWidget(button(window, SpreeLayer::BUTTON_CONFIRM_TAG));
    EXPECT_EQ(data()->getGems(), 2000);
    expectStocks(5);
}

TEST_F(SpreeLayerTest, StackedPacksEachGrantThroughThePressedOne) {
    data()->setGems(0);
    SpreeLayer* older = open(42, false);
    ASSERT_NE(older, nullptr);
    // The newer pack sits below the older one, so the older can be pressed.
    engine::InProcessHost::getInstance()->setIntAnswer("jniCheckIsNetwork", 1);
    SpreeLayer* newer = SpreeLayer::createSpree(43);
    ASSERT_NE(newer, nullptr);
    level_->addChild(newer, 1);
    // The shared pointer follows the pack created last, so a grant that went through it would pay
    // for the wrong window in the next tap.
    EXPECT_EQ(SpreeLayer::shareSpree(), newer);
    step(POP_IN_FRAMES);
    tapWidget(button(older, SpreeLayer::BUTTON_CONFIRM_TAG));
    // The newer pack was created online, so 2000 here would mean that its goods were granted
    // instead.
    EXPECT_EQ(data()->getGems(), 500) << "the pressed, offline pack";
    ASSERT_EQ(level_->getChildrenCount(), 1u);
    EXPECT_EQ(level_->getChildren()[0], newer);
    tapWidget(button(newer, SpreeLayer::BUTTON_CONFIRM_TAG));
    // 500 from the older pack plus 2000 from the newer one.
    EXPECT_EQ(data()->getGems(), 2500);
    EXPECT_EQ(level_->getChildrenCount(), 0u);
}

TEST_F(SpreeLayerTest, CloseGoesAtOnceWithoutGoods) {
    data()->setGems(7);
    SpreeLayer* window = open(42, false);
    ASSERT_NE(window, nullptr);
    // Tapped before any frame has passed, to show that the button is dead during the pop-in. The
    // same tap works further down.
    tapWidget(button(window, SpreeLayer::BUTTON_CLOSE_TAG));
    EXPECT_EQ(level_->getChildrenCount(), 1u) << "nothing during the pop-in";
    step(POP_IN_FRAMES);
    tapWidget(button(window, SpreeLayer::BUTTON_CLOSE_TAG));
    EXPECT_EQ(level_->getChildrenCount(), 0u);
    EXPECT_EQ(data()->getGems(), 7);
}

TEST_F(SpreeLayerTest, AddedGoodsStopAtTheLargestInt) {
    // Adding 2000 gems or 5 props to these values would overflow an int, which is undefined for
    // signed numbers, so the sum has to be capped before it is made.
    data()->setGems(INT_MAX - 100);
    setStocks(INT_MAX - 1);
    SpreeLayer* window = open(41, true);
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    tapWidget(button(window, SpreeLayer::BUTTON_CONFIRM_TAG));
    EXPECT_EQ(data()->getGems(), INT_MAX);
    expectStocks(INT_MAX);
}

TEST_F(SpreeLayerTest, AnOfferOutsideTheGiftPacksIsLoggedButStillOpens) {
    EXPECT_NE(open(5, false), nullptr);
    EXPECT_TRUE(log.contains("SpreeLayer: offer 5 is not a gift pack"));
    EXPECT_NE(open(16, false), nullptr);
    // 16 is the first gift pack, so it must not be reported, while 5 above is.
    EXPECT_EQ(log.count("SpreeLayer: offer 16 is not a gift pack"), 0u);
}

}  // namespace
