/*
 * Runs single props on hand-built boards and checks two results: the stars freed from the top row,
 * and the finale that starts once the last bird is gone. Both tests are table-driven. A case opens
 * a fresh empty board, puts bubbles on it, calls its prop through a lambda and steps some frames
 * before the result is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

class GameLayerPropsStarTest : public PropsFixture {};

struct StarCase {
    const char* name;
    std::vector<std::vector<int>> board;  // row, col, type
    std::function<void(GameLayer*)> act;
    // Frames to step after the act. With 0 the stars must be in the array as soon as the call
    // returns; the hammer is given 10 frames and the detonator 20.
    int frames;
    int stars;
};

TEST_F(GameLayerPropsStarTest, EveryTopRowCellAPropEmptiesFreesItsColumnsStar) {
    const std::vector<StarCase> cases = {
        {"a bolt in row 0, its own column included",
         {{0, 0, 1}, {0, 1, 2}, {0, 2, 43}, {0, 3, 3}},
         [](GameLayer* l) { l->playPaopaoShandian_bomb(0, 2); },
         0,
         4},
        {"a rainbow landing",
         {{0, 1, 1}, {0, 2, 1}, {0, 4, 2}},
         [](GameLayer* l) {
             PaopaoBig* rainbow = PaopaoBig::initWithType(Paopao_Caihong);
             // checkCaihongAll gets only a row and a column, so the rainbow must already stand in
             // the board array and on the bubble layer.
             rainbow->setPaopaoRowAndCol(1, 1);
             rainbow->setPosition(l->getPointByRowAndCol(1, 1));
             l->m_paopaoLayer->addChild(rainbow);
             l->m_paopaoBoard[1][1] = rainbow;
             l->checkCaihongAll(1, 1);
         },
         0,
         2},
        {"a fire ball",
         {{0, 5, 1}, {0, 8, 1}},
         [](GameLayer* l) {
             PaopaoBig* ball = PaopaoBig::initWithType(Paopao_Huoyan);
             // The ball is a child of the game layer, not of the bubble layer, so its place comes
             // from getActuralPoint, unlike the rainbow's.
             ball->setPosition(l->getActuralPoint(0, 5));
             l->addChild(ball);
             l->checkHuoyan(ball);
         },
         0,
         1},
        {"a hammer",
         {{0, 0, 4}, {0, 1, 4}},
         [](GameLayer* l) { l->playChuiZiAction(l->getActuralPoint(0, 0)); },
         10,
         1},
        {"a detonator",
         {{0, 0, 1}, {0, 1, 4}, {0, 2, 1}},
         [](GameLayer* l) { l->moveYinbaoqi(l->getActuralPoint(0, 2)); },
         20,
         2},
    };
    for (const StarCase& c : cases) {
        ASSERT_NE(openEmpty(GAME_MODE_STAR), nullptr) << c.name;
        for (const auto& cell : c.board) put(cell[0], cell[1], cell[2]);
        // Only the growth of the array counts, so stars already in it before the act cannot change
        // the result.
        const std::size_t before = layer->getXingxingArray().size();
        c.act(layer);
        step(c.frames);
        EXPECT_EQ(layer->getXingxingArray().size() - before, static_cast<std::size_t>(c.stars))
            << c.name;
    }
}

struct BirdCase {
    const char* name;
    std::function<void(GameLayer*)> act;
    int frames;
    float finaleX;
};

TEST_F(GameLayerPropsStarTest, TakingTheLastBirdStartsTheFinaleWhereEachPropPutsIt) {
    const std::vector<BirdCase> cases = {
        {"the hammer, at x 400",
         [](GameLayer* l) { l->playChuiZiAction(l->getActuralPoint(1, 0)); }, 10, 400},
        {"the fire ball, at the middle",
         [](GameLayer* l) {
             PaopaoBig* ball = PaopaoBig::initWithType(Paopao_Huoyan);
             ball->setPosition(l->getActuralPoint(1, 0));
             l->addChild(ball);
             l->checkHuoyan(ball);
         },
         0, 240},
        {"a bolt, at the middle", [](GameLayer* l) { l->playPaopaoShandian_bomb(1, 0); }, 0, 240},
    };
    for (const BirdCase& c : cases) {
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        // With a goal of 1, the single bird put at (1, 0) is also the last one, so taking it must
        // start the finale.
        GameData::shareGameData()->setStageGoal(1);
        putAll({{0, 0, Paopao_Lv}, {0, 1, Paopao_Lv}, {1, 0, Paopao_Niao}});
        c.act(layer);
        step(c.frames);
        EXPECT_TRUE(empty(1, 0)) << c.name;
        engine::Node* finale = layer->getChildByTag(GAME_LAYER_FINALE_BOMB_TAG);
        ASSERT_NE(finale, nullptr) << c.name;
        EXPECT_FLOAT_EQ(finale->getPositionX(), c.finaleX) << c.name;
    }
}

}  // namespace
