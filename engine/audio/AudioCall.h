#pragma once

#include <string>

namespace engine {

// One call into the audio player, as a test reads it back. `op` is the
// method's name; fields a call does not take keep their defaults.
struct AudioCall {
    std::string op;
    std::string path;
    bool loop = false;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    float value = 0;  // volumes
};

}  // namespace engine
