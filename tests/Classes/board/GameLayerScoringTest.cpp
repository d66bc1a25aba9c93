/*
 * Checks how points are worked out, added to the game score and turned into stars. A test opens a
 * small level with a chosen total and star marks, then feeds points through updataGameScore and
 * reads the results from the shared GameData, the layer's children and the sounds played. A mark
 * is a percentage of the total: with 10000 and 30 the first star comes at 3000 points. The last
 * test follows one star's animations frame by frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Score.h"
#include "engine/armature/Armature.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerScoringTest : public BoardFixture {
protected:
    // Opening a level resets the score and loads the total and the marks from the level tables, so
    // the values under test are set after openLevel. A total of 0 stands for a level without a
    // three-star score.
    GameLayer* openScoring(int total, float p1 = 30, float p2 = 60, float p3 = 100) {
        writeLevel(3, {"1"});
        GameLayer* board = openLevel(3, GAME_MODE_PET);
        // A goal far off: play goes on.
        GameData::shareGameData()->setStageGoal(99);
        GameData* data = GameData::shareGameData();
        data->setTotalScore(total);
        data->setPerXing1(p1);
        data->setPerXing2(p2);
        data->setPerXing3(p3);
        data->setGameScore(0);
        return board;
    }

    // Finds the star effects by their z-order and returns their tags in child order; the first
    // star has tag 28 and the second 29.
    std::vector<int> starTagsShown() const {
        std::vector<int> tags;
        for (engine::Node* child : layer->getChildren()) {
            if (child->getLocalZOrder() == GAME_LAYER_SCORE_STAR_Z) tags.push_back(child->getTag());
        }
        return tags;
    }
};

TEST_F(GameLayerScoringTest, TheBaseGrowsWithTheCombo) {
    openScoring(10000);
    PaopaoBig* bubble = PaopaoBig::initWithType(Paopao_Hong);
    // From combo 1 on, each further combo adds 5 to the base of 10: combo 10 gives 10 + 9 * 5 =
    // 55. Combo 0 pays the same as combo 1.
    const int expected[][2] = {{0, 10}, {1, 10}, {2, 15}, {3, 20}, {10, 55}};
    for (const auto& row : expected) {
        bubble->setScoreLianji(row[0]);
        EXPECT_EQ(layer->getPaopaoScoreBase(bubble), row[1]) << "combo " << row[0];
    }
    // The frenzy combo pays only while frenzy is on and it is above 1.
    bubble->setScoreLianji(1);
    bubble->setScoreLianji_kuangre(3);
    EXPECT_EQ(layer->getPaopaoScoreBase(bubble), 10);
    // The bubble stays the same and only the flag changes, so the rise from 10 to 20 comes from
    // the frenzy combo of 3.
    GameData::shareGameData()->setisKuangre(true);
    EXPECT_EQ(layer->getPaopaoScoreBase(bubble), 20);
}

TEST_F(GameLayerScoringTest, FrenzyDoublesTheNumberShownAndAdded) {
    GameLayer* board = openScoring(10000);
    ASSERT_NE(board->m_gameUI, nullptr);
    GameData* data = GameData::shareGameData();
    board->updataGameScore(20, {100, 100});
    data->setisKuangre(true);
    board->updataGameScore(20, {120, 100});
    // The first 20 points count once and the second 20 count double: 20 + 40 = 60.
    EXPECT_EQ(data->getGameScore(), 60);
    ASSERT_EQ(board->getScroeArray().size(), 2u);
    EXPECT_EQ(board->getScroeArray()[1]->getParent(), board);
    EXPECT_EQ(board->getScroeArray()[1]->getLocalZOrder(), GAME_LAYER_SCORE_Z);
    EXPECT_EQ(board->getScroeArray()[1]->getPosition(), engine::Vec2(120, 100));
}

TEST_F(GameLayerScoringTest, TheScoreSaturatesInsteadOfWrapping) {
    GameLayer* board = openScoring(10000);
    GameData* data = GameData::shareGameData();
    // Five points below the limit, adding 100 would overflow an int. A wrapped, negative score
    // would also miss the star marks, so the three stars are checked too.
    data->setGameScore(INT_MAX - 5);
    board->updataGameScore(100, {0, 0});
    EXPECT_EQ(data->getGameScore(), INT_MAX);
    EXPECT_EQ(data->getXingNum(), 3);
}

TEST_F(GameLayerScoringTest, OneCallLightsEveryStarItPasses) {
    GameLayer* board = openScoring(10000);
    GameData* data = GameData::shareGameData();
    board->updataGameScore(2990, {0, 0});
    EXPECT_EQ(data->getXingNum(), 0);
    EXPECT_TRUE(starTagsShown().empty());

    // 2990 + 3510 = 6500 passes both 3000 and 6000 in one call, so two stars must light together.
    // The next 3500 bring the score to exactly 10000, which shows that reaching a mark is enough.
    board->updataGameScore(3510, {0, 0});
    EXPECT_EQ(data->getGameScore(), 6500);
    EXPECT_TRUE(data->getIsXing1());
    EXPECT_TRUE(data->getIsXing2());
    EXPECT_FALSE(data->getIsXing3());
    EXPECT_EQ(data->getXingNum(), 2);
    EXPECT_EQ(starTagsShown(), (std::vector<int>{28, 29}));
    EXPECT_EQ(soundPlays(20), 1);
    EXPECT_EQ(soundPlays(21), 1);

    board->updataGameScore(3500, {0, 0});
    EXPECT_EQ(data->getXingNum(), 3);
    EXPECT_EQ(soundPlays(22), 1);
}

TEST_F(GameLayerScoringTest, AStarMarkIsUsedTruncated) {
    GameLayer* board = openScoring(10000, 33.9f);
    // 33.9 is cut to 33, so the mark is 3300. Without the cut it would be 3390 and this score
    // would light nothing.
    board->updataGameScore(3300, {0, 0});
    EXPECT_EQ(GameData::shareGameData()->getXingNum(), 1);
}

TEST_F(GameLayerScoringTest, WithoutAThreeStarScoreNoStarIsTested) {
    GameLayer* board = openScoring(0);
    // A percentage of a total of 0 is 0, so without a guard these 50 points would pass all three
    // marks at once.
    board->updataGameScore(50, {0, 0});
    EXPECT_EQ(GameData::shareGameData()->getGameScore(), 50);
    EXPECT_EQ(GameData::shareGameData()->getXingNum(), 0);
    EXPECT_TRUE(starTagsShown().empty());
}

TEST_F(GameLayerScoringTest, AReachedStarFliesToItsMarkAndLightsIt) {
    GameLayer* board = openScoring(10000);
    board->updataGameScore(3000, {0, 0});
    auto* reached = dynamic_cast<engine::Armature*>(board->getChildByTag(28));
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(animationOf(reached), "nstar");
    EXPECT_EQ(reached->getPosition(), engine::Vec2(240, 400));

    // "nstar" lasts 30 frames, then the flight of 0.6 s (36 frames).
    step(30);
    // The star that flies is a separate child under tag 31, which takes over when the one under
    // tag 28 is removed.
    EXPECT_EQ(board->getChildByTag(28), nullptr);
    engine::Node* flying = board->getChildByTag(31);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(animationOf(flying), "nstaring");
    const engine::Vec2 target = board->m_gameUI->getXingxingPos(1);
    step(36);
    EXPECT_EQ(board->getChildByTag(31), nullptr);
    std::vector<engine::Node*> ends;
    // The closing effect is looked up by its animation name, and exactly one must stand at the
    // target. After 20 more frames it must have removed itself.
    for (engine::Node* child : board->getChildren()) {
        if (animationOf(child) == "nstarend") ends.push_back(child);
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->getPosition(), target);
    step(20);
    for (engine::Node* child : board->getChildren()) EXPECT_NE(animationOf(child), "nstarend");
}

}  // namespace
