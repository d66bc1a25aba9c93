// Scrolling the board so that the lowest occupied rows hang above the launcher.

#include "board/GameLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "shell/GameData.h"

namespace {

constexpr float SCROLL_STEP_SECONDS = 0.3f;
// Occupied rows kept in play below the rows scrolled out of view.
constexpr int ROWS_IN_PLAY = 9;

}  // namespace

void GameLayer::setPaopaoLayerPos() {
    // Wheel levels turn instead.
    if (GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL) return;
    if (!m_paopaoLayer) return;
    m_paopaoRowNum = getPaopaoRow();
    const int rowsBelow = m_paopaoRowNum - m_moveRowNum;
    if (rowsBelow > ROWS_IN_PLAY) {
        m_moveRowNum += 1;
    } else if (rowsBelow < ROWS_IN_PLAY && m_moveRowNum > 0) {
        m_moveRowNum -= 1;
    } else {
        return;
    }
    // A step moves by the row pitch without the 1-point gap.
    const float y = m_moveRowNum * cellRowPitch();
    m_paopaoLayer->runAction(
        engine::Sequence::create(engine::MoveTo::create(SCROLL_STEP_SECONDS, engine::Vec2(0, y)),
                                 engine::CallFunc::create([this]() { setPaopaoLayerPos_Back(); })));
    m_isMovePaopaoLayer = true;
}

void GameLayer::setPaopaoLayerPos_Back() {
    m_isMovePaopaoLayer = false;
    // A fire ball, a detonator chain or a burst wave that started during the
    // step holds the next one back; the per-frame check goes on once it ends.
    if (!m_movePaopaoLayerCondition.empty() || !m_paopaoTheSameArray.empty()) return;
    setPaopaoLayerPos();
}
