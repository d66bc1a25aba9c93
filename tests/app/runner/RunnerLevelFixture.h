#pragma once

#include <vector>

#include "app/runner/InputSink.h"
#include "board/GameLayer.h"
#include "shell/GameConstants.h"
#include "tests/support/EngineFixture.h"

namespace runnertest {

// Input the players sent, in order.
class RecordingInput : public InputSink {
public:
    struct Sent {
        int phase;  // InputSink::Touch as int, -1 for the back key
        engine::Vec2 point;
    };

    void touch(Touch phase, engine::Vec2 point) override {
        sent.push_back({static_cast<int>(phase), point});
    }
    void back() override { sent.push_back({-1, engine::Vec2()}); }

    std::vector<Sent> sent;
};

// A level scene whose intro is held, so a test sets up its own board and
// starts play itself.
class RunnerLevelFixture : public testsupport::EngineFixture {
protected:
    void TearDown() override;

    GameLayer* openLevel(int level, int mode);
    // Empties the board and takes its bubbles off their parent.
    void clearBoard();
    // A bubble of `type` in cell (row, col).
    PaopaoBig* put(int row, int col, int type);
    // Rows of cell characters as BoardPicture writes them ('.' empty); odd
    // rows may start with the space of the picture.
    void putRows(const std::vector<const char*>& rows);

    GameLayer* layer = nullptr;
};

}  // namespace runnertest
