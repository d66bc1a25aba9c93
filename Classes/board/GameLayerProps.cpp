// What the board's props and special bubbles share: the cell under a finger,
// the dark overlay, effect armatures, freed birds and the launcher's way back
// after a prop bubble is cancelled.

#include "board/GameLayer.h"
#include "board/GoalItem.h"
#include "board/PaopaoBig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// Shared helpers for props and special bubbles: finding the cell at a point, showing the dark
// overlay and effects, scoring and freeing a bird, and undoing a loaded special. An undo removes
// the ready bubble and slides the waiting one back through m_waitToReadyPaopao, the same transit
// field the launcher uses. restoreReadyAfterCancel then corrects the count and refills the waiting
// point.
constexpr float SLIDE_SECONDS = 0.3f;
// Out of 255, so the board stays visible at roughly 40 percent.
constexpr std::uint8_t DARK_OPACITY = 150;

}  // namespace

// Tests geometry alone, so an empty cell is found too. Callers must check the board slot for null.
// When nothing is hit, cell is left unchanged.
bool GameLayer::findCellUnderPoint(engine::Vec2 point, BoardCell& cell) {
    const float radius = cellDiameter() / 2;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            const engine::Vec2 centre = getActuralPoint(row, col);
            if (Tool::isPointInCircle(point.x, point.y, centre.x, centre.y, radius)) {
                cell = {row, col};
                return true;
            }
        }
    }
    return false;
}

// With evenIfShown a second overlay may be stacked under the same tag. removeChildIfShown takes
// away one child per call, so each addition needs its own removal.
void GameLayer::addGameDarkLayer(bool evenIfShown) {
    if (!evenIfShown && getChildByTag(GAME_LAYER_DARK_TAG)) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, DARK_OPACITY),
                                                          visible.width, visible.height);
    if (!dark) {
        engine::log("GameLayer: the dark overlay could not be made");
        return;
    }
    addChild(dark, GAME_LAYER_DARK_Z, GAME_LAYER_DARK_TAG);
}

void GameLayer::removeChildIfShown(int tag) {
    if (engine::Node* child = getChildByTag(tag)) child->removeFromParent();
}

// A null file skips the loading step, for an armature whose data is already registered. The result
// is null when the armature cannot be made, so callers that go on to use it must test it.
engine::Armature* GameLayer::addEffectArmature(const char* file, const char* name,
                                               const char* animation, engine::Vec2 point, int z,
                                               int tag) {
    if (file) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::Armature* effect = engine::Armature::create(name);
    if (!effect) {
        engine::log("GameLayer: the armature %s could not be made", name);
        return nullptr;
    }
    effect->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType event,
               const std::string& movement) { removeArmature(armature, event, movement); });
    effect->getAnimation()->play(animation);
    effect->setPosition(point);
    addChild(effect, z, tag);
    return effect;
}

// The bubble must not be null and should still be in its layer, because its position is converted
// from that layer's space.
void GameLayer::scoreBoardPaopao(PaopaoBig* bubble, int points) {
    const engine::Vec2 local = bubble->getPosition();
    updataGameScore(points, m_paopaoLayer ? m_paopaoLayer->convertToWorldSpace(local) : local);
}

void GameLayer::freeNiaoInPlace(int row, int col, float finaleX) {
    PaopaoBig* bird = m_paopaoBoard[row][col];
    if (!bird) return;
    // Scored before the removal below, which may release the bird. During frenzy updataGameScore
    // doubles the 50 to 100.
    scoreBoardPaopao(bird, 50);
    removePaopaoFromPaopaoLayer(row, col);
    // The freed bird is already in m_xingxingArray when isEnoughNum is asked.
    m_xingxingArray.emplace_back(GoalItem::create(0));
    if (isEnoughNum()) {
        gameoverFaShePaopao();
        playActionGameOver_Baozha(engine::Vec2(finaleX, getPointByRowAndCol(0, 0).y));
    }
    // Works from the row and column, as the bird itself has left the board by now.
    playActionNiaoFlash(row, col);
}

// A one-time pass: a matching type uses it up, so a second call with the same type returns false.
// Paopao_Kong marks that there is none, and asking for that type does not match.
bool GameLayer::takeFreeLauncherProp(int type) {
    if (m_freeLauncherProp == Paopao_Kong || type != m_freeLauncherProp) return false;
    m_freeLauncherProp = Paopao_Kong;
    return true;
}

// Requires a ready bubble, which is dropped without being shot. slideDone is called on this layer
// when the waiting bubble has arrived.
void GameLayer::cancelLoadedSpecial(void (GameLayer::*slideDone)()) {
    m_readyPaopao->removeFromParent();
    m_readyPaopao = nullptr;
    // A next bubble still on its way to the next point goes back from where it is.
    if (!m_waitPaopao && m_readyToWaitPaopao) {
        // Stopping the slide also drops its closing call to changeReadyToWait_back. That call
        // would overwrite m_waitPaopao with the transit field, which is null after this block.
        m_readyToWaitPaopao->stopAllActions();
        m_waitPaopao = m_readyToWaitPaopao;
        m_readyToWaitPaopao = nullptr;
    }
    if (m_waitPaopao) {
        slideWaitBackToReady(slideDone);
        return;
    }
    // Nothing to bring back: take the extra count off and refill, so the
    // launcher is not left empty.
    refreshReadyPaopaoNum(-1);
    refreshReadyAndWait();
}

// Needs a waiting bubble. While it travels, the transit field makes refreshReadyAndWait treat the
// ready point as filled, so no second bubble is made for it.
void GameLayer::slideWaitBackToReady(void (GameLayer::*done)()) {
    m_waitToReadyPaopao = m_waitPaopao;
    m_waitPaopao = nullptr;
    m_waitToReadyPaopao->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y)),
            engine::ScaleTo::create(SLIDE_SECONDS, 1.0f)),
        engine::CallFunc::create([this, done]() { (this->*done)(); })));
}

// Takes one off the count and restores the waiting bubble. From 5 the count goes to 4 and a
// waiting bubble is added; from 2 it goes to 1 and the ready bubble stays alone.
void GameLayer::restoreReadyAfterCancel() {
    m_readyPaopao = m_waitToReadyPaopao;
    m_waitToReadyPaopao = nullptr;
    if (GameData::shareGameData()->getReadyPaopaoNum() <= 0) return;
    refreshReadyPaopaoNum(-1);
    // With one bubble left there is no next bubble.
    if (GameData::shareGameData()->getReadyPaopaoNum() <= 1) return;
    // The earlier colour is reused only while the board still has it; otherwise a new waiting
    // bubble is made.
    if (isPaopaoTypeExist(m_lastReadyType)) {
        m_waitPaopao = addLauncherPaopao(m_lastReadyType, WAIT_PAOPAO_X, WAIT_PAOPAO_Y,
                                         WAIT_PAOPAO_SCALE, PAOPAO_STATE_STAY);
    } else {
        initWaitPaoPao();
    }
}
