/*
 * Checks a LoadingBar's percentage, the part of its picture it shows, and its behaviour when that
 * picture is missing. The bar picture is 200 x 20, and the expected rectangles are fractions of
 * that.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::ui::LoadingBar;

class LoadingBarTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        picture("bar.png", 200, 20);
    }
};

TEST_F(LoadingBarTest, PercentIsClampedAndKeepsFractions) {
    LoadingBar* bar = LoadingBar::create("bar.png");
    struct Case {
        float given;
        float kept;
    };
    // NaN needs its own case: it compares false with both limits, so a plain clamp could let it
    // through. It has to end up as 0.
    const std::vector<Case> cases = {{0, 0},     {37.5f, 37.5f},
                                     {100, 100}, {-3, 0},
                                     {250, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        bar->setPercent(c.given);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.kept);
    }
}

TEST_F(LoadingBarTest, FillGrowsFromTheChosenSide) {
    LoadingBar* bar = LoadingBar::create("bar.png", 25);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // 25 percent of 200 is 50. Filling from the right starts at 200 - 50 = 150, and stretched to
    // 400 wide, the fill is 100 wide and starts at 300.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 50, 20));
    EXPECT_EQ(bar->getRenderer()->getTextureRect(), Rect(0, 0, 50, 20));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), Rect(150, 0, 50, 20));
    EXPECT_EQ(bar->getRenderer()->getTextureRect(), Rect(150, 0, 50, 20));
    bar->setContentSize(Size(400, 10));  // stretched
    EXPECT_EQ(bar->getFilledRect(), Rect(300, 0, 100, 10));
    EXPECT_FLOAT_EQ(bar->getRenderer()->getScaleX(), 2.0f);
}

TEST_F(LoadingBarTest, MissingPictureIsLoggedAndTheBarStays) {
    expectLog("cannot load no_bar.png");
    LoadingBar* bar = LoadingBar::create("no_bar.png", 50);
    ASSERT_NE(bar, nullptr);
    // Without a picture there is no renderer, so callers must check it for null.
    EXPECT_EQ(bar->getRenderer(), nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);
    EXPECT_TRUE(log.contains("LoadingBar: picture \"no_bar.png\" is missing"));
}

}  // namespace
