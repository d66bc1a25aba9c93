// The rainbow bubble: loading and cancelling it, and its landing, which takes
// off every group of one type code touching the landing cell.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/BoardSearch.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "shell/GameData.h"

namespace {

constexpr const char* BUBBLE_ARMATURE = "bubble";
constexpr int CAIHONG_POINTS = 50;

}  // namespace

void GameLayer::useCaihong() {
    if (!m_readyPaopao) return;
    const int type = m_readyPaopao->getType();

    if (type == Paopao_Caihong) {
        removeChildIfShown(GAME_LAYER_CAIHONG_TAG);
        cancelLoadedSpecial(&GameLayer::useCaihong_back);
        return;
    }

    if (type == Paopao_Huoyan) {
        // The fire ball's extra count passes to the rainbow bubble.
        m_readyPaopao->removeFromParent();
        m_readyPaopao = nullptr;
    } else {
        refreshReadyPaopaoNum(1);
        if (m_waitPaopao) {
            m_lastReadyType = m_waitPaopao->getType();
            m_waitPaopao->removeFromParent();
            m_waitPaopao = nullptr;
        }
        changeReadyToWait();
    }
    if (!getChildByTag(GAME_LAYER_CAIHONG_TAG)) {
        if (engine::Armature* glow = engine::Armature::create(BUBBLE_ARMATURE)) {
            glow->getAnimation()->play("caihong");
            glow->setPosition(READY_PAOPAO_X, READY_PAOPAO_Y);
            addChild(glow, GAME_LAYER_PAOPAO_Z, GAME_LAYER_CAIHONG_TAG);
        } else {
            engine::log("GameLayer: the rainbow glow could not be made");
        }
    }
    m_readyPaopao =
        addLauncherPaopao(Paopao_Caihong, READY_PAOPAO_X, READY_PAOPAO_Y, 1, PAOPAO_STATE_READY);
}

void GameLayer::useCaihong_back() { restoreReadyAfterCancel(); }

void GameLayer::checkCaihongAll(int row, int col) {
    if (!isBoardCell(row, col)) return;
    // The landed rainbow bubble is never gathered into a group of its own code.
    if (PaopaoBig* landed = m_paopaoBoard[row][col]) landed->setIsAddCaihongArray(true);
    for (const BoardCell& cell : BoardSearch::rainbowReach(boardGrid(), {row, col})) {
        PaopaoBig* bubble = m_paopaoBoard[cell.row][cell.col];
        // Still flagged from a rainbow before: a lightning bubble waiting for its bolt.
        if (bubble->getIsAddCaihongArray()) continue;
        bubble->setIsAddCaihongArray(true);
        m_paopaoCaihongArray.emplace_back(bubble);
    }
    removeCaihong(row, col);
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

void GameLayer::checkCaihongOne(int row, int col, int type) {
    const BoardGrid grid = boardGrid();
    if (!grid.isOccupied(row, col) || grid.typeAt(row, col) != type) return;
    if (type == Paopao_Cat || type == Paopao_Niao) return;
    for (const BoardCell& cell : BoardSearch::sameGroup(grid, {row, col})) {
        PaopaoBig* bubble = m_paopaoBoard[cell.row][cell.col];
        if (bubble->getIsAddCaihongArray()) continue;
        bubble->setIsAddCaihongArray(true);
        m_paopaoCaihongArray.emplace_back(bubble);
    }
}

void GameLayer::removeCaihong(int row, int col) {
    if (isBoardCell(row, col) && m_paopaoBoard[row][col]) {
        removePaopaoFromPaopaoLayer(row, col);
        addEffectArmature(nullptr, BUBBLE_ARMATURE, "caihong_bomb", getActuralPoint(row, col),
                          GAME_LAYER_CAIHONG_EFFECT_Z);
    }
    const bool starMode = GameData::shareGameData()->getGameMode() == GAME_MODE_STAR;
    while (!m_paopaoCaihongArray.empty()) {
        // Held while it is taken off: the array and the bubble layer let go of it.
        engine::RefPtr<PaopaoBig> bubble = m_paopaoCaihongArray.front();
        const int r = bubble->m_row;
        const int c = bubble->m_col;
        if (bubble->getType() == Paopao_Shandian) {
            playPaopaoShandian_collide(r, c);
        } else {
            addEffectArmature(BURST_FILE, "paopaobaozha", "paopaobaozha", getActuralPoint(r, c),
                              GAME_LAYER_EXPLOSION_Z);
            if (starMode && r == 0) addXingxing(c);
            scoreBoardPaopao(bubble.get(), CAIHONG_POINTS);
            removePaopaoFromPaopaoLayer(r, c);
        }
        m_paopaoCaihongArray.erase(m_paopaoCaihongArray.begin());
    }
}
