// The board's geometry: cell centres, neighbours and occupied rows.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

// Answers where cells are and which are occupied. Sizes derive from the width of one bubble
// picture, or 0 if it can't be loaded; cellDiameter caches that, cellGeometry combines it with the
// window size, and the point methods read centres from the result.
float GameLayer::getPaopaoDiameter() {
    engine::Texture2D* colour = engine::TextureCache::getInstance()->addImage("paopaoHong.png");
    return colour ? colour->getContentSize().width : 0;
}

float GameLayer::getPaopaoRowPitch() { return BoardGeometry::rowPitchOf(getPaopaoDiameter()); }

float GameLayer::cellDiameter() {
    // A width of 0 is not taken as cached, so a failed load is tried again on the next call.
    if (m_cellDiameter <= 0) {
        m_cellDiameter = getPaopaoDiameter();
        m_cellRowPitch = BoardGeometry::rowPitchOf(m_cellDiameter);
    }
    return m_cellDiameter;
}

float GameLayer::cellRowPitch() {
    // Called for its side effect: it fills m_cellRowPitch.
    cellDiameter();
    return m_cellRowPitch;
}

GameLayer::CellGeometry GameLayer::cellGeometry() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    CellGeometry geometry;
    static_cast<BoardGeometry&>(geometry) =
        BoardGeometry::forWindow(cellDiameter(), window.width, window.height);
    return geometry;
}

engine::Vec2 GameLayer::getPointByRowAndCol(int row, int col) {
    return cellGeometry().centre(row, col);
}

// World position of a cell, or the unconverted centre without a bubble layer.
engine::Vec2 GameLayer::getActuralPoint(int row, int col) {
    const engine::Vec2 point = getPointByRowAndCol(row, col);
    return m_paopaoLayer ? m_paopaoLayer->convertToWorldSpace(point) : point;
}

// Counts rows holding a bubble, gaps left out: rows 0 and 2 give 2, not 3.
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

// A snapshot of types; later board changes don't reach it.
BoardGrid GameLayer::boardGrid() const {
    BoardGrid grid;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (PaopaoBig* bubble = m_paopaoBoard[row][col]) {
                grid.place(row, col, bubble->getType());
            }
        }
    }
    return grid;
}
