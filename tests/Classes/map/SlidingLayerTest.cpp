/*
 * Drives touches over the title and the world map and checks the sparkles they leave. A touch's
 * start and end each make a full-size sparkle, and every second movement makes a small one,
 * counted across fingers. The tests read the results as `SlidingEffect` children of the sliding
 * layer, then step frames to watch finished sparkles leave one per frame. The screen must be built
 * before its layer is looked up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/ui/ScrollView.h"
#include "map/SlidingEffect.h"
#include "map/SlidingLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

// The "fla" movement lasts 18 frames; its sparkle hides on the last one.
constexpr int SPARKLE_FRAMES = 18;

class SlidingLayerTest : public testsupport::ScreenFixture {
protected:
    // Keeps the order of the layer's children, which the tests use to tell the first sparkle from
    // the last. The pointers are not retained, so they may be used only while those sparkles are
    // still on the layer.
    static std::vector<SlidingEffect*> sparkles(engine::Node* layer) {
        std::vector<SlidingEffect*> found;
        if (!layer) return found;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* sparkle = dynamic_cast<SlidingEffect*>(child)) found.push_back(sparkle);
        }
        return found;
    }

    // Needs a built title, since the shared cover is used without a null check. The result is null
    // if the child is absent or of another type.
    static SlidingLayer* titleSparkles() {
        return dynamic_cast<SlidingLayer*>(
            CoverLayer::shareCover()->getChildByTag(COVER_LAYER_SLIDING_TAG));
    }

    static SlidingLayer* mapSparkles() {
        return dynamic_cast<SlidingLayer*>(
            BigMapLayer::shareBigMap()->getChildByTag(BIG_MAP_LAYER_SLIDING_TAG));
    }
};

TEST_F(SlidingLayerTest, ATapMakesTwoFullSparklesWhichGoOneAFrameOnceTheyEnd) {
    landedTitle();
    SlidingLayer* layer = titleSparkles();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), COVER_LAYER_SLIDING_TAG);
    touchDown(0, engine::Vec2(100, 500));
    touchUp(0, engine::Vec2(120, 520));
    std::vector<SlidingEffect*> made = sparkles(layer);
    ASSERT_EQ(made.size(), 2u);
    const engine::Vec2 where[] = {{100, 500}, {120, 520}};
    for (int i = 0; i < 2; ++i) {
        SlidingEffect* sparkle = made[i];
        EXPECT_EQ(sparkle->getPosition(), where[i]);
        EXPECT_EQ(sparkle->getTag(), SlidingLayer::SPARKLE_TAG);
        EXPECT_EQ(sparkle->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(sparkle->getScale(), 1);
        float turn = sparkle->getRotation();
        EXPECT_GE(turn, 0);
        EXPECT_LE(turn, 360);
        // The random turn is a whole number of degrees, so rounding down leaves it unchanged.
        EXPECT_EQ(turn, std::floor(turn));
        engine::Armature* armature = sparkle->getArmature();
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getParent(), sparkle);
        EXPECT_EQ(armature->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "fla");
        EXPECT_EQ(armature->getBlendFunc(), (engine::BlendFunc{0x0302, 0x0304}));
    }
    // After 18 frames both movements have ended and the first sparkle is hidden, yet both are
    // still children, so `made[0]` may still be read. Removal starts on the next frame: two
    // sparkles, then one, then none.
    step(SPARKLE_FRAMES);
    EXPECT_EQ(sparkles(layer).size(), 2u);
    EXPECT_FALSE(made[0]->isVisible());
    step(1);
    EXPECT_EQ(sparkles(layer).size(), 1u);
    step(1);
    EXPECT_TRUE(sparkles(layer).empty());
}

TEST_F(SlidingLayerTest, AButtonUnderTheSparklesStillHearsTheTap) {
    CoverLayer* title = landedTitle();
    // The tap has to do both jobs: switch the music off through the button and leave its two
    // sparkles. A sparkle layer that swallowed touches would fail the first check.
    tapOn(buttonWithTag(title, COVER_LAYER_UI_TAG, COVER_BUTTON_SOUND_TAG));
    EXPECT_FALSE(Music::sharedMusic()->musicOn);
    EXPECT_EQ(sparkles(titleSparkles()).size(), 2u);
}

TEST_F(SlidingLayerTest, SparklesFollowADragOverTheMapWhichStillScrolls) {
    for (int height : {800, 1040}) {
        SCOPED_TRACE(height);
        // The height has to change before the map is built, because the layout and the sliding
        // layer are made by `landedMap`.
        if (height == 1040) setTallScreen();
        BigMapLayer* map = landedMap();
        SlidingLayer* layer = mapSparkles();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), BIG_MAP_LAYER_SLIDING_TAG);
        engine::ui::ScrollView* scroll = map->getScrollView();
        engine::Vec2 before = scroll->getInnerContainerPosition();
        // An even number of movements makes half as many small sparkles,
        // whatever the shared counter held before.
        constexpr int MOVES = 10;
        std::vector<engine::Vec2> path;
        touchDown(1, engine::Vec2(240, 600));
        for (int i = 1; i <= MOVES; ++i) {
            // The finger moves straight down from y 600 in steps of 30, from 570 to 300. The
            // points are kept so that each small sparkle can be matched to a place the finger
            // really visited.
            path.emplace_back(240, 600 - 30.0f * i);
            touchMove(1, path.back());
            step(1);
        }
        touchUp(1, path.back());
        EXPECT_LT(scroll->getInnerContainerPosition().y, before.y);
        std::vector<SlidingEffect*> made = sparkles(layer);
        // Ten movements give five small sparkles, and the touch's start and end add two, so at
        // least seven are expected. The drag takes 10 frames, fewer than the 18 a sparkle lasts,
        // so none has left yet.
        ASSERT_GE(made.size(), 2u + MOVES / 2);
        int small = 0;
        for (SlidingEffect* sparkle : made) {
            if (sparkle->getScale() != SlidingLayer::MOVE_SPARKLE_SCALE) continue;
            ++small;
            EXPECT_NE(std::find(path.begin(), path.end(), sparkle->getPosition()), path.end());
        }
        EXPECT_EQ(small, MOVES / 2);
        EXPECT_EQ(made.front()->getPosition(), engine::Vec2(240, 600));
        EXPECT_EQ(made.back()->getPosition(), path.back());
        // The last sparkle is made at the release and needs 18 frames to end. One more frame per
        // sparkle is enough even if they all had to leave after that, 25 frames for seven.
        step(SPARKLE_FRAMES + static_cast<int>(made.size()));
        EXPECT_TRUE(sparkles(layer).empty());
    }
}

TEST_F(SlidingLayerTest, TwoFingersShareOneMoveCounter) {
    landedTitle();
    SlidingLayer* layer = titleSparkles();
    touchDown(1, engine::Vec2(100, 400));
    touchDown(2, engine::Vec2(300, 400));
    for (int i = 1; i <= 3; ++i) {
        touchMove(1, engine::Vec2(100, 400 + 10.0f * i));
        touchMove(2, engine::Vec2(300, 400 + 10.0f * i));
    }
    int small = 0;
    for (SlidingEffect* sparkle : sparkles(layer)) {
        small += sparkle->getScale() == SlidingLayer::MOVE_SPARKLE_SCALE;
    }
    // Six movements in all make three small sparkles. Separate counters that started alike would
    // give an even total, as three movements per finger make one or two each.
    EXPECT_EQ(small, 3);
    // A cancelled touch makes no sparkle.
    std::size_t before = sparkles(layer).size();
    touchCancel(1, engine::Vec2(100, 430));
    EXPECT_EQ(sparkles(layer).size(), before);
}

TEST_F(SlidingLayerTest, ASparkleThatNeverEndsHoldsBackNoOthers) {
    landedTitle();
    SlidingLayer* layer = titleSparkles();
    tap(engine::Vec2(200, 300));
    std::vector<SlidingEffect*> first = sparkles(layer);
    ASSERT_EQ(first.size(), 2u);
    // A looping movement never reports its end.
    first[0]->getArmature()->getAnimation()->play("draw");
    tap(engine::Vec2(250, 350));
    // No frame passes between the two taps, so the three sparkles that can end do so together by
    // frame 18, and the three extra frames remove one each. The looping one is the oldest, so a
    // clean-up that looked only at the front of the list would stall here.
    step(SPARKLE_FRAMES + 3);
    std::vector<SlidingEffect*> left = sparkles(layer);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], first[0]);
}

TEST_F(SlidingLayerTest, WithoutTheArmatureTouchesMakeNoSparklesAndTheLayerSaysSoOnce) {
    landedTitle();
    // Done after the title has landed, so the layer already exists when its armature data goes
    // away.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(SlidingLayer::ARMATURE_FILE);
    log.clear();
    tap(engine::Vec2(200, 300));
    tap(engine::Vec2(220, 320));
    EXPECT_TRUE(sparkles(titleSparkles()).empty());
    EXPECT_EQ(log.count("SlidingLayer: armature fla is missing (fla.ExportJson); touches make no "
                        "sparkles"),
              1u);
    // The layer's own message spells "armature" in lower case, so this check catches only other
    // log lines, which must not appear.
    EXPECT_FALSE(log.containsSubstring("Armature"));
}

TEST_F(SlidingLayerTest, RandomTurnsCoverBothEndsAndNothingBeyond) {
    // Both trackers start at the opposite end of the range, so the final checks pass only if 0 and
    // 360 were really drawn. With 361 possible values, 20000 even draws make missing either end
    // practically impossible.
    int low = 360;
    int high = 0;
    for (int i = 0; i < 20000; ++i) {
        int turn = SlidingLayer::getRandom(0, 360);
        low = std::min(low, turn);
        high = std::max(high, turn);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 360);
    EXPECT_EQ(SlidingLayer::getRandom(7, 7), 7);
}

}  // namespace
