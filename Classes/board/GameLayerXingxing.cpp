// The star goal of star levels: a bubble leaving a top-row cell frees a star
// there, and a copy of it flies to the HUD's goal counter.

#include <algorithm>

#include "board/GameLayer.h"
#include "board/Xingxing.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

constexpr int SOUND_STAR_FREED = 29;
constexpr float FLY_FIRST_SECONDS = 0.6f;
constexpr float FLY_FIRST_SCALE = 3.0f;
// Measured down from the top edge, since y grows upwards: on a visible height of 1136 the first
// leg ends at y = 836.
constexpr float FLY_FIRST_BELOW_TOP = 300;
constexpr float FLY_SECOND_SECONDS = 0.8f;
// Where the copy lands when no HUD shows a counter.
constexpr float FLY_COUNTER_FROM_RIGHT = 153;
constexpr float FLY_COUNTER_BELOW_TOP = 28;
constexpr float FLY_TURN_SECONDS = 1.0f;
constexpr float FLY_TURN_DEGREES = 45;

}  // namespace

// The star joins m_xingxingArray before its flight starts, because the goal counter is drawn from
// the size of that list and a flight that cannot be made updates the counter at once.
void GameLayer::addXingxing(int col) {
    if (col < 0 || col >= PAOPAO_COL_MAX) {
        engine::log("GameLayer: no top-row column %d for a star", col);
        return;
    }
    // This point is in the bubble layer's own coordinates, which suits a child of that layer. The
    // flying copy is a child of the game layer and takes its start from getActuralPoint instead.
    const engine::Vec2 p = getPointByRowAndCol(0, col);
    if (Xingxing* star = Xingxing::create(p.x, p.y)) {
        star->setXingxingCol(col);
        m_xingxingArray.emplace_back(star);
        if (m_paopaoLayer) m_paopaoLayer->addChild(star);
    } else {
        engine::log("GameLayer: the star of column %d cannot be made", col);
        return;
    }
    playActionXingFly(0, col);
    Music::sharedMusic()->soundPlay(SOUND_STAR_FREED, false);
    // Asked at once and not when the copy lands: the flight needs 0.6 + 0.8 = 1.4 seconds to reach
    // the counter, and the ending steps do not wait for it.
    if (isEnoughNum()) {
        gameoverFaShePaopao();
        playActionGameOver_Baozha(p);
    }
}

void GameLayer::playActionXingFly(int row, int col) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(Xingxing::ARMATURE_FILE);
    engine::Armature* star = engine::Armature::create(Xingxing::ARMATURE_NAME);
    if (!star) {
        // The counter must still show the freed star.
        updataPassStageStep();
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    star->setPosition(getActuralPoint(row, col));
    star->getAnimation()->play(Xingxing::MOVEMENT_NAME);
    // The tag is how playActionXingFlyBack finds the copy again. Several copies in flight share
    // it.
    addChild(star, GAME_LAYER_XING_FLY_Z, GAME_LAYER_XING_FLY_TAG);
    // Within a Spawn the move and the scaling run together, and the Sequence plays its parts in
    // turn: the counter changes at 1.4 seconds, the turn ends at 2.4 and then the copy is removed.
    // The counter's position is worked out here, when the actions are built, so a HUD that moves
    // during the flight is not followed. The nullptr ends each argument list.
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(
                FLY_FIRST_SECONDS,
                engine::Vec2(visible.width / 2, visible.height - FLY_FIRST_BELOW_TOP)),
            engine::ScaleTo::create(FLY_FIRST_SECONDS, FLY_FIRST_SCALE), nullptr),
        engine::Spawn::create(engine::MoveTo::create(FLY_SECOND_SECONDS,
                                                     goalCounterPoint(engine::Vec2(
                                                         visible.width - FLY_COUNTER_FROM_RIGHT,
                                                         visible.height - FLY_COUNTER_BELOW_TOP))),
                              engine::ScaleTo::create(FLY_SECOND_SECONDS, 1.0f), nullptr),
        engine::CallFunc::create([this]() { updataPassStageStep(); }),
        engine::RotateBy::create(FLY_TURN_SECONDS, FLY_TURN_DEGREES),
        engine::CallFunc::create([this]() { playActionXingFlyBack(); }), nullptr));
}

void GameLayer::playActionXingFlyBack() {
    // Every flight lasts as long, so the first one found is the one that ended.
    if (engine::Node* star = getChildByTag(GAME_LAYER_XING_FLY_TAG)) star->removeFromParent();
}

// The HUD reports a world position, while the copy moves in this layer's space, hence the
// conversion. The fallback is handed back unconverted, so it must already be in this layer's
// space.
engine::Vec2 GameLayer::goalCounterPoint(engine::Vec2 fallback) {
    engine::Vec2 world;
    if (!m_gameUI || !m_gameUI->getPassStageStepPos(world)) return fallback;
    return convertToNodeSpace(world);
}

void GameLayer::updataPassStageStep() {
    if (!m_gameUI) return;
    const int goal = GameData::shareGameData()->getStageGoal();
    // Shows the stars freed so far, not the flights landed: with two copies in the air, the first
    // landing already counts both. The cap keeps seven stars for a goal of five at 5.
    m_gameUI->setPassStageStep(std::min(goal, static_cast<int>(m_xingxingArray.size())));
}
