/*
 * Drives the shared AudioPlayer instance and checks the two things it reports: its state (track,
 * pause flags, volumes, effect ids) and its record of calls. Because the instance outlives a
 * single test, the fixture resets it on both sides, which lets tests count on ids starting at 1
 * and volumes at 1. The last test puts a BackendLog behind the player and compares what arrives
 * there with the calls that should have made or changed sound. That back end is a local of the
 * test, so it has to be detached before the test returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioCall;
using engine::AudioPlayer;

// The reset before a test clears what earlier code in the process left in the player; the one
// after keeps this suite's state out of later tests. A back end survives resetForTests(), so a
// test that sets one must also clear it.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { player()->resetForTests(); }
    void TearDown() override { player()->resetForTests(); }
    static AudioPlayer* player() { return AudioPlayer::getInstance(); }

    // Reduces the record to operation names in call order, for checks of a sequence where the
    // arguments do not matter.
    std::vector<std::string> ops() const {
        std::vector<std::string> names;
        for (const AudioCall& call : player()->calls()) names.push_back(call.op);
        return names;
    }
};

// The steps run on one player and build on each other, so a row's expectations hold only after the
// rows above it. In the table the track name survives a pause but not a stop, and playing and
// paused are never true together.
TEST_F(AudioPlayerTest, MusicIsPlayingOnlyWhileATrackPlaysUnpaused) {
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing: player() is
        // static and needs no fixture object.
        void (*act)();
        bool playing;
        bool paused;
        const char* music;
    };
    std::vector<Step> steps = {
        {"fresh", [] {}, false, false, ""},
        {"pause with nothing playing", [] { player()->pauseBackgroundMusic(); }, false, false, ""},
        {"preload", [] { player()->preloadBackgroundMusic("music/bg1.mp3"); }, false, false, ""},
        {"play", [] { player()->playBackgroundMusic("music/bg1.mp3", true); }, true, false,
         "music/bg1.mp3"},
        {"pause", [] { player()->pauseBackgroundMusic(); }, false, true, "music/bg1.mp3"},
        {"pause twice", [] { player()->pauseBackgroundMusic(); }, false, true, "music/bg1.mp3"},
        {"resume", [] { player()->resumeBackgroundMusic(); }, true, false, "music/bg1.mp3"},
        {"pause again", [] { player()->pauseBackgroundMusic(); }, false, true, "music/bg1.mp3"},
        {"play while paused", [] { player()->playBackgroundMusic("music/bg2.mp3", false); }, true,
         false, "music/bg2.mp3"},
        {"stop", [] { player()->stopBackgroundMusic(); }, false, false, ""},
        {"resume after stop", [] { player()->resumeBackgroundMusic(); }, false, false, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(player()->isBackgroundMusicPlaying(), step.playing) << step.what;
        EXPECT_EQ(player()->isMusicPaused(), step.paused) << step.what;
        EXPECT_EQ(player()->currentMusic(), step.music) << step.what;
    }
    // Each step except "fresh" makes exactly one player call, and calls without effect are
    // recorded too: 11 steps give 10 records. A new row that makes no call, or two, breaks this
    // count.
    EXPECT_EQ(player()->calls().size(), steps.size() - 1);
}

TEST_F(AudioPlayerTest, RecordsEveryCallWithItsArguments) {
    player()->playBackgroundMusic("music/bg3.mp3", true);
    player()->preloadEffect("sound/1.mp3");
    // The music call and the preload before it use up no id, so the first effect gets 1.
    EXPECT_EQ(player()->playEffect("sound/1.mp3"), 1u);
    // After the path come loop, pitch, pan and gain; the checks on calls[3] rely on that order.
    EXPECT_EQ(player()->playEffect("sound/7.mp3", true, 1.5f, -0.25f, 0.5f), 2u);
    player()->setBackgroundMusicVolume(0.3f);
    player()->setEffectsVolume(0.6f);

    const std::vector<AudioCall>& calls = player()->calls();
    // Has to be fatal: with a shorter record the indexing below would read past its end.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, "playBackgroundMusic");
    EXPECT_EQ(calls[0].path, "music/bg3.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].op, "preloadEffect");
    EXPECT_EQ(calls[2].op, "playEffect");
    // A play with only a path is recorded with the defaults filled in: no loop, pitch 1, pan 0,
    // gain 1.
    EXPECT_FALSE(calls[2].loop);
    EXPECT_EQ(calls[2].pitch, 1.0f);
    EXPECT_EQ(calls[2].pan, 0.0f);
    EXPECT_EQ(calls[2].gain, 1.0f);
    EXPECT_EQ(calls[3].path, "sound/7.mp3");
    EXPECT_TRUE(calls[3].loop);
    EXPECT_EQ(calls[3].pitch, 1.5f);
    EXPECT_EQ(calls[3].pan, -0.25f);
    EXPECT_EQ(calls[3].gain, 0.5f);
    EXPECT_EQ(calls[4].op, "setBackgroundMusicVolume");
    EXPECT_EQ(calls[4].value, 0.3f);
    EXPECT_EQ(calls[5].op, "setEffectsVolume");
    EXPECT_EQ(calls[5].value, 0.6f);
    EXPECT_EQ(player()->preloadedEffects(), std::vector<std::string>{"sound/1.mp3"});

    player()->clearCalls();
    EXPECT_TRUE(player()->calls().empty());
    EXPECT_TRUE(player()->isBackgroundMusicPlaying()) << "clearing the record keeps the state";
}

TEST_F(AudioPlayerTest, WithoutARecordCallsKeepTheirEffectAndLeaveNothingBehind) {
    player()->playEffect("sound/1.mp3");
    player()->setRecordingCalls(false);
    EXPECT_TRUE(player()->calls().empty()) << "turning the record off drops it";
    for (int i = 0; i < 1000; ++i) player()->playEffect("sound/2.mp3");
    player()->playBackgroundMusic("music/bg2.mp3", true);
    player()->setEffectsVolume(0.5f);
    EXPECT_TRUE(player()->calls().empty());
    EXPECT_EQ(player()->currentMusic(), "music/bg2.mp3");
    EXPECT_EQ(player()->getEffectsVolume(), 0.5f);
    // One effect before the record was turned off, 1000 in the loop and this one make 1002, so ids
    // are counted whether or not calls are recorded.
    EXPECT_EQ(player()->playEffect("sound/3.mp3"), 1002u) << "ids go on";

    // Turning the record back on must not bring back what was done meanwhile; the stop is the only
    // entry.
    player()->setRecordingCalls(true);
    player()->stopBackgroundMusic();
    ASSERT_EQ(player()->calls().size(), 1u);
    EXPECT_EQ(player()->calls()[0].op, "stopBackgroundMusic");
}

TEST_F(AudioPlayerTest, EffectsPauseAndResumeTogetherAndIdsKeepIncreasing) {
    unsigned int first = player()->playEffect("sound/2.mp3");
    player()->pauseAllEffects();
    EXPECT_TRUE(player()->areEffectsPaused());
    player()->resumeAllEffects();
    EXPECT_FALSE(player()->areEffectsPaused());
    // Pausing again gives the next check its meaning: the stop has to lift the pause, not merely
    // find it already lifted.
    player()->pauseAllEffects();
    player()->stopAllEffects();
    EXPECT_FALSE(player()->areEffectsPaused());
    unsigned int second = player()->playEffect("sound/2.mp3");
    // Stopping the effects must not start the ids over, or an old id could come to name a new
    // sound.
    EXPECT_GT(second, first);
    EXPECT_EQ(ops(), (std::vector<std::string>{"playEffect", "pauseAllEffects", "resumeAllEffects",
                                               "pauseAllEffects", "stopAllEffects", "playEffect"}));
}

TEST_F(AudioPlayerTest, VolumesAreClampedAndNonsenseIsIgnored) {
    struct Case {
        float requested;
        float expected;
    };
    // The order matters, since each case starts from the volume the one before it left. 1.7 is cut
    // to 1 and -0.2 raised to 0. NaN follows 0.25 so that keeping the old volume can be told from
    // clamping to either end.
    std::vector<Case> cases = {
        {0.5f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.25f}};
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        player()->setBackgroundMusicVolume(c.requested);
        player()->setEffectsVolume(c.requested);
        EXPECT_EQ(player()->getBackgroundMusicVolume(), c.expected) << c.requested;
        EXPECT_EQ(player()->getEffectsVolume(), c.expected) << c.requested;
    }
    // Only NaN is logged, once by each of the two setters; values out of range are clamped without
    // a line.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioPlayerTest, MissingPathsAreLoggedRecordedAndPlayNothing) {
    testsupport::LogCapture log;
    player()->playBackgroundMusic(nullptr, true);
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    // 0 is the answer for a play that did not happen, which is why real ids start at 1.
    EXPECT_EQ(player()->playEffect(nullptr), 0u);
    EXPECT_EQ(player()->playEffect(""), 0u);
    player()->preloadEffect(nullptr);
    player()->preloadBackgroundMusic("");
    // One music play, two effect plays and two preloads are turned down, and each leaves one
    // record and one log line. Null and the empty string are treated alike.
    EXPECT_EQ(player()->calls().size(), 5u);
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(player()->playEffect("sound/3.mp3"), 1u) << "failed plays use no id";
}

// Moves the track, the effects pause, the effects volume and the ids off their defaults first, so
// that finding the defaults afterwards shows the reset put them back.
TEST_F(AudioPlayerTest, ResetGivesAFreshPlayer) {
    player()->playBackgroundMusic("music/bg1.mp3", true);
    player()->pauseAllEffects();
    player()->setEffectsVolume(0.1f);
    player()->playEffect("sound/1.mp3");
    player()->resetForTests();
    EXPECT_TRUE(player()->calls().empty());
    EXPECT_FALSE(player()->isBackgroundMusicPlaying());
    EXPECT_EQ(player()->currentMusic(), "");
    EXPECT_FALSE(player()->areEffectsPaused());
    EXPECT_EQ(player()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(player()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(player()->playEffect("sound/1.mp3"), 1u);
}

// Writes down what reaches the back end, one word per call.
class BackendLog : public engine::AudioBackend {
public:
    void preloadMusic(const std::string& path) override { add("preloadMusic " + path); }
    void playMusic(const std::string& path, bool loop) override {
        add("playMusic " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { add("stopMusic"); }
    void pauseMusic() override { add("pauseMusic"); }
    void resumeMusic() override { add("resumeMusic"); }
    // std::to_string prints a float with six decimals, so a volume of 1 reads "1.000000" in the
    // expected list.
    void setMusicVolume(float volume) override { add("musicVolume " + std::to_string(volume)); }
    void preloadEffect(const std::string& path) override { add("preloadEffect " + path); }
    // The pitch is left unnamed and out of the entry, so a comparison of entries says nothing
    // about it.
    void playEffect(const std::string& path, bool loop, float, float pan, float gain) override {
        add("playEffect " + path + (loop ? " loop" : "") + " pan " + std::to_string(pan) +
            " gain " + std::to_string(gain));
    }
    void pauseEffects() override { add("pauseEffects"); }
    void resumeEffects() override { add("resumeEffects"); }
    void stopEffects() override { add("stopEffects"); }
    void setEffectsVolume(float volume) override { add("effectsVolume " + std::to_string(volume)); }

    std::vector<std::string> calls;

private:
    void add(const std::string& call) { calls.push_back(call); }
};

TEST_F(AudioPlayerTest, TheBackEndGetsOnlyCallsThatMakeOrChangeSound) {
    testsupport::LogCapture log;
    // Lives on the stack while the player lives on, so the setBackend(nullptr) below must stay
    // ahead of the end of the test, where TearDown() uses the player again.
    BackendLog backend;
    player()->setBackend(&backend);
    player()->pauseBackgroundMusic();  // no track: nothing to pause
    player()->playBackgroundMusic("", true);
    player()->playBackgroundMusic("main.mp3", true);
    player()->pauseBackgroundMusic();
    player()->resumeBackgroundMusic();
    // The back end is given the clamped value: 1.5 arrives as 1.000000, and the -1 further down as
    // 0.000000. The NaN that follows must not arrive at all.
    player()->setBackgroundMusicVolume(1.5f);
    player()->setBackgroundMusicVolume(NAN);
    player()->preloadEffect("click.mp3");
    player()->preloadEffect("click.mp3");  // once is enough
    EXPECT_EQ(player()->playEffect("", false), 0u);
    EXPECT_EQ(player()->playEffect("click.mp3", false, 1, -0.5f, 0.25f), 1u);
    player()->pauseAllEffects();
    player()->stopBackgroundMusic();
    player()->setEffectsVolume(-1);
    // The reset itself sends nothing on, so "stopEffects" directly follows "effectsVolume" in the
    // expected list; its arrival also proves the back end is still attached.
    player()->resetForTests();  // keeps the back end
    player()->stopAllEffects();
    player()->setBackend(nullptr);
    // Played after the back end was detached, so it has no entry in the expected list.
    player()->playEffect("click.mp3");

    const std::vector<std::string> expected = {
        "playMusic main.mp3 loop",
        "pauseMusic",
        "resumeMusic",
        "musicVolume 1.000000",
        "preloadEffect click.mp3",
        "playEffect click.mp3 pan -0.500000 gain 0.250000",
        "pauseEffects",
        "stopMusic",
        "effectsVolume 0.000000",
        "stopEffects",
    };
    EXPECT_EQ(backend.calls, expected);
}

}  // namespace
