// The heavy frames of play on a full board, each one timed by the wall clock
// through Director::mainLoop (the whole frame: the scheduler, so the burst
// wave pops and the board scrolls, the actions, the drop pass):
//
//   BM_ShotLandingFrameFullBoard   the frame a shot lands in on a full board
//                                  (rows 0-96 of 11), popping a group of 7+
//   BM_HeaviestFrameAfterALanding  the slowest frame from the shot's launch to
//                                  a second after its landing, same board
//   BM_WholeBoardDropFrame         the frame a shot lands in and its group
//                                  takes the whole top row: every other
//                                  bubble of the board drops
//   BM_DropPassThatDrops           the drop pass alone (resetAllPass,
//                                  checkDownPaopao, downPaopao) over a full
//                                  board without its top row: all of it drops
//   BM_TouchBeganFullBoard         one touch began on the level of a full
//                                  board (routing and the level's aim)
//   BM_FallingBubbles/N            updataAll with N bubbles falling over a
//                                  full board (250, 500, 1000: linear or not)
//
// The board is set up afresh for every iteration outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BoardBench.h"
#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "shell/GameConstants.h"

namespace {

constexpr int LEVEL = 1;
// The lowest occupied row; the shot lands in the row below it.
constexpr int LOWEST_ROW = 96;
// Straight above the launcher.
constexpr int SHOT_COL = 5;
constexpr float STRAIGHT_UP = 90;
// Occupied rows left in view above the launcher, as the scrolling keeps them.
constexpr int ROWS_IN_VIEW = 9;
constexpr int FRAME_LIMIT = 240;
constexpr int SECOND = 60;
constexpr Paopao_Type SHOT_TYPE = Paopao_Lan;
// Iterations: each sets a full board up afresh, outside the timing.
constexpr int LANDINGS = 300;
constexpr int WHOLE_BOARD_DROPS = 60;

enum class Group { Seven, ColumnAndTopRow };

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Rows 0..LOWEST_ROW full, no two neighbours alike except the group painted
// in the shot's colour; scrolled to play position; the ready bubble in the
// shot's colour. False when a part cannot be made.
bool setUpBoard(GameLayer* layer, Group group) {
    if (!boardbench::fillBoard(layer)) return false;
    for (int row = LOWEST_ROW + 1; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (PaopaoBig*& cell = layer->m_paopaoBoard[row][col]) {
                cell->removeFromParent();
                cell = nullptr;
            }
        }
    }
    auto paint = [layer](int row, int col) {
        if (GameLayer::isBoardCell(row, col) && layer->m_paopaoBoard[row][col]) {
            layer->m_paopaoBoard[row][col]->setType(SHOT_TYPE);
        }
    };
    paint(LOWEST_ROW, SHOT_COL);
    BoardCell cells[6];
    const int count = GameLayer::getNeighbourCells(LOWEST_ROW, SHOT_COL, cells);
    for (int i = 0; i < count; ++i) paint(cells[i].row, cells[i].col);
    if (group == Group::ColumnAndTopRow) {
        for (int row = 0; row <= LOWEST_ROW; ++row) paint(row, SHOT_COL);
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) paint(0, col);
    }
    layer->m_moveRowNum = LOWEST_ROW + 1 - ROWS_IN_VIEW;
    layer->m_paopaoLayer->setPosition(0, layer->m_moveRowNum * GameLayer::getPaopaoRowPitch());
    layer->startGame();
    if (!layer->m_readyPaopao) return false;
    layer->m_readyPaopao->setType(SHOT_TYPE);
    return true;
}

struct Flight {
    std::vector<double> frames;  // wall seconds of each frame from the launch
    int landing = -1;            // index of the frame the shot landed in
};

// Launches straight up and runs frames until a second after the landing.
Flight fly(GameLayer* layer) {
    Flight flight;
    engine::Director* director = engine::Director::getInstance();
    layer->fashePaopao(STRAIGHT_UP);
    for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
        const Clock::time_point begin = Clock::now();
        director->mainLoop();
        flight.frames.push_back(secondsOf(Clock::now() - begin));
        if (flight.landing < 0 && layer->getPaopaoRoleArray().empty()) flight.landing = frame;
        if (flight.landing >= 0 && frame >= flight.landing + SECOND) break;
    }
    return flight;
}

// The level the benches play, or null with the bench marked skipped.
GameLayer* openLevel(benchmark::State& state, boardbench::BenchLevel& level) {
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    if (!layer) state.SkipWithError("the level cannot be opened");
    return layer;
}

// Takes the bubbles a drop made off the layer; returns how many there were.
double clearFalling(GameLayer* layer) {
    const double count = static_cast<double>(layer->getPaopaoDownArray().size());
    for (auto& falling : layer->getPaopaoDownArray()) falling->removeFromParent();
    layer->getPaopaoDownArray().clear();
    return count;
}

// One landing per iteration; `pick` chooses the timed frame's seconds.
template <typename Pick>
void runLandings(benchmark::State& state, Group group, Pick pick) {
    boardbench::BenchLevel level;
    GameLayer* layer = openLevel(state, level);
    if (!layer) return;
    double falling = 0;
    for (auto _ : state) {
        if (!setUpBoard(layer, group)) {
            state.SkipWithError("the full board cannot be set up");
            return;
        }
        const Flight flight = fly(layer);
        if (flight.landing < 0) {
            state.SkipWithError("the shot never landed");
            return;
        }
        state.SetIterationTime(pick(flight));
        // Falling bubbles of this landing go before the next board is made.
        falling = clearFalling(layer);
    }
    state.counters["falling_at_end"] = falling;
}

void BM_ShotLandingFrameFullBoard(benchmark::State& state) {
    runLandings(state, Group::Seven, [](const Flight& f) { return f.frames[f.landing]; });
}
BENCHMARK(BM_ShotLandingFrameFullBoard)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(LANDINGS);

void BM_HeaviestFrameAfterALanding(benchmark::State& state) {
    runLandings(state, Group::Seven, [](const Flight& f) {
        return *std::max_element(f.frames.begin(), f.frames.end());
    });
}
BENCHMARK(BM_HeaviestFrameAfterALanding)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(LANDINGS);

void BM_WholeBoardDropFrame(benchmark::State& state) {
    runLandings(state, Group::ColumnAndTopRow, [](const Flight& f) { return f.frames[f.landing]; });
}
BENCHMARK(BM_WholeBoardDropFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(WHOLE_BOARD_DROPS);

void BM_DropPassThatDrops(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = openLevel(state, level);
    if (!layer) return;
    double dropped = 0;
    for (auto _ : state) {
        if (!boardbench::fillBoard(layer)) {
            state.SkipWithError("the full board cannot be set up");
            return;
        }
        for (PaopaoBig*& cell : layer->m_paopaoBoard[0]) {
            if (cell) cell->removeFromParent();
            cell = nullptr;
        }
        const Clock::time_point begin = Clock::now();
        layer->resetAllPass();
        layer->checkDownPaopao();
        layer->downPaopao();
        state.SetIterationTime(secondsOf(Clock::now() - begin));
        dropped = clearFalling(layer);
    }
    state.counters["dropped"] = dropped;
}
BENCHMARK(BM_DropPassThatDrops)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(WHOLE_BOARD_DROPS);

void BM_TouchBeganFullBoard(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    if (!layer || !setUpBoard(layer, Group::Seven)) {
        state.SkipWithError("the full board cannot be set up");
        return;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 aim(300, 500);
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        dispatcher->touchBegan(0, aim);
        state.SetIterationTime(secondsOf(Clock::now() - begin));
        dispatcher->touchCancelled(0, aim);
    }
}
BENCHMARK(BM_TouchBeganFullBoard)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_FallingBubbles(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = openLevel(state, level);
    if (!layer || !setUpBoard(layer, Group::Seven)) {
        if (layer) state.SkipWithError("the full board cannot be set up");
        return;
    }
    layer->unschedule(GameLayer::UPDATA_ALL_KEY);
    struct Start {
        PaopaoBig* bubble;
        engine::Vec2 at;
        float vx;
    };
    std::vector<Start> starts;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 at(20.0f + (i % 22) * 20, 780.0f - (i / 22) * 6);
        const float vx = static_cast<float>(i % 7 - 3);
        PaopaoBig* bubble = boardbench::addFalling(layer, i, at, vx);
        if (!bubble) {
            state.SkipWithError("a falling bubble cannot be made");
            return;
        }
        starts.push_back({bubble, at, vx});
    }
    int frames = 0;
    for (auto _ : state) {
        // They start over before any leaves the screen.
        if (++frames == 20) {
            state.PauseTiming();
            frames = 0;
            for (Start& s : starts) {
                s.bubble->setPosition(s.at);
                s.bubble->m_vx = s.vx;
                s.bubble->m_vy = 0;
            }
            state.ResumeTiming();
        }
        layer->updataAll(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["falling"] = static_cast<double>(layer->getPaopaoDownArray().size());
}
BENCHMARK(BM_FallingBubbles)->Unit(benchmark::kMicrosecond)->Arg(250)->Arg(500)->Arg(1000);

}  // namespace
