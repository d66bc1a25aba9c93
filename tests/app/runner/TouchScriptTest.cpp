/*
 * Follows a text script of timed touches from parsing to sending. parse and load turn lines of
 * frame, action and point into events ordered by frame, and beforeFrame passes the due ones to an
 * input sink. The last test uses a RecordingInput as that sink, so it can check what was sent
 * after each call.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runner/TouchScript.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

TEST(TouchScriptTest, ReadsEventsInFrameOrderKeepingTheOrderWithinAFrame) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a shot straight up\r\n"
                     "12 down 235 435\n"
                     "\n"
                     "13 move 235.5 -4\n"
                     "12 move 1 2\n"
                     "  20 back\n",
                     &error))
        << error;
    // Six lines give four events: the comment, with its carriage return, and the empty line add
    // none.
    ASSERT_EQ(script.events().size(), 4u);
    EXPECT_EQ(script.events()[0].frame, 12);
    EXPECT_EQ(script.events()[0].action, TouchScript::Action::DOWN);
    // The script's frames run 12, 13, 12, 20. Sorting puts the second 12 ahead of 13 but keeps it
    // behind the first, so this is "move 1 2".
    EXPECT_EQ(script.events()[1].frame, 12);
    EXPECT_EQ(script.events()[1].point.x, 1);
    EXPECT_EQ(script.events()[2].point.x, 235.5f);
    EXPECT_EQ(script.events()[2].point.y, -4);
    EXPECT_EQ(script.events()[3].action, TouchScript::Action::BACK);
}

TEST(TouchScriptTest, RefusesMalformedLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"x down 1 2", "line 1: a frame number"},
        {"-1 down 1 2", "line 1: a frame number"},
        {"1 down 1 2\n2 tap 1 2", "line 2: the action"},
        {"3", "line 1: the action"},
        {"3 up 1", "line 1: down, move and up take x y"},
        {"3 up 1 2 3", "line 1: down, move and up take x y"},
        {"3 back 1 2", "line 1: back takes no point"},
        {"3 move 1 y", "line 1: x and y are numbers"},
        {"3 move nan 1", "line 1: x and y are numbers"},
    };
    for (const auto& c : cases) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, &error)) << c.text;
        // rfind from position 0 matches only at the start, so a row needs just the beginning of
        // its message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " -> " << error;
        // A refusal leaves no events, not even from good lines before the bad one, as in the row
        // whose second line fails.
        EXPECT_TRUE(script.events().empty()) << c.text;
    }
    TouchScript script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/bubble.script", &error));
    EXPECT_EQ(error, "cannot read /nonexistent/bubble.script");
    // On some platforms a folder can be opened like a file and fails only when read, so it is
    // tested apart from a missing path.
    const std::string folder = testing::TempDir();
    EXPECT_FALSE(script.load(folder, &error));
    EXPECT_EQ(error, "cannot read " + folder + ": it is a folder");
}

TEST(TouchScriptTest, SendsEachEventOnceWhenItsFrameComes) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.parse("2 down 10 20\n2 move 11 21\n4 up 12 22\n5 back\n", &error));
    RecordingInput input;
    script.beforeFrame(1, input);
    EXPECT_TRUE(input.sent.empty());
    script.beforeFrame(2, input);
    ASSERT_EQ(input.sent.size(), 2u);
    EXPECT_EQ(input.sent[0].phase, static_cast<int>(InputSink::Touch::DOWN));
    EXPECT_EQ(input.sent[1].point.y, 21);
    script.beforeFrame(2, input);
    EXPECT_EQ(input.sent.size(), 2u);
    // A frame skipped over still sends its events.
    script.beforeFrame(9, input);
    // The call for frame 9 catches up on frames 4 and 5, in that order.
    ASSERT_EQ(input.sent.size(), 4u);
    EXPECT_EQ(input.sent[2].phase, static_cast<int>(InputSink::Touch::UP));
    EXPECT_EQ(input.sent[3].phase, -1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.sent(), 4u);
}

}  // namespace
}  // namespace runnertest
