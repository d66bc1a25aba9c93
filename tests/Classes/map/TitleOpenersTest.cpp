/*
 * Plays the title's window openers from the outside: taps and back presses go in, and the checks
 * look children up by tag on the cover layer and read GameData or the host's recorded calls. The
 * exit tests follow one offer at a time to its end, since closing or buying one decides what the
 * next press shows. The notice test opens a gift pack inside another window. Each test runs at
 * both heights, and a window must finish its pop-in before its buttons are tapped.
 */
#include <gtest/gtest.h>

#include "common/PopupShape.h"
#include "engine/platform/InProcessHost.h"
#include "map/ExitGame.h"
#include "map/GameNotice.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

class TitleOpenersTest : public testsupport::ScreenFixture,
                         public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The base SetUp has to run first, as it builds the screen that this switches; a parameter
        // of 800 keeps the fixture's own screen.
        if (GetParam() == 1040) setTallScreen();
    }

    // An ASSERT in a helper leaves just the helper, so after a failed lookup here the test body
    // still goes on and fails at its own window check.
    void tapExit() {
        engine::Node* menu = CoverLayer::shareCover()->getChildByTag(COVER_LAYER_EXIT_MENU_TAG);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        tapOn(menu->getChildren().front());
    }

    // Gives null when no offer is open; the tests rely on that to see that a window has gone.
    static engine::Node* exitOffer() {
        return CoverLayer::shareCover()->getChildByTag(COVER_LAYER_OFFER_TAG);
    }
};

// Without a host that closes the game, every exit press offers the 200-gem
// window until it is bought; then gift pack 38, whose going leads to the
// exit confirmation.
TEST_P(TitleOpenersTest, ExitOffersLeadToTheExitConfirmation) {
    data()->setSimType(2);
    CoverLayer* title = landedTitle();
    tapExit();
    auto* window = dynamic_cast<Buy200Ges*>(exitOffer());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), COVER_LAYER_OFFER_TAG);
    EXPECT_EQ(window->getOffer(), OFFER_BUY200GES_EXIT);
    // While it is open, neither the exit button nor the back key adds another.
    tapExit();
    pressBack();
    EXPECT_EQ(childrenWithTag(title, COVER_LAYER_OFFER_TAG), 1);

    step(POP_IN_FRAMES);
    tapButton(window, POPUP_NOTICE_UI_TAG, Buy200Ges::BUTTON_CLOSE_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(exitOffer(), nullptr);
    EXPECT_EQ(title->getChildByTag(COVER_LAYER_EXIT_TAG), nullptr);

    // The back key decides again: the same window, bought this time.
    pressBack();
    window = dynamic_cast<Buy200Ges*>(exitOffer());
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    // Read just before the purchase, so the check below measures the gain and not a fixed balance.
    int gems = data()->getGems();
    tapButton(window, POPUP_NOTICE_UI_TAG, Buy200Ges::BUTTON_CONFIRM_TAG);
    step(CLOSE_FRAMES);
    EXPECT_EQ(exitOffer(), nullptr);
    EXPECT_TRUE(data()->getIsBuy200Ges());
    EXPECT_EQ(data()->getGems(), gems + Buy200Ges::GEMS);

    tapExit();
    auto* pack = dynamic_cast<SpreeLayer*>(exitOffer());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getOffer(), OFFER_SPREE_EXIT);
    step(POP_IN_FRAMES);
    tapButton(pack, POPUP_UI_TAG, SpreeLayer::BUTTON_CLOSE_TAG);
    // No CLOSE_FRAMES are stepped here, unlike for the 200-gem window: the pack must be gone, and
    // the confirmation up, once the tap returns.
    EXPECT_EQ(exitOffer(), nullptr);
    engine::Node* confirmation = title->getChildByTag(COVER_LAYER_EXIT_TAG);
    EXPECT_NE(dynamic_cast<ExitGame*>(confirmation), nullptr);
    EXPECT_EQ(confirmation->getLocalZOrder(), COVER_LAYER_EXIT_TAG);
}

TEST_P(TitleOpenersTest, WithAHostThatClosesTheGameGiftPack38EndsInTheHost) {
    data()->setSimType(1);
    data()->setIsOpenOther(true);
    landedTitle();
    tapExit();
    auto* pack = dynamic_cast<SpreeLayer*>(exitOffer());
    ASSERT_NE(pack, nullptr);
    step(POP_IN_FRAMES);
    tapButton(pack, POPUP_UI_TAG, SpreeLayer::BUTTON_CONFIRM_TAG);
    EXPECT_EQ(exitOffer(), nullptr);
    std::size_t exits = 0;
    for (const engine::HostCall& call : engine::InProcessHost::getInstance()->calls()) {
        // The comparison adds 1 or 0, so exits counts the matching calls among all that the host
        // recorded.
        exits += call.method == "jniGameExit";
    }
    EXPECT_EQ(exits, 1u);
}

TEST_P(TitleOpenersTest, TheNoticesGiftOpensPack41OverItOnce) {
    data()->setIsOpenNotice(true);
    CoverLayer* title = buildTitle();
    auto* notice = dynamic_cast<GameNotice*>(title->getChildByTag(COVER_LAYER_NOTICE_TAG));
    ASSERT_NE(notice, nullptr);
    step(POP_IN_FRAMES);
    tapButton(notice, POPUP_NOTICE_UI_TAG, GameNotice::BUTTON_GIFT_TAG);
    auto* pack = dynamic_cast<SpreeLayer*>(notice->getChildByTag(GameNotice::GIFT_PACK_TAG));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getLocalZOrder(), 2);
    EXPECT_EQ(pack->getOffer(), OFFER_SPREE_NOTICE);
    // The gift button under the open pack is pressed again; the count of 1 shows that the tag
    // keeps a second pack out.
    tapButton(notice, POPUP_NOTICE_UI_TAG, GameNotice::BUTTON_GIFT_TAG);
    EXPECT_EQ(childrenWithTag(notice, GameNotice::GIFT_PACK_TAG), 1);

    step(POP_IN_FRAMES);
    tapButton(pack, POPUP_UI_TAG, SpreeLayer::BUTTON_CLOSE_TAG);
    EXPECT_EQ(notice->getChildByTag(GameNotice::GIFT_PACK_TAG), nullptr);
    // Closing the pack must leave the same notice object on the title, with its widget still in
    // place.
    EXPECT_EQ(title->getChildByTag(COVER_LAYER_NOTICE_TAG), notice);
    EXPECT_NE(notice->getChildByTag(POPUP_NOTICE_UI_TAG), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Heights, TitleOpenersTest, ::testing::Values(800, 1040));

}  // namespace
