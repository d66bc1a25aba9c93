/*
 * Sends ConfigRequest to a stub web service and checks what the answer leaves in the shared
 * GameData and in the log. A test first prepares the stub, then calls send(), and must see
 * finishRequests() return true before it looks at a result, because the flags, the link and the
 * log lines come from a request that ends later. Failed answers are expected to leave the defaults
 * in place and show up in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ConfigRequest.h"
#include "shell/GameData.h"
#include "tests/Classes/shell/WebFixture.h"

namespace {

class ConfigRequestTest : public testsupport::WebFixture {
protected:
    static GameData* data() { return GameData::shareGameData(); }
};

TEST_F(ConfigRequestTest, AnswerSetsTheFlagsAndTheLink) {
    WebStub::Config config;
    config.version = "1.10";
    config.popNotice = 1;
    config.popOther = 0;
    config.upLevelUrl = "https://example.test/new.apk";
    stub.setConfig(config);
    // Compared as plain text "1.10" sorts before "1.9", so a check for a greater string would
    // leave getIsOpenVerson() false here.
    data()->setGameVerson("1.9");
    // An unescaped ampersand would end the gameId value early, so the raw query must carry %26 and
    // the decoded field must give "2&4" back.
    data()->setGameID("2&4");
    ConfigRequest::send();
    ASSERT_TRUE(finishRequests());

    auto asked = stub.received(WebStub::ARGV_PATH);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "gameId=2%264&channelId=mm");
    EXPECT_EQ(asked[0].fields["gameId"], "2&4");
    EXPECT_TRUE(data()->getIsOpenVerson());
    EXPECT_TRUE(data()->getIsOpenNotice());
    EXPECT_FALSE(data()->getIsOpenOther());
    EXPECT_EQ(data()->getUpLevelUrl(), "https://example.test/new.apk");
    EXPECT_TRUE(log.contains("CoverLayer::checkVersonAndNotice() urlData = " + stub.argvBaseUrl() +
                             "/GameARGV/ARGV?gameId=2%264&channelId=mm"));
    EXPECT_TRUE(log.contains("GET test completed"));
    EXPECT_TRUE(log.contains("HTTP Status: 200, tag = GET test"));
    EXPECT_TRUE(log.containsSubstring("CoverLayer::checkVersonAndNoticeComplete  json = {"));
}

TEST_F(ConfigRequestTest, FailuresOnlyLog) {
    expectWebFailures();
    for (WebStub::Mode mode :
         {WebStub::Mode::FAIL, WebStub::Mode::GARBAGE, WebStub::Mode::WRONG_TYPE}) {
        stub.setMode(WebStub::ARGV_PATH, mode);
        ConfigRequest::send();
        ASSERT_TRUE(finishRequests());
    }
    EXPECT_TRUE(log.contains("HTTP Status: 500, tag = GET test"));
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_FALSE(data()->getIsOpenVerson());
    EXPECT_FALSE(data()->getIsOpenNotice());
    EXPECT_FALSE(data()->getIsOpenOther());
    EXPECT_EQ(data()->getUpLevelUrl(), "");
}

TEST_F(ConfigRequestTest, NoServiceLogsTheFailure) {
    expectWebFailures();
    stub.stop();
    ConfigRequest::send();
    ASSERT_TRUE(finishRequests());
    // Status 0 is logged when no HTTP answer came at all.
    EXPECT_TRUE(log.contains("HTTP Status: 0, tag = GET test"));
    EXPECT_TRUE(log.contains("response failed"));
}

}  // namespace
