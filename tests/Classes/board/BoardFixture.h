#pragma once

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "tests/support/EngineFixture.h"

namespace boardtest {

// A level scene on the headless engine. Level files written by a test are
// found before the committed ones. The intro is held by default, so a test
// starts play (or not) itself.
class BoardFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<level>.csv" from rows of comma-separated codes, each row ended
    // by a carriage return.
    void writeLevel(int level, const std::vector<std::string>& rows);
    // Makes level `level` of game mode `mode` the running scene and returns
    // its layer (also in `layer`).
    GameLayer* openLevel(int level, int mode, bool holdIntro = true);
    // Empties the board (and takes its bubbles off their parent).
    void clearBoard();
    // A bubble of `type` in cell (row, col) of the bubble layer.
    PaopaoBig* put(int row, int col, int type);
    // Effect plays of sound `id` recorded so far.
    static int soundPlays(int id);
    // The armature's current animation, or "" when `node` is no armature.
    static std::string animationOf(engine::Node* node);

    GameLayer* layer = nullptr;
    std::string levelFolder;
};

}  // namespace boardtest
