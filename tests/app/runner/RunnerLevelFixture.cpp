/*
 * Opens a level for a test and fills its board from rows of text. openLevel has to run first and
 * give a non-null layer, because the board helpers all dereference it.
 */
#include "tests/app/runner/RunnerLevelFixture.h"

#include <cstring>

#include "board/PaopaoBig.h"
#include "engine/scene/Scene.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "tests/support/BoardPlacement.h"

namespace runnertest {

namespace {

int typeOfCharacter(char c) {
    const char* colours = "RYBGP";
    const char* clouded = "rybgp";
    // strchr also finds the terminating zero, so c must not be '\0'; putRows stops before it. The
    // offset in the string is added to the first type: 'B' gives Paopao_Hong + 2.
    if (const char* at = std::strchr(colours, c))
        return Paopao_Hong + static_cast<int>(at - colours);
    if (const char* at = std::strchr(clouded, c)) {
        return Paopao_YunHong + static_cast<int>(at - clouded);
    }
    switch (c) {
    case 'n':
        return Paopao_Niao;
    case 'O':
        return Paopao_Heidong;
    case 'Z':
        return Paopao_Shandian;
    case 'C':
        return Paopao_Cat;
    default:
        return -1;
    }
}

}  // namespace

void RunnerLevelFixture::TearDown() {
    layer = nullptr;
    EngineFixture::TearDown();
}

GameLayer* RunnerLevelFixture::openLevel(int level, int mode) {
    Music::sharedMusic()->initData();
    GameData* data = GameData::shareGameData();
    // GameLayer::scene() takes no arguments, so the level and mode are set beforehand.
    data->setGameStage(level);
    data->setGameMode(mode);
    engine::Scene* scene = GameLayer::scene();
    layer = GameLayer::shareGameLayer();
    if (layer) layer->unschedule(GameLayer::INTRO_CYCLE_KEY);
    runScene(scene);
    return layer;
}

void RunnerLevelFixture::clearBoard() { boardtest::clearBoard(*layer); }

PaopaoBig* RunnerLevelFixture::put(int row, int col, int type) {
    return boardtest::place(*layer, row, col, type);
}

void RunnerLevelFixture::putRows(const std::vector<const char*>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        int col = 0;
        for (const char* c = rows[row]; *c; ++c) {
            // A space uses up no column, while '.' does and stays empty: " R.B" fills columns 0
            // and 2.
            if (*c == ' ') continue;
            const int type = typeOfCharacter(*c);
            if (type > 0) put(row, col, type);
            ++col;
        }
    }
}

}  // namespace runnertest
