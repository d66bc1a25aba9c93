// The board's geometry: cell centres, neighbours and occupied rows.

#include <cmath>

#include "board/GameLayer.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace {

// The top row's centres lie this far, plus half a bubble, below the top edge.
constexpr float TOP_MARGIN = 60;

}  // namespace

float GameLayer::getPaopaoDiameter() {
    engine::Texture2D* colour = engine::TextureCache::getInstance()->addImage("paopaoHong.png");
    return colour ? colour->getContentSize().width : 0;
}

float GameLayer::getPaopaoRowPitch() {
    const double d = getPaopaoDiameter();
    return static_cast<float>(std::sqrt(d * d - (d / 2) * (d / 2)));
}

engine::Vec2 GameLayer::getPointByRowAndCol(int row, int col) {
    const float d = getPaopaoDiameter();
    const float h = getPaopaoRowPitch();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Centres a full even row of 11 bubbles with its 10 one-point gaps.
    const float margin = (window.width - PAOPAO_COL_MAX * d - (PAOPAO_COL_MAX - 1)) / 2;
    const float x0 = row % 2 == 0 ? d / 2 + col * d : col * d + d;
    const float y0 = d / 2 + row * h + TOP_MARGIN;
    return engine::Vec2(x0 + margin + col, window.height - y0 - row);
}

engine::Vec2 GameLayer::getActuralPoint(int row, int col) {
    const engine::Vec2 point = getPointByRowAndCol(row, col);
    return m_paopaoLayer ? m_paopaoLayer->convertToWorldSpace(point) : point;
}

int GameLayer::getPaopaoRow() {
    int rows = 0;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (m_paopaoBoard[row][col]) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

bool GameLayer::isBoardCell(int row, int col) {
    if (row < 0 || row >= PAOPAO_ROW_MAX || col < 0) return false;
    const int cols = row % 2 == 0 ? PAOPAO_COL_MAX : PAOPAO_COL_MAX - 1;
    return col < cols;
}

int GameLayer::getNeighbourCells(int row, int col, BoardCell out[6]) {
    if (!isBoardCell(row, col)) return 0;
    // An odd row sits half a bubble to the right, so its diagonal
    // neighbours are shifted one column compared to an even row's.
    const int shift = row % 2 == 0 ? -1 : 0;
    const BoardCell candidates[6] = {
        {row, col - 1},         {row, col + 1},
        {row - 1, col + shift}, {row - 1, col + shift + 1},
        {row + 1, col + shift}, {row + 1, col + shift + 1},
    };
    int count = 0;
    for (const BoardCell& cell : candidates) {
        if (isBoardCell(cell.row, cell.col)) out[count++] = cell;
    }
    return count;
}
