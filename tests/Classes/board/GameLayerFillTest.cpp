/*
 * Checks how a GameLayer fills its board from a level's CSV file in the star, pet and wheel modes.
 * A test writes the file into the fixture's level folder first, because openLevel reads it, and
 * then looks at the cells, the stars, the stage goal and the log. Codes 1 to 5 pass through a
 * shuffled type map, so expected colours are looked up in paopaoTypeMap() and not written as fixed
 * types. The last test opens unplayable levels and expects a return to the world map with no
 * record stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/Xingxing.h"
#include "common/SceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerFillTest : public BoardFixture {
protected:
    // Binary mode keeps carriage returns and line feeds exactly as given, which the line-end cases
    // depend on. The stream closes on return, so the bytes are written out before a level opens.
    void writeRaw(int level, const std::string& bytes) {
        std::ofstream out(levelFolder + "/" + std::to_string(level) + ".csv", std::ios::binary);
        out << bytes;
    }

    int bubbleCount() const {
        int count = 0;
        for (auto& row : layer->m_paopaoBoard) {
            for (PaopaoBig* cell : row) count += cell ? 1 : 0;
        }
        return count;
    }

    // Finds the stars by type among the children of the bubble layer, independently of
    // getXingxingArray(), so a test can tell a star that is on the layer from one that is only
    // listed.
    std::vector<Xingxing*> standingStars() const {
        std::vector<Xingxing*> stars;
        for (engine::Node* child : layer->m_paopaoLayer->getChildren()) {
            if (auto* star = dynamic_cast<Xingxing*>(child)) stars.push_back(star);
        }
        return stars;
    }

    // Recognises the strip by its picture's path and gives null when the open level has none.
    engine::Sprite* wave() const {
        for (engine::Node* child : layer->m_paopaoLayer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getPath().find("wave.png") != std::string::npos) {
                return sprite;
            }
        }
        return nullptr;
    }
};

TEST_F(GameLayerFillTest, TheFiveColoursAreShuffledAnewAndOtherCodesKeepTheirType) {
    writeLevel(3, {"1"});
    GameLayer* board = openLevel(3, GAME_MODE_PET);
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 30; ++draw) {
        board->initPaopaoType();
        std::vector<int> order(board->paopaoTypeMap() + 1, board->paopaoTypeMap() + 6);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
        orders.insert(order);
        EXPECT_EQ(board->paopaoTypeMap()[0], 0);
        for (int code = 6; code <= 100; ++code) EXPECT_EQ(board->paopaoTypeMap()[code], code);
    }
    // Five colours have 120 orders, and 30 even draws give about 27 different ones, so more than
    // 10 leaves a wide margin. A map shuffled just once would give 1.
    EXPECT_GT(orders.size(), 10u);
}

struct CodeCase {
    int code;
    std::vector<int> mapEntries;  // the map entries the code may take
};

TEST_F(GameLayerFillTest, RandomCodesDrawFromTheirFirstSlots) {
    writeLevel(3, {"1"});
    GameLayer* board = openLevel(3, GAME_MODE_PET);
    // Codes 11 to 15 draw from the first one to five entries from 1 on, and 31 to 35 do the same
    // from 21 on: 33 may give 21, 22 or 23. The other codes listed stand for their own entry.
    const std::vector<CodeCase> cases = {
        {1, {1}},           {5, {5}},
        {7, {7}},           {10, {10}},
        {11, {1}},          {12, {1, 2}},
        {14, {1, 2, 3, 4}}, {15, {1, 2, 3, 4, 5}},
        {16, {16}},         {21, {21}},
        {30, {30}},         {31, {21}},
        {33, {21, 22, 23}}, {35, {21, 22, 23, 24, 25}},
        {36, {36}},         {41, {41}},
        {49, {49}},         {99, {99}},
        {100, {100}},
    };
    for (const CodeCase& c : cases) {
        std::set<int> allowed;
        // Entries are turned into types through the current map: if entries 1 and 2 hold 4 and 2,
        // code 12 may give 4 or 2 only.
        for (int entry : c.mapEntries) allowed.insert(board->paopaoTypeMap()[entry]);
        std::set<int> seen;
        // Equal sets mean that no draw fell outside the slots and that no slot was left out. With
        // 400 draws, missing one of five equally likely slots has practically no chance.
        for (int draw = 0; draw < 400; ++draw) seen.insert(board->getPaopaoType(c.code));
        EXPECT_EQ(seen, allowed) << "code " << c.code;
    }
    // Map entries run from 0 to 100, so codes on both sides of that range give Paopao_Kong instead
    // of a map entry.
    EXPECT_EQ(board->getPaopaoType(101), Paopao_Kong);
    EXPECT_EQ(board->getPaopaoType(-3), Paopao_Kong);
}

TEST_F(GameLayerFillTest, AStarLevelStandsAStarInEveryEmptyTopCell) {
    writeLevel(7, {"1,0,2,0,0,3,3,3,3,3,3", "1,1,1,1,1,1,1,1,1,1", "0,0,0,2"});
    GameLayer* board = openLevel(7, GAME_MODE_STAR);
    ASSERT_NE(board, nullptr);
    // The goal is 6 although only three stars stand: in star mode it does not follow the number of
    // empty cells.
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 6);
    ASSERT_EQ(board->getXingxingArray().size(), 3u);
    const std::vector<int> columns = {1, 3, 4};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto* star = dynamic_cast<Xingxing*>(board->getXingxingArray()[i].get());
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getXingxingCol(), columns[i]);
        EXPECT_EQ(star->getParent(), board->m_paopaoLayer);
        const engine::Vec2 cell = board->getPointByRowAndCol(0, columns[i]);
        EXPECT_FLOAT_EQ(star->m_posX, cell.x);
        EXPECT_FLOAT_EQ(star->m_posY, cell.y);
    }
    EXPECT_EQ(standingStars().size(), 3u);
    // Row 0 has 11 fields with three zeros, which leaves 8; row 1 adds 10 and row 2 adds 1.
    EXPECT_EQ(bubbleCount(), 8 + 10 + 1);
    PaopaoBig* bubble = board->m_paopaoBoard[2][3];
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), board->m_paopaoLayer);
    EXPECT_EQ(bubble->m_row, 2);
    EXPECT_EQ(bubble->m_col, 3);
    EXPECT_EQ(bubble->m_state, PAOPAO_STATE_STAY);
    EXPECT_EQ(bubble->getPosition(), board->getPointByRowAndCol(2, 3));
    EXPECT_EQ(bubble->getType(), board->paopaoTypeMap()[2]);
    EXPECT_TRUE(log.contains("读取文件charStage = 7.csv"));
}

TEST_F(GameLayerFillTest, ASixthEmptyTopCellMeetsTheGoalFromTheStart) {
    writeLevel(7, {"0,0,0,0,0,0,0,1,1,1,1"});
    GameLayer* board = openLevel(7, GAME_MODE_STAR);
    EXPECT_EQ(board->getXingxingArray().size(), 7u);
    EXPECT_GE(static_cast<int>(board->getXingxingArray().size()),
              GameData::shareGameData()->getStageGoal());
}

TEST_F(GameLayerFillTest, APetLevelsGoalCountsEveryBird) {
    writeLevel(11, {"1,1,1,1", "41,0,0,0", "0,0,0,0", "0,0,0,0", "41,0,41"});
    GameLayer* board = openLevel(11, GAME_MODE_PET);
    // Code 41 stands at (1,0), (4,0) and (4,2), so the goal is 3. Columns 4 to 10 of the top row
    // are empty, yet pet mode puts no star there.
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 3);
    EXPECT_TRUE(board->getXingxingArray().empty());
    EXPECT_TRUE(standingStars().empty());
    ASSERT_NE(board->m_paopaoBoard[4][2], nullptr);
    EXPECT_EQ(board->m_paopaoBoard[4][2]->getType(), Paopao_Niao);
}

TEST_F(GameLayerFillTest, TheCatOfAWheelLevelStandsOnTheLevelLayer) {
    writeLevel(4, {"0,1,1", "1,1,1", "1,1,49,1", "1,1,1"});
    GameLayer* board = openLevel(4, GAME_MODE_WHEEL);
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 1);
    EXPECT_EQ(board->m_catRow, 2);
    EXPECT_EQ(board->m_catCol, 2);
    PaopaoBig* cat = board->m_paopaoBoard[2][2];
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getType(), Paopao_Cat);
    // Ordinary bubbles hang under m_paopaoLayer, but the cat is a child of the level layer with
    // its own z-order, so code that walks only the bubble layer's children misses it.
    EXPECT_EQ(cat->getParent(), board);
    EXPECT_EQ(cat->getLocalZOrder(), GAME_LAYER_CAT_Z);
    EXPECT_EQ(cat->getPosition(), board->getPointByRowAndCol(2, 2));
    EXPECT_EQ(board->m_paopaoBoard[1][0]->getParent(), board->m_paopaoLayer);
    EXPECT_EQ(wave(), nullptr);
    EXPECT_TRUE(board->getXingxingArray().empty());
}

TEST_F(GameLayerFillTest, TheStripUnderTheTopRowScrollsWithTheBoard) {
    for (bool tall : {false, true}) {
        // The normal height runs first because the loop never switches back from the tall screen.
        if (tall) setTallScreen();
        for (int mode : {GAME_MODE_STAR, GAME_MODE_PET}) {
            writeLevel(2, {"1,1,1,1,1,1,1,1,1,1,1"});
            openLevel(2, mode);
            engine::Sprite* strip = wave();
            ASSERT_NE(strip, nullptr) << "mode " << mode;
            EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(0.5f, 1));
            // With the anchor at the middle of the top edge, that edge lies 53 below the window's
            // top: y is 747 on the 800 window and 987 on the 1040 one.
            EXPECT_EQ(strip->getPosition(), engine::Vec2(240, (tall ? 1040 : 800) - 53));
        }
    }
}

// Leading blanks, a line feed and a plus sign are passed over, and reading stops at the first
// character that is no digit: "3.9" gives 3, "12a" gives 12 and "007" gives 7. An empty field,
// "abc" or a negative number leaves the cell empty.
TEST_F(GameLayerFillTest, FieldsAreReadAsLeadingDecimalNumbers) {
    // CR LF line ends: every line after the first starts with a line feed.
    writeRaw(5, " 4,+2,-1,abc,5x,,007,3.9\r\n3,12a\r\n");
    GameLayer* board = openLevel(5, GAME_MODE_PET);
    const int* map = board->paopaoTypeMap();
    struct Cell {
        int row;
        int col;
        int type;  // -1: empty
    };
    const std::vector<Cell> cells = {
        {0, 0, map[4]}, {0, 1, map[2]}, {0, 2, -1},     {0, 3, -1},     {0, 4, map[5]}, {0, 5, -1},
        {0, 6, 7},      {0, 7, map[3]}, {1, 0, map[3]}, {1, 1, map[1]}, {1, 2, -1},     {2, 0, -1},
    };
    for (const Cell& c : cells) {
        PaopaoBig* bubble = board->m_paopaoBoard[c.row][c.col];
        if (c.type < 0) {
            EXPECT_EQ(bubble, nullptr) << c.row << "," << c.col;
        } else {
            ASSERT_NE(bubble, nullptr) << c.row << "," << c.col;
            // The table's type for this cell just marks it as filled, since the draw may give
            // either colour.
            if (c.row == 1 && c.col == 1) {
                // Code 12: slot 1 or 2.
                EXPECT_TRUE(bubble->getType() == map[1] || bubble->getType() == map[2]);
            } else {
                EXPECT_EQ(bubble->getType(), c.type) << c.row << "," << c.col;
            }
        }
    }
    EXPECT_EQ(bubbleCount(), 7);
}

TEST_F(GameLayerFillTest, CodesOneAndElevenShareTheFirstSlotsColour) {
    writeLevel(6, {"1,11,11,1,11,21,21"});
    GameLayer* board = openLevel(6, GAME_MODE_PET);
    const int first = board->paopaoTypeMap()[1];
    for (int col = 0; col < 5; ++col) EXPECT_EQ(board->m_paopaoBoard[0][col]->getType(), first);
    // Clouded codes are not shuffled.
    EXPECT_EQ(board->m_paopaoBoard[0][5]->getType(), Paopao_YunHong);
}

TEST_F(GameLayerFillTest, DataTheBoardHasNoRoomForIsIgnoredWithALogLine) {
    std::vector<std::string> rows(101, "0");
    rows[0] = "1,1,1,1,1,1,1,1,1,1,1,41";  // a twelfth cell, a bird
    rows[1] = "1,1,1,1,1,1,1,1,1,1,41";    // column 10 of an odd row
    rows[2] = "101,1,250,41";              // codes above 100
    rows[100] = "41,1";                    // a 101st row
    writeLevel(12, rows);
    GameLayer* board = openLevel(12, GAME_MODE_PET);
    // Of the four birds written, only the one at (2,3) has a cell; counting the others would set a
    // goal nobody can reach.
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 1);
    EXPECT_EQ(board->m_paopaoBoard[1][10], nullptr);
    EXPECT_EQ(board->m_paopaoBoard[2][0], nullptr);
    EXPECT_EQ(board->m_paopaoBoard[2][2], nullptr);
    EXPECT_NE(board->m_paopaoBoard[2][3], nullptr);
    EXPECT_EQ(bubbleCount(), 11 + 10 + 2);
    EXPECT_TRUE(log.contains("GameLayer: 12.csv has bubbles below row 99; 2 of them are ignored"));
    EXPECT_TRUE(
        log.contains("GameLayer: 12.csv has bubbles right of column 10; 1 of them are ignored"));
    EXPECT_TRUE(log.contains(
        "GameLayer: 12.csv has bubbles in column 10 of odd rows; 1 of them are ignored"));
    EXPECT_TRUE(log.contains("GameLayer: 12.csv has codes above 100; 2 of them are ignored"));
}

TEST_F(GameLayerFillTest, AMissingLevelFileLeavesTheBoardEmpty) {
    expectLog("not found");
    expectLog("GameUI: ");
    // Without the committed resources no file of level 8 is found.
    engine::FileUtils::getInstance()->setSearchPaths(
        {levelFolder, sourceFolder() + "/tests/fixtures", std::string(BUBBLE_GENERATED_RESOURCES)});
    GameLayer* board = openLevel(8, GAME_MODE_STAR);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(bubbleCount(), 0);
    EXPECT_EQ(board->getXingxingArray().size(), 11u);
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 6);
    EXPECT_TRUE(log.contains("读取文件charStage = 8.csv"));
}

TEST_F(GameLayerFillTest, AnEmptyFileStillSetsTheGoal) {
    // Three line ends without a field: no cat is read, yet the wheel goal is 1 all the same.
    writeRaw(9, "\r\r\r");
    GameLayer* board = openLevel(9, GAME_MODE_WHEEL);
    EXPECT_EQ(bubbleCount(), 0);
    EXPECT_EQ(GameData::shareGameData()->getStageGoal(), 1);
    EXPECT_TRUE(board->getXingxingArray().empty());
}

TEST_F(GameLayerFillTest, ALevelWithNoPlayableBubblesGoesBackToTheMapAndStoresNothing) {
    // The cases without resources report every file they miss.
    for (const char* missing :
         {"not found", "missing", "cannot make a bubble", "no layout", "cannot read armature"}) {
        expectLog(missing);
    }
    const std::string resources = sourceFolder() + "/Resources";
    struct Case {
        const char* what;
        int mode;
        const char* bytes;                // the level file; null: none
        std::vector<std::string> search;  // after the level folder; empty: as set up
    };
    // The first two cases and the last give no usable code, the third has bubbles but no cat, and
    // the fourth has good codes whose pictures are out of reach.
    const std::vector<Case> cases = {
        {"an empty file", GAME_MODE_PET, "", {}},
        {"only invalid codes", GAME_MODE_STAR, "x,-4,0\r-1,abc\r", {}},
        {"a wheel level without its cat", GAME_MODE_WHEEL, "1,2,3\r1,2\r", {}},
        {"no bubble pictures", GAME_MODE_PET, "1,2,3\r", {resources}},
        {"no resource folder", GAME_MODE_STAR, nullptr, {"/nonexistent"}},
    };
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    GameData* data = GameData::shareGameData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loading screen of the case before must not switch scenes here.
        director()->reset();
        // The case with null bytes needs the file of the earlier cases gone; an empty string still
        // writes a file of zero bytes.
        std::filesystem::remove(levelFolder + "/3.csv");
        if (c.bytes) writeRaw(3, c.bytes);
        if (!c.search.empty()) {
            std::vector<std::string> paths = {levelFolder};
            paths.insert(paths.end(), c.search.begin(), c.search.end());
            files->setSearchPaths(paths);
            // Pictures loaded by an earlier case must not stand in for missing ones.
            engine::TextureCache::getInstance()->removeAllTextures();
        }
        // The log and the target scene start afresh, so the checks below cannot pass on what the
        // previous case left.
        log.clear();
        SceneManager::shareSceneManager()->targetSceneID = 0;
        openLevel(3, c.mode, false);
        step(3);
        files->setSearchPaths(searchPaths);

        EXPECT_EQ(log.count("level 3 has no playable bubbles"), 1u);
        // An empty top row can stand 11 stars against a goal of 6, so an unplayable star level
        // could otherwise count as won right away.
        EXPECT_FALSE(log.contains("满足通关条件  isEnoughNum() = true")) << "not won";
        EXPECT_EQ(GameLayer::shareGameLayer(), nullptr) << "the level has gone";
        EXPECT_EQ(SceneManager::shareSceneManager()->targetSceneID, SCENE_ID_BIGMAP)
            << "the scene switch was asked for the world map";
        EXPECT_EQ(data->getMapLvRecord(2), 0);
        EXPECT_EQ(data->getMapLvStarNum(2), 0);
    }

    // A level with one bubble plays.
    director()->reset();
    // The counter-case: one bubble is enough, so after the same three frames the layer is still
    // the shared one.
    writeRaw(3, "1\r");
    log.clear();
    openLevel(3, GAME_MODE_PET, false);
    step(3);
    EXPECT_FALSE(log.contains("level 3 has no playable bubbles"));
    EXPECT_EQ(GameLayer::shareGameLayer(), layer);
}

}  // namespace
