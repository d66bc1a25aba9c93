/*
 * Runs the real SDL mixer on SDL's dummy audio driver, so decoding and playback state can be
 * checked on a machine without a sound card. One test decodes sound files directly through
 * SDL_mixer; the other attaches the mixer to the shared AudioPlayer and reads the effect of each
 * call back through Mix_ queries.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

class SdlMixerBackendTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it must be set before anything opens
        // the device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(sound.open(&error)) << error;
    }
    void TearDown() override {
        // Detach before close(): the player outlives the fixture and must not keep pointing at a
        // closed mixer.
        engine::AudioPlayer::getInstance()->setBackend(nullptr);
        sound.close();
        EngineFixture::TearDown();
    }

    engine::SdlMixerBackend sound;
};

TEST_F(SdlMixerBackendTest, EveryGeneratedSoundDecodesToItsOwnAudibleSamples) {
    std::set<std::vector<std::uint8_t>> distinct;
    for (const char* name : {"click.mp3", "bubble_burst.mp3", "get_star1.mp3", "main.mp3"}) {
        SCOPED_TRACE(name);
        std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        ASSERT_FALSE(path.empty());
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Takes the buffer as signed 16-bit samples, two bytes each, hence alen / 2 below.
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        std::size_t loud = 0;
        for (std::size_t i = 0; i < chunk->alen / 2; ++i) loud += std::abs(samples[i]) > 1000;
        EXPECT_GT(loud, 2000u);
        // Copies the bytes before the chunk is freed. Equal buffers would merge in the set, so
        // four entries mean no two files decode alike.
        distinct.insert(std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen));
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(SdlMixerBackendTest, ThePlayerDrivesTheMixerAndAMissingFileIsLoggedOnce) {
    engine::AudioPlayer* player = engine::AudioPlayer::getInstance();
    player->setBackend(sound.backend());
    player->playBackgroundMusic("main.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    player->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    player->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->playEffect("click.mp3");
    // Channel -1 asks about all channels and gives the number playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    player->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    player->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    player->playEffect("nowhere.mp3");
    player->playEffect("nowhere.mp3");
    EXPECT_EQ(log.count("SdlMixerBackend: cannot play nowhere.mp3: file not found"), 1u);
}

}  // namespace
