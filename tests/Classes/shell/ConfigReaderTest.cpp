/*
 * Checks how ConfigReader judges a configuration answer and what it leaves in GameData. The
 * version comparison and the link check are tried on tables of cases, while the answer tests parse
 * JSON text and read back three flags and the link. GameData is one shared object, so its fields
 * are put back before and after each test that writes them. Flags are set by an answer and not
 * cleared by one, which makes that reset necessary.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ConfigReader.h"
#include "shell/GameData.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

// newer is the expected answer to whether candidate is above current; equal versions count as not
// newer.
struct VersionCase {
    const char* candidate;
    const char* current;
    bool newer;
};

class VersionCompareTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCompareTest, ComparesNumberByNumber) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(ConfigReader::isNewerVersion(c.candidate, c.current), c.newer)
        << c.candidate << " against " << c.current;
}

// Parts are compared as numbers, so 1.10 is above 1.9 and 007 equals 7. A part that one side lacks
// counts as 0, which makes 1 and 1.0 equal in both directions. The pair of very long numbers does
// not fit a 64-bit integer and must still be ordered. A letter suffix can decide between equal
// numbers, as in 1.0b over 1.0a.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCompareTest,
    ::testing::Values(VersionCase{"1.0", "1.0", false}, VersionCase{"1.01", "1.0", true},
                      VersionCase{"0.9", "1.0", false}, VersionCase{"1.10", "1.9", true},
                      VersionCase{"1.9", "1.10", false}, VersionCase{"2", "1.10", true},
                      VersionCase{"2", "10", false}, VersionCase{"1.0.1", "1.0", true},
                      VersionCase{"1.0", "1.0.1", false}, VersionCase{"1", "1.0", false},
                      VersionCase{"1.0.0", "1", false}, VersionCase{"", "1.0", false},
                      VersionCase{"1.0", "", true}, VersionCase{"007", "7", false},
                      VersionCase{"99999999999999999999999", "9999999999999999999998", true},
                      VersionCase{"1.0b", "1.0a", true}, VersionCase{"1.0", "1.0a", false}));

class ConfigReaderTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Version 1.0 is the base against which the answers' versions are judged; with flags and link
    // emptied, whatever a test finds was set by its own calls.
    static void reset() {
        GameData* data = GameData::shareGameData();
        data->setGameVerson("1.0");
        data->setIsOpenVerson(false);
        data->setIsOpenNotice(false);
        data->setIsOpenOther(false);
        data->setUpLevelUrl("");
    }
    static GameData* data() { return GameData::shareGameData(); }
};

TEST_F(ConfigReaderTest, FullAnswerSetsFlagsLinkAndLogsBothVersions) {
    LogCapture log;
    // 1.1 is above the stored 1.0, so this answer raises the version flag as well as the two
    // pop-up flags.
    ASSERT_TRUE(ConfigReader::checkVersonAndNoticeReadJson(
        R"({"version":"1.1","popNotice":1,"popOther":1,"upLevelUrl":"https://x.test/a.apk"})"));
    EXPECT_TRUE(data()->getIsOpenVerson());
    EXPECT_TRUE(data()->getIsOpenNotice());
    EXPECT_TRUE(data()->getIsOpenOther());
    EXPECT_EQ(data()->getUpLevelUrl(), "https://x.test/a.apk");
    EXPECT_TRUE(log.contains("LogoLayer::compareVerson   newVerson ===== 1.1"));
    EXPECT_TRUE(log.contains("LogoLayer::compareVerson   oldVerson ===== 1.0"));
}

// An answer with the flags and link expected after it. A null link would not do here, as it is
// compared with a string.
struct FlagCase {
    const char* answer;
    bool verson, notice, other;
    const char* link;
};

// Takes the reset from ConfigReaderTest and adds just the parameter; TestWithParam would bring in
// a second Test base.
class ConfigReaderFlagsTest : public ConfigReaderTest,
                              public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ConfigReaderFlagsTest, SetsOnlyWhatTheAnswerCalls) {
    const FlagCase& c = GetParam();
    // True means that the answer was a readable object, even when it is empty or holds nothing
    // that can be used.
    EXPECT_TRUE(ConfigReader::checkVersonAndNoticeReadJson(c.answer));
    EXPECT_EQ(data()->getIsOpenVerson(), c.verson);
    EXPECT_EQ(data()->getIsOpenNotice(), c.notice);
    EXPECT_EQ(data()->getIsOpenOther(), c.other);
    EXPECT_EQ(data()->getUpLevelUrl(), c.link);
}

// A flag needs the number 1: 2, 0, the string "1" and true leave it down. Values of the wrong type
// are passed over one by one, so the version given as a number and the link given as 7 do not make
// the whole answer fail.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigReaderFlagsTest,
    ::testing::Values(FlagCase{R"({"version":"1.0"})", false, false, false, ""},
                      FlagCase{R"({"version":"0.9","popNotice":2,"popOther":0})", false, false,
                               false, ""},
                      FlagCase{R"({"popNotice":1})", false, true, false, ""},
                      FlagCase{R"({"popOther":1,"upLevelUrl":""})", false, false, true, ""},
                      FlagCase{R"({"version":1.1,"popNotice":"1","popOther":true,)"
                               R"("upLevelUrl":7})",
                               false, false, false, ""},
                      FlagCase{R"({})", false, false, false, ""}));

TEST_F(ConfigReaderTest, BadAnswersChangeNothing) {
    data()->setUpLevelUrl("https://kept.test/");
    // Nothing at all, an array, an object cut off in the middle, a string with a broken UTF-8
    // sequence, and null: each is refused as a whole, with a log line.
    for (std::string text : {std::string(""), std::string("[1]"), std::string("{\"version\":\"9"),
                             std::string("{\"upLevelUrl\":\"\xc3\"}"), std::string("null")}) {
        LogCapture log;
        EXPECT_FALSE(ConfigReader::checkVersonAndNoticeReadJson(text)) << text;
        EXPECT_TRUE(log.containsSubstring("configuration answer")) << text;
    }
    EXPECT_FALSE(data()->getIsOpenVerson());
    // The link set before the loop is still there, so a refused answer does not empty it either.
    EXPECT_EQ(data()->getUpLevelUrl(), "https://kept.test/");
}

TEST_F(ConfigReaderTest, CompareNoticeAndOtherTakeExactlyOne) {
    // Neither 0 nor a negative number counts as a yes.
    ConfigReader::compareNotice(0);
    ConfigReader::compareOther(-1);
    EXPECT_FALSE(data()->getIsOpenNotice());
    EXPECT_FALSE(data()->getIsOpenOther());
    ConfigReader::compareNotice(1);
    ConfigReader::compareOther(1);
    EXPECT_TRUE(data()->getIsOpenNotice());
    EXPECT_TRUE(data()->getIsOpenOther());
    // Nothing here clears a flag again.
    ConfigReader::compareNotice(0);
    EXPECT_TRUE(data()->getIsOpenNotice());
}

// The link is a std::string, and usable states whether it may go to the host.
struct LinkCase {
    std::string link;
    bool usable;
};

class UpdateLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UpdateLinkTest, OnlyAbsoluteHttpsAddressesReachTheHost) {
    LogCapture log;
    EXPECT_EQ(ConfigReader::isUsableUpdateLink(GetParam().link), GetParam().usable);
    // The log line must appear for a refused link and be absent for an accepted one, so the
    // comparison checks both directions.
    EXPECT_EQ(log.containsSubstring("update link not used"), !GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Links, UpdateLinkTest,
    ::testing::Values(
        LinkCase{"https://example.test/bubble.apk", true}, LinkCase{"HTTPS://example.test/", true},
        LinkCase{"", false}, LinkCase{"http://example.test/bubble.apk", false},
        LinkCase{"https://", false}, LinkCase{"https:///path", false},
        LinkCase{"javascript:alert(1)", false}, LinkCase{"/relative/path", false},
        LinkCase{"file:///sdcard/x.apk", false}, LinkCase{"https://a.test/x y", false},
        LinkCase{std::string("https://a.test/\n"), false}, LinkCase{" https://a.test/", false}));

}  // namespace
