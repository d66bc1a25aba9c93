#pragma once

#include <string>

#include "engine/armature/BoneData.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;

// A bone of an armature: a child node covering its display box. getName()
// is the bone's name.
class Bone : public Node {
public:
    // `origin` is the armature-space point that the armature node's local
    // (0, 0) stands for.
    static Bone* create(const BoneData& data, const Vec2& origin);

    // The display box in the armature's own coordinates, as the file gives it
    // (Node::getBoundingBox gives it in the armature node's local space).
    const Rect& getDisplayBoundingBox() const { return box_; }
    const std::string& getPictureName() const { return picture_; }
    // The armature the bone belongs to, or null once it is taken off.
    Armature* getArmature() const;

private:
    Bone() = default;
    bool initWithData(const BoneData& data, const Vec2& origin);

    Rect box_;
    std::string picture_;
};

}  // namespace engine
