/*
 * Checks the background music and sound effects by reading back the calls that Music makes on the
 * audio player. The player records each call with its operation, file and settings, so the tests
 * compare exact sequences as well as the resulting state. Music is chosen by a track number and
 * effects by an id, and both obey switches that close() turns off and open() turns on. Both
 * objects are shared by all tests, so each test begins from the same reset state with empty call
 * and log lists.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "shell/Music.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioCall;

// The player is one object for the whole run; every test puts it back to the
// state of a fresh start and then forgets the calls that took.
class MusicTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // initData records preload calls and writes a log line of its own, so it has to run before
        // the two clears below.
        music()->initData();
        audio()->resetForTests();
        log.clear();
    }

    static Music* music() { return Music::sharedMusic(); }
    static engine::AudioPlayer* audio() { return engine::AudioPlayer::getInstance(); }

    // Flattens the recorded calls to "operation:file" so that a sequence can be compared at once.
    // A call without a file keeps the colon, as in "stopBackgroundMusic:".
    static std::vector<std::string> ops() {
        std::vector<std::string> names;
        for (const AudioCall& call : audio()->calls()) names.push_back(call.op + ":" + call.path);
        return names;
    }
};

TEST_F(MusicTest, FirstUseSwitchesOnAndPreloadsEffectsButStartsNoMusic) {
    // Set to values that differ from the starting ones, so the checks below prove that initData
    // writes all three.
    music()->musicOn = false;
    music()->soundOn = false;
    music()->currentTrack = 3;
    music()->initData();

    EXPECT_TRUE(music()->musicOn);
    EXPECT_TRUE(music()->soundOn);
    EXPECT_EQ(music()->currentTrack, 1);
    EXPECT_TRUE(log.contains("加载音乐"));
    // Ids 1 to 44 less the silent 38 and 39: 42 preloads, the files named
    // twice (7/8, 17/18) preloaded twice, one bucket file for 41.
    int preloads = 0;
    for (const AudioCall& call : audio()->calls()) {
        // Every recorded call must be an effect preload, which also shows that no music was
        // touched.
        EXPECT_EQ(call.op, "preloadEffect");
        ++preloads;
    }
    EXPECT_EQ(preloads, 42);
    // The two files preloaded twice count once here: 42 - 2 = 40.
    EXPECT_EQ(audio()->preloadedEffects().size(), 40u);
    EXPECT_TRUE(audio()->currentMusic().empty());
}

TEST_F(MusicTest, PlayingATrackStopsPreloadsSetsTheVolumeAndLoops) {
    const std::map<int, std::string> tracks = {
        {1, "main.mp3"}, {2, "star_mode.mp3"}, {3, "pet_mode.mp3"}, {4, "wheel_mode.mp3"}};
    for (const auto& [track, file] : tracks) {
        // With nothing playing, each track starts from the same state; otherwise the previous
        // track would be stopped first and add lines to the log.
        audio()->resetForTests();
        log.clear();
        music()->musicPlay(track);
        const std::vector<std::string> expected = {
            "stopBackgroundMusic:", "preloadBackgroundMusic:" + file,
            "setBackgroundMusicVolume:", "playBackgroundMusic:" + file};
        EXPECT_EQ(ops(), expected) << track;
        // An ASSERT because the next two checks index into the list: 2 is the volume call and 3
        // the play call.
        ASSERT_EQ(audio()->calls().size(), 4u);
        EXPECT_FLOAT_EQ(audio()->calls()[2].value, 0.3f);
        EXPECT_TRUE(audio()->calls()[3].loop);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"musicName ===== " + file});
        EXPECT_EQ(music()->currentTrack, track);
        EXPECT_EQ(audio()->currentMusic(), file);
    }
}

TEST_F(MusicTest, TheSameTrackKeepsPlayingAnotherOneReplacesIt) {
    music()->musicPlay(1);
    audio()->clearCalls();
    log.clear();

    music()->musicPlay(1);
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"背景音乐一样，无需更换"});

    log.clear();
    music()->musicPlay(2);
    // The old track is stopped before the new one is named, and the order of these lines shows it.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"停止当前背景音乐", "Music::musicStop()",
                                                     "musicName ===== star_mode.mp3"}));
    EXPECT_EQ(audio()->currentMusic(), "star_mode.mp3");
    EXPECT_EQ(music()->currentTrack, 2);
}

TEST_F(MusicTest, AnUnknownTrackStopsTheOldOneAndPlaysNothing) {
    for (int track : {0, 5, -1}) {
        music()->currentTrack = 1;
        // From the second round on, currentTrack is already 1 but nothing is playing. The track
        // must start again all the same, or there would be nothing for the unknown track to stop.
        music()->musicPlay(1);
        audio()->clearCalls();
        music()->musicPlay(track);
        EXPECT_EQ(ops(), std::vector<std::string>{"stopBackgroundMusic:"}) << track;
        // The unknown number is not stored, so a later open() still has a real track to play.
        EXPECT_EQ(music()->currentTrack, 1) << track;
        EXPECT_TRUE(audio()->currentMusic().empty()) << track;

        // With nothing playing it does nothing at all.
        audio()->clearCalls();
        music()->musicPlay(track);
        EXPECT_TRUE(audio()->calls().empty()) << track;
    }
}

TEST_F(MusicTest, WhileOffTracksAreDroppedAndOpeningPlaysTheLastStartedOne) {
    music()->close();
    audio()->clearCalls();
    log.clear();

    music()->musicPlay(2);
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_TRUE(log.lines().empty());
    // The dropped request is not remembered either: the number stays 1, which is why open() below
    // starts main.mp3 and not star_mode.mp3.
    EXPECT_EQ(music()->currentTrack, 1);

    music()->open();
    EXPECT_TRUE(music()->musicOn);
    EXPECT_TRUE(music()->soundOn);
    EXPECT_EQ(audio()->currentMusic(), "main.mp3");
}

TEST_F(MusicTest, CloseThenOpenStartsTheTrackAgainFromItsBeginning) {
    music()->musicPlay(3);
    audio()->clearCalls();
    music()->close();
    EXPECT_FALSE(music()->musicOn);
    EXPECT_FALSE(music()->soundOn);
    // close() only pauses the music, yet open() does not resume it: it makes a new play call for
    // the same file.
    EXPECT_EQ(ops(), std::vector<std::string>{"pauseBackgroundMusic:"});
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    audio()->clearCalls();
    music()->open();
    EXPECT_EQ(ops().back(), "playBackgroundMusic:pet_mode.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(MusicTest, EffectsPlayTheirFileOnceAtNeutralPitchPanAndGain) {
    // Ids 7 and 8 share a file, as do 17 and 18.
    const std::map<int, std::string> effects = {
        {1, "click.mp3"},          {7, "bubble_pasted.mp3"},  {8, "bubble_pasted.mp3"},
        {11, "5movs_left.mp3"},    {17, "shoot_booster.mp3"}, {18, "shoot_booster.mp3"},
        {19, "spawn_booster.mp3"}, {37, "praise_7.mp3"},      {40, "bucket.mp3"},
        {42, "win_0.mp3"},         {44, "win_2.mp3"}};
    for (const auto& [id, file] : effects) {
        audio()->clearCalls();
        log.clear();
        music()->soundPlay(id, false);
        // Each play preloads its file first, even though initData has preloaded the effects.
        EXPECT_EQ(ops(), (std::vector<std::string>{"preloadEffect:" + file, "playEffect:" + file}))
            << id;
        ASSERT_EQ(audio()->calls().size(), 2u);
        const AudioCall& play = audio()->calls()[1];
        EXPECT_FALSE(play.loop);
        EXPECT_FLOAT_EQ(play.pitch, 1.0f);
        EXPECT_FLOAT_EQ(play.pan, 0.0f);
        EXPECT_FLOAT_EQ(play.gain, 1.0f);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"播放音效：" + file});
    }
}

TEST_F(MusicTest, SilentAndUnknownEffectsPlayAndLogNothing) {
    // 38 and 39 are silent ids inside the range; 45 and 0 lie just outside its ends, and the other
    // two are further out.
    for (int id : {38, 39, 45, 0, -1, 1000}) {
        music()->soundPlay(id, false);
    }
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MusicTest, TheBucketEffectDrawsEachOfItsThreeFilesAboutAThirdOfTheTime) {
    std::map<std::string, int> counts;
    // Each file should come up about 200 times. The standard deviation is about 11.5 (the root of
    // 600 * 1/3 * 2/3), so the margin of 60 is more than five of them and a fair draw will hardly
    // ever miss it.
    const int plays = 600;
    for (int i = 0; i < plays; ++i) music()->soundPlay(41, false);
    for (const AudioCall& call : audio()->calls()) {
        // The preload before each play is recorded too and must not be counted.
        if (call.op == "playEffect") ++counts[call.path];
    }
    // Checked before the loop below, because counts[file] would add a missing name with a count of
    // zero.
    ASSERT_EQ(counts.size(), 3u);
    for (const char* file : {"bucket_1.mp3", "bucket_2.mp3", "bucket_3.mp3"}) {
        EXPECT_GT(counts[file], plays / 3 - 60) << file;
        EXPECT_LT(counts[file], plays / 3 + 60) << file;
    }
}

TEST_F(MusicTest, AfterCloseEffectsAreDroppedAndSoundingOnesAreLeftAlone) {
    music()->soundPlay(3, false);
    audio()->clearCalls();
    music()->close();
    music()->soundPlay(1, false);
    // Two things are checked at once: the new effect does not start, and the one already sounding
    // is neither stopped nor paused by close().
    for (const AudioCall& call : audio()->calls()) {
        EXPECT_NE(call.op, "playEffect");
        EXPECT_NE(call.op, "stopAllEffects");
        EXPECT_NE(call.op, "pauseAllEffects");
    }
    // The switch turns back on with open.
    music()->open();
    audio()->clearCalls();
    music()->soundPlay(1, false);
    EXPECT_EQ(ops().back(), "playEffect:click.mp3");
}

}  // namespace
