// The board's geometry: cell centres, neighbours and occupied rows.

#include <cmath>

#include "board/GameLayer.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace {

// The top row's centres lie this far, plus half a bubble, below the top edge.
constexpr float TOP_MARGIN = 60;

float rowPitchOf(float diameter) {
    const double d = diameter;
    return static_cast<float>(std::sqrt(d * d - (d / 2) * (d / 2)));
}

}  // namespace

float GameLayer::getPaopaoDiameter() {
    engine::Texture2D* colour = engine::TextureCache::getInstance()->addImage("paopaoHong.png");
    return colour ? colour->getContentSize().width : 0;
}

float GameLayer::getPaopaoRowPitch() { return rowPitchOf(getPaopaoDiameter()); }

float GameLayer::cellDiameter() {
    if (m_cellDiameter <= 0) {
        m_cellDiameter = getPaopaoDiameter();
        m_cellRowPitch = rowPitchOf(m_cellDiameter);
    }
    return m_cellDiameter;
}

float GameLayer::cellRowPitch() {
    cellDiameter();
    return m_cellRowPitch;
}

GameLayer::CellGeometry GameLayer::cellGeometry() {
    CellGeometry geometry;
    geometry.diameter = cellDiameter();
    geometry.rowPitch = m_cellRowPitch;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float d = geometry.diameter;
    // Centres a full even row of 11 bubbles with its 10 one-point gaps.
    geometry.margin = (window.width - PAOPAO_COL_MAX * d - (PAOPAO_COL_MAX - 1)) / 2;
    geometry.windowHeight = window.height;
    return geometry;
}

engine::Vec2 GameLayer::CellGeometry::centre(int row, int col) const {
    const float d = diameter;
    const float x0 = row % 2 == 0 ? d / 2 + col * d : col * d + d;
    const float y0 = d / 2 + row * rowPitch + TOP_MARGIN;
    return engine::Vec2(x0 + margin + col, windowHeight - y0 - row);
}

engine::Vec2 GameLayer::getPointByRowAndCol(int row, int col) {
    return cellGeometry().centre(row, col);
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
