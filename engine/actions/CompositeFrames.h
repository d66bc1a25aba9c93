#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Frame-count arithmetic of the composite actions, saturating at
// FiniteTimeAction::UNBOUNDED_FRAMES.
inline std::uint64_t addFrames(std::uint64_t a, std::uint64_t b) {
    return a > FiniteTimeAction::UNBOUNDED_FRAMES - b ? FiniteTimeAction::UNBOUNDED_FRAMES : a + b;
}

inline std::uint64_t multiplyFrames(std::uint64_t frames, std::uint64_t times) {
    if (frames == 0 || times == 0) return 0;
    return frames > FiniteTimeAction::UNBOUNDED_FRAMES / times ? FiniteTimeAction::UNBOUNDED_FRAMES
                                                               : frames * times;
}

// Clones of the parts of a composite action, in order; false when a part
// cannot be cloned.
inline bool cloneParts(const std::vector<FiniteTimeAction*>& parts,
                       std::vector<FiniteTimeAction*>* copies) {
    for (FiniteTimeAction* part : parts) {
        FiniteTimeAction* copy = part->clone();
        if (!copy) return false;
        copies->push_back(copy);
    }
    return true;
}

}  // namespace engine
