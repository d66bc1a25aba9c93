/*
 * Checks the special bubbles' rules as plain functions: a grid drawn as text and a shot or cell go
 * in, and the resulting cells or effects are compared as text. The text keeps list order, so the
 * expected strings fix the order as well as the set. One shared geometry supplies the cell centres
 * wherever distance matters. In the pictures an odd row starts with a space for its half-bubble
 * shift, so its column 0 is the second character.
 */
#include <gtest/gtest.h>

#include "GridPicture.h"
#include "board/model/BlackHole.h"
#include "board/model/ColourDetonator.h"
#include "board/model/FireBall.h"
#include "board/model/Lightning.h"

namespace {

// 40-point bubbles in a 480 x 800 window: centre(0, 5) is (240, 720).
const BoardGeometry GEOMETRY = BoardGeometry::forWindow(40, 480, 800);
auto pointOf = [](int row, int col) { return GEOMETRY.centre(row, col); };

using Kind = BoardEffect::Kind;

std::string effectsText(const std::vector<BoardEffect>& effects) {
    std::string text;
    for (const BoardEffect& effect : effects) {
        // Indexed by the value of Kind, so the names must stand in the enum's order, and a new
        // kind needs a name here too.
        static const char* const names[] = {"burst", "hole", "bird", "lightning", "cloud"};
        if (!text.empty()) text += ' ';
        text += names[static_cast<int>(effect.kind)];
        text += '@' + std::to_string(effect.cell.row) + "," + std::to_string(effect.cell.col);
    }
    return text;
}

TEST(FireBallTest, BurnsWhatItTouchesSetsOffLightningFreesBirdsAndPassesTheCat) {
    // A ball of picture radius 25 burns within 21 of its centre, so it
    // touches every cell whose centre lies within 42: its neighbours, 41 away.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        BoardPoint at;
        const char* effects;
    } cases[] = {
        {"nothing near", {"R"}, GEOMETRY.centre(5, 5), ""},
        {"a colour and a cloud burst, rows from the top",
         {"..CR", " ..R"},
         GEOMETRY.centre(0, 3),
         "burst@0,2 burst@0,3 burst@1,2"},
        {"the specials", {"SNHK"}, GEOMETRY.centre(0, 1), "lightning@0,0 bird@0,1 hole@0,2"},
        {"the cat is passed", {"..K"}, GEOMETRY.centre(0, 2), ""},
        {"just out of reach",
         {"R"},
         {GEOMETRY.centre(0, 0).x + 42.5f, GEOMETRY.centre(0, 0).y},
         ""},
    };
    for (const auto& c : cases) {
        // In the specials case the cat at (0, 3) is 82 from the ball and out of reach; the next
        // case puts the ball on the cat itself to show that it is skipped.
        EXPECT_EQ(effectsText(FireBall::reach(gridOf(c.rows), pointOf, c.at, 25)), c.effects)
            << c.what;
    }
}

TEST(FireBallTest, TheFlightEndsAtTheSecondBounceTheTopOrTheCat) {
    const BoardPoint cat = GEOMETRY.centre(4, 5);
    const struct {
        const char* what;
        int bounces;
        BoardPoint at;
        const BoardPoint* cat;
        bool ends;
    } cases[] = {
        {"in the open", 1, {240, 400}, nullptr, false},
        {"second bounce", 2, {240, 400}, nullptr, true},
        {"the top less its radius", 0, {240, 775}, nullptr, true},
        {"just below it", 0, {240, 774.5f}, nullptr, false},
        {"touching the cat", 0, {cat.x + 42, cat.y}, &cat, true},
        {"clear of the cat", 0, {cat.x + 43, cat.y}, &cat, false},
    };
    for (const auto& c : cases) {
        // The limits themselves count: 800 - 25 = 775 ends the flight at the top, and a distance
        // of exactly 42 touches the cat.
        EXPECT_EQ(FireBall::ends(c.bounces, c.at, 25, 800, c.cat), c.ends) << c.what;
    }
}

TEST(FireBallTest, AFlightBurnsEachCellOnceUntilItEnds) {
    // Straight up the middle column from the bottom: the ball takes the
    // colours of column 5 and the bird beside them, never the cat's row.
    const BoardGrid grid = gridOf({".....RR", "           ", ".....R", "           ", ".....K"});
    const ShotFlight::Bounds bounds = ShotFlight::boundsFor(48, 48, 480, 800, true);
    const ShotFlight flight{GEOMETRY.centre(8, 5), {0, 20}};
    const BoardPoint cat = GEOMETRY.centre(4, 5);
    // The ball starts below the cat in the same column, so the flight ends there before it reaches
    // a colour.
    EXPECT_EQ(
        cellsText(FireBall::burnedOnFlight(grid, pointOf, flight, bounds, 25, 800, &cat, 600)), "");
    // Without the cat's point the flight goes on, yet the cat's cell is still not listed. (0, 6)
    // burns from column 5 because it lies 41 to the side, within the reach of 42.
    EXPECT_EQ(
        cellsText(FireBall::burnedOnFlight(grid, pointOf, flight, bounds, 25, 800, nullptr, 600)),
        "2,5 0,5 0,6");
}

TEST(LightningTest, ABoltTakesItsRowFreesBirdsKeepsTheCatAndClearsTheCloudsAbove) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        BoardCell at;
        const char* effects;
    } cases[] = {
        {"itself first, then the row from the left",
         {"C.C", " RSNKS", "G"},
         {1, 1},
         "burst@1,1 burst@1,0 bird@1,2 burst@1,4 cloud@0,0 cloud@0,2"},
        {"another bubble in its cell goes with the row",
         {"RRR"},
         {0, 1},
         "burst@0,0 burst@0,1 burst@0,2"},
        {"a row off the board", {"R"}, {PAOPAO_ROW_MAX, 0}, ""},
    };
    for (const auto& c : cases) {
        // In the first case the struck cell leads and is not repeated in the left-to-right pass;
        // the other lightning at (1, 4) just bursts, the cat at (1, 3) stays, and row 2 is
        // untouched. A struck cell holding a plain colour takes its normal place in the row.
        EXPECT_EQ(effectsText(Lightning::strike(gridOf(c.rows), c.at)), c.effects) << c.what;
    }
}

TEST(LightningTest, ALandingSetsOffTheLightningAndBlowsTheCloudsBesideIt) {
    // Around (1, 1) of an odd row: (0, 1), (0, 2) above, (1, 0), (1, 2) beside,
    // (2, 1), (2, 2) below.
    const BoardGrid grid = gridOf({".SC", " CRS", ".CS"});
    // The six neighbours are split between the two lists, upper row first: three lightnings here
    // and three clouds in the next check. The red in the middle is in neither.
    EXPECT_EQ(effectsText(Lightning::setOffBeside(grid, {1, 1})),
              "lightning@0,1 lightning@1,2 lightning@2,2");
    EXPECT_EQ(effectsText(Lightning::cloudsBeside(grid, {1, 1})), "cloud@0,2 cloud@1,0 cloud@2,1");
}

TEST(ColourDetonatorTest, TakesThePlainColourInViewFromTheBottomRowUp) {
    const BoardGrid grid = gridOf({"R.R", " BR", "RCR"});
    // Row 0's centres lie at 720: a top of 740 with radius 24 leaves them out.
    EXPECT_EQ(cellsText(ColourDetonator::targets(grid, pointOf, Paopao_Hong, 800, 24)),
              "2,0 2,2 1,1 0,0 0,2");
    // 720 + 24 = 744 passes 740, while row 1 at about 684 gives 708 and stays in.
    EXPECT_EQ(cellsText(ColourDetonator::targets(grid, pointOf, Paopao_Hong, 740, 24)),
              "2,0 2,2 1,1");
    EXPECT_EQ(cellsText(ColourDetonator::targets(grid, pointOf, Paopao_YunHong, 800, 24)), "");
}

TEST(BlackHoleTest, ExplodesAtItsThirdShotARainbowCountingThree) {
    EXPECT_EQ(BlackHole::afterSwallowing(0, Paopao_Hong), 1);
    // A rainbow adds three, so the count can jump past three: 1 becomes 4.
    EXPECT_EQ(BlackHole::afterSwallowing(1, Paopao_Caihong), 4);
    EXPECT_FALSE(BlackHole::explodes(2));
    EXPECT_TRUE(BlackHole::explodes(3));
    EXPECT_TRUE(BlackHole::explodes(BlackHole::afterSwallowing(0, Paopao_Caihong)));
}

}  // namespace
