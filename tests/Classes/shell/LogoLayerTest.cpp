/*
 * Follows the start of the game from the logo screen to the title, counted in frames. The second
 * frame does the start-up work: it creates the global schedule, settles the player's name, clears
 * the configuration flags and sends the first web requests. The 51st frame starts the fade, and
 * after 111 frames the title is the running scene, which is why several tests step exactly that
 * far. A web stub answers the requests, and finishRequests() has to be called before a test looks
 * at what the stub received or what its answer changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "map/CoverLayer.h"
#include "map/CoverScene.h"
#include "shell/DefaultPlayerName.h"
#include "shell/LogoLayer.h"
#include "shell/LogoScene.h"
#include "shell/QuanJuSchedule.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

class LogoLayerTest : public testsupport::GameFixture {
protected:
    // The ASSERT leaves only this helper, not the calling test.
    void startSplash() {
        LogoScene* splash = LogoScene::createLogoScene();
        ASSERT_NE(splash, nullptr);
        runScene(splash);
    }

    // Accepts one of the default words followed by one or two digits: with a word W, "W7" and
    // "W42" pass, while "W" and "W123" do not. The first word that matches decides, so a word that
    // begins another one must not stand before it in the list.
    static bool isDefaultName(const std::string& name) {
        for (int i = 0; i < DefaultPlayerName::WORD_COUNT; ++i) {
            std::string word = DefaultPlayerName::word(i);
            if (name.compare(0, word.size(), word) != 0) continue;
            std::string digits = name.substr(word.size());
            return !digits.empty() && digits.size() <= 2 &&
                   digits.find_first_not_of("0123456789") == std::string::npos;
        }
        return false;
    }
};

TEST_F(LogoLayerTest, StartUpWorkRunsOnceOnTheSecondFrameAndTheFadeStartsOnThe51st) {
    startSplash();
    step(1);
    EXPECT_EQ(log.count("GlobalSchedule()"), 0u);
    EXPECT_EQ(QuanJuSchedule::m_pSchedule, nullptr);

    step(1);
    EXPECT_EQ(log.count("GlobalSchedule()"), 1u);
    EXPECT_NE(QuanJuSchedule::m_pSchedule, nullptr);
    EXPECT_TRUE(data()->getIsGameStart());

    // Brings the count to 50 frames, the last one with the logo alone; the next step starts the
    // fade.
    step(48);
    EXPECT_NE(dynamic_cast<LogoScene*>(director()->getRunningScene()), nullptr);
    step(1);
    ASSERT_TRUE(inTransition());
    EXPECT_NE(dynamic_cast<CoverScene*>(targetScene()), nullptr);

    // Frame 110, the last one inside the transition: it started on frame 51 and ends 60 frames
    // later, on frame 111.
    step(59);
    EXPECT_TRUE(inTransition());
    step(1);
    EXPECT_NE(dynamic_cast<CoverScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(log.count("GlobalSchedule()"), 1u);
    // The requests run beside the frames, so they must be complete before the stub's lists are
    // counted.
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::PLAYER_UPDATE_PATH).size(), 1u);
    EXPECT_EQ(stub.received(WebStub::ARGV_PATH).size(), 1u);
}

TEST_F(LogoLayerTest, MusicSwitchedOffByTheHostStaysOffOnTheTitle) {
    expectWebFailures();
    // Set before the splash starts, because the start-up work carries the setting over to Music.
    // It switches off the effects as well as the music.
    data()->setGameMusic(false);
    startSplash();
    step(111);
    ASSERT_NE(dynamic_cast<CoverScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(Music::sharedMusic()->musicOn);
    EXPECT_FALSE(Music::sharedMusic()->soundOn);
    // An empty name means that no track was started, not that one was started and then paused.
    EXPECT_EQ(engine::AudioPlayer::getInstance()->currentMusic(), "");
}

TEST_F(LogoLayerTest, MusicOnStartsTheTitleTrack) {
    startSplash();
    step(111);
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
    EXPECT_TRUE(engine::AudioPlayer::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(LogoLayerTest, AnUnnamedPlayerGetsADefaultNameThatIsCommitted) {
    struct Case {
        std::string before;
        bool keptAsIs;
    };
    const Case cases[] = {{"", false}, {"小明", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The fixture prepares only the test as a whole, so each round undoes the previous one by
        // hand. Without the schedule's reset the start-up work, which runs once, would not run for
        // the second name.
        director()->reset();
        stub.clearReceived();
        log.clear();
        data()->setPlayerName(c.before);
        QuanJuSchedule::resetForTests();
        startSplash();
        // The name is settled in the second frame.
        step(2);
        std::string name = data()->getPlayerName();
        if (c.keptAsIs) {
            EXPECT_EQ(name, c.before);
        } else {
            EXPECT_TRUE(isDefaultName(name)) << name;
        }
        EXPECT_TRUE(log.contains("parameterName ===== " + name));
        ASSERT_TRUE(finishRequests());
        bool committed = false;
        for (const WebStub::Player& player : stub.players()) {
            // The stub must hold the final name under this player's id; a matching name on another
            // record does not count.
            committed = committed || (player.imei == "999" && player.name == name);
        }
        EXPECT_TRUE(committed);
    }
}

TEST_F(LogoLayerTest, ConfigurationFlagsAreClearedBeforeTheRequest) {
    expectWebFailures();
    // All three start as true, so a false below can come only from the start-up work.
    data()->setIsOpenVerson(true);
    data()->setIsOpenNotice(true);
    data()->setIsOpenOther(true);
    startSplash();
    step(2);
    EXPECT_FALSE(data()->getIsOpenVerson());
    EXPECT_FALSE(data()->getIsOpenNotice());
    EXPECT_FALSE(data()->getIsOpenOther());
}

// The title reads the flags when it is built: a late answer shows its
// window at the next title.
TEST_F(LogoLayerTest, ALateConfigurationAnswerShowsAtTheNextTitle) {
    WebStub::Config config;
    config.version = "9.9";
    stub.setConfig(config);
    // The answer is held back in real time, while the title is reached by counting frames. The
    // test needs the 111 steps to be over before these 800 ms have passed.
    stub.setSlowDelay(std::chrono::milliseconds(800));
    stub.setMode(WebStub::ARGV_PATH, WebStub::Mode::SLOW);
    startSplash();
    step(111);
    CoverLayer* first = CoverLayer::shareCover();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);

    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(data()->getIsOpenVerson());
    // The answer has set the flag, but a title that is already built does not look at it again.
    EXPECT_EQ(first->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);

    runScene(CoverScene::createScene());
    // Fetched again because the new scene has its own layer; first belongs to the title that was
    // replaced and must not be used from here on.
    CoverLayer* second = CoverLayer::shareCover();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getChildByTag(COVER_LAYER_VERSION_TAG), nullptr);
    // Showing the window uses up the flag, so the title after this one would not open it again.
    EXPECT_FALSE(data()->getIsOpenVerson());
}

}  // namespace
