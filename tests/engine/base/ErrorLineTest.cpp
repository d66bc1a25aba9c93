/*
 * Checks how a log line is judged to be an error from its text alone, and how LogCapture builds on
 * that to report the errors a test has not accounted for. The first test hands a table of lines
 * straight to isErrorLine(); the second logs through engine::log() and follows which errors
 * remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ErrorLine.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

struct LineCase {
    const char* line;
    bool error;
};

// Chinese failure words count as well as English ones. Words cut one character short, such as
// "erro" or "不存", must not match.
TEST(ErrorLineTest, FailureWordsMakeAnErrorLineWhateverTheirCase) {
    const LineCase cases[] = {
        {"TextureCache: cannot load a.png: file not found", true},
        {"Assert failed: 没有该图层 (scene id 3)", true},
        {"HttpClient: GET http://h/p (tag t) failed: HTTP status 500", true},
        {"LayoutReader: <string>: widget \"s\": unknown type \"Slider\"; skipped", true},
        {"GameLayer: 6.csv has bubbles in column 10 of odd rows; 7 of them are ignored", true},
        {"HttpConnect::commitComplete 联网失败", true},
        {"jniGameExit:此函数不存在", true},
        {"Image: Cannot Decode picture", true},
        {"读取文件charStage = 6.csv", false},
        {"GameData::getIsNetWork()  isNetWork = true", false},
        {"BigMapLayer: the pre-level window is not built yet (level 3)", false},
        {"the load FAILED", true},
        {"失败", true},
        {"half a word at the end: missin", false},
        {"erro", false},
        {"不存", false},
        {"", false},
    };
    for (const LineCase& c : cases) EXPECT_EQ(engine::isErrorLine(c.line), c.error) << c.line;
}

TEST(ErrorLineTest, OnlyErrorsNobodyDeclaredOrLookedForAreUnexpected) {
    testsupport::LogCapture log;
    engine::log("TextureCache: cannot load a.png: file not found");
    engine::log("TextureCache: cannot load b.png: file not found");
    engine::log("LayoutReader: layout file \"x.json\" not found");
    engine::log("Assert failed: m_id < 0");
    engine::log("a plain line");
    // Expecting a text after its line was logged still works, and part of the line is enough. This
    // removes a.png but leaves b.png.
    log.expect("cannot load a.png");
    EXPECT_TRUE(log.contains("Assert failed: m_id < 0"));
    log.clear();  // forgets lines, not errors
    EXPECT_EQ(log.unexpectedErrors(),
              (std::vector<std::string>{"TextureCache: cannot load b.png: file not found",
                                        "LayoutReader: layout file \"x.json\" not found"}));
    log.expect("x.json");
    // Ends the collecting but keeps what was collected: the HttpClient line below is not added,
    // while b.png is still reported.
    log.stopCheckingErrors();
    engine::log("HttpClient: POST http://h/p failed: reset");
    EXPECT_EQ(log.unexpectedErrors(),
              (std::vector<std::string>{"TextureCache: cannot load b.png: file not found"}));
}

}  // namespace
