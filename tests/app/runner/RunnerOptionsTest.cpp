#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"

namespace {

bool parse(std::vector<std::string> words, RunnerOptions* options, std::string* error) {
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

    RunnerOptions counted;
    ASSERT_TRUE(parse({"--frames", "50", "--level", "1"}, &counted, &error));
    EXPECT_EQ(counted.frames, 50);

    RunnerOptions plain;
    ASSERT_TRUE(parse({}, &plain, &error));
    EXPECT_EQ(plain.level, 0);
    EXPECT_EQ(plain.frames, RunnerOptions::DEFAULT_FRAMES);
}

TEST(RunnerOptionsTest, RefusesUnusableLevelFlags) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--level", "0"}, "--level wants a level from 1 to 55, not 0"},
        {{"--level", "56"}, "--level wants a level from 1 to 55, not 56"},
        {{"--autoplay"}, "--autoplay needs --level"},
        {{"--script"}, "missing value after --script"},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
