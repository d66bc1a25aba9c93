#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelSearch.h"

namespace {

constexpr int BIRD = 41;

// A level's stats that meet every target but the ones a case changes.
LevelStats meeting(int level) {
    LevelStats stats;
    stats.level = level;
    stats.strongWin = 1;
    stats.firstSeedWon = true;
    stats.shotsPerBubble = 0.7;
    stats.humanWin = level <= 5 ? 0.9 : 0.5;
    stats.medianScore = LevelMeasure::lowMark(level);
    stats.bestScore = LevelMeasure::highMark(level);
    return stats;
}

// Levels 1 to `count`, meeting their targets, the human bot winning `humanWin`.
std::vector<LevelStats> levelsAt(int count, double humanWin) {
    std::vector<LevelStats> levels;
    for (int level = 1; level <= count; ++level) {
        levels.push_back(meeting(level));
        levels.back().humanWin = humanWin;
    }
    return levels;
}

// Levels 11 and 12 are pet levels, 9 a wheel level, 10 a star level.
TEST(LevelSearchTest, EachMissedTargetMovesTheDesignTheWayThatMends) {
    const LevelDesign start{4, 55, 20, 0, 0, 1};
    const struct {
        const char* what;
        int level;
        double strongWin;
        double shotsPerBubble;
        LevelDesign expected;
    } cases[] = {
        // Lost too often: a smaller board first.
        {"pet lost", 11, 0.8, 0.7, {4, 55, 17, 0, 0, 1}},
        {"star lost", 10, 0.8, 0.7, {4, 55, 18, 0, 0, 1}},
        // Too few shots: the birds or the cat hide deeper before the board
        // grows; a star board grows first.
        {"pet quick", 11, 1, 0.3, {4, 55, 20, 0, 0, 2}},
        {"wheel quick", 9, 1, 0.3, {4, 55, 20, 0, 0, 2}},
        {"star quick", 10, 1, 0.3, {4, 55, 23, 0, 0, 1}},
        // Too many shots count as too hard.
        {"pet slow", 12, 1, 1.2, {4, 55, 17, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelStats stats = meeting(c.level);
        stats.strongWin = c.strongWin;
        stats.shotsPerBubble = c.shotsPerBubble;
        LevelDesign design = start;
        if (c.level == 9) design.rows = 3;
        LevelDesign expected = c.expected;
        if (c.level == 9) expected.rows = 3;
        LevelSearch::nextDesign(c.level, stats, {}, &design);
        EXPECT_EQ(design, expected);
    }
}

TEST(LevelSearchTest, ANearMissOfTheShotsCostsMoreThanAHumanRateOutsideItsBand) {
    LevelStats nearMiss = meeting(46);
    nearMiss.shotsPerBubble = 0.49;
    nearMiss.humanWin = 0.45;
    LevelStats hardForHumans = meeting(46);
    hardForHumans.humanWin = 0.05;
    EXPECT_GT(LevelSearch::penalty(nearMiss, {}), LevelSearch::penalty(hardForHumans, {}));
}

TEST(LevelSearchTest, AStarBoardLostAtItsSmallestGetsHollower) {
    // Level 20's board may not shrink below 18 rows; with the fewest colours
    // and the biggest groups left, the holes are what remains.
    LevelStats stats = meeting(20);
    stats.strongWin = 0.5;
    LevelDesign design{3, 95, 18, 2, 0, 0};
    LevelSearch::nextDesign(20, stats, {}, &design);
    EXPECT_EQ(design, (LevelDesign{3, 95, 18, 2, 0, 1}));
    EXPECT_GT(LevelSearch::penalty(stats, {}), 0);
}

TEST(LevelSearchTest, AHumanWinFarAboveTheLevelsBeforeIsAStepToMend) {
    const std::vector<LevelStats> before = levelsAt(29, 0.3);
    LevelStats stats = meeting(30);
    stats.humanWin = 0.9;
    EXPECT_FALSE(LevelSearch::keepsStep(stats, before));
    EXPECT_GT(LevelSearch::penalty(stats, before), 0);
    LevelDesign design{4, 55, 20, 0, 0, 0};
    LevelSearch::nextDesign(30, stats, before, &design);
    EXPECT_EQ(design.colours, 5) << "more colours for the human bot to miss";

    stats.humanWin = 0.5;
    EXPECT_TRUE(LevelSearch::keepsStep(stats, before));
    EXPECT_EQ(LevelSearch::penalty(stats, before), 0);
}

TEST(LevelSearchTest, ALevelSoHardTheLevelsAfterItStepAboveThemIsMended) {
    // Levels 1-20 at 30 %; level 12 is the one searched.
    std::vector<LevelStats> others = levelsAt(20, 0.3);
    // Level 15: within 25 points of the ten before while level 12 is at 0.3,
    // 27 points above them with level 12 at 0.
    others[14].humanWin = 0.54;
    LevelStats stats = meeting(12);
    stats.humanWin = 0.3;
    EXPECT_TRUE(LevelSearch::keepsLaterSteps(stats, others));
    EXPECT_EQ(LevelSearch::penalty(stats, others), 0);

    stats.humanWin = 0;
    EXPECT_TRUE(LevelSearch::keepsStep(stats, others));
    EXPECT_FALSE(LevelSearch::keepsLaterSteps(stats, others));
    EXPECT_GT(LevelSearch::penalty(stats, others), 0);
    LevelDesign design{4, 55, 20, 0, 0, 0};
    LevelSearch::nextDesign(12, stats, others, &design);
    EXPECT_EQ(design.cluster, 65) << "bigger groups for the human bot";

    // Levels after it not known yet (still to be searched) bind nothing.
    others[14] = LevelStats{};
    EXPECT_TRUE(LevelSearch::keepsLaterSteps(stats, others));
}

TEST(LevelSearchTest, AHumanWinJustAboveItsStepTakesSmallerGroupsNotAColourMore) {
    const std::vector<LevelStats> before = levelsAt(29, 0.3);
    LevelStats stats = meeting(30);
    stats.humanWin = 0.6;  // 5 points above its bound of 0.55
    LevelDesign design{4, 55, 20, 0, 0, 0};
    LevelSearch::nextDesign(30, stats, before, &design);
    EXPECT_EQ(design, (LevelDesign{4, 45, 20, 0, 0, 0}));
}

double meanBirdRow(const std::vector<std::vector<int>>& board) {
    double sum = 0;
    int birds = 0;
    for (std::size_t r = 0; r < board.size(); ++r) {
        for (int code : board[r]) {
            if (code != BIRD) continue;
            sum += static_cast<double>(r);
            ++birds;
        }
    }
    return birds ? sum / birds : -1;
}

TEST(LevelSearchTest, DeeperPetDesignsHoldTheirBirdsHigherUp) {
    // Row 0 is the top, the far end from the shooter.
    double was = 1e9;
    for (int depth = 0; depth <= 2; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        const std::vector<std::vector<int>> board =
            LevelGenerator::generateBoard(11, LevelDesign{4, 55, 24, 0, 0, depth});
        const double mean = meanBirdRow(board);
        ASSERT_GE(mean, 2) << "birds below the top rows, where they can fall";
        EXPECT_LT(mean, was);
        was = mean;
    }
}

TEST(LevelSearchTest, DeeperWheelDesignsBreakUpTheGroupsAroundTheCat) {
    // Ring 1 of a wheel level: the six cells next to the cat (row 4, col 5),
    // in turn around it.
    const int ring[6][2] = {{4, 4}, {3, 4}, {3, 5}, {4, 6}, {5, 5}, {5, 4}};
    auto sameNeighbours = [&](int depth) {
        int same = 0;
        for (int variant = 0; variant < 20; ++variant) {
            const std::vector<std::vector<int>> board =
                LevelGenerator::generateBoard(9, LevelDesign{4, 85, 4, 0, variant, depth});
            for (int i = 0; i < 6; ++i) {
                const int code = board[ring[i][0]][ring[i][1]];
                const int next = board[ring[(i + 1) % 6][0]][ring[(i + 1) % 6][1]];
                same += code == next ? 1 : 0;
            }
        }
        return same;
    };
    EXPECT_LT(sameNeighbours(1), sameNeighbours(0));
}

TEST(LevelSearchTest, ADesignOnTheCommandLineIsReadWholeOrNotAtAll) {
    int level = 0;
    LevelDesign design;
    ASSERT_TRUE(LevelSearch::readDesign("20=3,95,48,6,2,0", &level, &design));
    EXPECT_EQ(level, 20);
    EXPECT_EQ(design, (LevelDesign{3, 95, 48, 6, 2, 0}));

    const LevelDesign kept{4, 55, 20, 0, 0, 1};
    for (const char* text :
         {"", "20", "20=", "=3,95,48,6,2,0", "20=3,95,48,6,2", "20=3,95,48,6,2,0,1",
          "20=3,95,48,6,,0", "20=3,95,48,6,2,0,", "20=3;95;48;6;2;0", "20=3,95,48,6,2,x",
          "0=3,95,48,6,2,0", "56=3,95,48,6,2,0", "20=6,95,48,6,2,0", "20=3,101,48,6,2,0",
          "20=3,95,0,6,2,0", "20=3,95,101,6,2,0", "20=3,95,48,6,2,4", "20=3,95,48,6,-1,0",
          "20=3,95,48,6,99999999999999999999,0"}) {
        level = 7;
        design = kept;
        EXPECT_FALSE(LevelSearch::readDesign(text, &level, &design)) << text;
        EXPECT_EQ(level, 7) << text;
        EXPECT_EQ(design, kept) << text;
    }
}

}  // namespace
