/*
 * Checks the path from a level run's printed output to the verdict on a level. LevelRuns::parse()
 * reads one output, LevelMeasure::summarise() condenses a board and its runs into LevelStats, and
 * unmet() and curveUnmet() name the targets missed by one level or by the whole sequence. The
 * table test writes stats as text and reads them back. Targets are compared by their exact
 * wording, so a changed message or rounding fails here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelRuns.h"

namespace {

// ran only says that a level line with a state was found; a lost or unfinished level counts as
// run. The last two cases have no such line, and every number must stay 0.
TEST(LevelRunsTest, ReadsTheLevelLineOfARun) {
    const struct {
        const char* output;
        bool ran;
        bool won;
        int score;
        int stars;
        int shots;
    } cases[] = {
        {"scene: level\n  autoplay: 9 shots, 1 swaps\n  level 12 (pet mode): won, score 52930, "
         "stars 3, goal 4/4, bubbles left 0, shots 9, frames 1223\n",
         true, true, 52930, 3, 9},
        {"  level 4 (wheel mode): lost, score 120, stars 0, goal 0/1, bubbles left 0, shots 9, "
         "frames 900\n",
         true, false, 120, 0, 9},
        // The goal reached, but the won window not yet open with the records
        // stored: not a win.
        {"  level 7 (star mode): goal met, score 41000, stars 2, goal 6/6, bubbles left 3, "
         "shots 17, frames 20000\n",
         true, false, 41000, 2, 17},
        {"  level 1 (star mode): still playing, score 0, stars 0, goal 0/6, bubbles left 20, "
         "shots 0, frames 599\n",
         true, false, 0, 0, 0},
        {"  level: not reached\n", false, false, 0, 0, 0},
        {"", false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const LevelRuns::Result result = LevelRuns::parse(c.output);
        EXPECT_EQ(result.ran, c.ran) << c.output;
        EXPECT_EQ(result.won, c.won) << c.output;
        EXPECT_EQ(result.score, c.score) << c.output;
        EXPECT_EQ(result.stars, c.stars) << c.output;
        EXPECT_EQ(result.shots, c.shots) << c.output;
    }
}

// Builds the result of a level that was played. stars keeps its default, as the summary test
// checks nothing that concerns it.
LevelRuns::Result run(bool won, int score, int shots) {
    LevelRuns::Result result;
    result.ran = true;
    result.won = won;
    result.score = score;
    result.shots = shots;
    return result;
}

TEST(LevelMeasureTest, SumsUpABoardAndItsRuns) {
    // Level 1: 20 bubbles, marks 7200 and 24000.
    const std::vector<std::vector<int>> board = {
        {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {22, 14, 43, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // run() sets neither bot nor seed, so position alone tells them apart: the first half belongs
    // to the strong bot, the second to the human one, each in seed order.
    const std::vector<LevelRuns::Result> results = {
        // strong, seeds 1 to 4
        run(true, 9000, 10), run(true, 30000, 14), run(false, 1000, 20), run(true, 8000, 12),
        // human
        run(true, 100, 18), run(false, 100, 20), run(false, 100, 20), run(false, 100, 20)};
    const LevelStats stats = LevelMeasure::summarise(1, board, results);
    // The all-zero row in the middle is not counted.
    EXPECT_EQ(stats.rows, 2);
    EXPECT_EQ(stats.colours, 4);  // slots 1 to 3, and any of 4 from code 14
    EXPECT_EQ(stats.specials, "random, clouds, lightning");
    // Three of the strong bot's four seeds won, one of the human bot's four.
    EXPECT_DOUBLE_EQ(stats.strongWin, 0.75);
    EXPECT_DOUBLE_EQ(stats.humanWin, 0.25);
    EXPECT_TRUE(stats.firstSeedWon);
    // The won strong runs took 10, 14 and 12 shots, which gives 12; the lost run's 20 stay out.
    EXPECT_DOUBLE_EQ(stats.shotsPerBubble, 12.0 / 20);  // wins only
    // The strong scores in order are 1000, 8000, 9000 and 30000; with an even count the median is
    // the mean of the middle two, (8000 + 9000) / 2.
    EXPECT_EQ(stats.medianScore, 8500);                 // every seed
    EXPECT_EQ(stats.bestScore, 30000);
    // Only the strong rate misses: 8500 and 30000 reach the marks 7200 and 24000, and 0.6 shots
    // per bubble is accepted. The human bot's 25 % is not named here.
    const std::vector<std::string> unmet = LevelMeasure::unmet(stats);
    ASSERT_EQ(unmet.size(), 1u);
    EXPECT_EQ(unmet[0], "strong win 75 %");
}

// Starts from stats that meet every target and spoils one field per case, so exactly one message
// may appear. A null name means that the change must still pass.
TEST(LevelMeasureTest, EachTargetMissedIsNamed) {
    LevelStats good;
    good.strongWin = 1;
    good.firstSeedWon = true;
    good.shotsPerBubble = 0.7;
    good.medianScore = 500000;
    good.bestScore = 500000;
    const struct {
        int level;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*spoil)(LevelStats*);
        const char* named;
    } cases[] = {
        {1, [](LevelStats*) {}, nullptr},
        {1, [](LevelStats* s) { s->firstSeedWon = false; }, "seed 1 lost"},
        {1, [](LevelStats* s) { s->shotsPerBubble = 0.3; }, "shots 0.30 B"},
        {1, [](LevelStats* s) { s->shotsPerBubble = 0.97; }, "shots 0.97 B"},
        {1, [](LevelStats* s) { s->medianScore = 7000; }, "median score 7000 < 7200"},
        {1, [](LevelStats* s) { s->bestScore = 20000; }, "best score 20000 < 24000"},
        // Level 40 is held to its two-star mark, below its three-star one.
        {40, [](LevelStats* s) { s->medianScore = 100000; }, nullptr},
        {40, [](LevelStats* s) { s->medianScore = 90000; }, "median score 90000 < 96000"},
    };
    for (const auto& c : cases) {
        LevelStats stats = good;
        stats.level = c.level;
        c.spoil(&stats);
        const std::vector<std::string> unmet = LevelMeasure::unmet(stats);
        // Leaves before unmet[0] is read, which an empty list does not have.
        if (!c.named) {
            EXPECT_TRUE(unmet.empty()) << c.level << ": " << (unmet.empty() ? "" : unmet[0]);
            continue;
        }
        ASSERT_EQ(unmet.size(), 1u) << c.named;
        EXPECT_EQ(unmet[0], c.named);
    }
}

// Only three of the 55 entries are filled; the others must come back with their defaults, each at
// index level - 1.
TEST(LevelMeasureTest, ATableReadsBackAsItsStatsOverTheSameSeeds) {
    std::vector<LevelStats> stats(55);
    for (int level : {3, 22, 40}) {
        LevelStats& s = stats[level - 1];
        s.level = level;
        s.rows = level % 9 + 2;
        s.colours = 4;
        s.specials = level == 3 ? "-" : "random, clouds";
        // Rates are whole wins out of 30 seeds, which is why readTable() gets 30: 29/30 is shown
        // as 97 %, and 0.97 * 30 = 29.1 leads back to 29 wins. Likewise 63 % gives 18.9, hence 19.
        s.strongWin = 29.0 / 30;
        s.humanWin = 19.0 / 30;  // shown rounded, as 63 %
        s.firstSeedWon = level != 22;
        s.shotsPerBubble = 0.57;
        s.medianScore = 25667 + level;
        s.bestScore = 48830 + level;
    }
    // The heading, the foreign table row and the closing sentence must all be skipped by the
    // reader.
    const std::string page = "# Levels\n\n| not | a row |\n" + LevelMeasure::table(stats) +
                             "\nThe human bot's curve: met.\n";
    const std::vector<LevelStats> read = LevelMeasure::readTable(page, 30);
    ASSERT_EQ(read.size(), 55u);
    for (int i = 0; i < 55; ++i) {
        SCOPED_TRACE(i + 1);
        const LevelStats& a = stats[i];
        const LevelStats& b = read[i];
        EXPECT_EQ(b.level, a.level);
        EXPECT_EQ(b.rows, a.rows);
        EXPECT_EQ(b.colours, a.colours);
        EXPECT_EQ(b.specials, a.specials);
        EXPECT_DOUBLE_EQ(b.strongWin, a.strongWin);
        EXPECT_DOUBLE_EQ(b.humanWin, a.humanWin);
        EXPECT_EQ(b.firstSeedWon, a.firstSeedWon);
        EXPECT_DOUBLE_EQ(b.shotsPerBubble, a.shotsPerBubble);
        EXPECT_EQ(b.medianScore, a.medianScore);
        EXPECT_EQ(b.bestScore, a.bestScore);
    }
}

TEST(LevelMeasureTest, TheHumanCurveFallsInStepsNotCliffs) {
    std::vector<LevelStats> stats(55);
    for (int i = 0; i < 55; ++i) {
        stats[i].level = i + 1;
        // Falls evenly from 95 % at level 1 to 55 % at level 55.
        stats[i].humanWin = 0.95 - 0.4 * i / 54.0;
    }
    EXPECT_TRUE(LevelMeasure::curveUnmet(stats).empty());

    std::vector<LevelStats> jump = stats;
    // Levels 35 to 44 average about 66.5 %, so 100 % lies 33.5 points higher.
    jump[44].humanWin = 1.0;  // level 45: 34 points above the ten before
    const std::vector<std::string> unmet = LevelMeasure::curveUnmet(jump);
    ASSERT_EQ(unmet.size(), 1u);
    EXPECT_EQ(unmet[0], "level 45: human win 100 % steps above the ten before");

    std::vector<LevelStats> hard = stats;
    // Pulls the average of levels 1 to 5 from about 94 % down to 84.8 %, printed as 85 %.
    hard[2].humanWin = 0.5;
    for (int i = 40; i < 55; ++i) hard[i].humanWin = 0.9;
    const std::vector<std::string> ends = LevelMeasure::curveUnmet(hard);
    // The messages on the two ends come first; further ones may follow them.
    ASSERT_GE(ends.size(), 2u);
    EXPECT_EQ(ends[0], "human win over levels 1-5 85 %");
    EXPECT_EQ(ends[1], "human win over levels 41-55 90 %");

    // Levels not measured are left out of the averages.
    std::vector<LevelStats> some(55);
    // Level 45 alone, at about 62 %: the ten levels before it and levels 1 to 5 are unmeasured,
    // and neither gap may count as a miss.
    some[44] = stats[44];
    EXPECT_TRUE(LevelMeasure::curveUnmet(some).empty());
}

}  // namespace
