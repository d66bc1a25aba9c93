#pragma once

#include <string>

#include "engine/base/Rect.h"

namespace engine {

// One bone as the armature file describes it: its display box in armature
// space and, optionally, the picture shown in that box.
struct BoneData {
    std::string name;
    Rect box;
    std::string picture;  // empty: the bone shows nothing
};

}  // namespace engine
