/*
 * Checks the title's three notice-shaped windows: new version, notice and exit confirmation. Flags
 * and the link are put into GameData before the title is built, because building it is what opens
 * a due window. A test then steps through the pop-in, taps a button found by name, steps through
 * the close and looks at the title's children, the host's calls or the director's end request.
 * Frame counts are exact, so a change to the animations' length moves these results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PopupShape.h"
#include "engine/platform/InProcessHost.h"
#include "engine/ui/Helper.h"
#include "map/CoverLayer.h"
#include "map/CoverScene.h"
#include "map/ExitGame.h"
#include "map/GameNotice.h"
#include "map/VersonUpdata.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

// The pop-in's scaling ends in its 67th frame (its four 0.06 s steps take 4
// frames each); the buttons take touches from then on.
constexpr int POP_IN_FRAMES = 67;
// The close lasts 18 frames, and what follows it happens in the 18th: tests step 17 frames to see
// nothing yet, then one more.
constexpr int CLOSE_FRAMES = 18;

class TitleWindowsTest : public testsupport::GameFixture {
protected:
    // Loops call this once per case; each call runs a new scene, so window pointers from an
    // earlier round must not be used again.
    CoverLayer* buildTitle() {
        runScene(CoverScene::createScene());
        return CoverLayer::shareCover();
    }

    // The search starts at the window's widget child and not at the window, so the pop-up must
    // already have its POPUP_NOTICE_UI_TAG child.
    static engine::ui::Widget* button(engine::Node* window, const char* name) {
        return engine::ui::Helper::seekWidgetByName(window->getChildByTag(POPUP_NOTICE_UI_TAG),
                                                    name);
    }

    // Returns copies, in call order, so the result stays usable after the host's own list is
    // cleared.
    static std::vector<engine::HostCall> updateCalls() {
        std::vector<engine::HostCall> found;
        for (const engine::HostCall& call : engine::InProcessHost::getInstance()->calls()) {
            if (call.method == "jniUpdataGame") found.push_back(call);
        }
        return found;
    }
};

TEST_F(TitleWindowsTest, NoticeShapeWidgetOverAnOpaqueDimmer) {
    data()->setIsOpenVerson(true);
    CoverLayer* title = buildTitle();
    engine::Node* window = title->getChildByTag(COVER_LAYER_VERSION_TAG);
    ASSERT_NE(window, nullptr);
    engine::Node* ui = window->getChildByTag(POPUP_NOTICE_UI_TAG);
    engine::Node* dimmer = window->getChildByTag(POPUP_NOTICE_MASK_TAG);
    ASSERT_TRUE(ui && dimmer);
    EXPECT_EQ(ui->getLocalZOrder(), 1);
    EXPECT_EQ(dimmer->getLocalZOrder(), 0);
    // Opacity runs from 0 to 255, so at 150 the dimmer covers the title by about 59 percent and
    // does not hide it.
    EXPECT_EQ(dimmer->getOpacity(), 150);
    EXPECT_EQ(ui->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(ui->getPosition(), engine::Vec2(240, 400));
}

// Only an absolute https link reaches the host; any other keeps the window
// open and the host untouched.
TEST_F(TitleWindowsTest, UpdateHandsOnlyAnHttpsLinkToTheHost) {
    struct Case {
        std::string link;
        bool handed;
    };
    const Case cases[] = {
        {"https://example.org/bubble.apk", true}, {"HTTPS://example.org/bubble.apk", true},
        {"http://example.org/bubble.apk", false}, {"", false},
        {"javascript:alert(1)", false},           {"https://", false},
        {"https://exa mple.org/a.apk", false},    {"market://details?id=bubble", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The host keeps its calls from case to case; without this, a link handed over earlier
        // would be counted again for a refused one.
        engine::InProcessHost::getInstance()->clearCalls();
        data()->setUpLevelUrl(c.link);
        // The flag reads false once a version window has been shown and closed, so each case must
        // set it anew to get its window.
        data()->setIsOpenVerson(true);
        CoverLayer* title = buildTitle();
        engine::Node* window = title->getChildByTag(COVER_LAYER_VERSION_TAG);
        ASSERT_NE(window, nullptr);
        step(POP_IN_FRAMES);
        tapOn(button(window, "Button_0"));
        // One frame more than the close needs, so a window that is still there was refused its
        // close and is not just late.
        step(CLOSE_FRAMES + 1);
        std::vector<engine::HostCall> calls = updateCalls();
        if (c.handed) {
            ASSERT_EQ(calls.size(), 1u);
            // The link must arrive unchanged as the single argument; the upper-case HTTPS case
            // shows that its scheme is not rewritten.
            EXPECT_EQ(calls[0].args, std::vector<std::string>{c.link});
            EXPECT_EQ(title->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(title->getChildByTag(COVER_LAYER_VERSION_TAG), window);
        }
    }
}

TEST_F(TitleWindowsTest, ClosingTheNewVersionOpensTheDueNoticeEitherWay) {
    // Button_0 hands over the link and Button_1 does not, yet both must close the window and let
    // the waiting notice follow.
    for (const char* name : {"Button_0", "Button_1"}) {
        SCOPED_TRACE(name);
        data()->setUpLevelUrl("https://example.org/bubble.apk");
        data()->setIsOpenVerson(true);
        data()->setIsOpenNotice(true);
        CoverLayer* title = buildTitle();
        engine::Node* update = title->getChildByTag(COVER_LAYER_VERSION_TAG);
        ASSERT_NE(update, nullptr);
        // With both flags set the version window goes first; the notice must not open beside it.
        EXPECT_EQ(title->getChildByTag(COVER_LAYER_NOTICE_TAG), nullptr);
        step(POP_IN_FRAMES);
        tapOn(button(update, name));
        // After 17 frames the notice is still held back; the 18th ends the close and opens it in
        // the same frame.
        step(CLOSE_FRAMES - 1);
        EXPECT_EQ(title->getChildByTag(COVER_LAYER_NOTICE_TAG), nullptr);
        step(1);
        EXPECT_EQ(title->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);
        engine::Node* notice = title->getChildByTag(COVER_LAYER_NOTICE_TAG);
        EXPECT_NE(dynamic_cast<GameNotice*>(notice), nullptr);
        EXPECT_FALSE(data()->getIsOpenVerson());
        EXPECT_FALSE(data()->getIsOpenNotice());
    }
}

TEST_F(TitleWindowsTest, ButtonsIgnoreTouchesDuringThePopIn) {
    data()->setUpLevelUrl("https://example.org/bubble.apk");
    data()->setIsOpenVerson(true);
    CoverLayer* title = buildTitle();
    engine::Node* update = title->getChildByTag(COVER_LAYER_VERSION_TAG);
    // Frame 66 of 67 is the last one in which a touch must be ignored.
    step(POP_IN_FRAMES - 1);
    tapOn(button(update, "Button_1"));
    // These 23 frames take the pop-in past its end and would be enough for a close, so the early
    // press is shown to be dropped and not kept for later.
    step(CLOSE_FRAMES + 5);
    EXPECT_EQ(title->getChildByTag(COVER_LAYER_VERSION_TAG), update);
}

TEST_F(TitleWindowsTest, NoticeClosesWithItsCloseButton) {
    data()->setIsOpenNotice(true);
    CoverLayer* title = buildTitle();
    engine::Node* notice = title->getChildByTag(COVER_LAYER_NOTICE_TAG);
    ASSERT_NE(notice, nullptr);
    step(POP_IN_FRAMES);
    tapOn(button(notice, "Button_0"));
    step(CLOSE_FRAMES);
    EXPECT_EQ(title->getChildByTag(COVER_LAYER_NOTICE_TAG), nullptr);
}

TEST_F(TitleWindowsTest, ExitConfirmationQuitEndsTheGameAfterItsCloseAndCancelDoesNot) {
    struct Case {
        const char* button;
        bool ends;
    };
    const Case cases[] = {{"Button_4", true}, {"Button_3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the end request left by the Button_4 case; otherwise the cancel case would find
        // the game already ending.
        director()->reset();
        data()->setSimType(2);
        CoverLayer* title = buildTitle();
        // Called directly, without the exit button, so this test starts at the confirmation and
        // not at an offer.
        title->exitGame();
        engine::Node* window = title->getChildByTag(COVER_LAYER_EXIT_TAG);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(log.contains("ExitGame::setView()"));
        step(POP_IN_FRAMES);
        tapOn(button(window, c.button));
        // A second press during the close changes nothing.
        tapOn(button(window, c.button));
        step(CLOSE_FRAMES - 1);
        EXPECT_FALSE(director()->isEndRequested());
        step(1);
        EXPECT_EQ(title->getChildByTag(COVER_LAYER_EXIT_TAG), nullptr);
        EXPECT_EQ(director()->isEndRequested(), c.ends);
        // Asking the director to end does not tear the title down within that frame; the cover
        // layer is still shared.
        EXPECT_NE(CoverLayer::shareCover(), nullptr);
    }
}

}  // namespace
