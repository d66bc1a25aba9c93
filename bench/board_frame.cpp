// The board's per-frame work at its heaviest: one play-loop frame (with the
// aim line's own step) on a full 100 x 11 board with 60 bubbles falling, a
// burst wave popping and the aim line shown; and the drop pass over a full
// board. And the same board drawn with the OpenGL ES 2 renderer.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BoardBench.h"
#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessDrawing.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"

namespace {

constexpr int LEVEL = 1;
constexpr int FALLING_COUNT = 60;
constexpr float FRAME_SECONDS = 1.0f / 60;
// The painted group the last shot lands in (a cell and its six neighbours).
constexpr int GROUP_ROW = 96;
constexpr int GROUP_COL = 5;
// Occupied rows left in view above the launcher, as the scrolling keeps them.
constexpr int ROWS_IN_VIEW = 9;

struct Falling {
    PaopaoBig* bubble;
    engine::Vec2 start;
    float vx;
};

// The heaviest board; false when a part cannot be made.
bool setUpHeaviestFrame(GameLayer* layer, std::vector<Falling>& falling) {
    if (!boardbench::fillBoard(layer)) return false;
    // Scrolled as play keeps it: the lowest rows hang above the launcher.
    layer->m_moveRowNum = PAOPAO_ROW_MAX - ROWS_IN_VIEW;
    layer->m_paopaoLayer->setPosition(0, layer->m_moveRowNum * GameLayer::getPaopaoRowPitch());

    GameData::shareGameData()->setIsUseProp_MiaoZhun(true);
    layer->startGame();
    layer->unschedule(GameLayer::UPDATA_ALL_KEY);
    layer->miaozhunxianAdd(80);
    if (!layer->getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG)) return false;

    // A shot lands in a painted group of seven: the wave starts popping.
    BoardCell cells[6];
    const int count = GameLayer::getNeighbourCells(GROUP_ROW, GROUP_COL, cells);
    layer->m_paopaoBoard[GROUP_ROW][GROUP_COL]->setType(Paopao_Lan);
    for (int i = 0; i < count; ++i) {
        layer->m_paopaoBoard[cells[i].row][cells[i].col]->setType(Paopao_Lan);
    }
    layer->rowGoal = GROUP_ROW;
    layer->colGoal = GROUP_COL;
    layer->checkRemovePaopao();
    if (layer->getPaopaoTheSameArray().empty()) return false;

    for (int i = 0; i < FALLING_COUNT; ++i) {
        const engine::Vec2 start(40.0f + (i % 10) * 40, 760.0f - (i / 10) * 30);
        const float vx = static_cast<float>(i % 7 - 3);
        PaopaoBig* bubble = boardbench::addFalling(layer, i, start, vx);
        if (!bubble) return false;
        falling.push_back({bubble, start, vx});
    }
    return true;
}

void BM_UpdataAllHeaviestBoard(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    std::vector<Falling> falling;
    if (!layer || !setUpHeaviestFrame(layer, falling)) {
        state.SkipWithError("the heaviest board cannot be set up");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        // The falling bubbles start over before they leave the screen.
        if (++frames == 30) {
            state.PauseTiming();
            frames = 0;
            for (Falling& f : falling) {
                f.bubble->setPosition(f.start);
                f.bubble->m_vx = f.vx;
                f.bubble->m_vy = 0;
            }
            state.ResumeTiming();
        }
        layer->updataAll(FRAME_SECONDS);
        layer->miaozhunxianUpdata(FRAME_SECONDS);
        benchmark::ClobberMemory();
    }
    state.counters["falling"] = static_cast<double>(layer->getPaopaoDownArray().size());
    state.counters["popping"] = static_cast<double>(layer->getPaopaoTheSameArray().size());
}
BENCHMARK(BM_UpdataAllHeaviestBoard)->Unit(benchmark::kMicrosecond);

// resetAllPass, checkDownPaopao and downPaopao over a full board that stays
// hanging: every cell is visited, none drops.
void BM_DropPassFullBoard(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    if (!layer || !boardbench::fillBoard(layer)) {
        state.SkipWithError("the full board cannot be set up");
        return;
    }
    for (auto _ : state) {
        layer->resetAllPass();
        layer->checkDownPaopao();
        layer->downPaopao();
        benchmark::ClobberMemory();
    }
    state.counters["falling"] = static_cast<double>(layer->getPaopaoDownArray().size());
}
BENCHMARK(BM_DropPassFullBoard)->Unit(benchmark::kMicrosecond);

// The heaviest board drawn once with the OpenGL ES 2 renderer into a 480 x 800
// headless surface (Mesa's llvmpipe), read back so the GPU work is finished.
void BM_DrawHeaviestBoard(benchmark::State& state) {
    boardbench::BenchLevel level;
    GameLayer* layer = level.open(LEVEL, GAME_MODE_PET);
    std::vector<Falling> falling;
    if (!layer || !setUpHeaviestFrame(layer, falling)) {
        state.SkipWithError("the heaviest board cannot be set up");
        return;
    }
    engine::HeadlessDrawing drawing;
    std::string error;
    if (!drawing.open(&error)) {
        state.SkipWithError(("no headless GL: " + error).c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    engine::GlRenderer* renderer = drawing.renderer();
    for (auto _ : state) {
        renderer->beginFrame();
        scene->visit(*renderer, engine::AffineTransform(), 255);
        renderer->endFrame();
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["draw calls"] = renderer->lastFrameDrawCalls();
    drawing.close();
}
BENCHMARK(BM_DrawHeaviestBoard)->Unit(benchmark::kMillisecond);

}  // namespace
