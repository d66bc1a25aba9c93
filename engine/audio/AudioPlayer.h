#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCall.h"

namespace engine {

// Background music and sound effects. The player keeps the state a device
// player would report; sound is made only through a back end (setBackend: the
// desktop player's SDL_mixer), none by default. Calls are recorded only while
// a test asks for it (resetForTests turns the record on): a shipped game
// playing for hours keeps no record.
// A track, once played, counts as playing until it is stopped or another
// one starts (no clock runs out a non-looping track). Main thread only.
class AudioPlayer {
public:
    static AudioPlayer* getInstance();

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Volumes are clamped to [0, 1]; NaN is ignored.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // True only while a track plays unpaused.
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

    void preloadEffect(const char* path);
    // Ids increase from 1; 0 means nothing was played (no path).
    unsigned int playEffect(const char* path, bool loop = false, float pitch = 1, float pan = 0,
                            float gain = 1);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Off in a fresh player; turning it off drops the record.
    void setRecordingCalls(bool recording);
    bool isRecordingCalls() const { return recording_; }
    // Empty when no track is playing (paused counts as playing).
    std::string currentMusic() const { return currentMusic_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    const std::vector<std::string>& preloadedEffects() const { return preloadedEffects_; }

    // Not owned; null makes no sound. The back end set stays across
    // resetForTests.
    void setBackend(AudioBackend* backend) { backend_ = backend; }
    AudioBackend* getBackend() const { return backend_; }

    // Back to a fresh player that records its calls: none yet, no music,
    // volumes 1, ids from 1.
    void resetForTests();

private:
    AudioPlayer() = default;

    AudioCall& record(const char* op, const char* path = nullptr);
    static float clampVolume(float requested, float current, const char* op);

    std::vector<AudioCall> calls_;
    bool recording_ = false;
    AudioCall unrecorded_;  // what record() fills while nothing is recorded
    std::vector<std::string> preloadedEffects_;
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned int nextEffectId_ = 1;
    AudioBackend* backend_ = nullptr;
};

}  // namespace engine
