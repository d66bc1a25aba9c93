/*
 * Builds a node from a named armature definition: one child per bone, plus a player for its
 * animations. Boxes in the definition are in armature space, while the node's local space begins
 * at the lower left of their union; origin_ is the offset between the two. Bone placement and the
 * conversion to the parent's space both rely on it.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <new>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Union of the bones' boxes; a zero box at the origin when there are none.
Rect unionOfBoxes(const ArmatureData& data) {
    if (data.bones.empty()) return Rect();
    // Starts from the first bone's box, not from zero, which would pull the origin into the union:
    // a lone box from x 10 to 30 must give width 20, not 30.
    float minX = data.bones.front().box.getMinX(), minY = data.bones.front().box.getMinY();
    float maxX = data.bones.front().box.getMaxX(), maxY = data.bones.front().box.getMaxY();
    for (const BoneData& bone : data.bones) {
        minX = std::min(minX, bone.box.getMinX());
        minY = std::min(minY, bone.box.getMinY());
        maxX = std::max(maxX, bone.box.getMaxX());
        maxY = std::max(maxY, bone.box.getMaxY());
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    Armature* armature = new (std::nothrow) Armature();
    if (armature && armature->initWithName(name)) {
        // The autorelease pool takes over the first reference, so a caller that keeps the armature
        // must retain it or add it to a parent.
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::~Armature() {
    // The schedule calls into the player; end it before the player goes.
    if (animation_) animation_->stop();
}

bool Armature::initWithName(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("Armature: no loaded armature file defines \"%s\"", name.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setName(name);
    Rect bounds = unionOfBoxes(*data_);
    // Bounds from x -20 to 60 give origin -20 and width 80, hence an anchor of 20 / 80 = 0.25,
    // which is where armature x = 0 lies.
    origin_ = bounds.origin;
    setContentSize(bounds.size);
    // Keeps armature-space (0, 0) at the node's position.
    setAnchorPoint(Vec2(bounds.size.width > 0 ? -origin_.x / bounds.size.width : 0,
                        bounds.size.height > 0 ? -origin_.y / bounds.size.height : 0));
    // A side without extent got anchor 0, so local 0 must itself be armature 0 there. This has to
    // precede the bones, which are created with origin_.
    if (bounds.size.width <= 0) origin_.x = 0;
    if (bounds.size.height <= 0) origin_.y = 0;
    for (const BoneData& boneData : data_->bones) {
        Bone* bone = Bone::create(boneData, origin_);
        if (!bone) continue;
        bones_.emplace_back(bone);
        addChild(bone);
    }
    // The player's constructor reads the armature's data, so data_ must be set by now.
    animation_ = std::make_unique<ArmatureAnimation>(this);
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const RefPtr<Bone>& bone : bones_) {
        if (bone->getName() == name) return bone.get();
    }
    return nullptr;
}

Bone* Armature::getFirstBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }

Rect Armature::getBoundingBox() const {
    if (!data_) return convertBoxToParentSpace(Rect());
    return convertBoxToParentSpace(unionOfBoxes(*data_));
}

// Takes all four corners through the transform, since under rotation any of them can become an
// extreme: a 10 x 4 box turned by 90 degrees yields a 4 x 10 one. Subtracting origin_ first turns
// armature space into the node's local space.
Rect Armature::convertBoxToParentSpace(const Rect& armatureBox) const {
    AffineTransform toParent = getNodeToParentTransform();
    const Vec2 corners[] = {
        {armatureBox.getMinX(), armatureBox.getMinY()},
        {armatureBox.getMaxX(), armatureBox.getMinY()},
        {armatureBox.getMaxX(), armatureBox.getMaxY()},
        {armatureBox.getMinX(), armatureBox.getMaxY()},
    };
    Vec2 first = toParent.apply(corners[0] - origin_);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Vec2& corner : corners) {
        Vec2 p = toParent.apply(corner - origin_);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Armature::cleanup() {
    if (animation_) animation_->stop();
    Node::cleanup();
}

}  // namespace engine
