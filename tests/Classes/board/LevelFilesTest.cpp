/*
 * Checks the level files in Resources from three sides: byte for byte against LevelGenerator,
 * field by field against the rules of the level's mode, and by opening the levels on a real
 * GameLayer. Levels are numbered from 1, while LevelTables::getStageMode counts from 0, hence the
 * level - 1 throughout. The mode it returns decides which rules apply. Tests of board shape read
 * generateBoard directly, which stands for the files as long as the byte comparison holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "board/GameLayer.h"
#include "engine/scene/Director.h"
#include "shell/CSVFile.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "tests/Classes/board/BoardFixture.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using boardtest::BoardFixture;

class LevelFilesTest : public BoardFixture {
protected:
    // Reads in binary mode so that no line ending is translated and the comparison is exact. A
    // file that cannot be opened yields an empty string, which callers see as a mismatch or catch
    // with their own check.
    std::string committed(int level) const {
        std::ifstream in(sourceFolder() + "/Resources/" + LevelGenerator::fileName(level),
                         std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(LevelFilesTest, TheCommittedFilesAreTheGeneratorsOutput) {
    for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        EXPECT_EQ(committed(level), LevelGenerator::generateLevel(level))
            << "level " << level << ": run levelgen --out Resources";
    }
}

TEST_F(LevelFilesTest, EveryLevelKeepsWithinTheBoardAndItsModesRules) {
    // 0 is an empty cell; the other numbers are the bubble codes a level file may contain.
    const std::set<int> known = {0,  1,  2,  3,  4,  5,  11, 12, 13, 14, 15, 21, 22,
                                 23, 24, 25, 31, 32, 33, 34, 35, 41, 42, 43, 49};
    for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string text = committed(level);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos) << "lines end in a carriage return only";
        // The last line must be terminated too, not just separated from the one before it.
        EXPECT_EQ(text.back(), '\r');

        CSVFile file(",");
        ASSERT_TRUE(file.openFile(LevelGenerator::fileName(level).c_str()));
        ASSERT_LE(file.getRows(), PAOPAO_ROW_MAX);
        ASSERT_LE(file.getCols(), PAOPAO_COL_MAX);
        int cats = 0;
        int birds = 0;
        int lastRow = -1;
        for (int r = 0; r < file.getRows(); ++r) {
            for (int c = 0; c < file.getCols(); ++c) {
                const std::string field = file.getData(r, c);
                const int code = std::atoi(field.c_str());
                // Writing the parsed number back must give the same text. This rejects fields that
                // atoi would quietly accept: "03" comes back as "3", and an empty or non-numeric
                // field comes back as "0".
                EXPECT_EQ(field, std::to_string(code)) << r << "," << c;
                EXPECT_TRUE(known.count(code)) << "code " << code << " at " << r << "," << c;
                if (code == 0) continue;
                // Empty cells were skipped above, so a file may hold zeros at positions that are
                // no board cell, but never a bubble.
                EXPECT_TRUE(GameLayer::isBoardCell(r, c)) << r << "," << c;
                // Rows are walked in ascending order, so this ends as the zero-based index of the
                // last row with a bubble, or -1 for an empty board.
                lastRow = r;
                if (code == Paopao_Cat) {
                    ++cats;
                    EXPECT_EQ(r, LevelGenerator::CAT_ROW);
                    EXPECT_EQ(c, LevelGenerator::CAT_COL);
                }
                if (code == Paopao_Niao) ++birds;
            }
        }
        switch (LevelTables::getStageMode(level - 1)) {
        case GAME_MODE_STAR:
            for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
                EXPECT_NE(std::atoi(file.getData(0, c)), 0) << "top row, column " << c;
            }
            EXPECT_EQ(cats, 0);
            EXPECT_EQ(birds, 0);
            break;
        case GAME_MODE_PET:
            EXPECT_GE(birds, 1);
            EXPECT_EQ(cats, 0);
            break;
        default:
            EXPECT_EQ(cats, 1);
            EXPECT_EQ(birds, 0);
            // The index is zero-based, so 8 is the highest allowed and rows 0 to 8 make up the
            // nine.
            EXPECT_LT(lastRow, 9) << "a wheel level holds at most 9 rows";
            break;
        }
    }
}

TEST_F(LevelFilesTest, StarLevelsAreTallShapedBoardsUnderAFullTopRow) {
    int longest = 0;
    for (int level = 6; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        if (LevelTables::getStageMode(level - 1) != GAME_MODE_STAR) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::vector<int>> board = LevelGenerator::generateBoard(level);
        const int rows = static_cast<int>(board.size());
        EXPECT_GE(rows, 18) << "tall enough to scroll";
        longest = std::max(longest, rows);
        // Columns, holes and bridges: empty cells among the rows, not a
        // full rectangle.
        int empty = 0;
        // Leaves out the full top row and the last row, so that neither affects the count of
        // holes.
        for (int r = 1; r + 1 < rows; ++r) {
            // Rows are staggered: even ones have 11 cells and odd ones 10. Counting an eleventh
            // cell in odd rows would add a false hole to each of them.
            for (int c = 0; c < (r % 2 == 0 ? 11 : 10); ++c) empty += board[r][c] == 0 ? 1 : 0;
        }
        // Asks for more than one hole per row on average, which a nearly full rectangle cannot
        // reach.
        EXPECT_GT(empty, rows);
    }
    // One star level above 40 rows is enough; the others need just the 18 checked in the loop.
    EXPECT_GT(longest, 40);
}

TEST_F(LevelFilesTest, BirdsSitWhereTheyCanBeFreed) {
    for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        if (LevelTables::getStageMode(level - 1) != GAME_MODE_PET) continue;
        const std::vector<std::vector<int>> board = LevelGenerator::generateBoard(level);
        for (std::size_t r = 0; r < board.size(); ++r) {
            for (int c = 0; c < 11; ++c) {
                if (board[r][c] != Paopao_Niao) continue;
                // A bird of the top row never falls; one lower falls once the
                // bubbles above it are gone.
                EXPECT_GT(r, 1u) << "level " << level << " at " << r << "," << c;
            }
        }
    }
}

TEST_F(LevelFilesTest, ATaughtPropFindsABubbleOnItsCellWhenTheTutorialOpens) {
    for (int level : {5, 7, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        int row = 0;
        int col = 0;
        // Fills in the cell that the tutorial of this level points at; the rest of the test looks
        // at that one cell.
        ASSERT_TRUE(LevelGenerator::tutorialCell(level, &row, &col));
        GameLayer* board = openLevel(level, LevelTables::getStageMode(level - 1), false);
        ASSERT_NE(board, nullptr);
        // The card that opens the prop's step comes once the intro is over.
        for (int frame = 0; frame < 60 * 30 && !board->getChildByTag(GAME_LAYER_TEACH_TAG);
             ++frame) {
            // Waits at most 1800 frames and stops in the frame the card appears. The check after
            // the loop tells a card that came from a wait that ran out.
            step();
        }
        ASSERT_NE(board->getChildByTag(GAME_LAYER_TEACH_TAG), nullptr);
        EXPECT_NE(board->m_paopaoBoard[row][col], nullptr);
        const engine::Vec2 spot = board->getActuralPoint(row, col);
        // The cell must lie above the waiting bubble and below the top edge of the screen, so that
        // the player can see it and shoot at it.
        EXPECT_GT(spot.y, READY_PAOPAO_Y);
        EXPECT_LT(spot.y, engine::Director::getInstance()->getVisibleSize().height);
    }
}

TEST_F(LevelFilesTest, EveryLevelOpensWithItsGoal) {
    // The goal is kept in the shared GameData, so it is read after openLevel and before the next
    // level is opened.
    GameData* data = GameData::shareGameData();
    for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int mode = LevelTables::getStageMode(level - 1);
        GameLayer* board = openLevel(level, mode);
        ASSERT_NE(board, nullptr);
        EXPECT_GT(board->getPaopaoRow(), 0);
        if (mode == GAME_MODE_STAR) {
            EXPECT_EQ(data->getStageGoal(), 6);
            EXPECT_TRUE(board->getXingxingArray().empty());
        } else if (mode == GAME_MODE_PET) {
            EXPECT_GE(data->getStageGoal(), 1);
        } else {
            EXPECT_EQ(data->getStageGoal(), 1);
            // The board's own record of the cat's cell must lead to the cat. A wrong row or column
            // would find an empty cell or another bubble.
            PaopaoBig* cat = board->m_paopaoBoard[board->m_catRow][board->m_catCol];
            ASSERT_NE(cat, nullptr);
            EXPECT_EQ(cat->getType(), Paopao_Cat);
        }
        // The launcher finds a colour of this board.
        const int colour = board->getExistingType();
        // The colour must be one of the five plain ones, even on boards that also hold special
        // codes.
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 5);
    }
}

}  // namespace
