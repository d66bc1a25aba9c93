#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class AudioBackend;

// Sound through SDL2_mixer: one music stream, effects on mixing channels.
// Files are found through FileUtils; each file is decoded once and kept. A
// file that is missing or cannot be decoded is logged once and stays silent.
// Pitch is not supported by the mixer and is ignored.
class SdlMixerBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend();
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the audio device (SDL's audio subsystem is started when needed);
    // false with the reason when there is none.
    bool open(std::string* error);
    // Stops everything, frees what was decoded and closes the device.
    void close();
    // The AudioPlayer back end while open, else null.
    AudioBackend* backend();

private:
    class Player;
    Player* player_ = nullptr;
    bool startedAudio_ = false;
};

}  // namespace engine
