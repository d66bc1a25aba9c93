/*
 * Builds a goal star as an empty sprite with one animated child, remembering the point where that
 * child stands.
 */
#include "board/Xingxing.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

Xingxing* Xingxing::create(float x, float y) {
    auto* star = new Xingxing();
    if (!star->init()) {
        star->release();
        return nullptr;
    }
    star->autorelease();
    star->initPos(x, y);
    return star;
}

void Xingxing::initPos(float x, float y) {
    // Stored before the armature is tried, so getPosX and getPosY are right even when the
    // animation is missing.
    m_posX = x;
    m_posY = y;
    // Registering the file first lets the create call below find the armature by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE);
    engine::Armature* armature = engine::Armature::create(ARMATURE_NAME);
    if (armature == nullptr) {
        // The star still counts for the goal; only its look is missing.
        engine::log("Xingxing::initPos  armature %s missing; the star stands unseen",
                    ARMATURE_NAME);
        return;
    }
    armature->setPosition(x, y);
    armature->getAnimation()->play(MOVEMENT_NAME);
    addChild(armature);
}
