/*
 * Checks Label's layout, which is computed from the characters and the font size alone. Most tests
 * create a label, change its text, box or font size and compare the resulting content size with
 * hand-worked numbers. Others cover wrapping, stored colours and alignment, and the refusal of
 * unusable font sizes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelTest : public testsupport::EngineFixture {};

// The documented metric: ASCII 0.5 em, other code points 1 em, lines 1.2 em.
TEST_F(LabelTest, ContentSizeFollowsTheFixedMetric) {
    struct Case {
        const char* name;
        std::string text;
        float fontSize;
        Size expected;
    };
    // Sizes are width by height: "mixed" is 0.5 + 1 em, or 15 at size 10. The trailing newline in
    // "ab\ncdef\n" opens a third, empty line, so the height is 3 * 12 = 36. Broken UTF-8 counts
    // one full em per byte, which makes the cut sequence 20 wide and not 10.
    const std::vector<Case> cases = {
        {"empty", "", 20, Size(0, 0)},
        {"ascii", "abc", 20, Size(30, 24)},
        {"digits", "1234567890", 50, Size(250, 60)},
        {"two CJK code points", "\xe7\xbd\x91\xe7\xbb\x9c", 25, Size(50, 30)},
        {"mixed", "a\xe4\xb8\xad", 10, Size(15, 12)},
        {"four-byte code point", "\xf0\x9f\x98\x80", 10, Size(10, 12)},
        {"lines take the widest", "ab\ncdef\n", 10, Size(20, 36)},
        {"malformed bytes are wide", "\xff\x80", 10, Size(20, 12)},
        {"cut sequence", "\xe4\xb8", 10, Size(20, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithSystemFont(c.text, "Arial", c.fontSize);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
    }
}

// The font file doesn't exist, yet creation succeeds and logs nothing, because the size needs only
// the metric: two digits at 50 give 50 x 60.
TEST_F(LabelTest, TrueTypeLabelNeedsNoFontFileAndIsCentred) {
    Label* label = Label::createWithTTF("30", "fonts/none.ttf", 50);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isTrueTypeFont());
    EXPECT_EQ(label->getFontName(), "fonts/none.ttf");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(50, 60));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(label));
}

TEST_F(LabelTest, SetStringResizes) {
    Label* label = Label::createWithTTF("9", "Arial", 20);
    ASSERT_NE(label, nullptr);
    label->setString("10");
    EXPECT_EQ(label->getString(), "10");
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
    label->setString("");
    // An empty text has no lines at all, so even the height falls to 0.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getLineCount(), 0u);
}

TEST_F(LabelTest, DimensionsWrapLinesAndFixTheirSides) {
    // A width of 20 holds four letters of 5 each, so ten letters wrap into 4, 4 and 2. The height
    // of 0 leaves that side to the text: 3 * 12 = 36.
    Label* label = Label::createWithSystemFont("abcdefghij", "Arial", 10, Size(20, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineWidths(), (std::vector<float>{20, 20, 10}));
    EXPECT_EQ(label->getContentSize(), Size(20, 36));
    // A width of 0 turns wrapping off, giving one line of 50, while the height is now fixed at 50
    // instead of the line's 12.
    label->setDimensions(0, 50);
    EXPECT_EQ(label->getLineCount(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(50, 50));
    // A character wider than the box still takes a line of its own.
    label->setString("\xe4\xb8\xad\xe4\xb8\xad");
    label->setDimensions(5, 0);
    // Each character is 10 wide in a box of 5. Wrapping has to place at least one per line, or it
    // would never get through the text.
    EXPECT_EQ(label->getLineWidths(), (std::vector<float>{10, 10}));
}

// Alignment doesn't affect the size: one ASCII character at 20 still measures 10 x 24 at the end.
TEST_F(LabelTest, ColoursAndAlignmentAreKept) {
    Label* label = Label::createWithSystemFont("x", "", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTextColor(), Color4B(255, 255, 255, 255));
    label->setTextColor(Color4B(255, 0, 0, 128));
    EXPECT_EQ(label->getTextColor(), Color4B(255, 0, 0, 128));
    label->setColor(engine::Color3B::RED);
    EXPECT_EQ(label->getColor(), engine::Color3B::RED);
    label->setAlignment(TextHAlignment::CENTER);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(10, 24));
}

TEST_F(LabelTest, NonPositiveFontSizeIsRefusedWithALogLine) {
    // NaN is listed because it compares false with everything, so a plain "size <= 0" check would
    // let it through.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        log.clear();
        EXPECT_EQ(Label::createWithTTF("a", "Arial", size), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    Label* label = Label::createWithSystemFont("ab", "Arial", 10);
    ASSERT_NE(label, nullptr);
    // A refused size leaves the old one in place, and a valid one lays the text out again: two
    // letters at 40 give 40 x 48.
    label->setFontSize(-1);
    EXPECT_EQ(label->getFontSize(), 10);
    label->setFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(40, 48));
}

}  // namespace
