#pragma once

#include <string>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/armature/BoneData.h"

namespace engine {

// An armature as loaded from its file: bones in file order (the drawing
// order) and animations in file order (the order playWithIndex counts).
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;

    const AnimationData* findAnimation(const std::string& animationName) const {
        for (const AnimationData& animation : animations) {
            if (animation.name == animationName) return &animation;
        }
        return nullptr;
    }
    const BoneData* findBone(const std::string& boneName) const {
        for (const BoneData& bone : bones) {
            if (bone.name == boneName) return &bone;
        }
        return nullptr;
    }
};

}  // namespace engine
