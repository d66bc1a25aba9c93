/*
 * Checks the window that asks for a player name and its second form, the network tip. The window
 * hangs on the map's top bar under a tag chosen by its mode. Confirming a name stores it, puts a
 * waiting overlay on the bar and sends a request; the answer then leads to the leaderboard or to
 * the tip. A test sets the web stub's behaviour first, opens the window, steps past the pop-in,
 * taps, and lets finishRequests deliver the answer before it checks the bar's children.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/PopupShape.h"
#include "engine/ui/Helper.h"
#include "engine/ui/SoftKeyboard.h"
#include "engine/ui/TextField.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "map/RankLayer.h"
#include "shell/DefaultPlayerName.h"
#include "shell/WaitingLayer.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

// Frames stepped after opening, before a button is tapped.
constexpr int POP_IN_FRAMES = 67;
// The animated close takes the window off its parent on the 18th frame, not before.
constexpr int CLOSE_FRAMES = 18;

class GetPlayerNameTest : public testsupport::GameFixture {
protected:
    // Runs a fresh top bar and hangs a window on it, so a second call in one test replaces both.
    // The mode picks the tag, and the tag serves as the z order too.
    GetPlayerName* open(int mode) {
        bar_ = AddMenuLayer::createAddMenu();
        runWith(bar_);
        GetPlayerName* window = GetPlayerName::createwith(mode);
        // A fatal assertion needs a void function and this one returns the window, so the null
        // check is left to the guard below and to the caller.
        EXPECT_NE(window, nullptr);
        int tag = mode == PLAYER_NAME_MODE_INPUT ? ADD_MENU_LAYER_PLAYER_NAME_TAG
                                                 : ADD_MENU_LAYER_NET_TIP_TAG;
        if (window) bar_->addChild(window, tag, tag);
        return window;
    }

    static engine::ui::Widget* widget(GetPlayerName* window, const char* name) {
        return engine::ui::Helper::seekWidgetByName(window->getChildByTag(POPUP_UI_TAG), name);
    }

    // A default name is one of the known words plus at least one more character. The size check
    // turns down the bare word, for which the prefix comparison alone would succeed.
    static bool isDefaultName(const std::string& name) {
        for (int i = 0; i < DefaultPlayerName::WORD_COUNT; ++i) {
            std::string word = DefaultPlayerName::word(i);
            if (name.compare(0, word.size(), word) == 0 && name.size() > word.size()) return true;
        }
        return false;
    }

    // Counts instead of looking up, so that a second overlay or tip under the same tag is noticed.
    int childrenWithTag(int tag) const {
        int count = 0;
        for (engine::Node* child : bar_->getChildren()) count += child->getTag() == tag;
        return count;
    }

    // A plain pointer to the bar of the latest open(); it must not be used once another node has
    // been run in the bar's place.
    AddMenuLayer* bar_ = nullptr;
};

TEST_F(GetPlayerNameTest, NameEntryShowsItsPanelAndAFreshDefaultName) {
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), window);
    EXPECT_TRUE(widget(window, "Panel_1")->isVisible());
    EXPECT_FALSE(widget(window, "Panel_3")->isVisible());
    EXPECT_TRUE(widget(window, "Button_3")->isVisible());
    engine::ui::TextField* field = window->getTextField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(isDefaultName(field->getString())) << field->getString();
    EXPECT_EQ(field->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(field->getFontSize(), 20);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 6);
    // Eight characters are cut to six. In UTF-8 each of them takes three bytes, so the limit of 6
    // counts characters; counted in bytes it would leave only two.
    field->setString("一二三四五六七八");
    EXPECT_EQ(field->getString(), "一二三四五六");
    engine::Node* dimmer = window->getChildByTag(POPUP_MASK_TAG);
    ASSERT_NE(dimmer, nullptr);
    step(24);
    EXPECT_EQ(dimmer->getOpacity(), 150);
}

TEST_F(GetPlayerNameTest, NetworkTipHidesTheEntryParts) {
    GetPlayerName* window = open(PLAYER_NAME_MODE_NET_TIP);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(widget(window, "Panel_1")->isVisible());
    EXPECT_TRUE(widget(window, "Panel_3")->isVisible());
    EXPECT_FALSE(widget(window, "Button_3")->isVisible());
    // The tip has no text field at all, so code that handles both modes must expect null here.
    EXPECT_EQ(window->getTextField(), nullptr);
    step(POP_IN_FRAMES);
    tapOn(widget(window, "Button_2"));
    // There is no step after the tap: this button removes the window at once, and the class
    // pointer is cleared with it.
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_NET_TIP_TAG), nullptr);
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), nullptr);
}

TEST_F(GetPlayerNameTest, AnEmptyNameKeepsTheWindowAndSendsNothing) {
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    step(POP_IN_FRAMES);
    window->getTextField()->setString("");
    tapOn(widget(window, "Button_0"));
    EXPECT_TRUE(log.contains("name is "));
    EXPECT_TRUE(log.contains("没有输入名字"));
    // An empty name is turned down before anything starts: no overlay, no queued request and no
    // stored name.
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_EQ(data()->getPlayerName(), "");
    // The player may type and confirm again.
    window->getTextField()->setString("阿福");
    tapOn(widget(window, "Button_0"));
    EXPECT_EQ(data()->getPlayerName(), "阿福");
    // The second confirmation did send a request, and it is completed before the test ends.
    ASSERT_TRUE(finishRequests());
}

TEST_F(GetPlayerNameTest, AGoodCommitEndsInTheLeaderboardWindow) {
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    // An overlay left on the bar (below the window, so the tap reaches it).
    bar_->addChild(WaitingLayer::create(), 0, ADD_MENU_LAYER_WAITING_TAG);
    // Goes null when the old overlay is destroyed. The count of one further down cannot tell a
    // kept overlay from a replaced one, but this can.
    engine::WeakPtr<engine::Node> oldOverlay(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG));
    step(POP_IN_FRAMES);
    engine::ui::TextField* field = window->getTextField();
    // Brings up the keyboard first, so that the later check sees the confirmation put it away.
    field->attachWithIME();
    // These characters have a meaning of their own in URL-encoded data. The name must come back
    // unchanged in the player's leaderboard entry, so it has to be escaped on the way out.
    field->setString("a&b=+%");
    tapOn(widget(window, "Button_0"));
    EXPECT_FALSE(engine::ui::SoftKeyboard::isShown());
    EXPECT_EQ(data()->getPlayerName(), "a&b=+%");
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_WAITING_TAG), 1);
    EXPECT_EQ(oldOverlay.get(), nullptr);
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);

    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(log.contains("HttpCommit::commitHttp completed"));
    EXPECT_TRUE(log.contains("response code: 200"));
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), nullptr);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    EXPECT_NE(dynamic_cast<RankLayer*>(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG)), nullptr);
    EXPECT_EQ(data()->getPaihangInfo().my.name, "a&b=+%");
}

TEST_F(GetPlayerNameTest, AFailedCommitLeavesOnlyTheNetworkTip) {
    expectWebFailures();
    // Set before the tap, so that the commit is answered with a 500.
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::FAIL);
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    step(POP_IN_FRAMES);
    window->getTextField()->setString("阿福");
    tapOn(widget(window, "Button_0"));
    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(log.contains("response code: 500"));
    EXPECT_TRUE(log.containsSubstring("网络连接失败error buffer: "));
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_WAITING_TAG), 0);
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), 0);
    ASSERT_EQ(childrenWithTag(ADD_MENU_LAYER_NET_TIP_TAG), 1);
    auto* tip = dynamic_cast<GetPlayerName*>(bar_->getChildByTag(ADD_MENU_LAYER_NET_TIP_TAG));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getMode(), PLAYER_NAME_MODE_NET_TIP);
    EXPECT_EQ(tip->getLocalZOrder(), ADD_MENU_LAYER_NET_TIP_TAG);
    // The class pointer has to end on the tip, although the entry window it named before is gone.
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), tip);
    // The name is stored when it is confirmed, and a failed request does not take it back.
    EXPECT_EQ(data()->getPlayerName(), "阿福");
}

// The completion holds the window; after the map is gone it touches nothing.
TEST_F(GetPlayerNameTest, ACommitEndingAfterTheMapIsGoneIsHarmless) {
    expectWebFailures();
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::FAIL);
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    step(POP_IN_FRAMES);
    tapOn(widget(window, "Button_0"));
    // Replaces the bar, and the window with it, while the request is still pending. The next check
    // makes sure the bar is really gone before the answer arrives.
    runWith(engine::Node::create());
    EXPECT_EQ(AddMenuLayer::shareAddMenu(), nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(log.contains("response code: 500"));
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), nullptr);
}

// Button_1 plays the close animation, so the window is still attached after 17 frames and gone
// after 18. Button_3 removes it within the tap.
TEST_F(GetPlayerNameTest, CloseButtonsRemoveTheWindowAtOnceOrAfterTheAnimation) {
    GetPlayerName* window = open(PLAYER_NAME_MODE_INPUT);
    step(POP_IN_FRAMES);
    tapOn(widget(window, "Button_1"));
    step(CLOSE_FRAMES - 1);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), window);
    step(1);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), nullptr);

    GetPlayerName* again = open(PLAYER_NAME_MODE_INPUT);
    step(POP_IN_FRAMES);
    tapOn(widget(again, "Button_3"));
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), nullptr);
}

}  // namespace
