// The fire ball: loading and cancelling it, the burning along its flight and
// its shrinking trail. The flight itself is part of the per-frame loop.

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/FireBall.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

constexpr int HUOYAN_POINTS = 50;
constexpr int HEIDONG_BOMB_SOUND = 39;
constexpr double TRAIL_SHRINK = 0.1;

}  // namespace

// Works as a toggle: one call loads the fire ball, and a call while it is loaded cancels it
// through useHuoyan_back. Without a ready bubble the call does nothing.
void GameLayer::useHuoyan() {
    if (!m_readyPaopao) return;
    const int type = m_readyPaopao->getType();

    if (type == Paopao_Huoyan) {
        cancelLoadedSpecial(&GameLayer::useHuoyan_back);
        return;
    }

    if (type == Paopao_Caihong) {
        // The rainbow bubble's extra count passes to the fire ball.
        m_readyPaopao->removeFromParent();
        m_readyPaopao = nullptr;
        removeChildIfShown(GAME_LAYER_CAIHONG_TAG);
    } else {
        // Any other ready bubble is kept by way of changeReadyToWait, so the old waiting bubble
        // has to leave its slot first.
        refreshReadyPaopaoNum(1);
        if (m_waitPaopao) {
            // The type is read before the removal, since taking the bubble off its parent can
            // destroy it.
            m_lastReadyType = m_waitPaopao->getType();
            m_waitPaopao->removeFromParent();
            m_waitPaopao = nullptr;
        }
        changeReadyToWait();
    }
    m_readyPaopao = addLauncherPaopao(Paopao_Huoyan, READY_PAOPAO_X, READY_PAOPAO_Y, 1,
                                      PAOPAO_STATE_READY, GAME_LAYER_HUOYAN_READY_Z);
}

void GameLayer::useHuoyan_back() { restoreReadyAfterCancel(); }

void GameLayer::checkHuoyan(PaopaoBig* fireBall) {
    if (!fireBall) return;
    const engine::Vec2 ball = fireBall->getPosition();
    const bool starMode = GameData::shareGameData()->getGameMode() == GAME_MODE_STAR;
    const float finaleX = engine::Director::getInstance()->getVisibleSize().width / 2;
    // The list is worked out once, before anything burns. The loop changes the board as it goes,
    // so each cell is looked up again in m_paopaoBoard.
    const std::vector<BoardEffect> effects = FireBall::reach(
        boardGrid(), [this](int row, int col) { return actualBoardPoint(row, col); },
        BoardPoint{ball.x, ball.y}, fireBall->m_radius);
    for (const BoardEffect& effect : effects) {
        const int row = effect.cell.row;
        const int col = effect.cell.col;
        PaopaoBig* bubble = m_paopaoBoard[row][col];
        // An earlier effect of this frame (a lightning bolt, a drop) took it.
        if (!bubble) continue;
        switch (effect.kind) {
        case BoardEffect::Kind::SETS_OFF_LIGHTNING:
            playPaopaoShandian_collide(row, col);
            continue;
        case BoardEffect::Kind::FREES_BIRD:
            freeNiaoInPlace(row, col, finaleX);
            break;
        case BoardEffect::Kind::BURSTS_BLACK_HOLE: {
            scoreBoardPaopao(bubble, HUOYAN_POINTS);
            // Taken while the bubble still exists, because the removal below can destroy it.
            const engine::Vec2 world =
                m_paopaoLayer ? m_paopaoLayer->convertToWorldSpace(bubble->getPosition())
                              : bubble->getPosition();
            removePaopaoFromPaopaoLayer(row, col);
            addEffectArmature(HEIDONG_FILE, "heidong", "heidongbaozhadonghua", world,
                              GAME_LAYER_EXPLOSION_Z);
            Music::sharedMusic()->soundPlay(HEIDONG_BOMB_SOUND, false);
            break;
        }
        default:
            scoreBoardPaopao(bubble, HUOYAN_POINTS);
            removePaopaoFromPaopaoLayer(row, col);
            addEffectArmature(BURST_FILE, "paopaobaozha", "paopaobaozha", getActuralPoint(row, col),
                              GAME_LAYER_EXPLOSION_Z, GAME_LAYER_BURST_TAG);
            break;
        }
        // A bubble burnt at row 0, column 3 leads to addXingxing(3); one in row 1 adds nothing.
        // Lightning cells have already left through continue.
        if (starMode && row == 0) addXingxing(col);
    }
    // These steps run once, after the whole list, so they see the board with all of this call's
    // burning done.
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

// Takes 0.1 off each flame's scale per call. A flame at 0.25 goes to 0.15, then 0.05, and is
// removed on the third call, at about -0.05.
void GameLayer::checkHuoyanNearPaopao() {
    for (std::size_t i = 0; i < m_paopaoHuoyanArray.size();) {
        engine::Armature* flame = m_paopaoHuoyanArray[i].get();
        const float scale =
            static_cast<float>(static_cast<double>(flame->getScale()) - TRAIL_SHRINK);
        flame->setScale(scale);
        if (scale <= 0) {
            flame->removeFromParent();
            // The index stays put after the erase, because the next flame has moved into slot i.
            m_paopaoHuoyanArray.erase(m_paopaoHuoyanArray.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
