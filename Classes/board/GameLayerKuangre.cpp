// The frenzy scenery (glowing jars and two background animations) and the
// mascot's reactions to play. Both only show the state of play.

#include "board/GameLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

namespace {

constexpr int HUOLONG_WAIT = 1;
constexpr int HUOLONG_WIN_MATCH = 2;
constexpr int HUOLONG_HURT = 3;
constexpr int HUOLONG_WIN = 5;
constexpr int HUOLONG_DEAD = 6;

// A tag without a child is passed over, so callers need not check which scenery the layer holds.
void setChildVisible(engine::Node* layer, int tag, bool visible) {
    if (engine::Node* child = layer->getChildByTag(tag)) child->setVisible(visible);
}

// Gives null both when no child has the tag and when the child is not an armature, so one check
// covers both cases.
engine::Armature* armatureByTag(engine::Node* layer, int tag) {
    return dynamic_cast<engine::Armature*>(layer->getChildByTag(tag));
}

}  // namespace

// Swaps the plain jars for the frenzy ones by visibility alone. No node is created or removed,
// which lets stopActionKuangre undo it by flipping the same six tags.
void GameLayer::playActionKuangre() {
    setChildVisible(this, GAME_LAYER_JARS_TAG, false);
    setChildVisible(this, GAME_LAYER_JAR_TOPS_TAG, false);
    // One handler serves both animations. It acts on the armature it is given, so the two may end
    // at different times.
    auto handler = [this](engine::Armature* armature, engine::MovementEventType event,
                          const std::string& name) {
        playActionKuangreBack(armature, event, name);
    };
    if (engine::Armature* behind = armatureByTag(this, GAME_LAYER_KUANGRE_SCENERY_TAG)) {
        behind->setVisible(true);
        behind->getAnimation()->play("hotbg");
        behind->getAnimation()->setMovementEventCallFunc(handler);
    }
    if (engine::Armature* front = armatureByTag(this, GAME_LAYER_KUANGRE_SCENERY_TOP_TAG)) {
        front->setVisible(true);
        front->getAnimation()->setMovementEventCallFunc(handler);
        front->getAnimation()->play("hotmode");
    }
    setChildVisible(this, GAME_LAYER_KUANGRE_JARS_TAG, true);
    setChildVisible(this, GAME_LAYER_KUANGRE_JAR_TOPS_TAG, true);
    setHuolongAction(HUOLONG_WIN);
}

// Hides only the scenery that has finished. The frenzy jars stay in view until stopActionKuangre.
void GameLayer::playActionKuangreBack(engine::Armature* armature, engine::MovementEventType event,
                                      const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    // It stays a child, ready for the next frenzy.
    armature->getAnimation()->stop();
    armature->setVisible(false);
}

void GameLayer::stopActionKuangre() {
    setChildVisible(this, GAME_LAYER_JARS_TAG, true);
    setChildVisible(this, GAME_LAYER_JAR_TOPS_TAG, true);
    // Hidden here as well, because the frenzy may stop before the animations have completed.
    setChildVisible(this, GAME_LAYER_KUANGRE_SCENERY_TAG, false);
    setChildVisible(this, GAME_LAYER_KUANGRE_SCENERY_TOP_TAG, false);
    setChildVisible(this, GAME_LAYER_KUANGRE_JARS_TAG, false);
    setChildVisible(this, GAME_LAYER_KUANGRE_JAR_TOPS_TAG, false);
    setHuolongAction(HUOLONG_WAIT);
}

// Turns a state into an animation name and plays it. A value without a case, such as 4, returns
// early and leaves the mascot's current animation running.
void GameLayer::setHuolongAction(int state) {
    engine::Armature* mascot = armatureByTag(this, GAME_LAYER_MASCOT_TAG);
    if (!mascot) return;
    const char* animation = nullptr;
    switch (state) {
    case HUOLONG_WAIT:
        animation = "wait";
        break;
    case HUOLONG_WIN_MATCH:
        animation = "win1";
        break;
    case HUOLONG_HURT:
        animation = "hurt";
        break;
    case HUOLONG_WIN:
        animation = "win";
        break;
    case HUOLONG_DEAD:
        animation = "dead";
        break;
    default:
        return;
    }
    // These two reactions have to lead back to waiting, so the handler is set before they play.
    if (state == HUOLONG_WIN_MATCH || state == HUOLONG_HURT) {
        // Installed once, it stays for every later animation of the mascot.
        mascot->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { changeHuolongAction(armature, event, name); });
    }
    mascot->getAnimation()->play(animation);
}

// Brings the mascot back to waiting once an animation completes. The wait state does not set the
// handler again, so this call only starts the animation.
void GameLayer::changeHuolongAction(engine::Armature*, engine::MovementEventType event,
                                    const std::string&) {
    if (event != engine::MovementEventType::COMPLETE) return;
    setHuolongAction(HUOLONG_WAIT);
}
