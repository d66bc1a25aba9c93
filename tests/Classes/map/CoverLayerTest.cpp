/*
 * Drives the title screen through a test fixture and checks what it builds, opens and hands to the
 * host. A typical test sets the player data or screen height, builds the title, advances a fixed
 * number of frames, then taps a widget or presses back. Results are read from the title's children
 * by tag and z order, from the captured log and from the calls the in-process host recorded. Data
 * and screen height have to be set before the title is built or the exit is asked for, because
 * that is when they are used. Frame counts are exact: several tests stop one frame short of an
 * event, check that nothing has happened, then step once more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/platform/InProcessHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "map/CoverLayer.h"
#include "map/CoverScene.h"
#include "map/ExitGame.h"
#include "map/GameNotice.h"
#include "map/VersonUpdata.h"
#include "shell/LoadScene.h"
#include "shell/Music.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

// The start button and the layout land 36 frames (0.6 s) after the build.
constexpr int LANDING_FRAMES = 36;
// The squash before a button's action: eleven steps of 0.1 s.
constexpr int SQUASH_FRAMES = 66;

class CoverLayerTest : public testsupport::ScreenFixture {
protected:
    // The search starts at the layout child, so the title must already carry it; the widgets are
    // known by name and not by tag.
    static engine::ui::Widget* uiWidget(CoverLayer* title, const char* name) {
        return engine::ui::Helper::seekWidgetByName(title->getChildByTag(COVER_LAYER_UI_TAG), name);
    }

    // Collects direct children only, in the parent's child order. It is needed because a lookup by
    // tag yields a single node, which can neither reach a second one under the same tag nor reveal
    // a duplicate.
    static std::vector<engine::Node*> allWithTag(engine::Node* parent, int tag) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (child->getTag() == tag) found.push_back(child);
        }
        return found;
    }

    static std::size_t hostCalls(const std::string& method) {
        std::size_t count = 0;
        for (const engine::HostCall& call : engine::InProcessHost::getInstance()->calls()) {
            // The comparison is a bool, so a matching call adds 1 and another adds 0.
            count += call.method == method;
        }
        return count;
    }
};

TEST_F(CoverLayerTest, BuildsTheAnimationsButtonsAndLayoutAtTheirTagsAndDepths) {
    // The tall screen has to be set before the build, since the expected positions come from its
    // height of 1040.
    setTallScreen();
    CoverLayer* title = buildTitle();
    ASSERT_NE(title, nullptr);
    std::vector<engine::Node*> main = allWithTag(title, COVER_LAYER_MAIN_ANIMATION_TAG);
    // Both animations share one tag. The intro is expected first and the ball second, so the order
    // in which they are added matters here.
    ASSERT_EQ(main.size(), 2u);
    auto* intro = dynamic_cast<engine::Armature*>(main[0]);
    auto* ball = dynamic_cast<engine::Armature*>(main[1]);
    ASSERT_TRUE(intro && ball);
    EXPECT_EQ(intro->getAnimation()->getCurrentMovementID(), "main_1");
    // Half of 1040 is 520, so the intro stands at 640, which is 120 above the ball.
    EXPECT_EQ(intro->getPosition(), engine::Vec2(240, 520 + 120));
    EXPECT_EQ(ball->getAnimation()->getCurrentMovementID(), "ball1");
    EXPECT_EQ(ball->getPosition(), engine::Vec2(240, 520));
    EXPECT_EQ(intro->getLocalZOrder(), 1);

    auto* mascot = dynamic_cast<engine::Armature*>(title->getChildByTag(COVER_LAYER_MASCOT_TAG));
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->getAnimation()->getCurrentMovementID(), "wait");
    EXPECT_FLOAT_EQ(mascot->getScale(), 0.5f);
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(280, 310));

    engine::Node* start = title->getChildByTag(COVER_LAYER_START_BUTTON_TAG);
    ASSERT_NE(dynamic_cast<engine::ui::Button*>(start), nullptr);
    EXPECT_EQ(start->getLocalZOrder(), 3);
    engine::Node* ui = title->getChildByTag(COVER_LAYER_UI_TAG);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getLocalZOrder(), 4);
    // The exit menu is not part of the build; it has to be absent now and present after the
    // landing below.
    EXPECT_EQ(title->getChildByTag(COVER_LAYER_EXIT_MENU_TAG), nullptr);

    step(LANDING_FRAMES);
    // A sixth of the height: 1040 / 6 is about 173.3. The float literal keeps the division from
    // being cut to 173.
    EXPECT_EQ(start->getPosition(), engine::Vec2(240, 1040.0f / 6));
    // The layout keeps its distance from the top edge.
    EXPECT_EQ(ui->getPosition(), engine::Vec2(0, 240));
    EXPECT_NE(title->getChildByTag(COVER_LAYER_EXIT_MENU_TAG), nullptr);
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
    EXPECT_TRUE(uiWidget(title, "Image_0")->isVisible());
    EXPECT_FALSE(uiWidget(title, "Image_1")->isVisible());
}

TEST_F(CoverLayerTest, BackKeyWorksOnlyOnceTheStartButtonHasLanded) {
    buildTitle();
    // After 35 frames the key must leave no trace in the log; the 36th frame lands the button and
    // the same key then runs the whole exit path.
    step(LANDING_FRAMES - 1);
    pressBack();
    EXPECT_FALSE(log.containsSubstring("CoverLayer::onKeyReleased"));
    step(1);
    pressBack();
    EXPECT_TRUE(log.contains("CoverLayer::onKeyReleased     keyCode=6"));
    EXPECT_TRUE(log.contains("CoverLayer::buttonExit()"));
    EXPECT_TRUE(log.contains("CoverLayer::exitGame()"));
    // No sim type is set in this test, so the fixture's starting data is what sends the exit to
    // the host.
    EXPECT_EQ(hostCalls("jniGameExit"), 1u);
}

// The key is logged in all four cases; what differs is whether it goes on to the exit decision.
// The open help window is the one that does not hold it back.
TEST_F(CoverLayerTest, BackKeyWaitsForTheNoticeTheExitConfirmationAndTheNewVersion) {
    struct Case {
        int tag;
        bool blocks;
    };
    const Case cases[] = {{COVER_LAYER_NOTICE_TAG, true},
                          {COVER_LAYER_EXIT_TAG, true},
                          {COVER_LAYER_VERSION_TAG, true},
                          {COVER_LAYER_HELP_TAG, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Without this, a line logged by an earlier case could satisfy the checks of the next one.
        log.clear();
        CoverLayer* title = buildTitle();
        step(LANDING_FRAMES);
        // A bare node with the tag is enough to block, so the title has to decide by tag and not
        // by the window's class.
        title->addChild(engine::Node::create(), c.tag, c.tag);
        pressBack();
        EXPECT_TRUE(log.contains("CoverLayer::onKeyReleased     keyCode=6"));
        EXPECT_EQ(log.contains("CoverLayer::buttonExit()"), !c.blocks);
    }
}

// Sim type 1 without the other configuration goes to the host, bought or not, and with it opens
// the pack. For type 2 the purchase counts: bought gives the pack, not bought gives the window
// even with the other configuration on. Type 0 with both flags off gives the window.
TEST_F(CoverLayerTest, ExitDecisionFollowsSimTypeConfigurationAndPurchase) {
    enum Result { HOST, PACK_38, WINDOW_3 };
    struct Case {
        int simType;
        bool other;
        bool bought;
        Result expected;
    };
    const Case cases[] = {
        {1, false, false, HOST},   {1, false, true, HOST},     {1, true, false, PACK_38},
        {2, false, true, PACK_38}, {2, true, false, WINDOW_3}, {0, false, false, WINDOW_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.simType) + (c.other ? " other" : "") +
                     (c.bought ? " bought" : ""));
        // The host is a singleton that keeps its calls between cases. Uncleared, the second HOST
        // row would count 2 instead of 1.
        engine::InProcessHost::getInstance()->clearCalls();
        data()->setSimType(c.simType);
        data()->setIsOpenOther(c.other);
        data()->setIsBuy200Ges(c.bought);
        CoverLayer* title = buildTitle();
        // Called directly and without stepping, so the landing that gates the back key plays no
        // part in this table.
        title->buttonExit();
        engine::Node* offer = title->getChildByTag(COVER_LAYER_OFFER_TAG);
        EXPECT_EQ(hostCalls("jniGameExit"), c.expected == HOST ? 1u : 0u);
        if (c.expected == HOST) {
            EXPECT_EQ(offer, nullptr);
            // The host case opens no offer, so the pointer is null and the checks below do not
            // apply.
            continue;
        }
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getLocalZOrder(), COVER_LAYER_OFFER_TAG);
        if (c.expected == PACK_38) {
            auto* pack = dynamic_cast<SpreeLayer*>(offer);
            ASSERT_NE(pack, nullptr);
            EXPECT_EQ(pack->getOffer(), OFFER_SPREE_EXIT);
        } else {
            auto* window = dynamic_cast<Buy200Ges*>(offer);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->getOffer(), OFFER_BUY200GES_EXIT);
        }
    }
}

TEST_F(CoverLayerTest, AnOpenExitOfferIgnoresTheExitButton) {
    CoverLayer* title = buildTitle();
    // Any node under the offer tag counts as an open offer. The press is still logged, but it must
    // stop before exitGame.
    title->addChild(engine::Node::create(), COVER_LAYER_OFFER_TAG, COVER_LAYER_OFFER_TAG);
    title->buttonExit();
    EXPECT_TRUE(log.contains("CoverLayer::buttonExit()"));
    EXPECT_FALSE(log.contains("CoverLayer::exitGame()"));
    EXPECT_EQ(hostCalls("jniGameExit"), 0u);
}

TEST_F(CoverLayerTest, WithoutTheHostClosingTheGameTheExitConfirmationOpensOnce) {
    // With sim type 2 exitGame opens the confirmation in place of calling the host.
    data()->setSimType(2);
    CoverLayer* title = buildTitle();
    title->exitGame();
    title->exitGame();
    std::vector<engine::Node*> windows = allWithTag(title, COVER_LAYER_EXIT_TAG);
    // Counting the children is what proves the second call added nothing; a plain lookup would
    // succeed with two windows as well.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_NE(dynamic_cast<ExitGame*>(windows[0]), nullptr);
    EXPECT_EQ(windows[0]->getLocalZOrder(), COVER_LAYER_EXIT_TAG);
    EXPECT_EQ(hostCalls("jniGameExit"), 0u);
}

// A flag is used up by the title that shows its window. With both set, the version window opens,
// its flag is cleared, and the notice flag stays set for a later title.
TEST_F(CoverLayerTest, StartUpFlagsOpenTheirWindowOnceWithTheNewVersionFirst) {
    struct Case {
        bool version;
        bool notice;
        bool versionWindow;
        bool noticeWindow;
        bool noticeAfter;
    };
    const Case cases[] = {{false, false, false, false, false},
                          {true, false, true, false, false},
                          {false, true, false, true, false},
                          {true, true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + std::to_string(c.notice));
        data()->setIsOpenVerson(c.version);
        data()->setIsOpenNotice(c.notice);
        CoverLayer* title = buildTitle();
        engine::Node* update = title->getChildByTag(COVER_LAYER_VERSION_TAG);
        engine::Node* notice = title->getChildByTag(COVER_LAYER_NOTICE_TAG);
        // A dynamic_cast of null gives null, so an absent child and one of the wrong class both
        // count as no window.
        EXPECT_EQ(dynamic_cast<VersonUpdata*>(update) != nullptr, c.versionWindow);
        EXPECT_EQ(dynamic_cast<GameNotice*>(notice) != nullptr, c.noticeWindow);
        if (update) {
            EXPECT_EQ(update->getLocalZOrder(), COVER_LAYER_VERSION_TAG);
        }
        if (notice) {
            EXPECT_EQ(notice->getLocalZOrder(), COVER_LAYER_NOTICE_TAG);
        }
        EXPECT_FALSE(data()->getIsOpenVerson());
        EXPECT_EQ(data()->getIsOpenNotice(), c.noticeAfter);
        // A second title shows nothing more, unless the notice is still due.
        data()->setIsOpenNotice(false);
        CoverLayer* again = buildTitle();
        EXPECT_EQ(again->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);
        EXPECT_EQ(again->getChildByTag(COVER_LAYER_NOTICE_TAG), nullptr);
    }
}

TEST_F(CoverLayerTest, SoundSwitchFollowsItsPictures) {
    CoverLayer* title = buildTitle();
    // The sound button ignores taps until the layout has landed.
    step(LANDING_FRAMES);
    engine::ui::Widget* sound = uiWidget(title, "Button_0");
    ASSERT_NE(sound, nullptr);
    tapOn(sound);
    EXPECT_FALSE(Music::sharedMusic()->musicOn);
    EXPECT_FALSE(Music::sharedMusic()->soundOn);
    // Image_0 is shown while the sound is on and Image_1 while it is off; exactly one of them is
    // visible after either tap.
    EXPECT_FALSE(uiWidget(title, "Image_0")->isVisible());
    EXPECT_TRUE(uiWidget(title, "Image_1")->isVisible());
    tapOn(sound);
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
    EXPECT_TRUE(uiWidget(title, "Image_0")->isVisible());
    EXPECT_FALSE(uiWidget(title, "Image_1")->isVisible());
}

TEST_F(CoverLayerTest, ButtonsDoNothingBeforeTheyHaveLanded) {
    CoverLayer* title = buildTitle();
    step(LANDING_FRAMES - 1);
    tapOn(title->getChildByTag(COVER_LAYER_START_BUTTON_TAG));
    tapOn(uiWidget(title, "Button_0"));
    // 68 frames cover both the missing landing frame and a full squash of 66, so a tap that was
    // merely delayed would show up here.
    step(SQUASH_FRAMES + 2);
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
    EXPECT_FALSE(log.contains("Loading::loadBigMapRes"));
}

TEST_F(CoverLayerTest, StartLeavesForTheWorldMapOnceAfterTheSquash) {
    CoverLayer* title = buildTitle();
    step(LANDING_FRAMES);
    engine::Node* start = title->getChildByTag(COVER_LAYER_START_BUTTON_TAG);
    // The point is read once, before the squash starts, so both taps land on the same spot
    // whatever the button's scale is by then.
    engine::Vec2 where = centreOf(start);
    tap(where);
    step(10);
    tap(where);
    // The other buttons are done too once the title is leaving.
    tapOn(uiWidget(title, "Button_0"));
    pressBack();
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
    EXPECT_FALSE(log.contains("CoverLayer::buttonExit()"));
    // 10 frames have passed, so 55 more make 65, one short of the squash's end; the next step is
    // the 66th.
    step(SQUASH_FRAMES - 11);
    EXPECT_FALSE(log.contains("Loading::loadBigMapRes"));
    step(1);
    EXPECT_EQ(log.count("Loading::loadBigMapRes"), 1u);
    EXPECT_NE(dynamic_cast<LoadScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(CoverLayer::shareCover(), nullptr);
    // Had the tap at frame 10 started a squash of its own, it would end at frame 76, well inside
    // these further 66 frames.
    step(SQUASH_FRAMES);
    EXPECT_EQ(log.count("Loading::loadBigMapRes"), 1u);
}

// The class pointer names the newest title while one exists and is null once the director's reset
// has taken the scene away, so it never outlives its object.
TEST_F(CoverLayerTest, TheClassPointerGoesWithTheTitle) {
    CoverLayer* first = buildTitle();
    ASSERT_NE(first, nullptr);
    CoverLayer* second = buildTitle();
    EXPECT_NE(second, first);
    EXPECT_EQ(CoverLayer::shareCover(), second);
    director()->reset();
    EXPECT_EQ(CoverLayer::shareCover(), nullptr);
}

}  // namespace
