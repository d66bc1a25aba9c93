// The magic wand: the highlight of a row under the finger, the release and
// the recolouring of the row in the touched bubble's colour.

#include <climits>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr int MOBANG_SOUND = 15;
constexpr float HIGHLIGHT_SECONDS = 0.2f;
constexpr float HIGHLIGHT_SCALE = 1.2f;
// The wand paints with colours only: clouded bubbles and specials lie above.
constexpr int MOBANG_TYPE_MAX = 20;

void scaleTo(PaopaoBig* bubble, float scale) {
    if (bubble) bubble->runAction(engine::ScaleTo::create(HIGHLIGHT_SECONDS, scale));
}

}  // namespace

// m_mobangRow must already be a valid row, because it indexes the board directly below.
void GameLayer::checkMoBang(engine::Vec2 point) {
    const float radius = cellDiameter() / 2;
    const engine::Vec2 remembered = getActuralPoint(m_mobangRow, m_mobangCol);
    // A finger still inside the remembered cell changes nothing, which avoids starting new scale
    // actions on each small movement.
    if (Tool::isPointInCircle(point.x, point.y, remembered.x, remembered.y, radius)) return;
    BoardCell found;
    if (!findCellUnderPoint(point, found)) return;
    PaopaoBig* bubble = m_paopaoBoard[found.row][found.col];
    if (bubble && bubble->getType() <= MOBANG_TYPE_MAX) {
        // Moving along the same row keeps its highlight. On a change of row, one pass shrinks the
        // old row and enlarges the new one.
        if (found.row != m_mobangRow) {
            for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
                scaleTo(m_paopaoBoard[m_mobangRow][col], 1.0f);
                scaleTo(m_paopaoBoard[found.row][col], HIGHLIGHT_SCALE);
            }
        }
    } else {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col)
            scaleTo(m_paopaoBoard[m_mobangRow][col], 1.0f);
    }
    m_mobangRow = found.row;
    m_mobangCol = found.col;
}

// Finds the cell again from the release point instead of relying on the last checkMoBang call. A
// point outside the cells does nothing.
void GameLayer::playMoBangAction(engine::Vec2 point) {
    BoardCell cell;
    if (!findCellUnderPoint(point, cell)) return;
    m_mobangRow = cell.row;
    m_mobangCol = cell.col;
    PaopaoBig* bubble = m_paopaoBoard[cell.row][cell.col];
    if (!bubble || bubble->getType() > MOBANG_TYPE_MAX) {
        // Nothing the wand can paint with: it goes back to stock.
        if (!m_gameUI) return;
        GameData* data = GameData::shareGameData();
        const int stock = data->getPropNum_MoBang();
        // Capped, so a full stock of INT_MAX does not wrap round.
        data->setPropNum_MoBang(stock == INT_MAX ? INT_MAX : stock + 1);
        m_gameUI->refreshView();
        return;
    }
    Music::sharedMusic()->soundPlay(MOBANG_SOUND, false);
    if (engine::Armature* wand = engine::Armature::create("pangding")) {
        // Each use brings its own overlay, which its animation's end takes away.
        addGameDarkLayer(true);
        wand->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removeMoBangAction(armature, event, name); });
        wand->getAnimation()->play("bkb");
        wand->setPosition(getActuralPoint(cell.row, cell.col));
        if (m_paopaoLayer) wand->setRotation(m_paopaoLayer->getRotation());
        addChild(wand, GAME_LAYER_MOBANG_Z);
    } else {
        engine::log("GameLayer: the wand animation could not be made");
    }
    // The repaint waits for the touched bubble to shrink. The cell is captured by value, so a
    // later change of m_mobangRow does not redirect it to another row.
    bubble->runAction(engine::Sequence::create(
        engine::ScaleTo::create(HIGHLIGHT_SECONDS, 1.0f),
        engine::CallFunc::create([this, cell]() { playMoBangActionBack(cell); })));
}

void GameLayer::removeMoBangAction(engine::Armature* armature, engine::MovementEventType event,
                                   const std::string&) {
    // Other movement events also arrive here; acting on them would cut the animation short and
    // lift the overlay early.
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    removeChildIfShown(GAME_LAYER_DARK_TAG);
}

// The cell is tested again because the board can change during the 0.2 second delay. Gaps stay
// gaps: a row of 1, empty, cat, 5 painted with 5 becomes 5, empty, cat, 5.
void GameLayer::playMoBangActionBack(BoardCell cell) {
    if (!isBoardCell(cell.row, cell.col)) return;
    PaopaoBig* touched = m_paopaoBoard[cell.row][cell.col];
    if (!touched) return;
    // Read before the loop, which replaces the touched bubble along with the others.
    const auto colour = static_cast<Paopao_Type>(touched->getType());
    const int row = cell.row;
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
        PaopaoBig* bubble = m_paopaoBoard[row][col];
        if (!bubble) continue;
        const int type = bubble->getType();
        if (type == Paopao_Cat || type == Paopao_Niao) {
            // These two kinds keep their place, so their highlight must be undone by hand; the
            // others are replaced by new bubbles.
            scaleTo(bubble, 1.0f);
            continue;
        }
        removePaopaoFromPaopaoLayer(row, col);
        PaopaoBig* painted = PaopaoBig::initWithType(colour);
        if (!painted || !m_paopaoLayer) continue;
        painted->setPaopaoState(PAOPAO_STATE_STAY);
        painted->setPaopaoRowAndCol(row, col);
        // The new bubble takes over the cell in three places: its own row and column, its position
        // in the layer, and the board slot.
        painted->setPosition(getPointByRowAndCol(row, col));
        m_paopaoLayer->addChild(painted);
        m_paopaoBoard[row][col] = painted;
    }
}
