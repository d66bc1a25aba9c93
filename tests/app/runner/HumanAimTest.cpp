/*
 * Checks the aim that picks among the bot's ranked shots and adds a seeded error: the weighted
 * pick, the limits on the angle, the size of the error and the decision to swap bubbles. Picks and
 * swaps are tried with made-up scores, the ranking and the error on a board where two reds hang
 * from a row of blues. As the error is random, it is judged by its spread over many picks and by
 * comparing seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/runner/BoardBot.h"
#include "app/runner/HumanAim.h"
#include "tests/app/runner/RunnerLevelFixture.h"

namespace runnertest {
namespace {

BoardBot::Choice scored(float score) {
    BoardBot::Choice choice;
    choice.found = true;
    choice.score = score;
    return choice;
}

TEST(HumanAimPreference, TakesOneOfTheBestFewButNeverAShotFarWorse) {
    const std::vector<BoardBot::Choice> close = {scored(1000), scored(990), scored(980),
                                                 scored(970)};
    const std::vector<BoardBot::Choice> pair = {scored(1000), scored(950), scored(-500)};
    const std::vector<BoardBot::Choice> alone = {scored(1000), scored(10), scored(5)};
    const struct {
        const std::vector<BoardBot::Choice>* ranked;
        // Stands for the random draw, 0 to 99. With two shots left the first holds 60 of 85 parts,
        // about 70.6 percent, so 70 still takes it and 71 takes the second.
        int percent;
        int picked;
    } cases[] = {
        // 60 / 25 / 15 over the best three.
        {&close, 0, 0},
        {&close, 59, 0},
        {&close, 60, 1},
        {&close, 84, 1},
        {&close, 85, 2},
        {&close, 99, 2},
        // A far worse third is out: 60 / 25 over the two left.
        {&pair, 70, 0},
        {&pair, 71, 1},
        {&pair, 99, 1},
        {&alone, 99, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HumanAim::preferred(*c.ranked, c.percent), c.picked) << c.percent;
    }
}

TEST(HumanAimPreference, AnAimOffByItsErrorStaysAValidAngle) {
    EXPECT_FLOAT_EQ(HumanAim::offAim(90, 1.25f), 91.25f);
    // 159 + 3 = 162 and 21 - 3 = 18 both leave the range and are held at its last and first angle.
    EXPECT_FLOAT_EQ(HumanAim::offAim(159, 3), BoardBot::ANGLE_LAST);
    EXPECT_FLOAT_EQ(HumanAim::offAim(21, -3), BoardBot::ANGLE_FIRST);
}

class HumanAimTest : public RunnerLevelFixture {};

TEST_F(HumanAimTest, RankKeepsTheBestShotOfEachLandingBestFirst) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    putRows({"B B B B B B B B B B B", " . . . . R . . . . .", ". . . . . R"});
    const std::vector<BoardBot::Choice> ranked = BoardBot::rank(*layer, Paopao_Hong);
    ASSERT_GT(ranked.size(), 3u);
    const BoardBot::Choice best = BoardBot::choose(*layer, Paopao_Hong);
    EXPECT_EQ(ranked.front().angle, best.angle);
    EXPECT_EQ(ranked.front().burst, 3);
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const ShotPredictor::Landing& landing = ranked[i].landing;
        // Only a shot that lands takes up a cell, so lost or swallowed ones are left out of the
        // search for doubles.
        if (landing.outcome == ShotPredictor::Outcome::LANDS) {
            EXPECT_TRUE(cells.insert({landing.row, landing.col}).second)
                << landing.row << "," << landing.col << " twice";
        }
        if (i > 0) {
            EXPECT_LE(ranked[i].score, ranked[i - 1].score);
        }
    }
}

TEST_F(HumanAimTest, AimsWithASeededErrorOfAboutOneAndAHalfDegrees) {
    ASSERT_TRUE(openLevel(1, GAME_MODE_STAR));
    clearBoard();
    putRows({"B B B B B B B B B B B", " . . . . R . . . . .", ". . . . . R"});
    // The shots it may have meant: the best few.
    const std::vector<BoardBot::Choice> ranked = BoardBot::rank(*layer, Paopao_Hong);
    // The same seed must give the same run of picks. Each of the three picks once a round, which
    // keeps their draws in step.
    HumanAim human(7);
    HumanAim twin(7);
    HumanAim other(8);
    double squares = 0;
    int differs = 0;
    constexpr int DRAWS = 60;
    for (int i = 0; i < DRAWS; ++i) {
        const BoardBot::Choice mine = human.pick(*layer, Paopao_Hong);
        ASSERT_TRUE(mine.found);
        EXPECT_EQ(twin.pick(*layer, Paopao_Hong).angle, mine.angle);
        if (other.pick(*layer, Paopao_Hong).angle != mine.angle) ++differs;
        EXPECT_TRUE(ShotPredictor::isValidAimAngle(ShotPredictor::aimAngleOf(mine.touch)));
        // The pick does not tell which shot was meant, so its error is taken as the distance to
        // the nearest of the best few. The start value is larger than the gap between any two
        // valid angles.
        float off = 180;
        for (int k = 0; k < HumanAim::CANDIDATES; ++k) {
            off = std::min(off, std::fabs(mine.angle - ranked[k].angle));
        }
        squares += off * off;
    }
    EXPECT_GT(differs, DRAWS / 2);
    // The root of the mean square error. Sixty draws give only a rough figure, hence the wide
    // bounds around one and a half degrees.
    const double spread = std::sqrt(squares / DRAWS);
    EXPECT_GT(spread, 0.6) << spread;
    EXPECT_LT(spread, 2.2) << spread;
}

TEST(HumanAimSwaps, APropBubbleWaitsForAShotWorthARow) {
    HumanAim human(1);
    BoardBot::Choice mine = scored(300);
    BoardBot::Choice small = scored(5000);
    // The score alone does not decide for a prop bubble: 5000 against 300 is refused while it
    // clears 4 + 5 = 9 bubbles, and accepted at 4 + 6 = 10.
    small.burst = 4;
    small.dropped = 5;
    BoardBot::Choice row = small;
    row.dropped = 6;
    EXPECT_FALSE(human.swaps(mine, small, Paopao_Caihong, 100));
    EXPECT_TRUE(human.swaps(mine, row, Paopao_Caihong, 100));
    EXPECT_TRUE(human.swaps(mine, row, Paopao_Huoyan, 100));
    // An ordinary next bubble no better than the margin is never taken.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(human.swaps(mine, scored(350), Paopao_Hong, 100));
}

}  // namespace
}  // namespace runnertest
