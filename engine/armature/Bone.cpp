/*
 * Builds a bone as a scene node covering its display box, with the picture, if any, as a child
 * sprite.
 */
#include "engine/armature/Bone.h"

#include <new>

#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"

namespace engine {

Bone* Bone::create(const BoneData& data, const Vec2& origin) {
    Bone* bone = new (std::nothrow) Bone();
    if (bone && bone->initWithData(data, origin)) {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

bool Bone::initWithData(const BoneData& data, const Vec2& origin) {
    if (!Node::init()) return false;
    setName(data.name);
    box_ = data.box;
    picture_ = data.picture;
    // A zero anchor makes the position below the box's own origin: a box at (30, 40) with origin
    // (10, 10) lands at (20, 30).
    setAnchorPoint(Vec2::ZERO);
    setContentSize(data.box.size);
    setPosition(data.box.origin - origin);
    if (!picture_.empty()) {
        // A missing picture is logged by the cache; the bone keeps its box.
        if (Sprite* sprite = Sprite::create(picture_)) {
            sprite->setPosition(data.box.size.width / 2, data.box.size.height / 2);
            addChild(sprite);
        }
    }
    return true;
}

// Null also when the parent is some other kind of node.
Armature* Bone::getArmature() const { return dynamic_cast<Armature*>(getParent()); }

}  // namespace engine
