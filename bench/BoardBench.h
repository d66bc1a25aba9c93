#pragma once
// Headless level layer for the board benches: the engine set up as the board
// tests do (a fresh data folder, fixed seed, 480 x 800 frame), the intro held
// and the per-frame loop left to the bench. Header only: every bench/*.cpp is
// its own program.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "tests/support/BoardPlacement.h"

namespace boardbench {

// A colour per cell such that no two neighbours share one: a landing shot
// matches only the group a bench paints itself.
inline Paopao_Type patternColour(int row, int col) {
    return static_cast<Paopao_Type>(Paopao_Hong + (row * 3 + col) % 5);
}

// Owns the temporary data folder and the running level scene.
class BenchLevel {
public:
    BenchLevel() {
        engine::LogSinks::setConsoleEnabled(false);
        char pattern[] = "/tmp/bubble-bench-board-XXXXXX";
        if (mkdtemp(pattern)) folder_ = pattern;
    }
    ~BenchLevel() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
        if (!folder_.empty()) std::system(("rm -rf " + folder_).c_str());
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    const std::string& folder() const { return folder_; }

    // Level `level` of `mode` as the running scene; null when it cannot be made.
    GameLayer* open(int level, int mode) {
        if (folder_.empty()) return nullptr;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder_);
        files->setSearchPaths({folder_, BUBBLE_RESOURCES_DIR, BUBBLE_GENERATED_RESOURCES});
        engine::KeyValueStore::setDirectory(folder_);
        engine::Random::seed(1);
        engine::Clock::setFixed(0);

        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(480, 800);
        Music::sharedMusic()->initData();
        GameData* data = GameData::shareGameData();
        data->setGameStage(level);
        data->setGameMode(mode);
        engine::Scene* scene = GameLayer::scene();
        GameLayer* layer = GameLayer::shareGameLayer();
        if (!scene || !layer) return nullptr;
        layer->unschedule(GameLayer::INTRO_CYCLE_KEY);
        director->runWithScene(scene);
        director->stepFrames(1);
        return layer;
    }

    // "<level>.csv" in the data folder (found before the shipped levels).
    void writeLevel(int level, const std::vector<std::string>& rows) const {
        std::ofstream out(folder_ + "/" + std::to_string(level) + ".csv", std::ios::binary);
        for (const std::string& row : rows) out << row << '\r';
    }

private:
    std::string folder_;
};

inline void clearBoard(GameLayer* layer) { boardtest::clearBoard(*layer); }

inline PaopaoBig* put(GameLayer* layer, int row, int col, Paopao_Type type) {
    return boardtest::place(*layer, row, col, type);
}

// Every cell of the board filled with the neighbour-free pattern.
inline bool fillBoard(GameLayer* layer) {
    clearBoard(layer);
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (!GameLayer::isBoardCell(row, col)) continue;
            if (!put(layer, row, col, patternColour(row, col))) return false;
        }
    }
    return true;
}

// A falling bubble as the drop pass makes one, on the level layer.
inline PaopaoBig* addFalling(GameLayer* layer, int i, engine::Vec2 start, float vx) {
    PaopaoBig* bubble = PaopaoBig::initWithType(patternColour(i, i / 5));
    if (!bubble) return nullptr;
    bubble->setPosition(start);
    bubble->m_angle = 0;
    bubble->m_angleSpeed = 5;
    bubble->m_vx = vx;
    bubble->m_vy = 0;
    bubble->m_gravity = 0.2f;
    bubble->setPaopaoState(PAOPAO_STATE_DOWN);
    layer->addChild(bubble, GAME_LAYER_PAOPAO_Z);
    layer->getPaopaoDownArray().emplace_back(bubble);
    return bubble;
}

}  // namespace boardbench
