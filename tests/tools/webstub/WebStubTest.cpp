/*
 * Checks the stub web service at three depths: the static decoding helpers, the leaderboard
 * answers asked directly from a WebStub, and real HTTP requests over the loopback address. The
 * server tests talk to two ports, one for ranking and one for configuration, which share the modes
 * and the request log of one stub. They send requests with httplib and compare the answers, then
 * often look into the stub for what it stored or logged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>
#include <rapidjson/document.h>

#include "shell/WebProtocol.h"
#include "tools/webstub/WebStub.h"

namespace {

// Escapes take hex digits of either case. A broken escape stays as it is and decoding goes on
// behind it: "%zz%41" keeps "%zz" and still turns "%41" into "A". The zero byte needs an explicit
// length, as a plain literal would end before it.
TEST(WebStubDecodeTest, PercentDecodingTable) {
    struct Case {
        std::string encoded;
        std::string decoded;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a%26b%3Dc", "a&b=c"},
        {"a+b", "a b"},
        {"%2B%25", "+%"},
        {"%e6%B3%a1", "泡"},
        {"%", "%"},
        {"%4", "%4"},
        {"%zz%41", "%zzA"},
        {"%00", std::string("\0", 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebStub::percentDecode(c.encoded), c.decoded) << c.encoded;
}

// Runs the game's own encoder against the stub's decoder over all 256 byte values, zero included.
TEST(WebStubDecodeTest, GameEncodingRoundTripsEveryByte) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(WebStub::percentDecode(WebProtocol::percentEncode(all)), all);
    // The encoded value holds & and =, which would split the field if decoding came before
    // splitting. Of two fields with the same name the first wins, a name without = gets an empty
    // value, and "=v" is stored under the empty name.
    auto fields = WebStub::parseFields("name=" + WebProtocol::percentEncode("a&b=c+d%e") +
                                       "&x=1&x=2&flag&=v");
    EXPECT_EQ(fields["name"], "a&b=c+d%e");
    EXPECT_EQ(fields["x"], "1");
    EXPECT_EQ(fields["flag"], "");
    EXPECT_EQ(fields[""], "v");
}

// Mode names are lower case and compared exactly, so "HANG" is no mode.
TEST(WebStubModeTest, NamesOfTheModes) {
    WebStub::Mode mode;
    ASSERT_TRUE(WebStub::parseMode("wrongtype", &mode));
    EXPECT_EQ(mode, WebStub::Mode::WRONG_TYPE);
    ASSERT_TRUE(WebStub::parseMode("hang", &mode));
    EXPECT_EQ(mode, WebStub::Mode::HANG);
    EXPECT_FALSE(WebStub::parseMode("HANG", &mode));
    EXPECT_FALSE(WebStub::parseMode("", &mode));
}

// Malformed JSON throws nothing here; it leaves a document whose IsObject() is false, which the
// garbage test relies on.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

class WebStubLeaderboardTest : public ::testing::Test {
protected:
    // Players go in out of rank order, so the answers show that the stub sorts. b and c tie at
    // 300, and the one added first ranks higher.
    void SetUp() override {
        // Ranked by total: e(500) a(400) b(300) c(300, later) d(100).
        stub.setPlayer({"a", "A", 400});
        stub.setPlayer({"b", "B", 300});
        stub.setPlayer({"c", "C", 300});
        stub.setPlayer({"d", "D", 100});
        stub.setPlayer({"e", "E", 500});
    }
    WebStub stub;
};

// For b, next is the player one rank up: a with 400. add is what b needs to pass it, 400 - 300 + 1
// = 101, and over counts the players ranked below, c and d. range holds b and its two neighbours.
TEST_F(WebStubLeaderboardTest, RanksByTotalWithTopRangeAndNext) {
    rapidjson::Document answer = parse(stub.eventInfoAnswer("b"));
    ASSERT_TRUE(answer.IsObject());
    EXPECT_EQ(answer["ret"].GetInt(), 0);
    EXPECT_STREQ(answer["my"]["name"].GetString(), "B");
    EXPECT_EQ(answer["my"]["rank"].GetInt(), 3);
    EXPECT_EQ(answer["my"]["score"].GetInt(), 300);
    EXPECT_EQ(answer["next"]["rank"].GetInt(), 2);
    EXPECT_EQ(answer["next"]["score"].GetInt(), 400);
    EXPECT_EQ(answer["next"]["add"].GetInt(), 101);
    EXPECT_EQ(answer["next"]["over"].GetInt(), 2);
    ASSERT_EQ(answer["top"].Size(), 3u);
    EXPECT_STREQ(answer["top"][0]["name"].GetString(), "E");
    EXPECT_EQ(answer["top"][2]["rank"].GetInt(), 3);
    ASSERT_EQ(answer["range"].Size(), 3u);
    EXPECT_STREQ(answer["range"][0]["name"].GetString(), "A");
    EXPECT_STREQ(answer["range"][1]["name"].GetString(), "B");
    EXPECT_STREQ(answer["range"][2]["name"].GetString(), "C");
}

// The window of three ranks shifts instead of shrinking: rank 1 sees 1 to 3, rank 5 sees 3 to 5.
// The leader has nobody to pass, so add is 0.
TEST_F(WebStubLeaderboardTest, RangeStaysInsideTheBoardAtBothEnds) {
    rapidjson::Document first = parse(stub.eventInfoAnswer("e"));
    EXPECT_EQ(first["my"]["rank"].GetInt(), 1);
    EXPECT_EQ(first["next"]["add"].GetInt(), 0);
    EXPECT_EQ(first["next"]["over"].GetInt(), 4);
    EXPECT_EQ(first["range"][0]["rank"].GetInt(), 1);
    EXPECT_EQ(first["range"][2]["rank"].GetInt(), 3);
    rapidjson::Document last = parse(stub.eventInfoAnswer("d"));
    EXPECT_EQ(last["my"]["rank"].GetInt(), 5);
    EXPECT_EQ(last["range"][0]["rank"].GetInt(), 3);
    EXPECT_EQ(last["range"][2]["rank"].GetInt(), 5);
    EXPECT_EQ(last["next"]["over"].GetInt(), 0);
}

TEST_F(WebStubLeaderboardTest, UnknownPlayerIsNotRegistered) {
    EXPECT_EQ(stub.eventInfoAnswer("nobody"), "{\"ret\":3}");
}

class WebStubServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick free ports, so the tests must ask the stub for them. A failed
    // start is fatal here and skips the test body.
    void SetUp() override { ASSERT_TRUE(stub.start(0, 0)); }
    // Also runs after a test that has stopped the stub itself, so stop() must bear a second call.
    void TearDown() override { stub.stop(); }

    httplib::Client rank() {
        httplib::Client client("127.0.0.1", stub.rankPort());
        // Five seconds, so that an answer that never comes fails the test instead of blocking it.
        client.set_read_timeout(5, 0);
        return client;
    }
    httplib::Client argv() { return httplib::Client("127.0.0.1", stub.argvPort()); }

    // GoogleTest builds a new fixture for each test, so modes, players and logged requests do not
    // carry over.
    WebStub stub;
};

// Follows one name with form separators and a non-ASCII character through JSON, form encoding,
// storage and the ranking answer. The "999" sent in the commit is the imei by which the later
// request finds the player.
TEST_F(WebStubServerTest, CommitDecodesTheFormAndKeepsTheBoard) {
    const std::string name = "a&b=c+d%e 泡";
    std::string json = WebProtocol::playerUpdateJson("24", "mm", "999", name, 1234);
    auto commit = rank().Post(WebStub::PLAYER_UPDATE_PATH, WebProtocol::playerUpdateBody(json),
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->status, 200);
    EXPECT_EQ(commit->body, "{\"ret\":0}");
    auto players = stub.players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].name, name);
    EXPECT_EQ(players[0].total, 1234);

    auto ranking = rank().Get("/qzt_rank/1/EventInfo?gameid=24&channel=mm&imei=999");
    ASSERT_TRUE(ranking);
    rapidjson::Document answer = parse(ranking->body);
    ASSERT_TRUE(answer.IsObject());
    EXPECT_EQ(std::string(answer["my"]["name"].GetString()), name);

    auto received = stub.received();
    ASSERT_EQ(received.size(), 2u);
    // The logged field is already decoded, so it equals the JSON text before encoding.
    EXPECT_EQ(received[0].fields["data"], json);
    EXPECT_EQ(received[1].query, "gameid=24&channel=mm&imei=999");
    EXPECT_EQ(received[1].fields["imei"], "999");
}

TEST_F(WebStubServerTest, BadCommitsAreRefused) {
    // In turn: no body, an empty value, the broken JSON "{not", the valid JSON "[]" that is not an
    // object, and a form without the data field. None may leave a player behind.
    for (std::string body : {"", "data=", "data=%7Bnot", "data=%5B%5D", "other=1"}) {
        auto commit =
            rank().Post(WebStub::PLAYER_UPDATE_PATH, body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(commit);
        EXPECT_EQ(commit->body, "{\"ret\":1}") << body;
    }
    EXPECT_TRUE(stub.players().empty());
}

// Only two settings are changed, so popOther and upLevelUrl show their defaults. The body is
// compared as text, which fixes the order of the members too.
TEST_F(WebStubServerTest, ConfigurationAndReportAnswers) {
    WebStub::Config config;
    config.version = "2.0";
    config.popNotice = 1;
    stub.setConfig(config);
    auto answer = argv().Get("/GameARGV/ARGV?gameId=24&channelId=mm");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"version":"2.0","popNotice":1,"popOther":0,)"
                            R"("upLevelUrl":"https://127.0.0.1/bubble.apk"})");
    auto report = rank().Post(WebStub::INFO_UPDATE_PATH, "imei=9&chapter=3",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->body, "{\"ret\":0}");
    EXPECT_EQ(stub.received(WebStub::INFO_UPDATE_PATH)[0].fields["chapter"], "3");
    auto missing = rank().Get("/nothing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

// A mode with a path changes that path alone. The request goes to the ranking port yet sets a
// configuration path, and the later one goes the other way, so either port controls both services.
TEST_F(WebStubServerTest, ControlEndpointSetsTheModes) {
    auto set = rank().Post(WebStub::CONTROL_PATH, R"({"mode":"fail","path":"/GameARGV/ARGV"})",
                           "application/json");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    EXPECT_EQ(stub.getMode(WebStub::ARGV_PATH), WebStub::Mode::FAIL);
    EXPECT_EQ(stub.getMode(WebStub::EVENT_INFO_PATH), WebStub::Mode::OK);
    auto failed = argv().Get("/GameARGV/ARGV");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);

    // Without a path the mode applies to every service.
    auto all = argv().Post(WebStub::CONTROL_PATH, R"({"mode":"garbage"})", "application/json");
    ASSERT_TRUE(all);
    EXPECT_EQ(stub.getMode(WebStub::PLAYER_UPDATE_PATH), WebStub::Mode::GARBAGE);
    auto garbage = rank().Get("/qzt_rank/1/EventInfo?imei=1");
    ASSERT_TRUE(garbage);
    // Garbage still comes with status 200; only the body is unusable.
    EXPECT_EQ(garbage->status, 200);
    EXPECT_FALSE(parse(garbage->body).IsObject());

    // No body, no mode, an unknown mode and JSON that is not an object.
    for (std::string bad : {"", "{}", R"({"mode":"sideways"})", "[1]"}) {
        auto refused = rank().Post(WebStub::CONTROL_PATH, bad, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << bad;
    }
    // Control requests are not logged as service requests.
    EXPECT_EQ(stub.received().size(), 2u);
}

TEST_F(WebStubServerTest, WrongTypeAnswersAreJsonOfTheWrongKinds) {
    // The empty path stands for all services. The members remain in the answer, and only their
    // types are wrong.
    stub.setMode("", WebStub::Mode::WRONG_TYPE);
    auto answer = argv().Get("/GameARGV/ARGV");
    ASSERT_TRUE(answer);
    rapidjson::Document config = parse(answer->body);
    ASSERT_TRUE(config.IsObject());
    EXPECT_FALSE(config["version"].IsString());
    EXPECT_FALSE(config["popNotice"].IsInt());
}

// A slow answer is the normal one after the delay; a hanging one ends at its limit with status
// 504. Both times are cut to 50 ms to keep the test short.
TEST_F(WebStubServerTest, SlowAndHangingAnswersAreBounded) {
    stub.setSlowDelay(std::chrono::milliseconds(50));
    stub.setMode(WebStub::ARGV_PATH, WebStub::Mode::SLOW);
    auto start = std::chrono::steady_clock::now();
    auto slow = argv().Get("/GameARGV/ARGV");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    stub.setHangLimit(std::chrono::milliseconds(50));
    stub.setMode(WebStub::ARGV_PATH, WebStub::Mode::HANG);
    auto hung = argv().Get("/GameARGV/ARGV");
    ASSERT_TRUE(hung);
    EXPECT_EQ(hung->status, 504);
}

TEST_F(WebStubServerTest, StopWakesAHangingAnswer) {
    stub.setMode(WebStub::ARGV_PATH, WebStub::Mode::HANG);
    // The request blocks until the stub answers, so it needs its own thread. The port is copied
    // into the lambda, which then never touches the stub.
    std::thread caller([port = stub.argvPort()] {
        httplib::Client client("127.0.0.1", port);
        client.Get("/GameARGV/ARGV");
    });
    // Without this wait stop() could run before the request arrives, and no hanging answer would
    // be there to wake.
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    auto start = std::chrono::steady_clock::now();
    stub.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    caller.join();
    EXPECT_FALSE(stub.isRunning());
}

TEST_F(WebStubServerTest, CustomAnswerAndFixedPorts) {
    // The length 3 keeps the zero byte and the z behind it, so the answer must pass through as raw
    // bytes.
    stub.setCustomAnswer(WebStub::EVENT_INFO_PATH, 201, std::string("\xff\x00z", 3));
    auto answer = rank().Get(WebStub::EVENT_INFO_PATH);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, std::string("\xff\x00z", 3));

    WebStub second;
    // Only the ranking port is taken and the other could be opened, yet the start must fail as a
    // whole.
    EXPECT_FALSE(second.start(stub.rankPort(), 0));  // the port is taken
    EXPECT_FALSE(second.isRunning());
    EXPECT_EQ(stub.rankBaseUrl(), "http://127.0.0.1:" + std::to_string(stub.rankPort()));
}

}  // namespace
