/*
 * Plays music and effects through SDL2_mixer. open() brings up SDL audio, the mixer and the device
 * in that order, then creates the Player that backend() hands out; close() undoes this in reverse.
 * The Player loads a file on its first preload or play and keeps the result by path, so later
 * plays skip the look-up and decoding.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr int CHANNELS = 16;

// Maps 0 to 1 onto the mixer's integer scale and clamps what lies outside: 0.5 gives 64 of 128,
// 1.7 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

class SdlMixerBackend::Player : public AudioBackend {
public:
    ~Player() override {
        // Playback stops first, so that no track or chunk is still in use when it is freed.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, music] : music_) {
            if (music) Mix_FreeMusic(music);
        }
        for (auto& [path, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
    }

    void preloadMusic(const std::string& path) override { music(path); }

    void playMusic(const std::string& path, bool loop) override {
        if (Mix_Music* track = music(path)) {
            Mix_VolumeMusic(mixerVolume(musicVolume_));
            // The two play calls count differently: here 1 plays the track once, in playEffect 0
            // extra loops do; -1 repeats without end in both.
            if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) failOnce(path, Mix_GetError());
        } else {
            // A track that cannot be loaded still ends the previous one, so the old music does not
            // run on.
            Mix_HaltMusic();
        }
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        Mix_VolumeMusic(mixerVolume(volume));
    }

    void preloadEffect(const std::string& path) override { chunk(path); }

    void playEffect(const std::string& path, bool loop, float, float pan, float gain) override {
        Mix_Chunk* sound = chunk(path);
        if (!sound) return;
        int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: the effect is dropped
        // Volume and panning belong to a channel, which is known only once the sound has started.
        // The product is clamped, so a gain above 1 cannot pass full volume.
        Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
        // Pan -1 is all left, 1 all right.
        float right = (std::clamp(pan, -1.0f, 1.0f) + 1) / 2;
        // Pan 0 gives 127 on both sides, pan 1 gives 0 left and 254 right.
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1 - right) * 254)),
                       static_cast<Uint8>(std::lround(right * 254)));
    }
    void pauseEffects() override { Mix_Pause(-1); }
    void resumeEffects() override { Mix_Resume(-1); }
    void stopEffects() override { Mix_HaltChannel(-1); }
    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        Mix_Volume(-1, mixerVolume(volume));
    }

private:
    std::string resolve(const std::string& path) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        if (full.empty()) failOnce(path, "file not found");
        return full;
    }

    // A failed load is cached as null too, so the file is not tried again on the next call;
    // chunk() works the same way.
    Mix_Music* music(const std::string& path) {
        auto found = music_.find(path);
        if (found != music_.end()) return found->second;
        Mix_Music* loaded = nullptr;
        std::string full = resolve(path);
        if (!full.empty() && !(loaded = Mix_LoadMUS(full.c_str()))) failOnce(path, Mix_GetError());
        return music_[path] = loaded;
    }

    Mix_Chunk* chunk(const std::string& path) {
        auto found = chunks_.find(path);
        if (found != chunks_.end()) return found->second;
        Mix_Chunk* loaded = nullptr;
        std::string full = resolve(path);
        if (!full.empty() && !(loaded = Mix_LoadWAV(full.c_str()))) failOnce(path, Mix_GetError());
        return chunks_[path] = loaded;
    }

    void failOnce(const std::string& path, const char* why) {
        if (failed_.insert(path).second) {
            log("SdlMixerBackend: cannot play %s: %s", path.c_str(), why);
        }
    }

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::open(std::string* error) {
    close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        startedAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = std::string("cannot open the audio device: ") + Mix_GetError();
        // player_ is still null here, so close() skips Mix_CloseAudio() and undoes just the
        // earlier steps.
        close();
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    player_ = new Player();
    return true;
}

void SdlMixerBackend::close() {
    if (player_) {
        // The player goes before the device, as its destructor still calls the mixer.
        delete player_;
        player_ = nullptr;
        Mix_CloseAudio();
    }
    Mix_Quit();
    // Audio that was already running before open() is left to whoever started it.
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
    }
}

AudioBackend* SdlMixerBackend::backend() { return player_; }

}  // namespace engine
