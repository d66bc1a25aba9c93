// Reading a level and filling the board from it, as a level start does: the
// CSV file of a full 100-row level read and every cell's bubble made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BoardBench.h"
#include "board/GameLayer.h"
#include "shell/GameConstants.h"

namespace {

constexpr int LEVEL = 1;

std::vector<std::string> fullLevelRows() {
    std::vector<std::string> rows;
    for (int r = 0; r < PAOPAO_ROW_MAX; ++r) {
        const int cells = r % 2 == 0 ? PAOPAO_COL_MAX : PAOPAO_COL_MAX - 1;
        std::string row;
        for (int c = 0; c < cells; ++c) {
            if (c > 0) row += ',';
            row += std::to_string(boardbench::patternColour(r, c));
        }
        rows.push_back(row);
    }
    return rows;
}

void BM_LevelReadAndFill(benchmark::State& state) {
    boardbench::BenchLevel level;
    level.writeLevel(LEVEL, fullLevelRows());
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    if (!layer) {
        state.SkipWithError("the level layer cannot be made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The last fill's bubbles and wave go; the bubble layer starts empty.
        boardbench::clearBoard(layer);
        layer->m_paopaoLayer->removeAllChildren();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
        layer->initTheBoard();
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = static_cast<double>(layer->getPaopaoRow());
}
BENCHMARK(BM_LevelReadAndFill)->Unit(benchmark::kMicrosecond);

}  // namespace
