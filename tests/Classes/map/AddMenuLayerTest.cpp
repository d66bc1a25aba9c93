/*
 * Exercises the bar over the map that shows energy, gems and a countdown. The tests store values
 * in the game data, build the bar and read its labels back through label, or find buttons through
 * widget. The countdown is refreshed as frames pass, while the energy and gem labels change
 * through setEnergy and setGem. Taps count only after the 24-frame drop-in, so a test that needs a
 * button to act has to step that far first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "map/AddMenuLayer.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

// The bar drops in over 0.4 s; its buttons are wired at the end.
constexpr int DROP_FRAMES = 24;

class AddMenuLayerTest : public testsupport::GameFixture {
protected:
    AddMenuLayer* buildBar() {
        AddMenuLayer* bar = AddMenuLayer::createAddMenu();
        EXPECT_NE(bar, nullptr);
        runWith(bar);
        return bar;
    }

    static std::string label(AddMenuLayer* bar, const char* name) {
        auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(
            engine::ui::Helper::seekWidgetByName(bar->getChildByTag(ADD_MENU_LAYER_UI_TAG), name));
        // The placeholder makes an absent label fail as a readable text mismatch instead of a null
        // access.
        return atlas ? atlas->getString() : "<missing>";
    }

    static engine::ui::Widget* widget(AddMenuLayer* bar, const char* name) {
        return engine::ui::Helper::seekWidgetByName(bar->getChildByTag(ADD_MENU_LAYER_UI_TAG),
                                                    name);
    }
};

TEST_F(AddMenuLayerTest, TimerShowsMinutesAndSecondsWithALeadingZeroUpToNine) {
    struct Case {
        int seconds;
        const char* minutes;
        const char* rest;
    };
    // Minutes are padded to two digits but not cut at two: 65 s reads 01 and 05, 599 s reads 09
    // and 59, and 6000 s reads 100 and 00.
    const Case cases[] = {{900, "15", "00"}, {65, "01", "05"},    {600, "10", "00"},
                          {0, "00", "00"},   {6000, "100", "00"}, {599, "09", "59"}};
    AddMenuLayer* bar = buildBar();
    for (const Case& c : cases) {
        data()->setTimeRecord(c.seconds);
        step(1);
        EXPECT_EQ(label(bar, "AtlasLabel_1"), c.minutes) << c.seconds;
        EXPECT_EQ(label(bar, "AtlasLabel_3"), c.rest) << c.seconds;
    }
}

TEST_F(AddMenuLayerTest, ANegativeStoredCountdownShowsZeroAndIsLoggedOnce) {
    data()->setTimeRecord(-125);
    AddMenuLayer* bar = buildBar();
    // Three frames give the warning a chance to repeat, which the count of 1 then rules out.
    step(3);
    EXPECT_EQ(label(bar, "AtlasLabel_1"), "00");
    EXPECT_EQ(label(bar, "AtlasLabel_3"), "00");
    EXPECT_EQ(log.count("AddMenuLayer: the stored energy countdown -125 is negative; showing 0"),
              1u);
}

TEST_F(AddMenuLayerTest, CountersShowTheStoredValuesAtOnce) {
    data()->setEnergy(3);
    data()->setGems(1234);
    AddMenuLayer* bar = buildBar();
    EXPECT_EQ(label(bar, "AtlasLabel_0"), "3");
    EXPECT_EQ(label(bar, "AtlasLabel_2"), "1234");
    data()->setEnergy(4);
    data()->setGems(7);
    bar->setEnergy();
    bar->setGem();
    EXPECT_EQ(label(bar, "AtlasLabel_0"), "4");
    EXPECT_EQ(label(bar, "AtlasLabel_2"), "7");
}

TEST_F(AddMenuLayerTest, DropsInFromAboveAndKeepsToTheTopOfATallScreen) {
    setTallScreen();
    AddMenuLayer* bar = buildBar();
    engine::Node* ui = bar->getChildByTag(ADD_MENU_LAYER_UI_TAG);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getPosition(), engine::Vec2(0, 240 + 150));
    step(DROP_FRAMES);
    EXPECT_EQ(ui->getPosition(), engine::Vec2(0, 240));
}

TEST_F(AddMenuLayerTest, ButtonsActOnlyAfterTheDropIn) {
    AddMenuLayer* bar = buildBar();
    // Frame 23 is the last one on which a tap must be ignored; one more frame completes the 24 and
    // wires the buttons.
    step(DROP_FRAMES - 1);
    tapOn(widget(bar, "Button_0"));
    EXPECT_EQ(bar->getChildByTag(ADD_MENU_LAYER_ENERGY_OFFER_TAG), nullptr);
    step(1);
    tapOn(widget(bar, "Button_0"));
    EXPECT_NE(bar->getChildByTag(ADD_MENU_LAYER_ENERGY_OFFER_TAG), nullptr);
}

TEST_F(AddMenuLayerTest, OnlyWindowsOfTheTagTableCountAsOpen) {
    AddMenuLayer* bar = buildBar();
    EXPECT_FALSE(bar->hasOpenWindow());
    // A child with tag 5 is outside the table, whereas a bare node with the gem shop tag counts:
    // the tag decides, not the type.
    bar->addChild(engine::Node::create(), 5, 5);
    EXPECT_FALSE(bar->hasOpenWindow());
    bar->addChild(engine::Node::create(), 11, ADD_MENU_LAYER_GEM_SHOP_TAG);
    EXPECT_TRUE(bar->hasOpenWindow());
}

TEST_F(AddMenuLayerTest, TheClassPointerGoesWithTheBar) {
    AddMenuLayer* bar = buildBar();
    EXPECT_EQ(AddMenuLayer::shareAddMenu(), bar);
    step(1);
    director()->reset();
    EXPECT_EQ(AddMenuLayer::shareAddMenu(), nullptr);
}

}  // namespace
