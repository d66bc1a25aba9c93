/*
 * Checks the small window that slides in from the right during a level and sells one rainbow
 * bubble for 100 gems. Its button does nothing until the slide has ended; then it either buys,
 * updates the HUD and closes the window, or opens a gift pack on top and leaves the window open.
 * The pack is a child of the window and goes with it.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextAtlas.h"
#include "level/AddBubbleMenuLayer.h"
#include "level/GameUI.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int SLIDE_FRAMES = 48;

class AddBubbleMenuLayerTest : public testsupport::LevelFixture {
protected:
    AddBubbleMenuLayer* open() {
        AddBubbleMenuLayer* window = AddBubbleMenuLayer::createAddBubbleMenu();
        if (window) level_->addChild(window, 33, 27);
        return window;
    }
    static Widget* ui(AddBubbleMenuLayer* window) {
        return dynamic_cast<Widget*>(window->getChildByTag(POPUP_UI_TAG));
    }
    // Finds the pack by its type among the children, so no tag is needed; null means that no pack
    // is open.
    static SpreeLayer* spreeOn(AddBubbleMenuLayer* window) {
        for (engine::Node* child : window->getChildren()) {
            if (auto* spree = dynamic_cast<SpreeLayer*>(child)) return spree;
        }
        return nullptr;
    }
};

TEST_F(AddBubbleMenuLayerTest, SlidesInFromTheRightWithoutADimmer) {
    AddBubbleMenuLayer* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AddBubbleMenuLayer::shareAddBubbleMenu(), window);
    ASSERT_NE(ui(window), nullptr);
    EXPECT_EQ(window->getChildrenCount(), 1u) << "the layout alone";
    EXPECT_EQ(ui(window)->getLocalZOrder(), 2);
    // The layout rectangle starts at (366, 300) and is 110 x 130.
    EXPECT_EQ(ui(window)->getPosition(), engine::Vec2(421 + 200, 365));
    step(SLIDE_FRAMES);
    EXPECT_EQ(ui(window)->getPosition(), engine::Vec2(421, 365));
}

TEST_F(AddBubbleMenuLayerTest, BuyingTakesGemsGivesARainbowBubbleAndCloses) {
    data()->setGems(150);
    data()->setPropNum_PaopaoCaiHong(2);
    // The HUD has to be in the level before the purchase, as the test reads the new stock from its
    // label.
    GameUI* hud = GameUI::createGameUI(level_);
    ASSERT_NE(hud, nullptr);
    level_->addChild(hud, 32);
    AddBubbleMenuLayer* window = open();
    ASSERT_NE(window, nullptr);
    Widget* buy = seek(ui(window), "Button_0");
    // One frame before the slide ends, where a tap must still be ignored.
    step(SLIDE_FRAMES - 1);
    tapWidget(buy);
    EXPECT_EQ(data()->getGems(), 150) << "nothing during the slide";
    step(1);
    tapWidget(buy);
    // A second tap while the window is closing changes nothing: 150 - 100 leaves 50 gems, and the
    // stock goes from 2 to 3 once.
    tapWidget(buy);
    EXPECT_EQ(data()->getGems(), 50);
    EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), 3);
    auto* count = dynamic_cast<engine::ui::TextAtlas*>(
        seek(hud->getChildByTag(GAME_UI_DOWN_TAG), "AtlasLabel_3"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3") << "the HUD shows the new stock";
    step(18);
    EXPECT_EQ(level_->getChildByTag(27), nullptr) << "closed after the shrink";
    step();
    EXPECT_EQ(AddBubbleMenuLayer::shareAddBubbleMenu(), nullptr);
}

TEST_F(AddBubbleMenuLayerTest, WithoutEnoughGemsTheGiftPackOpensOnTheWindow) {
    data()->setGems(99);
    AddBubbleMenuLayer* window = open();
    ASSERT_NE(window, nullptr);
    step(SLIDE_FRAMES);
    tapWidget(seek(ui(window), "Button_0"));
    SpreeLayer* spree = spreeOn(window);
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 18);
    EXPECT_EQ(spree->getLocalZOrder(), 5);
    EXPECT_EQ(data()->getGems(), 99);
    // Longer than the 18 frames in which the window shrinks away after a purchase, so a wrongly
    // started close would be complete by now.
    step(30);
    EXPECT_EQ(level_->getChildByTag(27), window) << "the window stays";
}

TEST_F(AddBubbleMenuLayerTest, RemovingTheWindowTakesItsGiftPackAlong) {
    data()->setGems(0);
    AddBubbleMenuLayer* window = open();
    ASSERT_NE(window, nullptr);
    step(SLIDE_FRAMES);
    tapWidget(seek(ui(window), "Button_0"));
    ASSERT_NE(SpreeLayer::shareSpree(), nullptr);
    // The window is removed directly, with no closing animation; one frame later both shared
    // pointers have to be null.
    level_->removeChildByTag(27);
    step();
    EXPECT_EQ(SpreeLayer::shareSpree(), nullptr);
    EXPECT_EQ(AddBubbleMenuLayer::shareAddBubbleMenu(), nullptr);
}

}  // namespace
