#include "shell/GameApplication.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/LogoScene.h"
#include "shell/Music.h"

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // Headless there is no view to make: the host sets the frame size.
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                      engine::ResolutionPolicy::FIXED_WIDTH);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    LogoScene* splash = LogoScene::createLogoScene();
    if (!splash) {
        engine::log("GameApplication: the splash scene could not be made");
        return true;
    }
    director->runWithScene(splash);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::log("GameApplication::applicationDidEnterBackground()");
    engine::Director::getInstance()->pause();
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

// The music comes back only while the player has it switched on: a track
// paused by the sound switch stays paused.
void GameApplication::applicationWillEnterForeground() {
    engine::log("GameApplication::applicationWillEnterForeground()");
    engine::Director::getInstance()->resume();
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    if (Music::sharedMusic()->musicOn) audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
