// Filling the board from the level file: codes to bubble types with the
// level's colour shuffle, the goal stars of star levels and the level's goal.

#include <cctype>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "level/GameUI.h"
#include "shell/CSVFile.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// Turns the level file into the opening board. initTheBoard clears the cells, shuffles the
// colours, then walks the file cell by cell: a code is parsed, checked against the board's limits,
// mapped to a bubble type by getPaopaoType and placed in m_paopaoBoard. Only then does it add what
// depends on the finished board: stars in free top cells, the goal, and the HUD's numbers.
// m_paopaoTypeMap is the shared state, so initPaopaoType has to run before the first lookup.
constexpr int COLOUR_COUNT = 5;
constexpr int STAR_MODE_GOAL = 6;
constexpr int WHEEL_MODE_GOAL = 1;

// A field's text as a decimal integer: leading white space skipped, an
// optional sign, digits up to the first other character; no digits give 0.
// Saturates instead of overflowing, so a huge number is just out of range.
int parseLevelCode(const char* text) {
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    constexpr long long LIMIT = 1000000;
    while (*p >= '0' && *p <= '9') {
        // Digits stop being added once the value reaches the limit, but they are still skipped.
        // 12345678 grows to 1234567, ignores the 8 and is then cut to 1000000.
        if (value < LIMIT) value = value * 10 + (*p - '0');
        ++p;
    }
    if (value > LIMIT) value = LIMIT;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

// Draws the colours without replacement, so codes 1 to 5 become a permutation of themselves and
// two codes can't share a colour. If code 1 draws index 2 it becomes 3 and leaves 1, 2, 4, 5;
// index 2 then gives code 2 the colour 4. Other codes map to themselves.
void GameLayer::initPaopaoType() {
    std::vector<int> pool;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour) pool.push_back(colour);
    for (int code = 0; code <= PAOPAO_CODE_MAX; ++code) {
        if (code >= 1 && code <= COLOUR_COUNT) {
            // The upper bound is exclusive, so the index always fits the shrinking pool; the last
            // draw can only be 0.
            const int k = Tool::random(0, static_cast<int>(pool.size()));
            m_paopaoTypeMap[code] = pool[k];
            pool.erase(pool.begin() + k);
        } else {
            m_paopaoTypeMap[code] = code;
        }
    }
}

// Random codes are first narrowed to a plain entry and then sent through the shuffle. Code 13
// picks entry 1, 2 or 3, code 33 picks 21, 22 or 23. The slots thus stand for the same colours as
// the fixed codes of this level.
Paopao_Type GameLayer::getPaopaoType(int code) {
    if (code < 0 || code > PAOPAO_CODE_MAX) {
        engine::log("GameLayer::getPaopaoType  code %d is outside 0 to %d; no bubble", code,
                    PAOPAO_CODE_MAX);
        return Paopao_Kong;
    }
    int entry = code;
    if (code >= 11 && code <= 15) {
        // One of the first (code - 10) colour slots.
        entry = Tool::random(1, code - 9);
    } else if (code >= 31 && code <= 35) {
        // One of the first (code - 30) clouded colours.
        entry = Tool::random(21, code - 9);
    }
    return static_cast<Paopao_Type>(m_paopaoTypeMap[entry]);
}

void GameLayer::leaveUnplayableLevel() {
    engine::log("level %d has no playable bubbles", m_stageNum);
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_BIGMAP);
}

void GameLayer::initTheBoard() {
    // The cells are plain pointers, and later code reads null as an empty cell, so all of them are
    // reset before any is filled.
    for (auto& row : m_paopaoBoard) {
        for (PaopaoBig*& cell : row) cell = nullptr;
    }

    const std::string fileName = levelFileName(m_stageNum);
    CSVFile file(LEVEL_FILE_SEPARATOR);
    file.openFile(fileName.c_str());
    engine::log("读取文件charStage = %s", fileName.c_str());
    initPaopaoType();

    GameData* data = GameData::shareGameData();
    const int mode = data->getGameMode();
    int birds = 0;
    // Data the board has no room for is counted and reported once per kind.
    int rowsBeyond = 0;
    int cellsBeyond = 0;
    int oddRowEnds = 0;
    int codesBeyond = 0;
    int placed = 0;
    bool catPlaced = false;
    for (int r = 0; r < file.getRows(); ++r) {
        for (int c = 0; c < file.getCols(); ++c) {
            const int code = parseLevelCode(file.getData(r, c));
            // Blank, non-numeric, zero and negative fields all mean an empty cell and are not
            // reported.
            if (code <= 0) continue;
            // The order of these checks matters: each ignored bubble is counted under one kind
            // only, and isBoardCell is asked only about rows and columns within the array's
            // bounds.
            if (r >= PAOPAO_ROW_MAX) {
                ++rowsBeyond;
                continue;
            }
            if (c >= PAOPAO_COL_MAX) {
                ++cellsBeyond;
                continue;
            }
            if (!isBoardCell(r, c)) {
                ++oddRowEnds;
                continue;
            }
            if (code > PAOPAO_CODE_MAX) {
                ++codesBeyond;
                continue;
            }
            if (code == Paopao_Niao) ++birds;

            const bool cat = code == Paopao_Cat;
            // The cat's code skips the type map and its random ranges.
            PaopaoBig* bubble = PaopaoBig::initWithType(cat ? Paopao_Cat : getPaopaoType(code));
            if (!bubble) continue;
            bubble->setPaopaoRowAndCol(r, c);
            bubble->setPaopaoState(PAOPAO_STATE_STAY);
            bubble->setPosition(getPointByRowAndCol(r, c));
            if (cat) {
                // The wheel turns around the cat, so it stays on this layer.
                addChild(bubble, GAME_LAYER_CAT_Z);
                // The cat's cell is remembered; with several cats in a file the last one placed
                // wins.
                m_catRow = r;
                m_catCol = c;
                catPlaced = true;
            } else if (m_paopaoLayer) {
                m_paopaoLayer->addChild(bubble);
            } else {
                continue;
            }
            // Reached only after the bubble got a parent. The cell itself holds no reference, so a
            // bubble without a parent must not be stored here.
            m_paopaoBoard[r][c] = bubble;
            ++placed;
        }
    }
    // Wheel mode also needs its cat, since the cat is what that mode's goal counts.
    m_hasPlayableBubbles = placed > 0 && (mode != GAME_MODE_WHEEL || catPlaced);
    if (rowsBeyond > 0) {
        engine::log("GameLayer: %s has bubbles below row %d; %d of them are ignored",
                    fileName.c_str(), PAOPAO_ROW_MAX - 1, rowsBeyond);
    }
    if (cellsBeyond > 0) {
        engine::log("GameLayer: %s has bubbles right of column %d; %d of them are ignored",
                    fileName.c_str(), PAOPAO_COL_MAX - 1, cellsBeyond);
    }
    if (oddRowEnds > 0) {
        engine::log("GameLayer: %s has bubbles in column %d of odd rows; %d of them are ignored",
                    fileName.c_str(), PAOPAO_COL_MAX - 1, oddRowEnds);
    }
    if (codesBeyond > 0) {
        engine::log("GameLayer: %s has codes above %d; %d of them are ignored", fileName.c_str(),
                    PAOPAO_CODE_MAX, codesBeyond);
    }

    // Runs after the whole file is read, because a star goes only where the top row stayed empty.
    if (mode == GAME_MODE_STAR && m_paopaoLayer) {
        for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
            if (m_paopaoBoard[0][c]) continue;
            const engine::Vec2 p = getPointByRowAndCol(0, c);
            Xingxing* star = Xingxing::create(p.x, p.y);
            if (!star) continue;
            star->setXingxingCol(c);
            // The list holds the stars as well as the layer does; its size is used below as the
            // starting step.
            m_xingxingArray.emplace_back(star);
            m_paopaoLayer->addChild(star);
        }
    }

    if (mode != GAME_MODE_WHEEL && m_paopaoLayer) {
        if (engine::Sprite* wave = engine::Sprite::create(WAVE_PICTURE)) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            wave->setAnchorPoint(engine::Vec2(0.5f, 1));
            wave->setPosition(visible.width / 2, visible.height - 60 + 7);
            m_paopaoLayer->addChild(wave);
        }
    }

    // Star mode and any mode not named below keep this goal.
    int goal = STAR_MODE_GOAL;
    if (mode == GAME_MODE_PET) {
        goal = birds;
    } else if (mode == GAME_MODE_WHEEL) {
        goal = WHEEL_MODE_GOAL;
    }
    data->setStageGoal(goal);

    if (m_gameUI) {
        // Star mode starts its step at the number of stars just made, the other modes at 0.
        const int step = mode == GAME_MODE_STAR ? static_cast<int>(m_xingxingArray.size()) : 0;
        m_gameUI->setPassStageStep(step);
        m_gameUI->setPassStageGoal(goal);
    }
}
