#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/BlendFunc.h"
#include "engine/armature/Bone.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// A node showing one armature of the loaded armature data. Its content size
// is the union of the bones' display boxes and its default anchor puts the
// armature's own origin at the node's position, so a point p of armature
// space stands at position + p (unscaled, unrotated). getName() is the
// armature's name.
class Armature : public Node {
public:
    // Null (and a log line) when no loaded armature file defines `name`.
    static Armature* create(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // Null when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    Bone* getFirstBone() const;
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }

    // Union of the bones' display boxes carried through the node transform:
    // the axis-aligned hull in the parent's space (empty at the position when
    // there are no bones).
    Rect getBoundingBox() const;
    // A bone's display box in the parent's space, the same way.
    Rect convertBoxToParentSpace(const Rect& armatureBox) const;

    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // Stops the animation for good, then the usual node cleanup.
    void cleanup() override;

private:
    Armature() = default;
    bool initWithName(const std::string& name);

    std::shared_ptr<const ArmatureData> data_;
    // Armature-space point at the node's local (0, 0).
    Vec2 origin_;
    std::vector<RefPtr<Bone>> bones_;
    std::unique_ptr<ArmatureAnimation> animation_;
    BlendFunc blendFunc_;
};

}  // namespace engine
