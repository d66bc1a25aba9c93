/*
 * Drives the level's HUD through a real level layer and checks what the player would see, hear and
 * touch. Most tests build a HUD with makeHud(), change it through its own setters or through the
 * shared game data, let frames pass with step(), and then read widgets back by name from the top
 * or the bottom panel. Values kept in the game data reach an existing HUD through refreshView(),
 * while score, steps, bar and stars are pushed in directly. A new HUD ignores touches, so the
 * tests that expect a button to react call setIsTouch(true) first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "level/GameUI.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

class GameUITest : public testsupport::LevelFixture {
protected:
    // A failed creation is passed on as null instead of being added, so callers assert on the
    // result before using it. Once added, the HUD belongs to the level's node tree, and a test
    // ends its life with removeFromParent().
    GameUI* makeHud() {
        GameUI* hud = GameUI::createGameUI(level_);
        if (hud) level_->addChild(hud, 32);
        return hud;
    }

    // The panels reuse widget names: Button_0 is the pause button up here and a prop button in the
    // other panel. A lookup therefore has to start from one panel, as a search from the HUD itself
    // could return the wrong widget.
    static Widget* up(GameUI* hud, const std::string& name) {
        return seek(hud->getChildByTag(GAME_UI_UP_TAG), name);
    }
    static Widget* down(GameUI* hud, const std::string& name) {
        return seek(hud->getChildByTag(GAME_UI_DOWN_TAG), name);
    }
    // The cast gives null both for a missing widget and for one of another type. Either way the
    // comparison fails with a readable "<missing>" instead of crashing the run.
    static std::string text(Widget* widget) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(widget);
        return label ? label->getString() : "<missing>";
    }
    // A missing widget counts as hidden, so a true result proves that the widget exists while a
    // false one does not.
    static bool shown(Widget* widget) { return widget && widget->isVisible(); }
};

TEST_F(GameUITest, BuildsBothPanelsWithTheirTagsAndStartsSwitchedOff) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(GameUI::shareGameUI(), hud);
    EXPECT_EQ(GameUI::getGameLayer(), level_);
    EXPECT_FALSE(hud->getIsTouch());
    ASSERT_NE(hud->getChildByTag(GAME_UI_UP_TAG), nullptr);
    ASSERT_NE(hud->getChildByTag(GAME_UI_DOWN_TAG), nullptr);
    EXPECT_EQ(up(hud, "Button_0")->getTag(), GAME_UI_PAUSE_BUTTON_TAG);
    // Prop button i carries tag 4 + 3 * i, so Button_2 has tag 10 and Button_5 has tag 19.
    const std::vector<int> tags = {4, 7, 10, 13, 16, 19};
    for (int i = 0; i < 6; ++i) {
        std::string name = "Button_" + std::to_string(i);
        ASSERT_NE(hud->getButton(name), nullptr) << name;
        EXPECT_EQ(hud->getButton(name)->getTag(), tags[i]) << name;
        EXPECT_EQ(hud->getButton(name), down(hud, name)) << "looked up in the prop bar";
    }
    // Lit stars have the odd image numbers, 2 * i + 1, which gives Image_3, Image_5 and Image_7.
    // The even number just below each is its unlit mark.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(shown(up(hud, "Image_" + std::to_string(2 * i + 1)))) << "lit star " << i;
    }
    EXPECT_FALSE(log.containsSubstring("cannot load")) << "every picture of the HUD exists";
    EXPECT_FALSE(log.containsSubstring("LayoutReader")) << "the layouts are clean";
}

TEST_F(GameUITest, ThePanelsLetTouchesThroughToTheBoard) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    for (int tag : {GAME_UI_UP_TAG, GAME_UI_DOWN_TAG}) {
        auto* panel = dynamic_cast<Widget*>(hud->getChildByTag(tag));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isTouchEnabled()) << tag;
    }
}

TEST_F(GameUITest, TheTopPanelKeepsToTheTopEdgeOfATallWindow) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    // The resting height has to be read on the normal screen before it is made tall. The window
    // grows from 800 to 1040 points, so the top panel must rise by exactly those 240 while the
    // bottom panel stays at 0.
    float designY = hud->getChildByTag(GAME_UI_UP_TAG)->getPositionY();
    hud->removeFromParent();

    setTallScreen();
    hud = makeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->getChildByTag(GAME_UI_UP_TAG)->getPositionY(), designY + 240);
    EXPECT_FLOAT_EQ(hud->getChildByTag(GAME_UI_DOWN_TAG)->getPositionY(), 0);
}

// Creating a second HUD takes over the shared pointer while the first is still alive. A destructor
// that cleared the pointer without checking whose it is would fail the check after the first
// removal.
TEST_F(GameUITest, TheCurrentHudIsClearedOnlyByItsOwnDestruction) {
    GameUI* first = makeHud();
    GameUI* second = makeHud();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GameUI::shareGameUI(), second);
    first->removeFromParent();
    step();
    EXPECT_EQ(GameUI::shareGameUI(), second) << "the older HUD's end leaves the current one";
    second->removeFromParent();
    step();
    EXPECT_EQ(GameUI::shareGameUI(), nullptr);
}

// The first two fields are the input and the last three the expected visibility. Exactly one of
// the three is true in each row used below, and being in use wins over the stock: both 0 and 3 in
// use show just the in-use mark.
struct PropCase {
    int stock;
    bool aimInUse;
    bool labelShown;
    bool buyShown;
    bool inUseShown;
};

TEST_F(GameUITest, TheAimCounterShowsTheStockTheBuyMarkOrTheInUseMark) {
    const std::vector<PropCase> cases = {
        {0, false, false, true, false}, {1, false, true, false, false},
        {7, false, true, false, false}, {0, true, false, false, true},
        {3, true, false, false, true},
    };
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    for (const PropCase& c : cases) {
        data()->setPropNum_MiaoZhun(c.stock);
        data()->setIsUseProp_MiaoZhun(c.aimInUse);
        // The setters above change only the shared data; this call brings the existing HUD in line
        // with it.
        hud->refreshView();
        std::string what = std::to_string(c.stock) + (c.aimInUse ? " in use" : "");
        // The text follows the stock even while the label is hidden. With 3 in stock and the aim
        // in use, the label still reads "3" behind the in-use mark.
        EXPECT_EQ(text(down(hud, "AtlasLabel_0")), std::to_string(c.stock)) << what;
        EXPECT_EQ(shown(down(hud, "AtlasLabel_0")), c.labelShown) << what;
        EXPECT_EQ(shown(down(hud, "Image_2")), c.buyShown) << what;
        EXPECT_EQ(shown(down(hud, "Image_13")), c.inUseShown) << what;
    }
}

TEST_F(GameUITest, EachOtherPropCounterFollowsItsOwnStock) {
    // The stocks are set before the HUD exists, so the first round of checks proves that creation
    // reads them without a refreshView() call. The five values differ in part to catch a counter
    // wired to a neighbour's stock.
    data()->setPropNum_ChuiZi(0);
    data()->setPropNum_MoBang(1);
    data()->setPropNum_PaopaoCaiHong(12);
    data()->setPropNum_PaopaoShanDian(0);
    data()->setPropNum_PaopaoHuoYan(3);
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    struct Expected {
        const char* label;
        const char* marker;
        const char* count;
    };
    // Label n is paired with marker Image_(2n + 2), so AtlasLabel_3 goes with Image_8. The marker
    // shows at zero stock and the label otherwise, never both.
    const std::vector<Expected> expected = {{"AtlasLabel_1", "Image_4", "0"},
                                            {"AtlasLabel_2", "Image_6", "1"},
                                            {"AtlasLabel_3", "Image_8", "12"},
                                            {"AtlasLabel_4", "Image_10", "0"},
                                            {"AtlasLabel_5", "Image_12", "3"}};
    for (const Expected& e : expected) {
        bool stocked = std::string(e.count) != "0";
        EXPECT_EQ(text(down(hud, e.label)), e.count) << e.label;
        EXPECT_EQ(shown(down(hud, e.label)), stocked) << e.label;
        EXPECT_EQ(shown(down(hud, e.marker)), !stocked) << e.marker;
    }
    // Going from 0 to 2 on a living HUD must swap the marker for the label, not just rewrite the
    // number.
    data()->setPropNum_ChuiZi(2);
    hud->refreshView();
    EXPECT_EQ(text(down(hud, "AtlasLabel_1")), "2");
    EXPECT_TRUE(shown(down(hud, "AtlasLabel_1")));
    EXPECT_FALSE(shown(down(hud, "Image_4")));
}

TEST_F(GameUITest, TheScoreIsWrittenAndPulsesToItsRestingScale) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    Widget* label = up(hud, "AtlasLabel_0");
    ASSERT_NE(label, nullptr);
    hud->setScoreCur(12345);
    EXPECT_EQ(text(label), "12345");
    // At 60 frames a second the pulse takes three frames to grow from 0.7 by 1.0 to 0.8 by 1.1,
    // holds for about two, and takes three to shrink back. The resting scale is not 1, so a pulse
    // that returned to 1 would distort the label.
    step(3);
    EXPECT_NEAR(label->getScaleX(), 0.8f, 1e-5);
    EXPECT_NEAR(label->getScaleY(), 1.1f, 1e-5);
    step(2);
    EXPECT_NEAR(label->getScaleX(), 0.8f, 1e-5) << "the 0.03 s pause";
    step(3);
    EXPECT_NEAR(label->getScaleX(), 0.7f, 1e-5);
    EXPECT_NEAR(label->getScaleY(), 1.0f, 1e-5);
    // The second call arrives while the first pulse has just begun. The newest score must win,
    // sign included, and the label must still settle at 0.7 with no action left over, so
    // overlapping pulses may not add up.
    hud->setScoreCur(7);
    hud->setScoreCur(-3);
    EXPECT_EQ(text(label), "-3");
    step(8);
    EXPECT_NEAR(label->getScaleX(), 0.7f, 1e-5);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(GameUITest, CountersAndBarShowWhatTheyAreGiven) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    hud->setPassStageStep(4);
    hud->setPassStageGoal(6);
    EXPECT_EQ(text(up(hud, "AtlasLabel_1")), "4");
    EXPECT_EQ(text(up(hud, "AtlasLabel_2")), "6");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(up(hud, "ProgressBar_0"));
    ASSERT_NE(bar, nullptr);
    // The bar takes a percentage, not a fraction, and keeps the half: 33.5 must come back as 33.5.
    hud->setProgerssBar(33.5f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 33.5f);
    hud->setProgerssBar(100);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

TEST_F(GameUITest, TheModeSignShowsOneOfThree) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int mode;
        const char* sign;
    };
    // Modes 0 and 1 have their own sign and the other values tried, 2, 7 and -1, share Image_8.
    // One HUD runs through all the rows, so each call must also hide the sign left by the one
    // before.
    for (const Case& c : std::vector<Case>{
             {0, "Image_10"}, {1, "Image_9"}, {2, "Image_8"}, {7, "Image_8"}, {-1, "Image_8"}}) {
        hud->setModeSign(c.mode);
        for (const char* sign : {"Image_10", "Image_9", "Image_8"}) {
            EXPECT_EQ(shown(up(hud, sign)), std::string(sign) == c.sign) << c.mode << " " << sign;
        }
    }
}

TEST_F(GameUITest, StarMarksLightOneByOneAndNeverGoOut) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    // Valid indexes are 1 to 3; the values on both sides of that range must light nothing.
    for (int n : {0, 4, -1}) hud->setXingXingShowIndex(n);
    for (const char* lit : {"Image_3", "Image_5", "Image_7"}) EXPECT_FALSE(shown(up(hud, lit)));
    // Lighting star 2 shows Image_5 alone. Star 1 is not filled in on the way, so a caller has to
    // report each star itself.
    hud->setXingXingShowIndex(2);
    EXPECT_FALSE(shown(up(hud, "Image_3")));
    EXPECT_TRUE(shown(up(hud, "Image_5")));
    hud->setXingXingShowIndex(0);
    hud->setXingXingShowIndex(1);
    EXPECT_TRUE(shown(up(hud, "Image_3")));
    EXPECT_TRUE(shown(up(hud, "Image_5")));
    EXPECT_FALSE(shown(up(hud, "Image_7")));
}

TEST_F(GameUITest, StarMarksSitAtTheirFractionOfTheBarAndTheStarsFlyToThem) {
    for (bool tall : {false, true}) {
        if (tall) setTallScreen();
        GameUI* hud = makeHud();
        ASSERT_NE(hud, nullptr);
        float height = tall ? 1040 : 800;
        // The vector is a fraction of the bar's size, not a position in points: x 0.35 puts the
        // first mark 35% along the bar and y 0.5 at half its height.
        hud->initXingXingPos(1, Vec2(0.35f, 0.5f));
        hud->initXingXingPos(2, Vec2(0.7f, 0.5f));
        hud->initXingXingPos(3, Vec2(1.0f, 0.5f));
        Widget* bar = up(hud, "ProgressBar_0");
        ASSERT_NE(bar, nullptr);
        const engine::Size& size = bar->getContentSize();
        const float fractions[] = {0.35f, 0.7f, 1.0f};
        for (int n = 1; n <= 3; ++n) {
            Widget* unlit = up(hud, "Image_" + std::to_string(2 * n));
            Widget* lit = up(hud, "Image_" + std::to_string(2 * n + 1));
            ASSERT_NE(unlit, nullptr);
            EXPECT_NEAR(unlit->getPositionX(), fractions[n - 1] * size.width, 1e-3) << n;
            EXPECT_NEAR(unlit->getPositionY(), 0.5f * size.height, 1e-3) << n;
            // Both pictures of a star must share one place, or the mark would jump when it is lit.
            EXPECT_EQ(lit->getPosition(), unlit->getPosition()) << n;
            // The fly-in target is the mark's place on the screen.
            Vec2 target = hud->getXingxingPos(n);
            Vec2 onScreen = bar->convertToWorldSpace(unlit->getPosition());
            EXPECT_NEAR(target.x, onScreen.x, 1e-3) << n << (tall ? " tall" : "");
            // The bar's left edge lies at 480 / 2 - 115 = 125, so star 1 belongs at 125 plus 0.35
            // of the bar's width. The y value is 31 below the top edge: 769 on the normal screen
            // and 1009 on the tall one, which shows that the target moves with the top panel.
            EXPECT_NEAR(target.x, 480 / 2 - 115 + fractions[n - 1] * size.width, 1e-3) << n;
            EXPECT_NEAR(target.y, height - 31, 1e-3) << n;
            EXPECT_NEAR(onScreen.y, height - 31, 1e-3) << n;
        }
        // An index outside 1 to 3 adds no star offset, so the answer is the bar's left end, (125,
        // 769) on the normal screen.
        for (int n : {0, 4}) {
            EXPECT_EQ(hud->getXingxingPos(n), Vec2(480 / 2 - 115, height - 31)) << n;
        }
        // Out-of-range indexes must be ignored. Image_6 is the unlit mark of star 3, and it has to
        // stay at the full width where fraction 1.0 put it.
        hud->initXingXingPos(4, Vec2(0.1f, 0.1f));
        hud->initXingXingPos(0, Vec2(0.1f, 0.1f));
        EXPECT_NEAR(up(hud, "Image_6")->getPositionX(), size.width, 1e-3) << "unchanged";
        hud->removeFromParent();
    }
}

// Leaves the touch flag as creation set it and goes through a full press and release. Sound, scale
// and log line are all checked because a live button produces each of them.
TEST_F(GameUITest, ButtonsDoNothingAtAllWhileSwitchedOff) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    step();
    Widget* pause = up(hud, "Button_0");
    touchDown(0, centreOf(pause));
    step(30);
    touchUp(0, centreOf(pause));
    step(10);
    EXPECT_EQ(effectPlays("spawn_booster"), 0);
    EXPECT_FLOAT_EQ(pause->getScaleX(), 1.0f);
    EXPECT_FALSE(log.containsSubstring("teachIndex="));
}

TEST_F(GameUITest, ThePauseButtonSoundsAndShrinksOnTouchAndTremblesOnRelease) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    hud->setIsTouch(true);
    step();
    Widget* pause = up(hud, "Button_0");
    touchDown(0, centreOf(pause));
    EXPECT_EQ(effectPlays("spawn_booster"), 1);
    EXPECT_TRUE(log.containsSubstring("teachIndex=0, buttonX="));
    // The press first shrinks the button to 0.85 within 15 frames, then lets it spring back to
    // 0.95 after 12 more, where it is when the finger lifts.
    step(15);
    EXPECT_NEAR(pause->getScaleX(), 0.85f, 1e-5);
    step(12);
    EXPECT_NEAR(pause->getScaleX(), 0.95f, 1e-5);
    touchUp(0, centreOf(pause));
    step(6);
    EXPECT_NEAR(pause->getScaleX(), 1.2f, 1e-5) << "the squash-and-stretch";
    EXPECT_NEAR(pause->getScaleY(), 0.8f, 1e-5);
}

TEST_F(GameUITest, TutorialStepsHoldThePauseButton) {
    struct Case {
        int teachIndex;
        int sounds;
        bool trembles;
    };
    // Three outcomes are told apart: steps 7, 9 and 11 block the press completely, steps 8 and 3
    // let it sound but stop the release, and 0 lets both through.
    for (const Case& c : std::vector<Case>{{7, 0, false},
                                           {9, 0, false},
                                           {11, 0, false},
                                           {8, 1, false},
                                           {3, 1, false},
                                           {0, 1, true}}) {
        data()->setTeachIndex(c.teachIndex);
        // The player is shared by all the rows, so its record is emptied to make the sound count
        // belong to this row alone.
        engine::AudioPlayer::getInstance()->clearCalls();
        GameUI* hud = makeHud();
        ASSERT_NE(hud, nullptr);
        hud->setIsTouch(true);
        step();
        Widget* pause = up(hud, "Button_0");
        touchDown(0, centreOf(pause));
        step(30);
        touchUp(0, centreOf(pause));
        step(6);
        EXPECT_EQ(effectPlays("spawn_booster"), c.sounds) << c.teachIndex;
        // A held button rests at 0.95 and a trembling one reaches 1.2 six frames after release, so
        // 1.1 separates the two.
        EXPECT_EQ(pause->getScaleX() > 1.1f, c.trembles) << c.teachIndex;
        hud->removeFromParent();
    }
}

TEST_F(GameUITest, TheBackKeyIsHeardOnlyOnceTheListenerIsRegistered) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    step();
    pressBack();
    EXPECT_EQ(log.count("GameUI::onKeyReleased     keyCode=6"), 0u);
    // Registering twice must leave a single listener; with two, one key press would be logged
    // twice. The log is not cleared in this test, so the expected counts run on: 0, 1, 2.
    hud->addListener();
    hud->addListener();
    step();
    pressBack();
    EXPECT_EQ(log.count("GameUI::onKeyReleased     keyCode=6"), 1u) << "one listener";
    hud->setIsTouch(false);
    data()->setTeachIndex(7);
    pressBack();
    EXPECT_EQ(log.count("GameUI::onKeyReleased     keyCode=6"), 2u)
        << "neither the touch flag nor a tutorial step holds the back key";
}

TEST_F(GameUITest, GetButtonLooksOnlyInThePropBarAndQuietly) {
    GameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    // Building the HUD may write to the log, so it is emptied first; what remains can then only
    // come from the two failed lookups.
    log.clear();
    EXPECT_EQ(hud->getButton("Button_9"), nullptr);
    EXPECT_EQ(hud->getButton("ProgressBar_0"), nullptr) << "a top panel widget";
    EXPECT_TRUE(log.lines().empty());
    // Button_0 exists in both panels, and getButton() must not return the pause button.
    EXPECT_NE(hud->getButton("Button_0"), up(hud, "Button_0"));
}

}  // namespace
