/*
 * Checks how HostNatives turns text arriving from the host into game settings. The text cases call
 * the integer parser directly. The other cases go through a setter and read the value back from
 * the shared GameData, the one object that every setter checked here writes to. Because that
 * object outlives a single test, the fixture saves seven of its values before each test and writes
 * them back afterwards. The last case runs setters on several threads at once while the test
 * thread reads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "shell/GameData.h"
#include "shell/HostNatives.h"

namespace {

// The natives write the one game state; each test puts back what it found.
class HostNativesTest : public ::testing::Test {
protected:
    // Runs before the test body changes anything, so the members hold the values found on entry. A
    // new test that writes a further GameData value needs it added here and in TearDown, or the
    // change leaks into later tests.
    void SetUp() override {
        GameData* data = GameData::shareGameData();
        music_ = data->getGameMusic();
        simType_ = data->getSimType();
        gameID_ = data->getGameID();
        gameVerson_ = data->getGameVerson();
        channel_ = data->getChannel();
        imei_ = data->getImei();
        phoneType_ = data->getPhoneType();
    }
    void TearDown() override {
        GameData* data = GameData::shareGameData();
        data->setGameMusic(music_);
        data->setSimType(simType_);
        data->setGameID(gameID_);
        data->setGameVerson(gameVerson_);
        data->setChannel(channel_);
        data->setImei(imei_);
        data->setPhoneType(phoneType_);
    }
    static GameData* data() { return GameData::shareGameData(); }

private:
    bool music_ = true;
    int simType_ = 1;
    std::string gameID_, gameVerson_, channel_, imei_, phoneType_;
};

// Parsing skips leading white space, takes one optional sign and stops at the first non-digit, so
// "1e3" gives 1 and "0x1A" gives 0. Text without a leading number gives 0, and 2147483648, one
// past the top of the range, stays at INT_MAX.
TEST(HostNativesText, ReadsTheLeadingIntegerAsAtoiDoesAndSaturates) {
    struct Case {
        std::string text;
        int expected;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"1", 1},
        {"-1", -1},
        {"+5", 5},
        {"3abc", 3},
        {"  1", 1},
        {"\t\n\v\f\r 7x", 7},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"--5", 0},
        {"1e3", 1},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {std::string{'4', '\0', '2'}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostNatives::textToInt(c.text), c.expected) << testing::PrintToString(c.text);
    }
}

TEST_F(HostNativesTest, MusicIsOnForEveryNonZeroValue) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c :
         {Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"-1", true}, Case{"abc", false},
          Case{"  1", true}, Case{"", false}, Case{"99999999999", true}}) {
        // Starting from the opposite value means a setter that did nothing would fail the check.
        data()->setGameMusic(!c.on);
        HostNatives::setGameMusic(c.text);
        EXPECT_EQ(data()->getGameMusic(), c.on) << '"' << c.text << '"';
    }
}

TEST_F(HostNativesTest, SimTypeTakesTheIntegerValue) {
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, int>>{{"2", 2}, {"", 0}, {"3abc", 3}, {" -4", -4}}) {
        HostNatives::setSimType(text);
        EXPECT_EQ(data()->getSimType(), expected) << text;
    }
}

TEST_F(HostNativesTest, TextValuesAreCopiedExactly) {
    static const char kOdd[] = "a&b=c+d%e \xe5\x90\x8d\0z";
    // The explicit length keeps the zero byte before 'z' and drops only the terminator; building
    // from the bare pointer would cut the text at that byte.
    const std::string odd(kOdd, sizeof kOdd - 1);
    // A separate object shows the default channel, whatever the shared one holds by now.
    auto* fresh = new GameData();
    EXPECT_EQ(fresh->getChannel(), "mm");
    fresh->release();
    HostNatives::setChannel(odd);
    EXPECT_EQ(data()->getChannel(), odd);
    HostNatives::setGameID("77");
    HostNatives::setGameVerson("1.10");
    HostNatives::setIMEI("");
    HostNatives::setPhoneType("Pixel 7");
    EXPECT_EQ(data()->getGameID(), "77");
    EXPECT_EQ(data()->getGameVerson(), "1.10");
    EXPECT_EQ(data()->getImei(), "");
    EXPECT_EQ(data()->getPhoneType(), "Pixel 7");
}

TEST_F(HostNativesTest, NativesFromOtherThreadsReachTheGameThroughTheLock) {
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t) {
        hosts.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                HostNatives::setChannel("channel-" + std::to_string(t));
                HostNatives::setSimType(std::to_string(t));
            }
        });
    }
    // Reads overlap the writers, so either the starting "mm" or one complete "channel-" text is
    // acceptable.
    for (int i = 0; i < 200; ++i) {
        const std::string channel = data()->getChannel();
        EXPECT_TRUE(channel == "mm" || channel.rfind("channel-", 0) == 0) << channel;
    }
    for (auto& host : hosts) host.join();
    const int simType = data()->getSimType();
    EXPECT_GE(simType, 0);
    EXPECT_LE(simType, 3);
}

}  // namespace
