#pragma once

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "tests/Classes/board/BoardFixture.h"

namespace boardtest {

// A level layer with an empty board and no play loop, for the props and the
// special bubbles: a test puts bubbles, calls the step under test and runs
// frames for the animations that carry it on.
class PropsFixture : public BoardFixture {
protected:
    struct Placed {
        int row;
        int col;
        int type;
    };

    // Opens a level of `mode` and empties its board.
    GameLayer* openEmpty(int mode);
    void putAll(const std::vector<Placed>& bubbles);
    bool empty(int row, int col) const { return layer->m_paopaoBoard[row][col] == nullptr; }
    int typeAt(int row, int col) const;
    static int score();
    // The level layer's armature children playing `animation`.
    std::vector<engine::Node*> effects(const std::string& animation) const;
    // The screen point of a cell's centre.
    engine::Vec2 at(int row, int col) const { return layer->getActuralPoint(row, col); }
    // The dark overlays on the level layer.
    int darkLayers() const;
};

}  // namespace boardtest
