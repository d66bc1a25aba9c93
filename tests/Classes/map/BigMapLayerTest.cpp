/*
 * Tests the world map: what it draws from stored progress, which windows it opens by itself and
 * how taps and the back key are handled. Many tests write progress into the game data, call
 * buildMap and then inspect widgets, tags, logs and data. Some stored flags are consumed by the
 * build, so they have to be set again before a later build that should react to them. Level
 * numbers in names and stages start at 1, while the stored per-level arrays start at 0. Frame
 * stepping covers the timed parts, such as the marker's walk and the dog's pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "level/ChooseLevelLayer.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "map/BigMapScene.h"
#include "map/CancelLayer.h"
#include "map/CoverScene.h"
#include "map/SysMenuLayer.h"
#include "shell/GameConstants.h"
#include "shell/LevelTables.h"
#include "shop/Buy200Ges.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

class BigMapLayerTest : public testsupport::ScreenFixture {
protected:
    static engine::ui::Widget* widget(BigMapLayer* map, const char* prefix, int n) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", prefix, n);
        return engine::ui::Helper::seekWidgetByName(map->getChildByTag(BIG_MAP_LAYER_UI_TAG), name);
    }

    // Which of level n's six pictures show, as "1" / "0" from lock to three stars.
    static std::string pictures(BigMapLayer* map, int level) {
        std::string shown;
        for (int k = 1; k <= 6; ++k) {
            // Pictures are numbered through all levels in groups of six: level 1 owns Image_1 to
            // Image_6, and level 2 starts at 6 * (2 - 1) + 1 = Image_7.
            shown += widget(map, "Image_", 6 * (level - 1) + k)->isVisible() ? '1' : '0';
        }
        return shown;
    }

    static engine::Vec2 markerPoint(BigMapLayer* map, int level) {
        engine::Rect box = widget(map, "Button_", level)->getBoundingBox();
        return engine::Vec2(box.getMidX(), box.getMidY() + 50);
    }

    static engine::Node* scrollChild(BigMapLayer* map, int tag) {
        // Decorations, the marker and the dog are children of the scroll view, not of the map, so
        // that is where their tags are looked up.
        return map->getScrollView()->getChildByTag(tag);
    }
};

TEST_F(BigMapLayerTest, FreshInstallShowsLevelOneOpenAndTheRestLocked) {
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(data()->getMapLvOpen(0));
    EXPECT_FALSE(data()->getMapLvOpen(1));
    EXPECT_EQ(pictures(map, 1), "010000");
    EXPECT_TRUE(widget(map, "AtlasLabel_", 1)->isVisible());
    for (int level : {2, 30, 55}) {
        EXPECT_EQ(pictures(map, level), "100000") << level;
        EXPECT_FALSE(widget(map, "AtlasLabel_", level)->isVisible()) << level;
    }
    engine::Node* marker = scrollChild(map, BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
    ASSERT_NE(dynamic_cast<engine::Sprite*>(marker), nullptr);
    EXPECT_EQ(marker->getPosition(), markerPoint(map, 1));
    EXPECT_EQ(marker->getLocalZOrder(), BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
    engine::Node* mark = scrollChild(map, BIG_MAP_LAYER_UI_LEVEL_MARK_TAG);
    ASSERT_NE(dynamic_cast<engine::Armature*>(mark), nullptr);
    EXPECT_EQ(mark->getPosition(), widget(map, "Button_", 1)->getPosition());
    EXPECT_FLOAT_EQ(map->getScrollView()->getScrolledPercentVertical(), 100);
    EXPECT_TRUE(log.contains("开启的关卡：1"));
    EXPECT_TRUE(log.contains("BigMapLayer::moveRole    isPass = false"));
}

TEST_F(BigMapLayerTest, BarsAndAnimationsSitAtTheirTagsAndDepths) {
    BigMapLayer* map = buildMap();
    EXPECT_NE(dynamic_cast<CancelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CANCEL_TAG)), nullptr);
    EXPECT_NE(dynamic_cast<SysMenuLayer*>(map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG)), nullptr);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_ADD_MENU_TAG), AddMenuLayer::shareAddMenu());
    for (int tag : {BIG_MAP_LAYER_UI_TAG, BIG_MAP_LAYER_CANCEL_TAG, BIG_MAP_LAYER_SYS_MENU_TAG,
                    BIG_MAP_LAYER_ADD_MENU_TAG}) {
        ASSERT_NE(map->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(map->getChildByTag(tag)->getLocalZOrder(), tag);
    }
    auto* windmill =
        dynamic_cast<engine::Armature*>(scrollChild(map, BIG_MAP_LAYER_UI_WINDMILL_TAG));
    ASSERT_NE(windmill, nullptr);
    EXPECT_EQ(windmill->getAnimation()->getCurrentMovementID(), "fengche");
    int decorations = 0;
    for (engine::Node* child : map->getScrollView()->getChildren()) {
        // The comparison adds 1 or 0; counting is needed because the decorations share one tag and
        // getChildByTag would return a single node.
        decorations += child->getTag() == BIG_MAP_LAYER_UI_DECORATION_TAG;
    }
    EXPECT_EQ(decorations, 9);
    auto* dog = dynamic_cast<engine::Armature*>(scrollChild(map, BIG_MAP_LAYER_UI_DOG_TAG));
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getAnimation()->getCurrentMovementID(), "dog01");
}

TEST_F(BigMapLayerTest, InitialScrollFollowsTheCurrentLevel) {
    BigMapLayer* map = buildMap();
    engine::ui::ScrollView* scroll = map->getScrollView();
    float range = scroll->getInnerContainerSize().height - scroll->getContentSize().height;
    float height = map->getContentSize().height;
    auto computed = [&](int level) {
        float y = widget(map, "Button_", level)->getPositionY();
        // Puts the button at half the view height: the formula equals 100 - (y - height / 2) * 100
        // / range. A higher button therefore gives a smaller percentage, with 100 at the bottom.
        return 100 - y * 100 / range + height * 50 / range;
    };
    struct Case {
        int stage;
        float percent;
    };
    // Levels 1 and 10 stay at the bottom, 11, 30 and 49 follow the formula, and 50 and 55 use 0.1.
    // The stages outside 1 to 55 give 100.
    const Case cases[] = {{1, 100},           {10, 100},  {11, computed(11)}, {30, computed(30)},
                          {49, computed(49)}, {50, 0.1f}, {55, 0.1f},         {0, 100},
                          {56, 100},          {-3, 100}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(map->initialScrollPercent(c.stage), c.percent) << c.stage;
    }
    EXPECT_TRUE(log.containsSubstring("acturalH = "));

    // The expected value is worked out before the second build, since computed reads widgets of
    // the first map. It is clamped because the scroll view is held to 0 to 100, while
    // initialScrollPercent returns the raw value.
    float expected = std::min(100.0f, std::max(0.0f, computed(30)));
    data()->setGameStage(30);
    BigMapLayer* second = buildMap();
    EXPECT_NEAR(second->getScrollView()->getScrolledPercentVertical(), expected, 0.01);
}

TEST_F(BigMapLayerTest, PassedLevelsShowPassedAndOneStarPicture) {
    data()->setOpenStage(4);
    struct Case {
        int level;
        bool passed;
        int stars;
        const char* shown;
    };
    // After the lock and open pictures come passed, one, two and three stars: three stars set
    // positions 3 and 6, two stars set 3 and 5, and a pass without stars sets only 3.
    const Case cases[] = {{1, true, 3, "001001"},
                          {2, true, 2, "001010"},
                          {3, true, 0, "001000"},
                          {4, false, 0, "010000"}};
    for (const Case& c : cases) {
        data()->setMapLvPass(c.level - 1, c.passed);
        data()->setMapLvStarNum(c.level - 1, c.stars);
    }
    BigMapLayer* map = buildMap();
    for (const Case& c : cases) {
        EXPECT_EQ(pictures(map, c.level), c.shown) << c.level;
        EXPECT_TRUE(widget(map, "AtlasLabel_", c.level)->isVisible()) << c.level;
    }
    EXPECT_EQ(pictures(map, 5), "100000");
}

TEST_F(BigMapLayerTest, AWonHighestLevelWalksTheMarkerToTheNewOne) {
    data()->setOpenStage(6);
    data()->setGameStage(6);
    // With stage and highest open level both 6, the flag says that level 5 was just won and the
    // marker has a step to make.
    data()->setIsPassStage(true);
    BigMapLayer* map = buildMap();
    // The build consumes the flag, so returning to the map later does not replay the walk.
    EXPECT_FALSE(data()->getIsPassStage());
    EXPECT_TRUE(log.contains("BigMapLayer::moveRole    isPass = true"));
    engine::Node* marker = scrollChild(map, BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), markerPoint(map, 5));
    // The walk takes 60 frames: after 59 the arrival step must not have run, and one more frame
    // triggers it.
    step(59);
    EXPECT_FALSE(log.contains("BigMapLayer::moveRole_back()"));
    step(1);
    EXPECT_EQ(marker->getPosition(), markerPoint(map, 6));
    EXPECT_TRUE(log.contains("BigMapLayer::moveRole_back()"));
    EXPECT_TRUE(log.contains("scrollView->getChildByTag(BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG)"));
    EXPECT_EQ(data()->getGameMode(), LevelTables::getStageMode(5));
    auto* ready =
        dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getLevelIndex(), 5);
    // The marker bobs from there.
    step(36);
    EXPECT_FLOAT_EQ(marker->getPositionY(), markerPoint(map, 6).y + 10);
}

TEST_F(BigMapLayerTest, ARetryReopensTheCurrentLevelWithoutChangingTheMode) {
    data()->setGameStage(1);
    // The wheel mode is the witness here: if the retry took the mode from the level table, as the
    // marker's arrival does, this value could be overwritten.
    data()->setGameMode(GAME_MODE_WHEEL);
    data()->setIsAgainGame(true);
    BigMapLayer* map = buildMap();
    EXPECT_FALSE(data()->getIsAgainGame());
    EXPECT_EQ(data()->getGameMode(), GAME_MODE_WHEEL);
    auto* ready =
        dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getLevelIndex(), 0);
}

// A stored highest level outside 1..55 is clamped, logged, and the map still builds.
TEST_F(BigMapLayerTest, AnOutOfRangeStoredLevelIsClampedAndLogged) {
    struct Case {
        int stored;
        int used;
    };
    // Values below 1 become 1 and values above 55 become 55; the last case is far beyond the 55
    // levels yet still fits a 32-bit int.
    const Case cases[] = {{0, 1}, {-7, 1}, {56, 55}, {2000000000, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.clear();
        data()->setOpenStage(c.stored);
        data()->setGameStage(c.stored);
        BigMapLayer* map = buildMap();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(log.contains("BigMapLayer: the stored highest open level " +
                                 std::to_string(c.stored) + " is out of range; using " +
                                 std::to_string(c.used)));
        engine::Node* marker = scrollChild(map, BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getPosition(), markerPoint(map, c.used));
        // The clamped level is also unlocked: 2000000000 becomes 55, so flag 54 has to be open.
        EXPECT_EQ(data()->getMapLvOpen(c.used - 1), true);
    }
}

TEST_F(BigMapLayerTest, TappingAnOpenLevelMakesItCurrentAndALockedOneOffersTheUnlock) {
    data()->setOpenStage(1);
    BigMapLayer* map = buildMap();
    tapOn(widget(map, "Button_", 2));
    EXPECT_NE(map->getChildByTag(BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG), nullptr);
    EXPECT_EQ(data()->getGameStage(), 1);
    // Level buttons wait while the unlock-all window is there.
    map->removeChildByTag(BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG);
    tapOn(widget(map, "Button_", 1));
    EXPECT_EQ(data()->getGameStage(), 1);
    EXPECT_EQ(data()->getGameMode(), LevelTables::getStageMode(0));
    EXPECT_TRUE(log.contains("进入关卡：tag=0 gameStage=1 gameMode=0"));
}

TEST_F(BigMapLayerTest, BackKeyReturnsToTheTitleUnlessAWindowIsOpen) {
    struct Case {
        bool onBar;
        int tag;
    };
    // The first value tells where the window hangs: false for the map itself, true for the bar. A
    // window in either place has to hold back the back key.
    const Case blocking[] = {{false, 31}, {false, 32}, {false, 1000}, {false, 1001}, {true, 2},
                             {true, 3},   {true, 11},  {true, 13},    {true, 15},    {true, 20}};
    for (const Case& c : blocking) {
        SCOPED_TRACE(c.tag);
        BigMapLayer* map = buildMap();
        // The casts give both branches one type, which the conditional operator needs because the
        // two layer pointers do not convert to each other.
        engine::Node* parent = c.onBar ? static_cast<engine::Node*>(AddMenuLayer::shareAddMenu())
                                       : static_cast<engine::Node*>(map);
        // A bare node is enough to block the key, since its tag alone marks a window as open.
        parent->addChild(engine::Node::create(), c.tag, c.tag);
        pressBack();
        step(1);
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(BigMapLayer::shareBigMap(), map);
    }
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    pressBack();
    EXPECT_TRUE(director()->isDepthTest());
    step(1);
    ASSERT_TRUE(inTransition());
    EXPECT_NE(dynamic_cast<CoverScene*>(targetScene()), nullptr);
    step(30);
    EXPECT_NE(dynamic_cast<CoverScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(BigMapLayer::shareBigMap(), nullptr);
    EXPECT_EQ(AddMenuLayer::shareAddMenu(), nullptr);
}

TEST_F(BigMapLayerTest, TheFirstEntryAfterALaunchRunsTheDailyChoiceOnce) {
    data()->setIsGameStart(true);
    BigMapLayer* map = buildMap();
    EXPECT_FALSE(data()->getIsGameStart());
    auto* wheel = dynamic_cast<LotteryLayer*>(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getLocalZOrder(), BIG_MAP_LAYER_LOTTERY_TAG);
    EXPECT_TRUE(wheel->getFree());
    EXPECT_EQ(data()->getInterLotterylayerType(), LOTTERY_FROM_MAP);
    // Showing the free wheel stores the day, which is what keeps a later launch that day from
    // getting another.
    EXPECT_EQ(data()->getLastDay(), 14);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z), nullptr);
    // The start flag was cleared by the first build, so a second visit in the same launch gets
    // neither the wheel nor an offer.
    map = buildMap();
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG), nullptr);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z), nullptr);
    // A later launch the same day offers the 200-gem window.
    data()->setIsGameStart(true);
    map = buildMap();
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG), nullptr);
    auto* offer = dynamic_cast<Buy200Ges*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getOffer(), OFFER_BUY200GES_MAP);
    EXPECT_EQ(offer->getLocalZOrder(), BIG_MAP_LAYER_OFFER_Z);
    // Once the 200-gem pack is bought, gift pack 40.
    data()->setIsBuy200Ges(true);
    data()->setIsGameStart(true);
    map = buildMap();
    // The gift pack takes the same tag as the 200-gem window, so the cast is what tells the two
    // apart.
    auto* pack = dynamic_cast<SpreeLayer*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getOffer(), OFFER_SPREE_MAP);
}

// A wheel that cannot show itself leaves the day's spin due and the offer
// in its place, once.
TEST_F(BigMapLayerTest, AWheelThatCannotShowUsesUpNoSpin) {
    // The broken layout has to be in place before the build, because the map creates the wheel
    // while it is built.
    overrideResource(LotteryLayer::LAYOUT_FILE, "not a layout");
    data()->setIsGameStart(true);
    BigMapLayer* map = buildMap();
    EXPECT_TRUE(log.containsSubstring(LotteryLayer::LAYOUT_FILE));
    EXPECT_EQ(data()->getLastDay(), 0);
    EXPECT_NE(dynamic_cast<Buy200Ges*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z)), nullptr);
    // Two steps let the failed wheel remove itself and would also let a delayed second offer
    // appear, which the count of 1 excludes.
    step(2);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG), nullptr);
    EXPECT_EQ(childrenWithTag(map, BIG_MAP_LAYER_OFFER_Z), 1);
}

TEST_F(BigMapLayerTest, ATappedDogLooksAndIgnoresTapsUntilFiveSecondsAfterIt) {
    BigMapLayer* map = buildMap();
    auto* dog = dynamic_cast<engine::Armature*>(scrollChild(map, BIG_MAP_LAYER_UI_DOG_TAG));
    auto* button =
        dynamic_cast<engine::ui::Widget*>(scrollChild(map, BIG_MAP_LAYER_UI_DOG_BUTTON_TAG));
    ASSERT_TRUE(dog && button);
    EXPECT_EQ(button->getOpacity(), 0);
    tapOn(button);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_EQ(dog->getAnimation()->getCurrentMovementID(), "dog02");
    // The look lasts 30 frames and is followed by dog03; the button then stays off for 300 frames,
    // which is 5 s at 60 frames a second.
    step(30);
    EXPECT_EQ(dog->getAnimation()->getCurrentMovementID(), "dog03");
    step(299);
    EXPECT_FALSE(button->isTouchEnabled());
    step(1);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(dog->getAnimation()->getCurrentMovementID(), "dog01");
}

TEST_F(BigMapLayerTest, TheClassPointerIsSetWhileTheMapBuildsAndClearedWithIt) {
    BigMapLayer* map = buildMap();
    EXPECT_EQ(BigMapLayer::shareBigMap(), map);
    step(1);
    director()->reset();
    EXPECT_EQ(BigMapLayer::shareBigMap(), nullptr);
}

}  // namespace

namespace {

// Adds lookups for the windows a level tap opens. Deriving from BigMapLayerTest reuses its helpers
// without running its tests again, since each TEST_F registers just for the fixture it names.
class BigMapChooseLevelTest : public BigMapLayerTest {
protected:
    static int readyWindows(BigMapLayer* map) {
        int count = 0;
        for (engine::Node* child : map->getChildren()) {
            // Counting by type finds a duplicate window even if it was added under another tag.
            count += dynamic_cast<ChooseLevelLayer*>(child) != nullptr;
        }
        return count;
    }

    static engine::ui::Widget* layoutButton(engine::Node* window, int tag) {
        auto* ui = dynamic_cast<engine::ui::Widget*>(window->getChildByTag(POPUP_UI_TAG));
        for (int i = 0; ui && i < 4; ++i) {
            auto* button = engine::ui::Helper::seekWidgetByName(ui, "Button_" + std::to_string(i));
            if (button && button->getTag() == tag) return button;
        }
        return nullptr;
    }
};

TEST_F(BigMapChooseLevelTest, TheMarkersArrivalAddsNoSecondWindowToOneTheTapOpened) {
    data()->setOpenStage(6);
    data()->setGameStage(6);
    data()->setIsPassStage(true);
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    // 20 frames into the 60-frame walk the marker is still on its way; the 60 frames after the tap
    // carry it past arrival, when the open window must be noticed.
    step(20);
    tapOn(widget(map, "Button_", 6));
    ASSERT_EQ(readyWindows(map), 1);
    step(60);
    EXPECT_TRUE(log.contains("BigMapLayer::moveRole_back()"));
    EXPECT_EQ(readyWindows(map), 1);
}

TEST_F(BigMapChooseLevelTest, ALevelTapIsIgnoredWhileAnotherMapWindowIsThere) {
    for (int tag :
         {BIG_MAP_LAYER_OFFER_Z, BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG, BIG_MAP_LAYER_LOTTERY_TAG}) {
        SCOPED_TRACE(tag);
        BigMapLayer* map = buildMap();
        ASSERT_NE(map, nullptr);
        // A window that is going (its layout already shrunk) no longer covers the map.
        map->addChild(engine::Node::create(), tag, tag);
        tapOn(widget(map, "Button_", 1));
        EXPECT_EQ(readyWindows(map), 0);
        // Taking the node away and tapping again shows that it was the cause of the refusal, and
        // that the block leaves no lasting state.
        map->removeChildByTag(tag);
        tapOn(widget(map, "Button_", 1));
        EXPECT_EQ(readyWindows(map), 1);
    }
}

TEST_F(BigMapChooseLevelTest, TheFirstEntryOffersOpenLevelOneForAPlayerWithoutScores) {
    struct Case {
        bool giftPack;
        int bestScore;
        bool opens;
    };
    // The scores alone decide: a best score of 0 opens level one after either offer, while 120 or
    // 50 does not.
    for (Case c : {Case{true, 0, true}, Case{true, 120, false}, Case{false, 0, true},
                   Case{false, 50, false}}) {
        // Folds both values into one trace number: the gift pack with 120 reads 1120, the gem
        // window with 50 reads 50.
        SCOPED_TRACE(c.giftPack * 1000 + c.bestScore);
        // The score is stored for level 4, so the check has to look beyond level 1 to find it.
        data()->setMapLvRecord(3, c.bestScore);
        BigMapLayer* map = buildMap();
        ASSERT_NE(map, nullptr);
        PopupLayer* offer = nullptr;
        int closeTag = 0;
        if (c.giftPack) {
            offer = SpreeLayer::createSpree(40);
            closeTag = SpreeLayer::BUTTON_CLOSE_TAG;
        } else {
            offer = Buy200Ges::createBuy200Ges(5);
            closeTag = Buy200Ges::BUTTON_CLOSE_TAG;
        }
        ASSERT_NE(offer, nullptr);
        map->addChild(offer, BIG_MAP_LAYER_OFFER_Z, BIG_MAP_LAYER_OFFER_Z);
        step(67);
        // The two offers keep their layouts under different tags, so the lookup depends on which
        // one was built.
        engine::Node* ui = offer->getChildByTag(c.giftPack ? POPUP_UI_TAG : POPUP_NOTICE_UI_TAG);
        engine::ui::Widget* close = nullptr;
        for (int i = 0; ui && i < 2 && !close; ++i) {
            auto* button = engine::ui::Helper::seekWidgetByName(ui, "Button_" + std::to_string(i));
            if (button && button->getTag() == closeTag) close = button;
        }
        ASSERT_NE(close, nullptr);
        tapOn(close);
        step(20);
        // The level window is expected under the tag and depth the closed offer had, not under its
        // usual tag.
        auto* ready = dynamic_cast<ChooseLevelLayer*>(map->getChildByTag(BIG_MAP_LAYER_OFFER_Z));
        EXPECT_EQ(ready != nullptr, c.opens);
        if (ready) {
            EXPECT_EQ(ready->getLevelIndex(), 0);
            EXPECT_EQ(ready->getLocalZOrder(), BIG_MAP_LAYER_OFFER_Z);
        }
        data()->setMapLvRecord(3, 0);
    }
}

}  // namespace
