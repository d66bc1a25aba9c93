/*
 * Builds a playable level scene for board tests on top of EngineFixture. SetUp gives each test its
 * own level folder and closes off the web services, writeLevel fills that folder, and openLevel
 * turns a level into the running scene and keeps its layer in `layer`. Level files have to be
 * written before openLevel, and clearBoard and put use `layer` unchecked, so they come after it.
 */
#include "tests/Classes/board/BoardFixture.h"

#include <filesystem>
#include <fstream>

#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/ServiceUrls.h"
#include "tests/support/BoardPlacement.h"

namespace boardtest {
namespace {

constexpr const char* CLOSED_SERVICE_URL = "http://127.0.0.1:1";

}  // namespace

void BoardFixture::SetUp() {
    EngineFixture::SetUp();
    levelFolder = dataFolder() + "/levels";
    std::filesystem::create_directories(levelFolder);
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Paths are searched in order: at the end of the list, a test's 3.csv would lose to a
    // committed one.
    paths.insert(paths.begin(), levelFolder);
    files->setSearchPaths(paths);
    Music::sharedMusic()->initData();
    // Board tests run without the web services: the reports of a won or lost
    // level go to a closed loopback port and fail at once.
    for (auto* set : {&ServiceUrls::setRankServerUrl, &ServiceUrls::setDataServerUrl,
                      &ServiceUrls::setArgvServerUrl}) {
        set(CLOSED_SERVICE_URL);
    }
    for (const char* text : {"Couldn't connect to server", "response failed", "联网失败"}) {
        expectLog(text);
    }
}

void BoardFixture::TearDown() {
    layer = nullptr;
    // The URLs are process-wide, so without the reset the closed port would carry over into later
    // tests.
    ServiceUrls::reset();
    EngineFixture::TearDown();
}

void BoardFixture::writeLevel(int level, const std::vector<std::string>& rows) {
    std::ofstream out(levelFolder + "/" + std::to_string(level) + ".csv", std::ios::binary);
    // {"1,2", "3"} becomes "1,2\r3\r": the last row is ended too.
    for (const std::string& row : rows) out << row << '\r';
}

GameLayer* BoardFixture::openLevel(int level, int mode, bool holdIntro) {
    GameData* data = GameData::shareGameData();
    // scene() takes no arguments, so stage and mode must already be in GameData when it builds the
    // level.
    data->setGameStage(level);
    data->setGameMode(mode);
    engine::Scene* scene = GameLayer::scene();
    layer = GameLayer::shareGameLayer();
    // Done before the scene runs, so no frame can start the intro.
    if (layer && holdIntro) layer->unschedule(GameLayer::INTRO_CYCLE_KEY);
    runScene(scene);
    return layer;
}

void BoardFixture::clearBoard() { boardtest::clearBoard(*layer); }

PaopaoBig* BoardFixture::put(int row, int col, int type) {
    return boardtest::place(*layer, row, col, type);
}

int BoardFixture::soundPlays(int id) {
    const char* file = Music::soundFile(id);
    if (!file) return 0;
    int plays = 0;
    for (const engine::AudioCall& call : engine::AudioPlayer::getInstance()->calls()) {
        // Plays are matched by file, so ids that share a file are counted together.
        if (call.op == "playEffect" && call.path == file) ++plays;
    }
    return plays;
}

std::string BoardFixture::animationOf(engine::Node* node) {
    // The cast of a null node is null as well, which also gives "".
    auto* armature = dynamic_cast<engine::Armature*>(node);
    return armature ? armature->getAnimation()->getCurrentMovementID() : "";
}

}  // namespace boardtest
