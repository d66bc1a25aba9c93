/*
 * Checks the teaching card from the choice of its panel to its removal. open stores the stage
 * before creating the card, because the card picks its panel from that value, and then adds it to
 * the level layer under tag 34. Later tests look that tag up again to learn whether the card is
 * still there. Taps and drags on Button_0 are paired with exact frame counts, so a change in the
 * pop-in or close length can show up as a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "level/TeachLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int POP_IN_FRAMES = 67;

class TeachLayerTest : public testsupport::LevelFixture {
protected:
    TeachLayer* open(int stage) {
        data()->setGameStage(stage);
        TeachLayer* card = TeachLayer::createTeachLayer();
        if (card) level_->addChild(card, 41, 34);
        return card;
    }
    static Widget* ui(TeachLayer* card) {
        return dynamic_cast<Widget*>(card->getChildByTag(TeachLayer::UI_TAG));
    }
};

TEST_F(TeachLayerTest, EachLevelHasItsPanel) {
    struct Case {
        int level;
        const char* panel;
    };
    // Panel numbers do not follow level numbers throughout: 17 gives Panel_16, 25 gives Panel_17
    // and 41 gives Panel_18. Levels without a panel of their own, such as 16, 0 and 99, fall back
    // to Panel_18.
    for (const Case& c : std::vector<Case>{{1, "Panel_1"},
                                           {9, "Panel_9"},
                                           {15, "Panel_15"},
                                           {17, "Panel_16"},
                                           {25, "Panel_17"},
                                           {41, "Panel_18"},
                                           {16, "Panel_18"},
                                           {0, "Panel_18"},
                                           {99, "Panel_18"}}) {
        EXPECT_EQ(TeachLayer::getStringByStage(c.level), c.panel) << c.level;
    }
}

TEST_F(TeachLayerTest, ShowsTheLevelsPanelWithTheMascotAndNoDimmer) {
    TeachLayer* card = open(17);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(ui(card), nullptr);
    EXPECT_EQ(card->getChildrenCount(), 1u) << "no dimmer";
    EXPECT_EQ(ui(card)->getPosition(), engine::Vec2(240, 400));
    for (int i = 1; i <= 18; ++i) {
        std::string name = "Panel_" + std::to_string(i);
        Widget* panel = seek(ui(card), name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->isVisible(), i == 16) << name;
    }
    engine::Armature* mascot = nullptr;
    for (engine::Node* child : ui(card)->getChildren()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(child)) mascot = armature;
    }
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->getName(), "pangding");
    EXPECT_FLOAT_EQ(mascot->getScale(), 0.5f);
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(240 - 170, 400 + 105));
    EXPECT_EQ(mascot->getAnimation()->getCurrentMovementID(), "wait");
    EXPECT_FALSE(log.containsSubstring("cannot load"));
}

TEST_F(TeachLayerTest, TheButtonClosesTheCardAfterThePopIn) {
    TeachLayer* card = open(3);
    ASSERT_NE(card, nullptr);
    Widget* button = seek(ui(card), "Button_0");
    ASSERT_NE(button, nullptr);
    // This tap comes before the buttons are wired; if it counted, the card would be gone after the
    // pop-in.
    tapWidget(button);
    step(POP_IN_FRAMES);
    EXPECT_EQ(level_->getChildByTag(34), card);
    tapWidget(button);
    // The close lasts 18 frames: the card is still there after 17 and gone after one more.
    step(17);
    EXPECT_EQ(level_->getChildByTag(34), card);
    step(1);
    EXPECT_EQ(level_->getChildByTag(34), nullptr);
    EXPECT_EQ(effectPlays("click"), 0) << "the card plays no click";
}

TEST_F(TeachLayerTest, AReleaseOffTheButtonOnlyTremblesIt) {
    TeachLayer* card = open(2);
    ASSERT_NE(card, nullptr);
    step(POP_IN_FRAMES);
    Widget* button = seek(ui(card), "Button_0");
    touchDown(0, centreOf(button));
    touchMove(0, engine::Vec2(20, 20));
    touchUp(0, engine::Vec2(20, 20));
    step(6);
    EXPECT_NE(button->getScaleX(), 1.0f) << "trembling";
    // Two more seconds would cover a whole close, so the card's presence shows that the release
    // off the button started none.
    step(120);
    EXPECT_EQ(level_->getChildByTag(34), card);
}

}  // namespace
