// The aim line's per-frame hiding test at its worst: every dot tested against
// a full board that none of them touches (the line runs up an open channel).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "board/GameLayer.h"
#include "board/MiaoZhunXian.h"
#include "board/PaopaoBig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"

namespace {

// Cells this close to the launcher's vertical stay empty, so no dot touches.
constexpr float CHANNEL_HALF_WIDTH = 70;

// Builds the level and its aim line, or returns null when a part cannot be made. `folder` is
// filled in as soon as the directory exists, so the caller can delete it even after a later step
// fails.
GameLayer* openFullBoard(std::string& folder) {
    engine::LogSinks::setConsoleEnabled(false);
    char pattern[] = "/tmp/bubble-bench-aim-XXXXXX";
    if (!mkdtemp(pattern)) return nullptr;
    folder = pattern;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder);
    files->setSearchPaths({BUBBLE_RESOURCES_DIR, BUBBLE_GENERATED_RESOURCES});
    engine::KeyValueStore::setDirectory(folder);
    engine::Random::seed(1);

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(480, 800);
    GameData* data = GameData::shareGameData();
    data->setGameStage(1);
    data->setGameMode(GAME_MODE_PET);
    engine::Scene* scene = GameLayer::scene();
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!scene || !layer) return nullptr;
    // The intro is taken off before the scene runs its first frame, so it cannot advance during
    // that step.
    layer->unschedule(GameLayer::INTRO_CYCLE_KEY);
    director->runWithScene(scene);
    director->stepFrames(1);

    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            // The old bubble leaves its parent while the cell still points to it; clearing the
            // cell first would lose the way to it.
            if (PaopaoBig* old = layer->m_paopaoBoard[row][col]) old->removeFromParent();
            layer->m_paopaoBoard[row][col] = nullptr;
            if (!GameLayer::isBoardCell(row, col)) continue;
            // The channel is tested with the actual point, to compare with the launcher's x, while
            // the bubble below is placed by the point within its parent layer. The bounds are
            // strict: a cell 69 points away stays empty, one exactly 70 away is filled.
            const engine::Vec2 p = layer->getActuralPoint(row, col);
            if (p.x > READY_PAOPAO_X - CHANNEL_HALF_WIDTH &&
                p.x < READY_PAOPAO_X + CHANNEL_HALF_WIDTH) {
                continue;
            }
            PaopaoBig* bubble = PaopaoBig::initWithType(Paopao_Hong);
            if (!bubble) return nullptr;
            bubble->setPaopaoRowAndCol(row, col);
            bubble->setPosition(layer->getPointByRowAndCol(row, col));
            layer->m_paopaoLayer->addChild(bubble);
            layer->m_paopaoBoard[row][col] = bubble;
        }
    }
    GameData::shareGameData()->setIsUseProp_MiaoZhun(true);
    layer->startGame();
    layer->unschedule(GameLayer::UPDATA_ALL_KEY);
    // At 90 degrees the line runs straight up the middle of the channel. The lookup by tag then
    // confirms that a line was really added.
    layer->miaozhunxianAdd(90);
    return layer->getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG) ? layer : nullptr;
}

void BM_AimLineHide(benchmark::State& state) {
    std::string folder;
    GameLayer* layer = openFullBoard(folder);
    if (!layer) {
        state.SkipWithError("the level layer or its aim line cannot be made");
    } else {
        for (auto _ : state) {
            layer->miaozhunxianHide();
            // Makes the compiler treat memory as read and written here, so the stores of the
            // hiding test are not optimised away.
            benchmark::ClobberMemory();
        }
        // Looked up after the timed loop, so the dot count adds nothing to the measured time.
        auto* line = dynamic_cast<MiaoZhunXian*>(layer->getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG));
        state.counters["dots"] = line ? static_cast<double>(line->getPaopaoNum()) : 0;
    }
    // Reached on failure too. The scene is released before its data folder is deleted, and an
    // empty name means no folder was made.
    engine::Director::getInstance()->reset();
    if (!folder.empty()) std::system(("rm -rf " + folder).c_str());
}
BENCHMARK(BM_AimLineHide);

}  // namespace
