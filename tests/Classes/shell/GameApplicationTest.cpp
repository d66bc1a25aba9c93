/*
 * Takes GameApplication through launch, background and foreground and reads the effects from the
 * director and the audio player. Launch comes first in each test, since it sets up the screen and
 * the running scene that the later calls act on. The fixture's step() moves frames on, which shows
 * whether the director is really standing still.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Director.h"
#include "shell/GameApplication.h"
#include "shell/LogoScene.h"
#include "shell/Music.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

class GameApplicationTest : public testsupport::GameFixture {
protected:
    static engine::AudioPlayer* audio() { return engine::AudioPlayer::getInstance(); }

    GameApplication application;
};

TEST_F(GameApplicationTest, LaunchFixesTheScreenAndRunsTheSplash) {
    // The design width of 480 is kept and the height follows the frame: 720 / 480 is a scale of
    // 1.5, and 1560 / 1.5 gives the visible height of 1040.
    director()->setFrameSize(720, 1560);
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getDesignResolutionSize().width, 480);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 800);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().width, 480);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 1040);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(dynamic_cast<LogoScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), &application);
}

TEST_F(GameApplicationTest, BackgroundStopsFramesMusicAndEffectsAndForegroundBringsThemBack) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    audio()->playBackgroundMusic("main.mp3", true);
    step(3);
    std::uint64_t frames = director()->getTotalFrames();

    application.applicationDidEnterBackground();
    EXPECT_TRUE(log.contains("GameApplication::applicationDidEnterBackground()"));
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(audio()->isMusicPaused());
    EXPECT_TRUE(audio()->areEffectsPaused());
    // Steps taken while paused must not count as frames, so the total stays at the value saved
    // before the background call.
    step(10);
    EXPECT_EQ(director()->getTotalFrames(), frames);

    application.applicationWillEnterForeground();
    EXPECT_TRUE(log.contains("GameApplication::applicationWillEnterForeground()"));
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio()->areEffectsPaused());
    // One step must add exactly one frame, so the ten paused steps are not made up for afterwards.
    step(1);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
}

// Music the player switched off stays off across the background.
TEST_F(GameApplicationTest, ForegroundLeavesTheMusicPausedWhileTheSwitchIsOff) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    audio()->playBackgroundMusic("main.mp3", true);
    Music::sharedMusic()->close();
    ASSERT_TRUE(audio()->isMusicPaused());

    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(audio()->isMusicPaused());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Effects come back even though the music stays paused, so the two are resumed separately.
    EXPECT_FALSE(audio()->areEffectsPaused());
}

}  // namespace
