// The landing test of a flying shot, its snap into a cell, and the ripple it
// sends through the bubbles around that cell.

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// Shots touch the field this much inside their pictures.
constexpr float TOUCH_INSET = 4;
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

float squaredDistance(const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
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
    const float radius = cellDiameter() / 2 - TOUCH_INSET;
    const int mode = GameData::shareGameData()->getGameMode();
    const engine::Vec2 position = shot->getPosition();

    if (mode != GAME_MODE_WHEEL && position.y >= getActuralPoint(0, 0).y) {
        rowGoal = 0;
        colGoal = 0;
        m_collidePoint = getActuralPoint(0, 0);
        for (int col = 1; col < PAOPAO_COL_MAX; ++col) {
            const engine::Vec2 point = getActuralPoint(0, col);
            if (squaredDistance(position, point) < squaredDistance(position, m_collidePoint)) {
                colGoal = col;
                m_collidePoint = point;
            }
        }
        if (m_paopaoBoard[rowGoal][colGoal]) {
            // The nearest top cell is taken: the shot sits beside that bubble instead.
            moveGoalToFreeCell(rowGoal, colGoal, position);
        }
        attachShot(shot);
        if (mode == GAME_MODE_STAR && rowGoal == 0 && shot->getType() != Paopao_Caihong) {
            takeBackXingxing(colGoal);
        }
        updataPassStageStep();
        Music::sharedMusic()->soundPlay(landingSound(mode), false);
        return true;
    }

    // Where the shot will be next frame; the lowest row within reach wins.
    const engine::Vec2 probe(position.x + shot->m_vx, position.y + shot->m_vy);
    int hitRow = -1, hitCol = -1;
    for (int row = PAOPAO_ROW_MAX - 1; row >= 0 && hitRow < 0; --row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (!m_paopaoBoard[row][col]) continue;
            if (Tool::isCircleCollision(getActuralPoint(row, col), radius, probe, radius)) {
                hitRow = row;
                hitCol = col;
                break;
            }
        }
    }
    if (hitRow < 0) return false;

    PaopaoBig* hit = m_paopaoBoard[hitRow][hitCol];
    if (hit->getType() == Paopao_Heidong) {
        actionHeidong(shot, hitRow, hitCol, radius);
        Music::sharedMusic()->soundPlay(SOUND_HEIDONG, false);
        return false;
    }

    rowGoal = 0;
    colGoal = 0;
    bool found = false;
    const int base = hitRow % 2 == 0 ? hitCol - 1 : hitCol;
    const BoardCell order[6] = {
        {hitRow - 1, base},   {hitRow - 1, base + 1}, {hitRow, hitCol - 1},
        {hitRow, hitCol + 1}, {hitRow + 1, base},     {hitRow + 1, base + 1},
    };
    for (const BoardCell& cell : order) {
        if (!isBoardCell(cell.row, cell.col) || m_paopaoBoard[cell.row][cell.col]) continue;
        const engine::Vec2 point = getActuralPoint(cell.row, cell.col);
        if (Tool::getDistance(point.x, point.y, position.x, position.y) <= 2 * radius) {
            rowGoal = cell.row;
            colGoal = cell.col;
            found = true;
        }
    }
    if (!found) {
        // The shot already overlaps the bubble it hit: it takes the free cell
        // beside that bubble nearest to it, never an occupied or far cell.
        rowGoal = hitRow;
        colGoal = hitCol;
        moveGoalToFreeCell(rowGoal, colGoal, position);
    }
    attachShot(shot);

    const engine::Vec2 landed = shot->getPosition();
    const engine::Vec2 target = inBubbleLayer(hit, m_paopaoLayer);
    nudge(shot, Tool::getRotate(target.x - landed.x, target.y - landed.y));
    if (mode == GAME_MODE_WHEEL) actionZhuanquan(shot);
    Music::sharedMusic()->soundPlay(landingSound(mode), false);
    return true;
}

void GameLayer::moveGoalToFreeCell(int row, int col, const engine::Vec2& shotPosition) {
    BoardCell neighbours[6];
    const int count = getNeighbourCells(row, col, neighbours);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const BoardCell& cell = neighbours[i];
        if (m_paopaoBoard[cell.row][cell.col]) continue;
        const float distance = squaredDistance(getActuralPoint(cell.row, cell.col), shotPosition);
        if (distance < best) {
            best = distance;
            rowGoal = cell.row;
            colGoal = cell.col;
            found = true;
        }
    }
    if (found) return;
    // Boxed in on all sides: the nearest free cell of the whole board.
    for (int r = 0; r < PAOPAO_ROW_MAX; ++r) {
        for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
            if (!isBoardCell(r, c) || m_paopaoBoard[r][c]) continue;
            const float distance = squaredDistance(getActuralPoint(r, c), shotPosition);
            if (distance < best) {
                best = distance;
                rowGoal = r;
                colGoal = c;
            }
        }
    }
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
