/*
 * Checks how the web stub's command line becomes a WebStubOptions. The parse() helper turns a word
 * list into argc and argv; one test reads the stored values back, the other compares the exact
 * error text of each refused line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/webstub/WebStubOptions.h"

namespace {

// Takes words by value because argv needs writable characters. The program name goes in before any
// pointer is taken, since inserting moves the strings. The pointers end with this call, so the
// checks afterwards rely on options holding its own copies.
bool parse(std::vector<std::string> words, WebStubOptions* options, std::string* error) {
    words.insert(words.begin(), "bubble-webstub");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return options->parse(static_cast<int>(argv.size()), argv.data(), error);
}

// Covers both ends of the port range, 0 and 65535. --mode may repeat and keeps its order; "=fail"
// has an empty path. The -1 after --pop-other is a value, not an option.
TEST(WebStubOptionsTest, ReadsEveryOption) {
    WebStubOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--rank-port", "0", "--argv-port", "65535", "--mode", "=fail", "--mode",
                       "/qzt_rank/1/EventInfo=slow", "--version", "2.1", "--pop-notice", "1",
                       "--pop-other", "-1", "--up-level-url", "https://x/y"},
                      &options, &error))
        << error;
    EXPECT_EQ(options.rankPort, 0);
    EXPECT_EQ(options.argvPort, 65535);
    ASSERT_EQ(options.modes.size(), 2u);
    EXPECT_EQ(options.modes[0].first, "");
    EXPECT_EQ(options.modes[0].second, WebStub::Mode::FAIL);
    EXPECT_EQ(options.modes[1].first, "/qzt_rank/1/EventInfo");
    EXPECT_EQ(options.modes[1].second, WebStub::Mode::SLOW);
    EXPECT_EQ(options.config.version, "2.1");
    EXPECT_EQ(options.config.popNotice, 1);
    EXPECT_EQ(options.config.popOther, -1);
    EXPECT_EQ(options.config.upLevelUrl, "https://x/y");
    EXPECT_FALSE(options.help);

    WebStubOptions help;
    ASSERT_TRUE(parse({"--help"}, &help, &error));
    EXPECT_TRUE(help.help);
}

TEST(WebStubOptionsTest, RefusesWhatIsNotExactlyANumberOrAMode) {
    // Numbers must match as a whole: spaces, a plus sign or trailing letters are refused, not
    // skipped. 65536 is one past the last port, and 99999999999 does not fit a 32-bit int.
    // "/x=boom" has the right form but an unknown mode.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--rank-port", " 80"}, "--rank-port wants a port from 0 to 65535, not  80"},
        {{"--rank-port", "80 "}, "--rank-port wants a port from 0 to 65535, not 80 "},
        {{"--rank-port", "+80"}, "--rank-port wants a port from 0 to 65535, not +80"},
        {{"--argv-port", "-0"}, "--argv-port wants a port from 0 to 65535, not -0"},
        {{"--argv-port", "65536"}, "--argv-port wants a port from 0 to 65535, not 65536"},
        {{"--argv-port", ""}, "--argv-port wants a port from 0 to 65535, not "},
        {{"--pop-notice", "1x"}, "--pop-notice wants a whole number, not 1x"},
        {{"--pop-notice", "-"}, "--pop-notice wants a whole number, not -"},
        {{"--pop-other", "99999999999"}, "--pop-other wants a whole number, not 99999999999"},
        {{"--pop-other", " 1"}, "--pop-other wants a whole number, not  1"},
        {{"--mode", "fail"},
         "--mode wants PATH=MODE (MODE ok, fail, garbage, wrongtype, slow or hang), not fail"},
        {{"--mode", "/x=boom"},
         "--mode wants PATH=MODE (MODE ok, fail, garbage, wrongtype, slow or hang), not /x=boom"},
        {{"--rank-port"}, "missing value after --rank-port"},
        {{"--port", "1"}, "unknown option --port"},
    };
    for (const auto& c : cases) {
        WebStubOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
