// Freed birds and the freed cat leave the board and fly to the HUD's goal
// counter. A bird counts the moment it is freed (its freer counts it); the
// cat only once its flight has ended.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

// Carries freed goal items from their cell to the HUD in steps chained by animation and action
// callbacks. A bird flashes in its cell, then splits into a flying bird and an empty shell that
// falls, and the board is checked for bubbles left hanging. The cat plays its win animation,
// flies, and is counted on arrival, which may end the level. Both start in a cell and finish on
// this layer, so positions pass from board space to world space on the way.
constexpr int SOUND_FREED = 4;
constexpr int GOAL_EFFECT_Z = 37;
constexpr float SHELL_SPIN = 5;
constexpr float SHELL_GRAVITY = 0.1f;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

void GameLayer::playActionNiaoFlash(int row, int col) {
    // Without the bubble layer there is no flash and no flight, only the sound.
    if (m_paopaoLayer) {
        if (engine::Armature* bird = engine::Armature::create("xg_00")) {
            bird->getAnimation()->setMovementEventCallFunc([this](engine::Armature* armature,
                                                                  engine::MovementEventType event,
                                                                  const std::string& name) {
                playActionNiaoFlash_Back(armature, event, name);
            });
            // The flash is a child of the bubble layer, so the cell centre is used without
            // conversion.
            bird->setPosition(getPointByRowAndCol(row, col));
            bird->getAnimation()->play("xg_03");
            m_paopaoLayer->addChild(bird, GAME_LAYER_BIRD_FLY_Z);
        }
    }
    Music::sharedMusic()->soundPlay(SOUND_FREED, false);
}

void GameLayer::playActionNiaoFlash_Back(engine::Armature* armature,
                                         engine::MovementEventType event, const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature || !m_paopaoLayer) return;
    // Taken before the armature is removed, and converted because the flying bird and the shell
    // are children of this layer, not of the bubble layer.
    const engine::Vec2 p = m_paopaoLayer->convertToWorldSpace(armature->getPosition());
    armature->getAnimation()->stop();
    armature->removeFromParent();
    playActionNiaoFly(p);

    if (PaopaoBig* shell = PaopaoBig::initWithType(Paopao_Kong)) {
        shell->setPosition(p);
        shell->m_angle = 0;
        shell->m_angleSpeed = SHELL_SPIN;
        // The upper bounds are exclusive: sideways speed is a whole number from -3 to 3, vertical
        // speed from -4 to -1.
        shell->m_vx = static_cast<float>(Tool::random(-3, 4));
        shell->m_vy = static_cast<float>(Tool::random(-4, 0));
        shell->m_gravity = SHELL_GRAVITY;
        shell->setPaopaoState(PAOPAO_STATE_DOWN);
        addChild(shell, GAME_LAYER_PAOPAO_Z);
        // checkPaopaoDown moves the bubbles in this list; a shell left out of it would hang where
        // it was put.
        m_paopaoDownArray.emplace_back(shell);
    }

    // The bird's cell may have held up others. The old marks are reset first, then checkDownPaopao
    // looks again at what is attached, and downPaopao acts on the result, so the order is fixed.
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

void GameLayer::playActionNiaoFly(engine::Vec2 point) {
    engine::Armature* bird = engine::Armature::create("xg_00");
    if (!bird) {
        // The bird already counts; without its flight the counter still has to show it.
        updataPassStageStep();
        return;
    }
    const engine::Size visible = visibleSize();
    bird->setPosition(point);
    bird->getAnimation()->play("xg_02");
    // Birds in flight share this tag; playActionNiaoFlyBack relies on it.
    addChild(bird, GAME_LAYER_BIRD_FLY_Z, GAME_LAYER_BIRD_FLY_TAG);
    // Grows to 1.5 while moving to mid-screen in 0.6 seconds, then shrinks back on the 0.8 second
    // way to the counter, 1.4 seconds in all. The counter is updated before the bird is removed.
    // The lambdas take no node, so the last one has to find its bird by tag.
    bird->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(0.6f, engine::Vec2(visible.width / 2, visible.height - 300)),
            engine::ScaleTo::create(0.6f, 1.5f)),
        engine::Spawn::create(
            engine::MoveTo::create(
                0.8f, goalCounterPoint(engine::Vec2(visible.width - 152, visible.height - 25))),
            engine::ScaleTo::create(0.8f, 1.0f)),
        engine::CallFunc::create([this]() { updataPassStageStep(); }),
        engine::CallFunc::create([this]() { playActionNiaoFlyBack(); }), nullptr));
}

void GameLayer::playActionNiaoFlyBack() {
    // Every flight lasts as long, so the first one listed has just arrived.
    engine::Node* bird = getChildByTag(GAME_LAYER_BIRD_FLY_TAG);
    // No tagged bird means there is nothing to remove and no place for the puff.
    if (!bird) return;
    const engine::Vec2 q = bird->getPosition();
    // Removing it makes the next bird in flight the first one the tag finds.
    bird->removeFromParent();

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(CLOUD_FILE);
    if (engine::Armature* puff = engine::Armature::create("bubble02")) {
        puff->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removeArmature(armature, event, name); });
        puff->setPosition(q);
        puff->getAnimation()->play("paoyunsan");
        addChild(puff, GOAL_EFFECT_Z);
    }
}

void GameLayer::playActionCat(int row, int col) {
    if (engine::Armature* cat = engine::Armature::create("cat")) {
        cat->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { playActionCat_Back(armature, event, name); });
        // Unlike the bird's flash, the cat is added to this layer from the start and needs the
        // cell in world space.
        cat->setPosition(getActuralPoint(row, col));
        cat->getAnimation()->play("catwin");
        addChild(cat, GAME_LAYER_CAT_FLY_Z);
    } else {
        // Without its animation the cat still has to count.
        playActionCatFly_Back();
    }
    Music::sharedMusic()->soundPlay(SOUND_FREED, false);
}

void GameLayer::playActionCat_Back(engine::Armature* armature, engine::MovementEventType event,
                                   const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    // Already in this layer's space, so no conversion is needed before the flight starts from
    // here.
    const engine::Vec2 p = armature->getPosition();
    armature->getAnimation()->stop();
    armature->removeFromParent();
    playActionCatFly(p);
}

void GameLayer::playActionCatFly(engine::Vec2 point) {
    engine::Armature* cat = engine::Armature::create("cat");
    if (!cat) {
        // The count must still happen without a flight; no tagged cat exists then, and the arrival
        // animation is skipped.
        playActionCatFly_Back();
        return;
    }
    const engine::Size visible = visibleSize();
    cat->setPosition(point);
    cat->getAnimation()->play("catwin1");
    addChild(cat, GAME_LAYER_CAT_FLY_Z, GAME_LAYER_CAT_FLY_TAG);
    cat->runAction(engine::Sequence::create(
        engine::MoveTo::create(
            0.8f, goalCounterPoint(engine::Vec2(visible.width - 155, visible.height - 25))),
        engine::CallFunc::create([this]() { playActionCatFly_Back(); }), nullptr));
}

// The one place where the cat is counted, reached after the flight or directly when an armature
// can't be made. It must run once per freed cat, as each call adds an entry to the list.
void GameLayer::playActionCatFly_Back() {
    if (engine::Node* flying = getChildByTag(GAME_LAYER_CAT_FLY_TAG)) {
        if (engine::Armature* arrival = engine::Armature::create("cat")) {
            arrival->getAnimation()->setMovementEventCallFunc(
                [this](engine::Armature* armature, engine::MovementEventType event,
                       const std::string& name) { removeArmature(armature, event, name); });
            // Read before the flying cat is removed below.
            arrival->setPosition(flying->getPosition());
            arrival->getAnimation()->play("catwin2");
            addChild(arrival, GOAL_EFFECT_Z);
        }
        flying->removeFromParent();
    }
    // An empty sprite that gets no parent; it serves as one more entry in the list whose size
    // initTheBoard uses as the star count.
    m_xingxingArray.emplace_back(engine::Sprite::create());
    updataPassStageStep();
    // Asked after the entry is added, so that the cat just counted is included.
    if (isEnoughNum()) gameoverFaShePaopao();
}
