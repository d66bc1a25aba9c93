/*
 * Checks how integers become pictures: a label cut from one digit strip, and a row of separate
 * digit sprites placed by an alignment code. The fixture writes its own PNG files into a folder
 * that becomes the sole search path, and the texture cache is emptied before and after each test
 * so that no earlier picture is reused. Because every digit has its own width and height, the
 * expected positions can be worked out from the number shown. The tests for missing pictures and
 * signs capture the log and check what is still built.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "shell/Tool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PictureFolder.h"

namespace {

// Digit pictures of their own sizes, so widths and the last digit's height
// are told apart.
class ToolNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        // Only this folder: no generated picture may stand in for a removed one.
        engine::FileUtils::getInstance()->setSearchPaths({pictures_.path()});
        // Digit d is 10 + d wide and 20 + d high, so "blue7.png" is 17 x 27 and a mixed-up digit
        // shows in the sums.
        for (int d = 0; d < 10; ++d) {
            pictures_.writePng("blue" + std::to_string(d) + ".png", 10 + d, 20 + d);
        }
        // The width is deliberately no multiple of ten: the item width expected from it is 205 /
        // 10 rounded down, 20.
        pictures_.writePng("digits_strip.png", 205, 31);
    }
    void TearDown() override {
        // The pool is drained first, so autoreleased labels and sprites let go of their textures
        // before the cache is emptied.
        engine::AutoreleasePool::instance().drain();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    testsupport::PictureFolder pictures_;
};

TEST_F(ToolNumbersTest, NumberLabelCutsTheStripIntoTenGlyphs) {
    engine::LabelAtlas* label = Tool::getNumber(4075, "digits_strip.png");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "4075");
    EXPECT_EQ(label->getItemWidth(), 20);
    EXPECT_EQ(label->getItemHeight(), 31);
    EXPECT_EQ(label->getStartChar(), '0');

    // The sign stays in the label's text although '-' comes before the start character '0' and so
    // has no glyph among the ten.
    engine::LabelAtlas* negative = Tool::getNumber(-3, "digits_strip.png");
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getString(), "-3");
}

TEST_F(ToolNumbersTest, MissingStripIsLoggedAndGivesNull) {
    testsupport::LogCapture log;
    EXPECT_EQ(Tool::getNumber(5, "no_such_strip.png"), nullptr);
    EXPECT_TRUE(log.contains("Tool::getNumber  digit picture missing: no_such_strip.png"));
    EXPECT_EQ(Tool::getNumber(5, nullptr), nullptr);
}

TEST_F(ToolNumbersTest, BlueDigitsSitSideBySide) {
    engine::Sprite* outer = Tool::getNumber_blue(150, 0, 0, 3);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->getChildrenCount(), 1u);
    engine::Node* holder = outer->getChildren()[0];
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    // Widths of the pictures for 1, 5 and 0. Each digit starts where the one before it ends, so x
    // runs 0, 11, 26; the (0, 0) anchor makes that the left edge.
    const float widths[] = {11, 15, 10};
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        engine::Node* digit = holder->getChildren()[static_cast<std::size_t>(i)];
        EXPECT_EQ(digit->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(digit->getPosition(), engine::Vec2(x, 0)) << i;
        EXPECT_EQ(digit->getContentSize().width, widths[i]);
        x += widths[i];
    }
}

TEST_F(ToolNumbersTest, AlignmentPicksTheCornerEdgeOrCentre) {
    // 15: "blue1.png" (11 x 21) then "blue5.png" (15 x 25): W = 26, H = 25.
    const float w = 26;
    const float h = 25;
    struct Case {
        int align;
        engine::Vec2 position;
    };
    // Codes 1 to 3 put the left edge at x, 4 to 6 the centre, 7 to 9 the right edge. Within each
    // group y loses the full height, then half, then nothing: code 5 gives (100 - 13, 50 - 12.5) =
    // (87, 37.5). Codes outside 1 to 9 leave the sprite at the origin, ignoring x and y.
    const Case cases[] = {
        {1, {100, 50 - h}},
        {2, {100, 50 - h / 2}},
        {3, {100, 50}},
        {4, {100 - w / 2, 50 - h}},
        {5, {100 - w / 2, 50 - h / 2}},
        {6, {100 - w / 2, 50}},
        {7, {100 - w, 50 - h}},
        {8, {100 - w, 50 - h / 2}},
        {9, {100 - w, 50}},
        {0, {0, 0}},
        {10, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::Sprite* outer = Tool::getNumber_blue(15, 100, 50, c.align);
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->getPosition(), c.position) << "align " << c.align;
    }
}

TEST_F(ToolNumbersTest, ZeroCentredIsOneDigit) {
    engine::Sprite* outer = Tool::getNumber_blue(0, 240, 400, 5);
    ASSERT_NE(outer, nullptr);
    // The picture for 0 is 10 x 20, so centring takes off 5 and 10.
    EXPECT_EQ(outer->getPosition(), engine::Vec2(240 - 5, 400 - 10));
    EXPECT_EQ(outer->getChildren()[0]->getChildrenCount(), 1u);
}

TEST_F(ToolNumbersTest, NegativeNumberSkipsTheSignWithALog) {
    testsupport::LogCapture log;
    engine::Sprite* outer = Tool::getNumber_blue(-7, 0, 0, 3);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(log.contains("Tool::getNumber_blue  no picture for '-' of -7"));
    // The one child is the 7; the sign adds no sprite.
    EXPECT_EQ(outer->getChildren()[0]->getChildrenCount(), 1u);
}

TEST_F(ToolNumbersTest, MissingDigitPictureIsLoggedAndSkipped) {
    pictures_.remove("blue3.png");
    // A texture still cached under the removed name could hide the loss of the file.
    engine::TextureCache::getInstance()->removeAllTextures();
    testsupport::LogCapture log;
    engine::Sprite* outer = Tool::getNumber_blue(38, 0, 0, 9);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(log.contains("Tool::getNumber_blue  digit picture missing: blue3.png"));
    EXPECT_EQ(outer->getChildren()[0]->getChildrenCount(), 1u);
    // Only the 8 is left, 18 wide. Right alignment at x = 0 gives -18, so the missing 3 adds no
    // width.
    EXPECT_EQ(outer->getPosition(), engine::Vec2(-18, 0));
}

}  // namespace
