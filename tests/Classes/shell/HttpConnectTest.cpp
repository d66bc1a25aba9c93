/*
 * Tests the two-step exchange of HttpConnect: it posts the player's total, and when that succeeds
 * it asks for the ranking and stores the answer in the PaihangInfo block of GameData. The stub
 * service records the requests and can be told to fail, hang or send odd bodies, while the
 * captured log shows which step was reached. A failed commit must end the chain before the
 * ranking, and an unusable ranking answer must leave the stored block as it was. Two further
 * concerns are covered: logged addresses must not show login data, and the client must live until
 * its requests end.
 */
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "shell/ConfigRequest.h"
#include "shell/GameData.h"
#include "shell/HttpConnect.h"
#include "shell/WebProtocol.h"
#include "tests/Classes/shell/WebFixture.h"

namespace {

class HttpConnectTest : public testsupport::WebFixture {
protected:
    static GameData* data() { return GameData::shareGameData(); }
};

TEST_F(HttpConnectTest, CommitThenRankingFillsTheLeaderboardBlock) {
    // A rival with 5000 points puts the player, whose records add up to 1200 + 34 = 1234, in
    // second place.
    stub.setPlayer({"other", "leader", 5000});
    data()->setPlayerName("泡泡7");
    data()->setMapLvRecord(0, 1200);
    data()->setMapLvRecord(1, 34);
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());

    auto commits = stub.received(WebStub::PLAYER_UPDATE_PATH);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].method, "POST");
    EXPECT_EQ(commits[0].fields["data"],
              WebProtocol::playerUpdateJson("24", "mm", "999", "泡泡7", 1234));
    auto rankings = stub.received(WebStub::EVENT_INFO_PATH);
    ASSERT_EQ(rankings.size(), 1u);
    EXPECT_EQ(rankings[0].query, "gameid=24&channel=mm&imei=999");

    const PaihangInfo& info = data()->getPaihangInfo();
    EXPECT_EQ(info.my.name, "泡泡7");
    EXPECT_EQ(info.my.score, 1234);
    EXPECT_EQ(info.my.rank, 2);
    EXPECT_EQ(info.top[0].name, "leader");
    // The points still needed to pass the leader: 5000 - 1234 + 1 = 3767, where the extra one
    // turns a tie into a lead.
    EXPECT_EQ(info.nextAdd, 5000 - 1234 + 1);

    std::string url = stub.rankBaseUrl() + WebStub::PLAYER_UPDATE_PATH;
    std::string json = WebProtocol::playerUpdateJson("24", "mm", "999", "泡泡7", 1234);
    for (std::string line :
         {"HttpConnect::translateStrToJson  buffer = " + json,
          "HttpConnect::commitHttp  charHttp=" + url + ", charJson=" + json,
          std::string("HttpConnect::commitHttp completed"),
          std::string("HTTP Status: 200, tag = HttpConnect::commitHttp"),
          std::string("HttpConnect::commitComplete json = {\"ret\":0}"),
          "HttpConnect::updataHttp charURL = " + stub.rankBaseUrl() + WebStub::EVENT_INFO_PATH +
              "?gameid=24&channel=mm&imei=999",
          std::string("GET test completed"), std::string("HTTP Status: 200, tag = GET test"),
          std::string("HttpConnect::updataReadJson  ret = 0"),
          std::string("HttpConnect::updataReadJson  name = 泡泡7")}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    EXPECT_TRUE(log.containsSubstring("HttpConnect::updataComplete json = {\"ret\":0,"));
}

// Base addresses carrying user information (a service behind basic
// authentication): the requests reach the service, the log never shows it.
TEST_F(HttpConnectTest, AddressesAreLoggedWithoutTheirUserInformation) {
    const std::string rank = stub.rankBaseUrl();
    const std::string argv = stub.argvBaseUrl();
    auto withUser = [](const std::string& base) {
        return "http://player:secret@" + base.substr(std::string("http://").size());
    };
    // The plain addresses were copied beforehand, because the expected log lines are built from
    // them and not from the ones set here.
    ServiceUrls::setRankServerUrl(withUser(rank));
    ServiceUrls::setArgvServerUrl(withUser(argv));
    HttpConnect::shareHttpConnect()->commitData();
    ConfigRequest::send();
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 1u);
    EXPECT_EQ(stub.received(WebStub::ARGV_PATH).size(), 1u);
    EXPECT_TRUE(log.containsSubstring("HttpConnect::commitHttp  charHttp=" + rank +
                                      WebStub::PLAYER_UPDATE_PATH + ", charJson="));
    EXPECT_TRUE(log.contains("HttpConnect::updataHttp charURL = " + rank +
                             WebStub::EVENT_INFO_PATH + "?gameid=24&channel=mm&imei=999"));
    EXPECT_TRUE(log.containsSubstring("CoverLayer::checkVersonAndNotice() urlData = " + argv));

    // Failed transfers are logged by the client with their address.
    expectLog("response failed");
    expectLog("error buffer: ");
    expectLog("HttpConnect::commitComplete 联网失败");
    // With the service stopped, the same two requests now fail in transfer, which takes them
    // through the client's own error lines as well as the ones checked above.
    stub.stop();
    HttpConnect::shareHttpConnect()->commitData();
    ConfigRequest::send();
    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(log.containsSubstring("HttpClient: POST " + rank + WebStub::PLAYER_UPDATE_PATH));
    EXPECT_TRUE(log.containsSubstring("HttpClient: GET " + argv));
    // These two checks come last so that they cover the log of both the successful and the failed
    // round.
    EXPECT_FALSE(log.containsSubstring("secret"));
    EXPECT_FALSE(log.containsSubstring("player:"));
}

TEST_F(HttpConnectTest, NameWithFormCharactersArrivesIntact) {
    // The characters & = + % have a meaning in form encoding, and the quote and backslash have one
    // in JSON, so the name has to survive both layers of escaping.
    const std::string name = "a&b=c+d%20e 泡\"\\";
    data()->setPlayerName(name);
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());
    auto commits = stub.received(WebStub::PLAYER_UPDATE_PATH);
    ASSERT_EQ(commits.size(), 1u);
    // One form field, whatever the name holds.
    EXPECT_EQ(commits[0].fields.size(), 1u);
    // Parsing the received text checks the name by its meaning, without relying on the JSON
    // builder that the other tests use for their expected value.
    rapidjson::Document sent;
    sent.Parse(commits[0].fields["data"].c_str());
    ASSERT_TRUE(sent.IsObject());
    EXPECT_EQ(std::string(sent["name"].GetString()), name);
    EXPECT_EQ(data()->getPaihangInfo().my.name, name);
}

TEST_F(HttpConnectTest, FailedCommitSkipsTheRanking) {
    expectWebFailures();
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::FAIL);
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());
    // The ranking request is started only after a successful commit, so a status of 500 there
    // means that the service never sees one.
    EXPECT_TRUE(stub.received(WebStub::EVENT_INFO_PATH).empty());
    EXPECT_TRUE(log.contains("HTTP Status: 500, tag = HttpConnect::commitHttp"));
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_TRUE(log.containsSubstring("error buffer: "));
    EXPECT_TRUE(log.contains("HttpConnect::commitComplete 联网失败"));
    EXPECT_TRUE(data()->getPaihangInfo().my.name.empty());
}

TEST_F(HttpConnectTest, NoServiceAtAllEndsQuietly) {
    expectWebFailures();
    stub.stop();
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());
    // No HTTP answer was received at all, so the logged status is 0, unlike the 500 of a service
    // that answers with an error.
    EXPECT_TRUE(log.contains("HTTP Status: 0, tag = HttpConnect::commitHttp"));
    EXPECT_TRUE(log.contains("HttpConnect::commitComplete 联网失败"));
    EXPECT_FALSE(log.containsSubstring("HttpConnect::updataHttp"));
}

TEST_F(HttpConnectTest, BadRankingAnswersLeaveTheBlockAlone) {
    expectWebFailures();
    // A marker value that would be replaced or emptied if a bad answer were stored even in part.
    data()->getPaihangInfo().my.name = "kept";
    // Ten times 2^20 characters in a name, with the closing braces left out, so the body is both
    // very large and incomplete JSON.
    std::string tenMegabytes = "{\"my\":{\"name\":\"" + std::string(10u << 20, 'x') + "\"";
    // In order: text that is not JSON, an array where an object is needed, a string cut off in the
    // middle, a byte that is not valid UTF-8, and the huge unfinished object.
    const std::string bodies[] = {"<html>", "[1,2]", R"({"my":{"name":"cut)",
                                  std::string("{\"my\":{\"name\":\"\xff\"}}"), tenMegabytes};
    // The success line carries the whole body; keep 10 MB off the console.
    engine::LogSinks::setConsoleEnabled(false);
    for (const std::string& body : bodies) {
        // Only the ranking answer is replaced. The commit before it still succeeds, so each round
        // really gets as far as reading the bad body.
        stub.setCustomAnswer(WebStub::EVENT_INFO_PATH, 200, body);
        HttpConnect::shareHttpConnect()->commitData();
        ASSERT_TRUE(finishRequests());
        EXPECT_EQ(data()->getPaihangInfo().my.name, "kept") << body.substr(0, 20);
    }
    engine::LogSinks::setConsoleEnabled(true);
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), std::size(bodies));
}

TEST_F(HttpConnectTest, WrongTypesAreIgnored) {
    stub.setMode(WebStub::EVENT_INFO_PATH, WebStub::Mode::WRONG_TYPE);
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());
    const PaihangInfo& info = data()->getPaihangInfo();
    // The JSON can be read here but its values have the wrong types; the fields checked keep an
    // empty name, the "XXX" placeholder and a zero timer.
    EXPECT_TRUE(info.my.name.empty());
    EXPECT_EQ(info.top[2].name, "XXX");
    EXPECT_EQ(info.timer, 0);
}

TEST_F(HttpConnectTest, AnAnswerThatNeverComesEndsWithTheClientTimeOut) {
    expectWebFailures();
    // Small limits let the client give up on the silent service quickly, so the test ends through
    // the normal failure path.
    engine::HttpClient::getInstance()->setTimeouts(1000, 300);
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::HANG);
    HttpConnect::shareHttpConnect()->commitData();
    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(log.contains("HttpConnect::commitComplete 联网失败"));
    EXPECT_TRUE(stub.received(WebStub::EVENT_INFO_PATH).empty());
}

TEST_F(HttpConnectTest, TheClientOutlivesTheFrameWhileItsRequestRuns) {
    HttpConnect* client = HttpConnect::shareHttpConnect();
    client->commitData();
    step(1);  // drains the autorelease pool
    // Getting the same pointer after the pool was drained shows that the running request keeps the
    // client alive; the ranking request counted below is then sent from that same exchange.
    EXPECT_EQ(HttpConnect::shareHttpConnect(), client);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 1u);
}

}  // namespace
