/*
 * Checks the per-level tables that set up each of the game's levels, and the functions that read
 * them. The tests look at the tables from three sides: sampled rows against fixed design values,
 * ranges and totals over the whole table, and reads through GameData and LevelTables against the
 * raw arrays. Levels are numbered from 1 in the samples and failure messages, while the arrays and
 * getters take indexes from 0. The last test covers indexes outside the tables, which must give
 * level 1's values and write one log line per call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "tests/support/LogCapture.h"

namespace {

// One expected row, with the level counted from 1. The scores are floats compared for exact
// equality, which works because they are whole numbers well below 2^24, where a float still holds
// each integer exactly.
struct LevelRow {
    int level, background, bubbles, prop, mode;
    float xing1, xing2, xing3;
};

TEST(LevelTables, SampledRowsMatchTheDesign) {
    const LevelRow rows[] = {
        {1, 1, 20, PROP_NONE, GAME_MODE_STAR, 7200, 16800, 24000},
        {4, 3, 9, PROP_NONE, GAME_MODE_WHEEL, 650, 3000, 5000},
        {5, 2, 18, PROP_CHUIZI, GAME_MODE_WHEEL, 12800, 19200, 25600},
        {7, 1, 20, PROP_MOBANG, GAME_MODE_STAR, 4000, 24000, 28800},
        {11, 1, 13, PROP_CAIHONG, GAME_MODE_PET, 13600, 33600, 44800},
        {12, 1, 33, PROP_SHANDIAN, GAME_MODE_PET, 13600, 27200, 40000},
        {14, 1, 10, PROP_HUOYAN, GAME_MODE_WHEEL, 4000, 13600, 16000},
        {20, 2, 13, PROP_HUOYAN, GAME_MODE_STAR, 144000, 168000, 192000},
        {29, 3, 45, PROP_HUOYAN, GAME_MODE_STAR, 20000, 40000, 44800},
        {38, 3, 75, PROP_HUOYAN, GAME_MODE_PET, 48000, 72000, 80000},
        {40, 3, 44, PROP_HUOYAN, GAME_MODE_PET, 480000, 96000, 128000},
        {41, 3, 34, PROP_HUOYAN, GAME_MODE_STAR, 1600, 13920, 25600},
        {45, 4, 18, PROP_HUOYAN, GAME_MODE_WHEEL, 560, 1600, 5600},
        {54, 4, 20, PROP_HUOYAN, GAME_MODE_WHEEL, 400, 3600, 6800},
        {55, 4, 33, PROP_HUOYAN, GAME_MODE_STAR, 5600, 16800, 24000},
    };
    for (const LevelRow& r : rows) {
        // Level 40, for example, is read at index 39.
        const int i = r.level - 1;
        EXPECT_EQ(level_backIndexID[i], r.background) << r.level;
        EXPECT_EQ(level_fashePaopaoNum[i], r.bubbles) << r.level;
        EXPECT_EQ(m_stage_prop[i], r.prop) << r.level;
        EXPECT_EQ(m_stage_mode[i], r.mode) << r.level;
        EXPECT_EQ(m_stage_xing1[i], r.xing1) << r.level;
        EXPECT_EQ(m_stage_xing2[i], r.xing2) << r.level;
        EXPECT_EQ(m_stage_xing3[i], r.xing3) << r.level;
    }
}

TEST(LevelTables, WholeTableShape) {
    int bubbles = 0;
    int modeCount[3] = {0, 0, 0};
    for (int i = 0; i < MAP_LV_MAX; ++i) {
        // The sum pins the whole column: a changed bubble count in a level that the samples above
        // leave out still moves the total away from 1488.
        bubbles += level_fashePaopaoNum[i];
        EXPECT_GE(level_backIndexID[i], 1);
        EXPECT_LE(level_backIndexID[i], 4);
        // These two are ASSERTs because the mode is used as an index into the three slots of
        // modeCount on the next step, so a value out of range must end the test first.
        ASSERT_GE(m_stage_mode[i], GAME_MODE_STAR);
        ASSERT_LE(m_stage_mode[i], GAME_MODE_WHEEL);
        ++modeCount[m_stage_mode[i]];
        EXPECT_GE(m_stage_prop[i], PROP_NONE);
        EXPECT_LE(m_stage_prop[i], PROP_HUOYAN);
        EXPECT_LT(m_stage_xing2[i], m_stage_xing3[i]) << i + 1;
        // Level 40 is left out because its one-star score is 480000 and its two-star score 96000.
        // Its two-star score is still below the three-star 128000, so the check above applies to
        // it as well.
        if (i + 1 != 40) {
            EXPECT_LT(m_stage_xing1[i], m_stage_xing2[i]) << i + 1;
        }
    }
    EXPECT_EQ(bubbles, 1488);
    EXPECT_EQ(modeCount[GAME_MODE_STAR] + modeCount[GAME_MODE_PET] + modeCount[GAME_MODE_WHEEL],
              MAP_LV_MAX);
    // Level 40 keeps its one-star score above the three-star one.
    EXPECT_GT(m_stage_xing1[39], m_stage_xing3[39]);
    // Fire balls from level 14 on; nothing before level 5.
    for (int i = 13; i < MAP_LV_MAX; ++i) EXPECT_EQ(m_stage_prop[i], PROP_HUOYAN) << i + 1;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_stage_prop[i], PROP_NONE) << i + 1;
}

TEST(LevelTables, GameStateTablesAreTheSharedOnes) {
    // Made with new but given back through release(), not delete, so data must not be used after
    // that call.
    GameData* data = new GameData();
    for (int i = 0; i < MAP_LV_MAX; ++i) {
        EXPECT_EQ(data->getFashePaopaoNum(i), level_fashePaopaoNum[i]);
        EXPECT_EQ(data->getBackIndexID(i), level_backIndexID[i]);
        EXPECT_EQ(LevelTables::getFashePaopaoNum(i), level_fashePaopaoNum[i]);
        EXPECT_EQ(LevelTables::getBackIndexID(i), level_backIndexID[i]);
        EXPECT_EQ(LevelTables::getStageProp(i), m_stage_prop[i]);
        EXPECT_EQ(LevelTables::getStageMode(i), m_stage_mode[i]);
        EXPECT_EQ(LevelTables::getStageXing3(i), m_stage_xing3[i]);
    }
    data->release();
}

TEST(LevelTables, CheckedReadsOutsideTheTablesGiveLevelOneAndLog) {
    // The nearest indexes on either side of the valid range 0 to 54.
    for (int index : {-1, 55}) {
        // A new capture for each index, so that the list compared below holds just this round's
        // messages.
        testsupport::LogCapture log;
        EXPECT_EQ(LevelTables::getStageMode(index), m_stage_mode[0]);
        EXPECT_EQ(LevelTables::getStageProp(index), m_stage_prop[0]);
        // Written out as numbers, not read from the arrays, so level 1's own values are pinned
        // too.
        EXPECT_EQ(LevelTables::getStageXing1(index), 7200);
        EXPECT_EQ(LevelTables::getStageXing2(index), 16800);
        EXPECT_EQ(LevelTables::getStageXing3(index), 24000);
        EXPECT_EQ(LevelTables::getFashePaopaoNum(index), 20);
        EXPECT_EQ(LevelTables::getBackIndexID(index), 1);
        const std::string tail =
            "  index " + std::to_string(index) + " out of range, using level 1";
        // The whole list is compared in order, so the seven calls above must keep this order and
        // log one line each. For index -1 the first line reads "LevelTables::getStageMode  index
        // -1 out of range, using level 1".
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "LevelTables::getStageMode" + tail,
                                   "LevelTables::getStageProp" + tail,
                                   "LevelTables::getStageXing1" + tail,
                                   "LevelTables::getStageXing2" + tail,
                                   "LevelTables::getStageXing3" + tail,
                                   "LevelTables::getFashePaopaoNum" + tail,
                                   "LevelTables::getBackIndexID" + tail,
                               }));
    }
}

}  // namespace
