/*
 * Pins the runner's command line: which fields the flags set, which frame count applies when none
 * is given, and the exact text of each refusal. The tests pass plain words to a helper that builds
 * an argv and calls RunnerOptions::parse on a fresh options object. Refusals are tables of words
 * and whole messages, so rewording a message means changing its row here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"

namespace {

// Returns the parser's own result and lets it fill `options` and `error`. `words` is taken by
// value because argv needs writable characters; the pointers lead into this copy and are good only
// until the call returns.
bool parse(std::vector<std::string> words, RunnerOptions* options, std::string* error) {
    // The first argv entry is by convention the program's name, so without this word the first
    // flag would stand in its place. It goes in before any pointer is taken, since an insert can
    // move the strings.
    words.insert(words.begin(), "bubble-run");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return options->parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(RunnerOptionsTest, LevelFlagsAndTheirFrameCount) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(
        parse({"--level", "7", "--autoplay", "--board", "--script", "a.txt"}, &options, &error))
        << error;
    EXPECT_EQ(options.level, 7);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.board);
    EXPECT_EQ(options.scriptFile, "a.txt");
    EXPECT_EQ(options.frames, RunnerOptions::DEFAULT_LEVEL_FRAMES);

    // An explicit count wins whatever the order: --frames stands before --level here, and the
    // level's default must not overwrite it.
    RunnerOptions counted;
    ASSERT_TRUE(parse({"--frames", "50", "--level", "1"}, &counted, &error));
    EXPECT_EQ(counted.frames, 50);

    RunnerOptions plain;
    ASSERT_TRUE(parse({}, &plain, &error));
    // 0 means that no level was asked for; it cannot clash with a real choice, as --level refuses
    // 0.
    EXPECT_EQ(plain.level, 0);
    EXPECT_EQ(plain.frames, RunnerOptions::DEFAULT_FRAMES);
}

TEST(RunnerOptionsTest, RoadFlagsAndTheirFrameCount) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--road", "12", "--slots", "--buy", "--strict"}, &options, &error)) << error;
    EXPECT_EQ(options.road, 12);
    EXPECT_TRUE(options.slots && options.buy && options.strict);
    // The default grows with the road: 12 levels get twelve times the frames of one.
    EXPECT_EQ(options.frames, 12 * RunnerOptions::DEFAULT_ROAD_LEVEL_FRAMES);

    RunnerOptions counted;
    ASSERT_TRUE(parse({"--road", "2", "--frames", "900"}, &counted, &error)) << error;
    EXPECT_EQ(counted.frames, 900);
}

// Either flag turns autoplay on, so --bot needs no --autoplay beside it. Plain --autoplay leaves
// humanBot false, just as --bot strong does.
TEST(RunnerOptionsTest, TheBotFlagPicksWhichBotPlays) {
    const struct {
        std::vector<std::string> words;
        bool human;
    } cases[] = {
        {{"--level", "3", "--autoplay"}, false},
        {{"--level", "3", "--bot", "strong"}, false},
        {{"--level", "3", "--bot", "human"}, true},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.words, &options, &error)) << error;
        EXPECT_TRUE(options.autoplay);
        EXPECT_EQ(options.humanBot, c.human);
    }
}

// Covers the numbers just outside 1 to 55, a flag whose value is missing, and flags that need or
// exclude one another.
TEST(RunnerOptionsTest, RefusesUnusableLevelFlags) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--level", "0"}, "--level wants a level from 1 to 55, not 0"},
        {{"--level", "56"}, "--level wants a level from 1 to 55, not 56"},
        {{"--autoplay"}, "--autoplay needs --level"},
        {{"--script"}, "missing value after --script"},
        {{"--road", "0"}, "--road wants a number of levels from 1 to 55, not 0"},
        {{"--road", "3", "--level", "2"},
         "--road plays its own levels: no --level or --autoplay with it"},
        {{"--slots"}, "--slots and --buy need --road"},
        {{"--golden", "x.trace"}, "--golden needs --autoplay or --road"},
        {{"--bot", "human"}, "--bot needs --level"},
        {{"--level", "3", "--bot", "weak"}, "--bot wants strong or human, not weak"},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error));
        EXPECT_EQ(error, c.error);
    }
}

// Numbers must be bare digits within range. A lenient conversion such as strtol would take " 5",
// "+5" and "-0", so these rows guard against falling back on one. The twenty-digit value does not
// fit in 64 bits and must give the range message rather than wrap round. Messages quote the value
// unchanged, which is why " 5" leaves two spaces after "not".
TEST(RunnerOptionsTest, RefusesValuesThatAreNotExactlyWhatTheyName) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--frames", " 5"}, "--frames wants a number from 0 to 10000000, not  5"},
        {{"--frames", "5 "}, "--frames wants a number from 0 to 10000000, not 5 "},
        {{"--frames", "+5"}, "--frames wants a number from 0 to 10000000, not +5"},
        {{"--frames", "-0"}, "--frames wants a number from 0 to 10000000, not -0"},
        {{"--frames", ""}, "--frames wants a number from 0 to 10000000, not "},
        {{"--frames", "0x10"}, "--frames wants a number from 0 to 10000000, not 0x10"},
        {{"--frames", "10000001"}, "--frames wants a number from 0 to 10000000, not 10000001"},
        {{"--frames", "99999999999999999999"},
         "--frames wants a number from 0 to 10000000, not 99999999999999999999"},
        {{"--seed", " 1"}, "--seed wants a number of 0 or more, not  1"},
        {{"--height", "800\n"}, "--height wants a number from 100 to 10000, not 800\n"},
        {{"--level", "\t7"}, "--level wants a level from 1 to 55, not \t7"},
        {{"--data", ""}, "--data wants a name, not an empty one"},
        {{"--script", ""}, "--script wants a name, not an empty one"},
        {{"--network", "On"}, "--network wants on or off, not On"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // The upper bound is inclusive: 10000000 passes here while 10000001 is refused above. The
    // lower bound of --seed, 0, passes too.
    RunnerOptions longest;
    std::string error;
    ASSERT_TRUE(parse({"--frames", "10000000", "--seed", "0"}, &longest, &error)) << error;
    EXPECT_EQ(longest.frames, 10'000'000);
}

}  // namespace
