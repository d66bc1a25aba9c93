/*
 * Tracks the state of music and effects and passes calls on to a back end when one is set. Each
 * play, pause, stop, preload or volume call is first handed to record(), then checked, and only
 * then changes state and reaches the back end. The record therefore also shows calls that were
 * refused.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer instance;
    return &instance;
}

// Returns the entry for the caller to fill in. The reference holds only until the next record(),
// whose push_back may move the entries.
AudioCall& AudioPlayer::record(const char* op, const char* path) {
    if (!recording_) {
        // A scratch entry lets callers write their fields without asking whether recording is on.
        unrecorded_ = AudioCall();
        return unrecorded_;
    }
    AudioCall call;
    call.op = op;
    if (path) call.path = path;
    calls_.push_back(std::move(call));
    return calls_.back();
}

float AudioPlayer::clampVolume(float requested, float current, const char* op) {
    // Tested first because NaN compares false with both bounds, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(requested)) {
        log("AudioPlayer: %s ignored a volume that is not a number", op);
        return current;
    }
    return std::clamp(requested, 0.0f, 1.0f);
}

void AudioPlayer::preloadBackgroundMusic(const char* path) {
    record("preloadBackgroundMusic", path);
    if (!path || !*path) {
        log("AudioPlayer: preloadBackgroundMusic without a path");
        return;
    }
    if (backend_) backend_->preloadMusic(path);
}

void AudioPlayer::playBackgroundMusic(const char* path, bool loop) {
    record("playBackgroundMusic", path).loop = loop;
    if (!path || !*path) {
        log("AudioPlayer: playBackgroundMusic without a path");
        return;
    }
    currentMusic_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    if (backend_) backend_->playMusic(path, loop);
}

void AudioPlayer::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    currentMusic_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    if (backend_) backend_->stopMusic();
}

void AudioPlayer::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Without a track the pause leaves no mark, so a track started later is not paused.
    if (!musicPlaying_) return;
    musicPaused_ = true;
    if (backend_) backend_->pauseMusic();
}

void AudioPlayer::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
    if (backend_ && musicPlaying_) backend_->resumeMusic();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").value = volume;
    musicVolume_ = clampVolume(volume, musicVolume_, "setBackgroundMusicVolume");
    // The record keeps the requested volume while the back end gets the clamped one: for 1.5 they
    // see 1.5 and 1.
    if (backend_ && !std::isnan(volume)) backend_->setMusicVolume(musicVolume_);
}

void AudioPlayer::preloadEffect(const char* path) {
    record("preloadEffect", path);
    if (!path || !*path) {
        log("AudioPlayer: preloadEffect without a path");
        return;
    }
    // Only the first preload of a path reaches the back end; repeats are just recorded.
    if (std::find(preloadedEffects_.begin(), preloadedEffects_.end(), path) ==
        preloadedEffects_.end()) {
        preloadedEffects_.push_back(path);
        if (backend_) backend_->preloadEffect(path);
    }
}

unsigned int AudioPlayer::playEffect(const char* path, bool loop, float pitch, float pan,
                                     float gain) {
    AudioCall& call = record("playEffect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    if (!path || !*path) {
        log("AudioPlayer: playEffect without a path");
        return 0;
    }
    if (backend_) backend_->playEffect(path, loop, pitch, pan, gain);
    // An id is given out with or without a back end, and a refused call uses none up.
    return nextEffectId_++;
}

void AudioPlayer::pauseAllEffects() {
    record("pauseAllEffects");
    effectsPaused_ = true;
    if (backend_) backend_->pauseEffects();
}

void AudioPlayer::resumeAllEffects() {
    record("resumeAllEffects");
    effectsPaused_ = false;
    if (backend_) backend_->resumeEffects();
}

void AudioPlayer::stopAllEffects() {
    record("stopAllEffects");
    effectsPaused_ = false;
    if (backend_) backend_->stopEffects();
}

void AudioPlayer::setEffectsVolume(float volume) {
    record("setEffectsVolume").value = volume;
    effectsVolume_ = clampVolume(volume, effectsVolume_, "setEffectsVolume");
    if (backend_ && !std::isnan(volume)) backend_->setEffectsVolume(effectsVolume_);
}

void AudioPlayer::setRecordingCalls(bool recording) {
    recording_ = recording;
    if (!recording) calls_.clear();
}

void AudioPlayer::resetForTests() {
    // The assignment below resets every field to its default, so the back end is saved across it
    // and recording is switched on after it.
    AudioBackend* backend = backend_;
    *this = AudioPlayer();
    backend_ = backend;
    recording_ = true;
}

}  // namespace engine
