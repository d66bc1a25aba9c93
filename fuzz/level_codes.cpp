// Feeds arbitrary bytes as a level file to the board: the first byte picks
// the game mode, the rest is the level's comma-separated text. The board is
// filled as a level starts; every bubble placed must sit in a cell of the
// board, once, of a type the board knows, and the goal must match the mode.
// Each input builds a fresh level scene in a temporary data folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/ServiceUrls.h"

namespace {

constexpr int STAGE = 1;

std::string& folder() {
    static std::string path;
    return path;
}

void removeFolder() {
    std::error_code ignored;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
}

void checkBoard(GameLayer& layer, int mode) {
    int bubbles = 0;
    int birds = 0;
    for (int r = 0; r < PAOPAO_ROW_MAX; ++r) {
        for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
            PaopaoBig* bubble = layer.m_paopaoBoard[r][c];
            if (!bubble) continue;
            if (!GameLayer::isBoardCell(r, c) || bubble->m_row != r || bubble->m_col != c) {
                __builtin_trap();
            }
            const int type = bubble->getType();
            if (type <= Paopao_Kong || type > PAOPAO_CODE_MAX) __builtin_trap();
            birds += type == Paopao_Niao;
            ++bubbles;
        }
    }
    if (static_cast<int>(layer.getXingxingArray().size()) > PAOPAO_COL_MAX) __builtin_trap();
    const int goal = GameData::shareGameData()->getStageGoal();
    if (mode == GAME_MODE_PET && goal != birds) __builtin_trap();
    if (mode != GAME_MODE_PET && goal <= 0) __builtin_trap();
    (void)bubbles;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogSinks::setConsoleEnabled(false);
    char pattern[] = "/tmp/bubble-fuzz-level-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder() = pattern;
    std::atexit(removeFolder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder());
    files->setSearchPaths({folder(), BUBBLE_RESOURCES_DIR, BUBBLE_GENERATED_RESOURCES});
    engine::KeyValueStore::setDirectory(folder());
    // Nothing of a level start may reach a real service.
    ServiceUrls::setRankServerUrl("http://127.0.0.1:9");
    ServiceUrls::setDataServerUrl("http://127.0.0.1:9");
    ServiceUrls::setArgvServerUrl("http://127.0.0.1:9");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (folder().empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    static const int modes[] = {GAME_MODE_STAR, GAME_MODE_PET, GAME_MODE_WHEEL};
    const int mode = size > 0 ? modes[data[0] % 3] : GAME_MODE_STAR;
    {
        std::ofstream level(folder() + "/" + std::to_string(STAGE) + ".csv", std::ios::binary);
        if (size > 1) level.write(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    engine::Random::seed(1);
    engine::Clock::setFixed(0);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(480, 800);
    Music::sharedMusic()->initData();
    GameData* game = GameData::shareGameData();
    game->setGameStage(STAGE);
    game->setGameMode(mode);
    engine::Scene* scene = GameLayer::scene();
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!scene || !layer) __builtin_trap();
    // Held through the frames, whatever the level does with its scene.
    engine::RefPtr<GameLayer> keep(layer);
    layer->unschedule(GameLayer::INTRO_CYCLE_KEY);
    director->runWithScene(scene);
    director->stepFrames(2);
    checkBoard(*layer, mode);
    director->reset();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
