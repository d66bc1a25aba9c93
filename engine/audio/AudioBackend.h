#pragma once

#include <string>

namespace engine {

// Where AudioPlayer's calls make sound. The player records every call and
// keeps its state whether or not a back end is set; it hands the back end
// only calls that do something (a path given, volumes clamped to [0, 1]).
// Paths are as the game names them; the back end resolves them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) { (void)path; }
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) { (void)path; }
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
