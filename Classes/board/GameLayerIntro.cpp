// The level's intro: the board scrolls until its lowest rows are in view, the
// optional five-bubble bonus and the start animation play, level 4 may push
// an offer, and the tutorial card of the first levels leads into play.

#include "board/GameLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "level/TeachLayer.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

constexpr int INTRO_ROWS_IN_VIEW = 10;
constexpr float FIVE_PAOPAO_X = 240;
constexpr float FIVE_PAOPAO_Y = 400;
constexpr float START_X = 235;
constexpr float START_Y = 235;
constexpr float START_SCALE = 1.5f;
constexpr int SOUND_START = 12;
constexpr int LEVEL_OFFER_PUSH = 4;

}  // namespace

// True for stages 1 to 15, 17, 25 and 41. For the rest, such as 16, startTeach goes straight to
// play.
bool GameLayer::hasTeachCard(int stage) {
    return (stage >= 1 && stage <= 15) || stage == 17 || stage == 25 || stage == 41;
}

// Places the layer, then hands over to a repeating callback. That callback has to unschedule its
// own key before it leads on, or the next step of the intro would be started again on every tick.
void GameLayer::actionMovePaopaoLayer() {
    setPaopaoLayerPos();
    schedule([this](float dt) { actionMovePaopaoLayerCycle(dt); }, INTRO_CYCLE_KEY);
}

void GameLayer::actionMovePaopaoLayerCycle(float) {
    if (!m_hasPlayableBubbles) {
        // Nothing to shoot at or nothing to free: play would never end.
        unschedule(INTRO_CYCLE_KEY);
        leaveUnplayableLevel();
        return;
    }
    // A wheel level cannot scroll, so it never waits on its rows.
    const bool wheel = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL;
    // Waits for another tick while the difference is ten or more. With 14 rows, an m_moveRowNum of
    // 4 gives 10 and waits, while 5 gives 9 and lets the intro go on.
    if (!wheel && getPaopaoRow() - m_moveRowNum >= INTRO_ROWS_IN_VIEW) return;
    unschedule(INTRO_CYCLE_KEY);
    GameData* data = GameData::shareGameData();
    if (data->getIsUseProp_fivePaopao()) {
        // Cleared before the bonus starts, so one use of the prop is not taken up again by a later
        // intro.
        data->setIsUseProp_fivePaopao(false);
        actionFivePaopao();
    } else {
        actionStart();
    }
}

namespace {

// The "add05_00" bonus animation at the middle of the screen; null (logged)
// when the armature cannot be made.
engine::Armature* makeFivePaopaoArmature(GameLayer* layer,
                                         engine::MovementEventCallback completion) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(BUBBLE_FILE);
    engine::Armature* armature = engine::Armature::create("bubble");
    if (!armature) {
        engine::log("GameLayer: the five-bubble animation cannot be made");
        return nullptr;
    }
    armature->setPosition(FIVE_PAOPAO_X, FIVE_PAOPAO_Y);
    armature->getAnimation()->setMovementEventCallFunc(std::move(completion));
    // The frame events do the granting, in the same way for both callers. Only the completion
    // differs: the intro goes on to the start animation, while addFivePaopao gets its touch lock
    // released.
    armature->getAnimation()->setFrameEventCallFunc(
        [layer](engine::Bone* bone, const std::string& name, int origin, int current) {
            layer->actionFivePaopaoBack_frame(bone, name, origin, current);
        });
    armature->getAnimation()->play("add05_00");
    layer->addChild(armature, GAME_LAYER_FIVE_PAOPAO_Z);
    return armature;
}

}  // namespace

void GameLayer::actionFivePaopao() {
    engine::Armature* armature = makeFivePaopaoArmature(
        this, [this](engine::Armature* a, engine::MovementEventType event, const std::string& n) {
            actionFivePaopaoBack(a, event, n);
        });
    // Without its animation the intro still has to go on.
    if (!armature) actionStart();
}

void GameLayer::actionFivePaopaoBack(engine::Armature* armature, engine::MovementEventType event,
                                     const std::string&) {
    // Other movement events are ignored, so the start animation cannot begin while the bonus is
    // still playing.
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    actionStart();
}

// Only the events num1 to num5 count, each refreshing the count by 1, so a full run makes five
// refreshes. The bone and the frame numbers are not used, which lets addFivePaopao pass null and
// zeros.
void GameLayer::actionFivePaopaoBack_frame(engine::Bone*, const std::string& name, int, int) {
    if (name != "num1" && name != "num2" && name != "num3" && name != "num4" && name != "num5") {
        return;
    }
    refreshReadyPaopaoNum(1);
    // The count is read after the refresh above. The launcher is refreshed on the first event
    // only, and only while both swap members are empty.
    if (name == "num1" && GameData::shareGameData()->getReadyPaopaoNum() == 2 &&
        !m_readyToWaitPaopao && !m_waitToReadyPaopao) {
        refreshReadyAndWait();
    }
}

// Plays the same bonus without leading into the start animation. Touches stay locked until
// addFivePaopaoBack sees the completion, or until the fallback here has granted the bubbles; one
// of the two has to run for touches to come back.
void GameLayer::addFivePaopao() {
    m_isTouchLock = true;
    engine::Armature* armature = makeFivePaopaoArmature(
        this, [this](engine::Armature* a, engine::MovementEventType event, const std::string& n) {
            addFivePaopaoBack(a, event, n);
        });
    if (!armature) {
        // The bubbles were paid for: grant them without the show.
        for (const char* name : {"num1", "num2", "num3", "num4", "num5"}) {
            actionFivePaopaoBack_frame(nullptr, name, 0, 0);
        }
        m_isTouchLock = false;
    }
}

void GameLayer::addFivePaopaoBack(engine::Armature* armature, engine::MovementEventType event,
                                  const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    m_isTouchLock = false;
}

void GameLayer::actionStart() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(PANGDING_FILE);
    engine::Armature* armature = engine::Armature::create("pangding");
    // Played before the null check, so the start is heard even when its animation cannot be made.
    Music::sharedMusic()->soundPlay(SOUND_START, false);
    if (!armature) {
        engine::log("GameLayer: the start animation cannot be made");
        // Reporting a completion without an armature takes the same way on as a finished
        // animation, so the intro does not stall here.
        actionStartBack(nullptr, engine::MovementEventType::COMPLETE, "kaishi");
        return;
    }
    armature->getAnimation()->play("kaishi");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType event, const std::string& n) {
            actionStartBack(a, event, n);
        });
    armature->setPosition(START_X, START_Y);
    armature->setScale(START_SCALE);
    addChild(armature, GAME_LAYER_START_Z);
}

void GameLayer::actionStartBack(engine::Armature* armature, engine::MovementEventType event,
                                const std::string&) {
    if (event != engine::MovementEventType::COMPLETE) return;
    // Null when actionStart calls this directly after a failed creation.
    if (armature) {
        armature->getAnimation()->stop();
        armature->removeFromParent();
    }
    // The offer takes the place of startTeach, so the tutorial card does not open under it. With
    // getIsOpenOther false, stage 4 goes on like the other stages.
    if (m_stageNum == LEVEL_OFFER_PUSH && GameData::shareGameData()->getIsOpenOther()) {
        libaoTuisong();
    } else {
        startTeach();
    }
}

void GameLayer::libaoTuisong() {
    GameData* data = GameData::shareGameData();
    engine::Node* window = nullptr;
    // Either condition is enough for the spree window; the other offer is made only when the sim
    // type is not 1 and it is not marked as bought.
    if (data->getSimType() == 1 || data->getIsBuy200Ges()) {
        window = SpreeLayer::createSpree(OFFER_SPREE_TEACH);
    } else {
        window = Buy200Ges::createBuy200Ges(OFFER_BUY200GES_TEACH);
    }
    if (!window) {
        // The window would have started play when done.
        engine::log("GameLayer: the level-4 offer window cannot be made");
        startTeach();
        return;
    }
    addChild(window, GAME_LAYER_OFFER_Z);
}

// Last step of the intro. Without a card for the stage, or when the card cannot be made, play
// starts at once. When a card is shown, startGame is not called here and the start is left to the
// card.
void GameLayer::startTeach() {
    if (!hasTeachCard(m_stageNum)) {
        startGame();
        return;
    }
    TeachLayer* card = TeachLayer::createTeachLayer();
    if (!card) {
        engine::log("GameLayer: the tutorial card cannot be made");
        startGame();
        return;
    }
    addChild(card, GAME_LAYER_TEACH_Z, GAME_LAYER_TEACH_TAG);
}
