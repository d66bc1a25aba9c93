/*
 * Fixes the exact text built for the web services, from percent-encoded values to whole JSON
 * objects, form bodies and query addresses, and the total of the level scores. Strings are
 * compared whole, so field order and escaping are part of what is checked. A player update is
 * built in two steps: the JSON first, with its own escapes, then that JSON percent-encoded as a
 * single form value. The score tests use the engine fixture because the records they add up live
 * in the shared GameData.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/WebProtocol.h"
#include "tests/support/EngineFixture.h"

namespace {

using testsupport::EngineFixture;

struct EncodeCase {
    std::string raw;
    std::string encoded;
};

class PercentEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeTest, KeepsOnlyUnreservedBytes) {
    EXPECT_EQ(WebProtocol::percentEncode(GetParam().raw), GetParam().encoded);
}

// Encoding works byte by byte with upper-case hex, so one three-byte UTF-8 character becomes three
// escapes, and a space becomes %20 rather than '+'. The last case passes its length of 3 because a
// string built from the bare literal would end at the leading zero byte.
INSTANTIATE_TEST_SUITE_P(Values, PercentEncodeTest,
                         ::testing::Values(EncodeCase{"", ""},
                                           EncodeCase{"AZaz09-._~", "AZaz09-._~"},
                                           EncodeCase{"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
                                           EncodeCase{"two words", "two%20words"},
                                           EncodeCase{"{\"k\":1}", "%7B%22k%22%3A1%7D"},
                                           EncodeCase{"泡泡", "%E6%B3%A1%E6%B3%A1"},
                                           EncodeCase{std::string("\0\x7f\xff", 3), "%00%7F%FF"}));

TEST(WebProtocolJsonTest, DefaultsGiveTheDocumentedObject) {
    EXPECT_EQ(WebProtocol::playerUpdateJson("24", "mm", "999", "", 0),
              R"({"gameid":"24","channel":"mm","imei":"999","name":"","total":0,)"
              R"("score":[100,200,300]})");
}

// '&', '+', '/' and UTF-8 text pass through unchanged here; separators are dealt with later, when
// the JSON is percent-encoded. The score list is the same as for a total of 0, so it does not
// depend on the total.
TEST(WebProtocolJsonTest, EscapesOnlyQuoteBackslashAndControlCharacters) {
    std::string json = WebProtocol::playerUpdateJson("24", "mm", "999", "a\"b\\c\n&+泡/", -5);
    EXPECT_EQ(json,
              "{\"gameid\":\"24\",\"channel\":\"mm\",\"imei\":\"999\","
              "\"name\":\"a\\\"b\\\\c\\n&+泡/\",\"total\":-5,\"score\":[100,200,300]}");
}

TEST(WebProtocolBodyTest, CommitBodyEncodesTheWholeJson) {
    std::string json = WebProtocol::playerUpdateJson("24", "mm", "999", "a&name=x", 7);
    std::string body = WebProtocol::playerUpdateBody(json);
    EXPECT_EQ(body, "data=" + WebProtocol::percentEncode(json));
    // Only the one form field: no raw separator survives.
    EXPECT_EQ(body.find('&'), std::string::npos);
    // The search starts at 5, just past "data=", whose own '=' is at index 4.
    EXPECT_EQ(body.find('=', 5), std::string::npos);
}

TEST(WebProtocolBodyTest, QueriesAndFormsEncodeEveryValue) {
    EXPECT_EQ(WebProtocol::eventInfoUrl("http://h:1/qzt_rank/1/EventInfo", "24", "m&m", "9 9"),
              "http://h:1/qzt_rank/1/EventInfo?gameid=24&channel=m%26m&imei=9%209");
    EXPECT_EQ(WebProtocol::argvUrl("http://h:2", "2=4", "mm"),
              "http://h:2/GameARGV/ARGV?gameId=2%3D4&channelId=mm");
    // The number 12 lands in chapter, while scene is 0 in both bodies and comes from no argument.
    EXPECT_EQ(WebProtocol::infoUpdateBody("999", "mm", 12, "24", "0", 3456, "1.0"),
              "imei=999&channel=mm&scene=0&chapter=12&gameid=24&phonetype=0&score=3456"
              "&version=1.0");
    EXPECT_EQ(WebProtocol::infoUpdateBody("a+b", "c", 1, "d", "e&f", 0, "1 0"),
              "imei=a%2Bb&channel=c&scene=0&chapter=1&gameid=d&phonetype=e%26f&score=0"
              "&version=1%200");
}

class TotalBestScoreTest : public EngineFixture {};

TEST_F(TotalBestScoreTest, SumsEveryLevelAndLogsEachWhenAsked) {
    GameData* data = GameData::shareGameData();
    data->setMapLvRecord(0, 100);
    data->setMapLvRecord(54, 23);
    // Setting the records may log as well, so the log is cleared to leave only lines written while
    // summing.
    log.clear();
    EXPECT_EQ(WebProtocol::totalBestScore(false), 123);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(WebProtocol::totalBestScore(true), 123);
    EXPECT_EQ(log.count("score(0) = 100"), 1u);
    EXPECT_EQ(log.count("score(1) = 0"), 1u);
    EXPECT_EQ(log.count("score(54) = 23"), 1u);
    // One line per level, with levels at 0 included, and no extra line for the total.
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(MAP_LV_MAX));
}

TEST_F(TotalBestScoreTest, StaysInsideTheIntRange) {
    GameData* data = GameData::shareGameData();
    data->setMapLvRecord(0, INT_MAX);
    data->setMapLvRecord(1, INT_MAX);
    // The true sum is 4294967294, so the result is held at the int limit instead of wrapping to a
    // negative total.
    EXPECT_EQ(WebProtocol::totalBestScore(false), INT_MAX);
    // Both records are overwritten, so the same limit is now tested from below.
    data->setMapLvRecord(0, INT_MIN);
    data->setMapLvRecord(1, INT_MIN);
    EXPECT_EQ(WebProtocol::totalBestScore(false), INT_MIN);
}

}  // namespace
