#pragma once

#include <string>

namespace engine {

// A named event inside an animation, sent when the player reaches `frame`.
struct FrameEventData {
    std::string name;
    int frame = 0;
    std::string bone;  // empty: the armature's first bone
};

}  // namespace engine
