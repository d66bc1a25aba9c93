/*
 * Builds a butterfly as an invisible sprite with one armature child and switches that child
 * between its idle and bump animations. The look drawn at creation picks both animation names. A
 * bump plays once, and its completion event leads through changeAction back to idle. When the
 * armature is missing, the butterfly still exists, but the later animation calls do nothing.
 */
#include "board/HuDie.h"

#include <cstdio>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "shell/Tool.h"

HuDie* HuDie::create() {
    auto* butterfly = new HuDie();
    if (!butterfly->init()) {
        // The object starts with one reference from new, so a failed init must give it up here; on
        // success autorelease takes over that reference.
        butterfly->release();
        return nullptr;
    }
    butterfly->autorelease();
    // The look has to be set before initSprite, which picks the idle animation by it.
    butterfly->setType(Tool::random(1, TYPE_MAX + 1));
    butterfly->initSprite();
    butterfly->setIndexPos(0);
    butterfly->setIsCanCollide(false);
    return butterfly;
}

std::string HuDie::getIdleName(int type) {
    if (type < 1 || type > TYPE_MAX) return std::string();
    char name[32];
    // Looks count from 1 but animation names from 00: look 1 gives "hudie00daiji" and look 5
    // "hudie04daiji".
    std::snprintf(name, sizeof(name), "hudie%02ddaiji", type - 1);
    return name;
}

std::string HuDie::getBumpName(int type) {
    if (type < 1 || type > TYPE_MAX) return std::string();
    char name[32];
    std::snprintf(name, sizeof(name), "hudie%02dpeng", type - 1);
    return name;
}

void HuDie::playLook(engine::Armature* armature, const std::string& name) {
    if (name.empty()) {
        engine::log("HuDie: no animation for look %d", getType());
        return;
    }
    armature->getAnimation()->play(name);
}

void HuDie::initSprite() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE);
    engine::Armature* armature = engine::Armature::create(ARMATURE_NAME);
    if (armature == nullptr) {
        engine::log("HuDie::initSprite  armature %s missing; the butterfly flies unseen",
                    ARMATURE_NAME);
        return;
    }
    playLook(armature, getIdleName(getType()));
    addChild(armature, ARMATURE_Z, ARMATURE_TAG);
}

void HuDie::setActionIndex(int index) {
    auto* armature = static_cast<engine::Armature*>(getChildByTag(ARMATURE_TAG));
    // No child carries the tag when initSprite found no armature.
    if (armature == nullptr) return;
    armature->getAnimation()->stop();
    if (index == 0) {
        playLook(armature, getIdleName(getType()));
        return;
    }
    // The armature could be kept alive by someone else after this butterfly is gone.
    engine::WeakPtr<HuDie> self(this);
    // Set before the bump starts, so that its end cannot be missed. The weak pointer yields null
    // once the butterfly is gone, and the event is then dropped.
    armature->getAnimation()->setMovementEventCallFunc(
        [self](engine::Armature* played, engine::MovementEventType event, const std::string& name) {
            if (HuDie* butterfly = self.get()) butterfly->changeAction(played, event, name);
        });
    playLook(armature, getBumpName(getType()));
    addCollideEffect();
}

void HuDie::changeAction(engine::Armature*, engine::MovementEventType event, const std::string&) {
    // Reacting to the start event as well would cut the bump off as soon as it began.
    if (event != engine::MovementEventType::COMPLETE) return;
    setActionIndex(0);
}

void HuDie::addCollideEffect() {}
