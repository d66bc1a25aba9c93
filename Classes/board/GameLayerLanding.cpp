// The landing test of a flying shot, its snap into a cell, and the ripple it
// sends through the bubbles around that cell.

#include <algorithm>
#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "board/model/ShotLanding.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float NUDGE_DISTANCE = 6;
constexpr float NUDGE_SECONDS = 0.15f;
constexpr int SOUND_HEIDONG = 38;

int landingSound(int mode) {
    switch (mode) {
    case GAME_MODE_STAR:
        return 7;
    case GAME_MODE_PET:
        return 8;
    default:
        return 9;
    }
}

// Out along the angle and back, 0.15 s each way.
void nudge(engine::Node* node, float degrees) {
    const float radians = degrees * DEGREES_TO_RADIANS;
    const engine::Vec2 start = node->getPosition();
    const engine::Vec2 out(start.x + NUDGE_DISTANCE * std::cos(radians),
                           start.y + NUDGE_DISTANCE * std::sin(radians));
    node->runAction(engine::Sequence::create(engine::MoveTo::create(NUDGE_SECONDS, out),
                                             engine::MoveTo::create(NUDGE_SECONDS, start)));
}

// A board bubble's centre in the bubble layer's space (the cat of a wheel
// level sits on the level layer instead).
engine::Vec2 inBubbleLayer(engine::Node* bubble, engine::Node* bubbleLayer) {
    engine::Node* parent = bubble->getParent();
    if (!bubbleLayer || !parent || parent == bubbleLayer) return bubble->getPosition();
    return bubbleLayer->convertToNodeSpace(parent->convertToWorldSpace(bubble->getPosition()));
}

}  // namespace

bool GameLayer::checkCollidePaopao(PaopaoBig* shot) {
    if (!shot) return false;
    const float radius = ShotLanding::reachOf(cellDiameter());
    const int mode = GameData::shareGameData()->getGameMode();
    const engine::Vec2 position = shot->getPosition();
    const ShotLanding landing = ShotLanding::find(
        boardGrid(),
        [this](int row, int col) {
            const engine::Vec2 point = getActuralPoint(row, col);
            return BoardPoint{point.x, point.y};
        },
        BoardPoint{position.x, position.y}, BoardPoint{shot->m_vx, shot->m_vy}, radius,
        mode == GAME_MODE_WHEEL);

    switch (landing.outcome) {
    case ShotLanding::Outcome::FLIES:
        return false;
    case ShotLanding::Outcome::SWALLOWED:
        actionHeidong(shot, landing.hit.row, landing.hit.col, radius);
        Music::sharedMusic()->soundPlay(SOUND_HEIDONG, false);
        return false;
    case ShotLanding::Outcome::LOST:
        // No free cell is left anywhere: the shot flies on rather than
        // taking a bubble's cell.
        return false;
    case ShotLanding::Outcome::LANDS:
        break;
    }

    rowGoal = landing.cell.row;
    colGoal = landing.cell.col;
    if (landing.atTop) {
        m_collidePoint = getActuralPoint(0, landing.hit.col);
        attachShot(shot);
        if (mode == GAME_MODE_STAR && rowGoal == 0 && shot->getType() != Paopao_Caihong) {
            takeBackXingxing(colGoal);
        }
        updataPassStageStep();
        Music::sharedMusic()->soundPlay(landingSound(mode), false);
        return true;
    }

    PaopaoBig* hit = m_paopaoBoard[landing.hit.row][landing.hit.col];
    attachShot(shot);
    const engine::Vec2 landed = shot->getPosition();
    const engine::Vec2 target = inBubbleLayer(hit, m_paopaoLayer);
    nudge(shot, Tool::getRotate(target.x - landed.x, target.y - landed.y));
    if (mode == GAME_MODE_WHEEL) actionZhuanquan(shot);
    Music::sharedMusic()->soundPlay(landingSound(mode), false);
    return true;
}

void GameLayer::attachShot(PaopaoBig* shot) {
    // Held across the move from this layer to the bubble layer.
    engine::RefPtr<PaopaoBig> held(shot);
    shot->removeFromParent();
    shot->setPosition(getPointByRowAndCol(rowGoal, colGoal));
    shot->setPaopaoRowAndCol(rowGoal, colGoal);
    shot->setPaopaoState(PAOPAO_STATE_LANDED);
    if (m_paopaoLayer) m_paopaoLayer->addChild(shot, shot->getLocalZOrder(), shot->getTag());
    m_paopaoBoard[rowGoal][colGoal] = shot;
    engine::log("到达位置：rowGoal=%d, colGoal=%d", rowGoal, colGoal);
}

void GameLayer::takeBackXingxing(int col) {
    for (std::size_t i = 0; i < m_xingxingArray.size();) {
        auto* star = dynamic_cast<Xingxing*>(m_xingxingArray[i].get());
        if (star && star->getXingxingCol() == col) {
            star->removeFromParent();
            m_xingxingArray.erase(m_xingxingArray.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void GameLayer::collideMove(int row, int col) {
    if (!isBoardCell(row, col) || !m_paopaoBoard[row][col]) return;
    const engine::Vec2 landed = m_paopaoBoard[row][col]->getPosition();
    auto occupied = [this](int r, int c) { return isBoardCell(r, c) && m_paopaoBoard[r][c]; };
    // Rows next to the landing row are shifted: their columns are one higher on an odd row.
    const int s = row % 2 == 0 ? 0 : 1;
    struct Candidate {
        int dr, dc;
        // Between cells (relative); a first-ring cell has none and always moves.
        int betweenCount;
        int b1r, b1c, b2r, b2c;
    };
    // Columns in the adjacent rows are given for an even landing row and shifted by s.
    const Candidate candidates[] = {
        {-2, -1, 1, -1, -1 + s, 0, 0},   {-2, 0, 2, -1, -1 + s, -1, 0 + s},
        {-2, 1, 1, -1, 0 + s, 0, 0},     {-1, -2 + s, 2, -1, -1 + s, 0, -1},
        {-1, -1 + s, 0, 0, 0, 0, 0},     {-1, 0 + s, 0, 0, 0, 0, 0},
        {-1, 1 + s, 2, -1, 0 + s, 0, 1}, {0, -2, 1, 0, -1, 0, 0},
        {0, -1, 0, 0, 0, 0, 0},          {0, 1, 0, 0, 0, 0, 0},
        {0, 2, 1, 0, 1, 0, 0},           {1, -2 + s, 2, 1, -1 + s, 0, -1},
        {1, -1 + s, 0, 0, 0, 0, 0},      {1, 0 + s, 0, 0, 0, 0, 0},
        {1, 1 + s, 2, 1, 0 + s, 0, 1},   {2, -1, 1, 1, -1 + s, 0, 0},
        {2, 0, 2, 1, -1 + s, 1, 0 + s},  {2, 1, 1, 1, 0 + s, 0, 0},
    };
    for (const Candidate& c : candidates) {
        const int r = row + c.dr;
        const int cc = col + c.dc;
        if (!occupied(r, cc)) continue;
        if (c.betweenCount > 0) {
            const bool first = occupied(row + c.b1r, col + c.b1c);
            const bool second = c.betweenCount > 1 && occupied(row + c.b2r, col + c.b2c);
            if (!first && !second) continue;
        }
        PaopaoBig* bubble = m_paopaoBoard[r][cc];
        const engine::Vec2 q = inBubbleLayer(bubble, m_paopaoLayer);
        nudge(bubble, Tool::getRotate(q.x - landed.x, q.y - landed.y));
    }
}
