#pragma once

#include <string>
#include <vector>

#include "engine/armature/FrameEventData.h"

namespace engine {

// One animation ("movement") of an armature. Frames run 0 .. length - 1.
struct AnimationData {
    std::string name;
    int length = 1;
    bool loop = false;
    // Blend time into this animation in frames; kept for callers that ask,
    // it does not change timing (nothing is blended headless).
    int durationTo = 0;
    // Sorted by frame; events of one frame keep their file order.
    std::vector<FrameEventData> events;
};

}  // namespace engine
