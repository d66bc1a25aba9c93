#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "common/PopupLayer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Scene.h"
#include "level/GameUI.h"
#include "shop/OfferGoods.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

// An opened pack's buttons are tapped after this many frames, once its pop-in is done.
constexpr int POP_IN_FRAMES = 67;

// A prop of the bar as the tests reach it.
struct Prop {
    const char* button;
    // The accessors are bound as member pointers whose types must match GameData exactly, so the
    // stock getter is non-const here while the in-use getter is const.
    int (GameData::*stock)();
    void (GameData::*setStock)(int);
    bool (GameData::*inUse)() const;
    // The pack that must open when neither stock nor gems can pay for the prop.
    int offer;
    int dragTag;
    // The log line a press leaves, with %s for the armed state after it. It also shows when the
    // prop acts: BEGAN at touch-down, ENDED at release.
    const char* pressLog;
};

const Prop AIM = {"Button_0",
                  &GameData::getPropNum_MiaoZhun,
                  &GameData::setPropNum_MiaoZhun,
                  &GameData::getIsUseProp_MiaoZhun,
                  OFFER_SPREE_PROP_MIAOZHUN,
                  0,
                  "BEGAN  p_isUseProp_Miaozhun = %s"};
const Prop HAMMER = {"Button_1",
                     &GameData::getPropNum_ChuiZi,
                     &GameData::setPropNum_ChuiZi,
                     &GameData::getIsUseProp_ChuiZi,
                     OFFER_SPREE_PROP_CHUIZI,
                     GAME_UI_DRAG_CHUIZI_TAG,
                     "BEGAN  p_isUseProp_ChuiZi = %s"};
const Prop WAND = {"Button_2",
                   &GameData::getPropNum_MoBang,
                   &GameData::setPropNum_MoBang,
                   &GameData::getIsUseProp_MoBang,
                   OFFER_SPREE_PROP_MOBANG,
                   GAME_UI_DRAG_MOBANG_TAG,
                   "BEGAN  p_isUseProp_MoBang = %s"};
// The two launcher props, this one and FIRE, log at the end of the touch, unlike the other four.
const Prop RAINBOW = {"Button_3",
                      &GameData::getPropNum_PaopaoCaiHong,
                      &GameData::setPropNum_PaopaoCaiHong,
                      &GameData::getIsUseProp_PaopaoCaiHong,
                      OFFER_SPREE_PROP_CAIHONG,
                      0,
                      "ENDED  p_isUseProp_PaopaoCaiHong = %s"};
const Prop DETONATOR = {"Button_4",
                        &GameData::getPropNum_PaopaoShanDian,
                        &GameData::setPropNum_PaopaoShanDian,
                        &GameData::getIsUseProp_PaopaoShanDian,
                        OFFER_SPREE_PROP_SHANDIAN,
                        GAME_UI_DRAG_SHANDIAN_TAG,
                        "BEGAN  p_isUseProp_PaopaoShanDian = %s"};
const Prop FIRE = {"Button_5",
                   &GameData::getPropNum_PaopaoHuoYan,
                   &GameData::setPropNum_PaopaoHuoYan,
                   &GameData::getIsUseProp_PaopaoHuoYan,
                   OFFER_SPREE_PROP_HUOYAN,
                   0,
                   "ENDED  p_isUseProp_PaopaoHuoYan = %s"};
const Prop* const ALL_PROPS[] = {&AIM, &HAMMER, &WAND, &RAINBOW, &DETONATOR, &FIRE};
// The props that are armed and then dropped on a cell. At most one of them is armed at a time.
const Prop* const BOARD_PROPS[] = {&HAMMER, &WAND, &DETONATOR};

// Replaces the first %s, turning "BEGAN  p_isUseProp_MoBang = %s" into a line ending in "= true".
// The format must contain %s, since replace() throws when find() comes back with npos.
std::string logLine(const char* format, bool on) {
    std::string line = format;
    return line.replace(line.find("%s"), 2, on ? "true" : "false");
}

// The HUD switched on over a stand-in level layer, every stock at 0, no gems.
class GameUIPropsTest : public testsupport::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Everything starts empty, so a test grants just the stock or gems it wants spent.
        for (const Prop* prop : ALL_PROPS) setStock(*prop, 0);
        data()->setGems(0);
        hud_ = makeHud();
    }

    // Also called by tests that have removed the old HUD: an open pack is a child of the HUD, so
    // rebuilding it is how a loop gets rid of the pack. Null when creation fails, with nothing
    // added to the level.
    GameUI* makeHud() {
        GameUI* hud = GameUI::createGameUI(level_);
        if (!hud) return nullptr;
        level_->addChild(hud, 32);
        hud->setIsTouch(true);
        step();
        return hud;
    }

    // The inner parentheses are required, because a call binds tighter than ->*.
    static int stock(const Prop& prop) { return (data()->*prop.stock)(); }
    static void setStock(const Prop& prop, int value) { (data()->*prop.setStock)(value); }
    static bool armed(const Prop& prop) { return (data()->*prop.inUse)(); }
    // Looked up through hud_ on each call, as a kept pointer would not survive a rebuilt HUD.
    Widget* button(const Prop& prop) const { return hud_->getButton(prop.button); }

    // A touch that begins and ends on the button.
    void press(const Prop& prop) {
        // Both touches use one point and no move lies between them, so this counts as a press and
        // makes no drag picture.
        Vec2 centre = centreOf(button(prop));
        touchDown(0, centre);
        touchUp(0, centre);
    }

    // Counts since the last clearSounds(), which tests call right before the press they measure.
    int boosterSounds() { return effectPlays("spawn_booster"); }
    static void clearSounds() { engine::AudioPlayer::getInstance()->clearCalls(); }

    SpreeLayer* pack() const {
        return dynamic_cast<SpreeLayer*>(hud_->getChildByTag(GAME_UI_SPREE_TAG));
    }

    GameUI* hud_ = nullptr;
};

TEST_F(GameUIPropsTest, ABoardPropIsTakenFromStockElseBoughtElseItsPackOpens) {
    struct Case {
        int stock;
        int gems;
        bool arms;
        int stockAfter;
        int gemsAfter;
        int sounds;
    };
    // With 3 in stock and 500 gems the stock pays and the gems stay. With none in stock, 250 gems
    // become 150 and stock stays 0, as the bought prop is armed directly. 99 gems are one short,
    // so the pack opens. The booster sound belongs to the stock case alone.
    const std::vector<Case> cases = {
        {1, 0, true, 0, 0, 1},   {3, 500, true, 2, 500, 1}, {0, 250, true, 0, 150, 0},
        {0, 100, true, 0, 0, 0}, {0, 99, false, 0, 99, 0},
    };
    for (const Prop* prop : BOARD_PROPS) {
        for (const Case& c : cases) {
            std::string what = std::string(prop->button) + " stock " + std::to_string(c.stock) +
                               " gems " + std::to_string(c.gems);
            // A pack left open by the row before would keep this row's pack from opening, so the
            // HUD goes with it.
            hud_->removeFromParent();
            resetPlayState();
            hud_ = makeHud();
            ASSERT_NE(hud_, nullptr);
            setStock(*prop, c.stock);
            data()->setGems(c.gems);
            clearSounds();
            log.clear();
            press(*prop);
            EXPECT_EQ(armed(*prop), c.arms) << what;
            EXPECT_EQ(stock(*prop), c.stockAfter) << what;
            EXPECT_EQ(data()->getGems(), c.gemsAfter) << what;
            EXPECT_EQ(boosterSounds(), c.sounds) << what;
            EXPECT_TRUE(log.contains(logLine(prop->pressLog, c.arms))) << what;
            // Exactly one of the two outcomes is allowed: armed without a pack, or a pack without
            // arming.
            ASSERT_EQ(pack() != nullptr, !c.arms) << what;
            if (pack()) {
                EXPECT_EQ(pack()->getOffer(), prop->offer) << what;
                EXPECT_EQ(hud_->getSpreeType(), prop->offer) << what;
            }
        }
    }
}

TEST_F(GameUIPropsTest, ASecondPressGivesTheBoardPropBackToTheStockEvenWhenBoughtWithGems) {
    // The hammer costs 100 of the 250. Giving it back raises the stock to 1 and leaves the gems at
    // 150, so gems turn into a prop and not back again.
    data()->setGems(250);
    press(HAMMER);
    ASSERT_TRUE(armed(HAMMER));
    step(12);
    EXPECT_GT(button(HAMMER)->getScaleX(), 1.05f) << "the armed pulse";
    clearSounds();
    press(HAMMER);
    EXPECT_FALSE(armed(HAMMER));
    EXPECT_EQ(stock(HAMMER), 1);
    EXPECT_EQ(data()->getGems(), 150);
    EXPECT_EQ(boosterSounds(), 1);
    step(6);
    EXPECT_FLOAT_EQ(button(HAMMER)->getScaleX(), 1.0f) << "the pulse stopped";
    // Half a second more, in case the pulse merely paused at normal size.
    step(30);
    EXPECT_FLOAT_EQ(button(HAMMER)->getScaleX(), 1.0f);
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_SPREE_TAG), nullptr);
}

TEST_F(GameUIPropsTest, ArmingOnePropGivesBackThePropsItExcludes) {
    struct Case {
        const Prop* first;
        const Prop* second;
        bool firstStays;
    };
    // Board props exclude one another, and so do the two launcher props. The rest depends on
    // order: arming the aim line or a launcher prop returns an armed board prop, but arming a
    // board prop leaves the aim line or a loaded bubble in use.
    const std::vector<Case> cases = {
        {&HAMMER, &WAND, false},   {&WAND, &DETONATOR, false}, {&DETONATOR, &HAMMER, false},
        {&HAMMER, &AIM, false},    {&HAMMER, &RAINBOW, false}, {&WAND, &FIRE, false},
        {&AIM, &HAMMER, true},     {&RAINBOW, &FIRE, false},   {&FIRE, &RAINBOW, false},
        {&RAINBOW, &HAMMER, true}, {&FIRE, &DETONATOR, true},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.first->button) + " then " + c.second->button;
        resetPlayState();
        setStock(*c.first, 4);
        setStock(*c.second, 4);
        // Launcher props need a board to load into, so arm both directly.
        hud_->startButtonAction(button(*c.first)->getTag());
        hud_->startButtonAction(button(*c.second)->getTag());
        EXPECT_TRUE(armed(*c.second)) << what;
        EXPECT_EQ(armed(*c.first), c.firstStays) << what;
        // startButtonAction() takes nothing from stock, so a returned prop shows as 4 + 1 = 5 and
        // one that stays armed as 4.
        EXPECT_EQ(stock(*c.first), c.firstStays ? 4 : 5) << what;
        EXPECT_EQ(stock(*c.second), 4) << what << ": arming alone takes nothing";
    }
}

TEST_F(GameUIPropsTest, HammerArmedThenWandPressedReturnsTheHammerAndArmsTheWand) {
    setStock(HAMMER, 1);
    setStock(WAND, 2);
    press(HAMMER);
    // Lets the hammer's pulse get going, so that the later check of scale 1.0 proves the switch
    // stopped it.
    step(6);
    press(WAND);
    EXPECT_FALSE(armed(HAMMER));
    // The single hammer went 1 to 0 when armed and back to 1 when the wand replaced it; the wand
    // paid 2 to 1.
    EXPECT_EQ(stock(HAMMER), 1);
    EXPECT_TRUE(armed(WAND));
    EXPECT_EQ(stock(WAND), 1);
    step(12);
    EXPECT_GT(button(WAND)->getScaleX(), 1.05f);
    EXPECT_FLOAT_EQ(button(HAMMER)->getScaleX(), 1.0f);
}

TEST_F(GameUIPropsTest, TheAimLineIsBoughtOnceAndThenOnlySoundsAndPulses) {
    data()->setGems(150);
    press(AIM);
    EXPECT_TRUE(armed(AIM));
    EXPECT_EQ(data()->getGems(), 50);
    EXPECT_TRUE(hud_->getButton("Image_13")->isVisible()) << "the in-use mark";
    // Stock is granted after the purchase so that a second charge would have something to take and
    // would show.
    setStock(AIM, 3);
    clearSounds();
    press(AIM);
    EXPECT_TRUE(armed(AIM)) << "it cannot be switched off";
    EXPECT_EQ(stock(AIM), 3);
    EXPECT_EQ(data()->getGems(), 50);
    EXPECT_EQ(boosterSounds(), 1);
    // The pulse is at its peak of 1.2 on this frame; the tolerance absorbs float rounding.
    step(15);
    EXPECT_NEAR(button(AIM)->getScaleX(), 1.2f, 1e-5) << "the press pulse";
    EXPECT_EQ(pack(), nullptr);
}

TEST_F(GameUIPropsTest, WithNothingToPayTheAimAndLauncherPropsOpenTheirPack) {
    for (const Prop* prop : {&AIM, &RAINBOW, &FIRE}) {
        hud_->removeFromParent();
        hud_ = makeHud();
        ASSERT_NE(hud_, nullptr);
        // One gem below the price of 100, with stock at 0 from SetUp. The launcher props reach
        // their pack here even without a board.
        data()->setGems(99);
        press(*prop);
        ASSERT_NE(pack(), nullptr) << prop->button;
        EXPECT_EQ(pack()->getOffer(), prop->offer) << prop->button;
        EXPECT_FALSE(armed(*prop)) << prop->button;
        EXPECT_EQ(data()->getGems(), 99) << prop->button;
    }
}

TEST_F(GameUIPropsTest, AnOpenPackIsNotOpenedASecondTime) {
    press(HAMMER);
    SpreeLayer* first = pack();
    ASSERT_NE(first, nullptr);
    press(WAND);
    press(HAMMER);
    int packs = 0;
    // Counts by tag, because pack() would return one layer however many there were.
    for (engine::Node* child : hud_->getChildren()) {
        if (child->getTag() == GAME_UI_SPREE_TAG) ++packs;
    }
    EXPECT_EQ(packs, 1);
    EXPECT_EQ(pack(), first);
    // The wand press in between has not changed the offer to its own pack.
    EXPECT_EQ(first->getOffer(), OFFER_SPREE_PROP_CHUIZI);
}

TEST_F(GameUIPropsTest, BuyingThePackUsesTheAskedForPropAtOnce) {
    press(HAMMER);
    ASSERT_NE(pack(), nullptr);
    step(POP_IN_FRAMES);
    auto* confirm = dynamic_cast<Widget*>(seek(pack()->getChildByTag(POPUP_UI_TAG), "Button_1"));
    ASSERT_NE(confirm, nullptr);
    tapWidget(confirm);
    // The bundle's size depends on the network state, so the expected value is chosen the same way
    // instead of being fixed.
    const int bundle =
        data()->getIsNetWork() ? SpreeLayer::STOCK_ONLINE : SpreeLayer::STOCK_OFFLINE;
    EXPECT_TRUE(armed(HAMMER));
    // The whole bundle is added and one hammer is used at once, hence one less than the wand's
    // count.
    EXPECT_EQ(stock(HAMMER), bundle - 1);
    EXPECT_EQ(stock(WAND), bundle) << "only the asked-for prop is used";
    EXPECT_FALSE(armed(WAND));
    step();
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_SPREE_TAG), nullptr);
}

TEST_F(GameUIPropsTest, UsePropTakesOneFromTheFilledStockAndArmsIt) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer. The fourth and sixth
        // calls are left out of the table because they need a launcher bubble.
        void (*use)(GameUI*);
        const Prop* prop;
    };
    const std::vector<Case> cases = {{[](GameUI* hud) { hud->useProp1(); }, &AIM},
                                     {[](GameUI* hud) { hud->useProp2(); }, &HAMMER},
                                     {[](GameUI* hud) { hud->useProp3(); }, &WAND},
                                     {[](GameUI* hud) { hud->useProp5(); }, &DETONATOR}};
    for (const Case& c : cases) {
        resetPlayState();
        setStock(*c.prop, 2);
        c.use(hud_);
        EXPECT_TRUE(armed(*c.prop)) << c.prop->button;
        EXPECT_EQ(stock(*c.prop), 1) << c.prop->button;
    }
    resetPlayState();
    setStock(HAMMER, 0);
    // With an empty stock the call must neither arm the prop nor push the count below 0.
    hud_->useProp2();
    EXPECT_FALSE(armed(HAMMER)) << "nothing in stock, nothing used";
    EXPECT_EQ(stock(HAMMER), 0);
}

TEST_F(GameUIPropsTest, LauncherPropsWithoutABoardChangeNothing) {
    setStock(RAINBOW, 2);
    setStock(FIRE, 2);
    clearSounds();
    press(RAINBOW);
    press(FIRE);
    EXPECT_FALSE(armed(RAINBOW));
    EXPECT_FALSE(armed(FIRE));
    EXPECT_EQ(stock(RAINBOW), 2);
    EXPECT_EQ(stock(FIRE), 2);
    EXPECT_EQ(boosterSounds(), 2) << "each press still sounds";
    // Called directly with 2 in stock: without a launcher bubble nothing may be taken.
    hud_->useProp4();
    hud_->useProp6();
    EXPECT_FALSE(armed(RAINBOW)) << "no launcher bubble to replace";
    EXPECT_EQ(stock(RAINBOW), 2);
}

TEST_F(GameUIPropsTest, OnTheSpotlightStepsOnlyTheTaughtButtonBegins) {
    struct Case {
        int teachIndex;
        const Prop* prop;
        bool reacts;
    };
    // On steps 7, 9 and 11 a press on a button that is not being taught is swallowed. On 8, 10 and
    // 12 the listed presses are handled again, though handled does not mean armed, as the next
    // test shows.
    const std::vector<Case> cases = {
        {7, &AIM, false},    {7, &WAND, false}, {7, &DETONATOR, false}, {7, &RAINBOW, false},
        {9, &HAMMER, false}, {9, &FIRE, false}, {11, &WAND, false},     {11, &HAMMER, false},
        {8, &AIM, true},     {10, &AIM, true},  {12, &RAINBOW, true},   {8, &HAMMER, true},
    };
    for (const Case& c : cases) {
        std::string what = "step " + std::to_string(c.teachIndex) + " " + c.prop->button;
        resetPlayState();
        data()->setTeachIndex(c.teachIndex);
        setStock(*c.prop, 3);
        clearSounds();
        log.clear();
        press(*c.prop);
        // Any armed-state line proves the button handled the touch, whatever state it reports.
        EXPECT_EQ(log.containsSubstring("p_isUseProp_"), c.reacts) << what;
        if (!c.reacts) {
            EXPECT_EQ(boosterSounds(), 0) << what;
        }
    }
}

TEST_F(GameUIPropsTest, OnTheCellStepsBoardPropsNeitherArmNorGiveBack) {
    data()->setTeachIndex(8);
    setStock(HAMMER, 3);
    setStock(WAND, 3);
    setStock(AIM, 1);
    press(WAND);
    EXPECT_FALSE(armed(WAND));
    EXPECT_EQ(stock(WAND), 3);
    // Set directly, since a press cannot arm a board prop on this step.
    data()->setIsUseProp_ChuiZi(true);
    press(HAMMER);
    EXPECT_TRUE(armed(HAMMER)) << "the taught prop stays armed";
    EXPECT_EQ(stock(HAMMER), 3);
    press(AIM);
    EXPECT_TRUE(armed(AIM)) << "the aim line works as on step 0";
    EXPECT_EQ(stock(AIM), 0);
}

TEST_F(GameUIPropsTest, ReleasingADraggedPropOverItsButtonKeepsItArmed) {
    setStock(HAMMER, 1);
    Vec2 centre = centreOf(button(HAMMER));
    touchDown(0, centre);
    EXPECT_TRUE(armed(HAMMER)) << "armed as the touch begins";
    // The first move creates the picture at the finger's position; later moves carry the same
    // picture along.
    touchMove(0, centre + Vec2(3, 40));
    ASSERT_NE(hud_->getChildByTag(GAME_UI_DRAG_CHUIZI_TAG), nullptr) << "made on the first move";
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_DRAG_CHUIZI_TAG)->getPosition(), centre + Vec2(3, 40));
    touchMove(0, centre + Vec2(1, 2));
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_DRAG_CHUIZI_TAG)->getPosition(), centre + Vec2(1, 2));
    // Releasing on the button ends the touch that armed the hammer. It must not pass for the
    // second press that would give the hammer back, so stock stays at 0.
    touchUp(0, centre);
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_DRAG_CHUIZI_TAG), nullptr);
    EXPECT_TRUE(armed(HAMMER));
    EXPECT_EQ(stock(HAMMER), 0);
}

TEST_F(GameUIPropsTest, DraggingAnUnarmedPropMakesNoPicture) {
    Vec2 centre = centreOf(button(WAND));
    // Stock and gems are both 0, so this touch arms nothing and the moves that follow have no prop
    // to show.
    touchDown(0, centre);
    touchMove(0, centre + Vec2(0, 200));
    touchMove(0, centre + Vec2(0, 300));
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_DRAG_MOBANG_TAG), nullptr);
    touchUp(0, centre + Vec2(0, 300));
    EXPECT_FALSE(armed(WAND));
}

// The prop buttons over a real level layer of level 2 in play.
class GameUIPropsOnBoardTest : public GameUIPropsTest {
protected:
    void SetUp() override {
        GameUIPropsTest::SetUp();
        hud_->removeFromParent();
        hud_ = nullptr;
        Music::sharedMusic()->initData();
        data()->setGameStage(2);
        data()->setGameMode(GAME_MODE_STAR);
        engine::Scene* level = GameLayer::scene();
        board_ = GameLayer::shareGameLayer();
        // Returning here leaves hud_ null, which ready() reports; hence the tests begin by
        // asserting ready().
        if (!board_) return;
        // The intro is taken off the schedule before the scene runs, so that startGame() below
        // begins play without waiting for it.
        board_->unschedule(GameLayer::INTRO_CYCLE_KEY);
        runScene(level);
        step();
        board_->startGame();
        hud_ = GameUI::shareGameUI();
    }

    bool ready() const { return board_ && hud_ && board_->m_readyPaopao && board_->m_waitPaopao; }

    // Gives -1 for an empty launcher, so a comparison fails instead of reading through null.
    int readyType() const { return board_->m_readyPaopao ? board_->m_readyPaopao->getType() : -1; }

    // A cell holding a plain bubble in the open middle of the screen.
    bool findBubble(int& row, int& col) const {
        // Takes the first match in row order. When there is none, row and col keep the caller's
        // values, so the result has to be checked.
        for (int r = 0; r < PAOPAO_ROW_MAX; ++r) {
            for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
                PaopaoBig* bubble = board_->m_paopaoBoard[r][c];
                // Types above Paopao_Zi do not count as plain bubbles and are passed over.
                if (!bubble || bubble->getType() > Paopao_Zi) continue;
                Vec2 at = board_->getActuralPoint(r, c);
                if (at.y < 300 || at.y > 600) continue;
                row = r;
                col = c;
                return true;
            }
        }
        return false;
    }

    // The middle cell of the row below the lowest bubbles: empty, on screen.
    int rowBelowTheBubbles() const {
        // Rows are scanned upwards in index, so the last occupied one wins: bubbles down to row 8
        // give 9. An empty board gives -1 + 1 = 0.
        int lowest = -1;
        for (int r = 0; r < PAOPAO_ROW_MAX; ++r) {
            for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
                if (board_->m_paopaoBoard[r][c]) lowest = r;
            }
        }
        return lowest + 1;
    }

    // Drags from the button to `to` and lets go there.
    void dragTo(Widget* from, Vec2 to) {
        // Goes by way of the midpoint, so there are two moves: one that makes the drag picture and
        // one that brings it to the target.
        Vec2 start = centreOf(from);
        touchDown(0, start);
        touchMove(0, (start + to) * 0.5f);
        touchMove(0, to);
        touchUp(0, to);
    }

    GameLayer* board_ = nullptr;
};

TEST_F(GameUIPropsOnBoardTest, TheRainbowLoadsIntoTheLauncherAndASecondPressUnloadsIt) {
    ASSERT_TRUE(ready());
    // Kept so that unloading can be shown to restore the very type that was loaded before.
    const int before = readyType();
    setStock(RAINBOW, 1);
    press(RAINBOW);
    EXPECT_EQ(readyType(), Paopao_Caihong);
    EXPECT_TRUE(armed(RAINBOW));
    EXPECT_EQ(stock(RAINBOW), 0);
    EXPECT_TRUE(log.contains("ENDED  p_isUseProp_PaopaoCaiHong = true"));
    // Half a second for the loaded bubble to settle before the button is pressed again.
    step(30);
    press(RAINBOW);
    step(30);
    EXPECT_EQ(readyType(), before);
    EXPECT_FALSE(armed(RAINBOW));
    EXPECT_EQ(stock(RAINBOW), 1);
}

TEST_F(GameUIPropsOnBoardTest, AFireBallReplacesALoadedRainbowAndReturnsItToStock) {
    ASSERT_TRUE(ready());
    setStock(RAINBOW, 1);
    setStock(FIRE, 1);
    press(RAINBOW);
    step(30);
    press(FIRE);
    EXPECT_EQ(readyType(), Paopao_Huoyan);
    EXPECT_TRUE(armed(FIRE));
    EXPECT_EQ(stock(FIRE), 0);
    EXPECT_FALSE(armed(RAINBOW));
    // Bought out of the launcher by the fire ball, the rainbow returns to stock: 1 to 0 when
    // loaded, back to 1 now.
    EXPECT_EQ(stock(RAINBOW), 1);
}

TEST_F(GameUIPropsOnBoardTest, TheFireBallIsBoughtWithGemsAndUsePropLoadsIt) {
    ASSERT_TRUE(ready());
    // 120 gems pay for one fire ball and leave 20, too few for another, so any further use has to
    // come from stock.
    data()->setGems(120);
    press(FIRE);
    EXPECT_EQ(readyType(), Paopao_Huoyan);
    EXPECT_EQ(data()->getGems(), 20);
    step(30);
    press(FIRE);
    EXPECT_EQ(stock(FIRE), 1) << "given back to the stock, not as gems";
    EXPECT_EQ(data()->getGems(), 20);
    step(30);
    setStock(RAINBOW, 3);
    // Loads the rainbow without a press and pays from stock, 3 to 2. The fire ball was unloaded
    // first, so no exchange is involved.
    hud_->useProp4();
    EXPECT_EQ(readyType(), Paopao_Caihong);
    EXPECT_EQ(stock(RAINBOW), 2);
    EXPECT_TRUE(armed(RAINBOW));
}

TEST_F(GameUIPropsOnBoardTest, DroppingTheHammerOnABubbleSmashesIt) {
    ASSERT_TRUE(ready());
    int row = 0;
    int col = 0;
    ASSERT_TRUE(findBubble(row, col));
    setStock(HAMMER, 1);
    clearSounds();
    dragTo(button(HAMMER), board_->getActuralPoint(row, col));
    EXPECT_EQ(hud_->getChildByTag(GAME_UI_DRAG_CHUIZI_TAG), nullptr);
    EXPECT_FALSE(armed(HAMMER));
    // Releasing away from the button cancels its touch, and that is the path on which a dragged
    // prop is used.
    EXPECT_TRUE(log.contains("CANCELED   p_isUseProp_ChuiZi = false"));
    EXPECT_EQ(effectPlays("hammer"), 1);
    // The cell is checked after a second of frames, as the bubble is removed by an animation and
    // not by the drop itself.
    step(60);
    EXPECT_EQ(board_->m_paopaoBoard[row][col], nullptr);
    EXPECT_EQ(stock(HAMMER), 0);
}

TEST_F(GameUIPropsOnBoardTest, ADragFromThePauseButtonDropsTheArmedProp) {
    ASSERT_TRUE(ready());
    int row = 0;
    int col = 0;
    ASSERT_TRUE(findBubble(row, col));
    // Armed by flag, with no touch on the hammer's button. The drag starts on the pause button,
    // showing that a drop uses whichever prop is armed and not the one belonging to the button
    // touched.
    data()->setIsUseProp_ChuiZi(true);
    auto* pause = dynamic_cast<Widget*>(
        engine::ui::Helper::seekWidgetByName(hud_->getChildByTag(GAME_UI_UP_TAG), "Button_0"));
    ASSERT_NE(pause, nullptr);
    clearSounds();
    dragTo(pause, board_->getActuralPoint(row, col));
    EXPECT_FALSE(armed(HAMMER));
    EXPECT_EQ(effectPlays("hammer"), 1);
    // The release lies off the pause button, so it does not count as a press of it.
    EXPECT_EQ(board_->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);
}

TEST_F(GameUIPropsOnBoardTest, DroppingOnAnEmptyCellGivesTheHammerBack) {
    ASSERT_TRUE(ready());
    setStock(HAMMER, 1);
    // The row just under the lowest bubbles is a cell with nothing to smash; the hammer taken at
    // touch-down, 1 to 0, comes back as 1.
    const int row = rowBelowTheBubbles();
    dragTo(button(HAMMER), board_->getActuralPoint(row, PAOPAO_COL_MAX / 2));
    EXPECT_FALSE(armed(HAMMER));
    EXPECT_EQ(stock(HAMMER), 1);
}

TEST_F(GameUIPropsOnBoardTest, TheHammerTutorialIsFreeAndEndsWithTheDrop) {
    ASSERT_TRUE(ready());
    // With nothing to pay with, an armed hammer further down can only be the tutorial's free one.
    setStock(HAMMER, 0);
    data()->setGems(0);
    board_->addTeachLayer(7);
    step(30);
    press(WAND);
    EXPECT_EQ(data()->getTeachIndex(), 7) << "only the taught button reacts";
    // Pressing the taught button moves the tutorial from step 7 to step 8, where a cell is to be
    // chosen.
    press(HAMMER);
    EXPECT_EQ(data()->getTeachIndex(), 8);
    EXPECT_TRUE(armed(HAMMER));
    EXPECT_EQ(pack(), nullptr);
    step(30);
    press(HAMMER);
    EXPECT_TRUE(armed(HAMMER)) << "no give-back on the cell step";
    clearSounds();
    dragTo(button(HAMMER), board_->getActuralPoint(4, 6));
    EXPECT_FALSE(armed(HAMMER));
    EXPECT_EQ(data()->getTeachIndex(), 0) << "the drop ends the step";
    EXPECT_FALSE(board_->m_isTeach);
    step(60);
    // A free hammer must not reach the stock, neither when armed nor after the drop.
    EXPECT_EQ(stock(HAMMER), 0) << "the tutorial hands out nothing";
    EXPECT_LE(effectPlays("hammer"), 1);
}

}  // namespace
