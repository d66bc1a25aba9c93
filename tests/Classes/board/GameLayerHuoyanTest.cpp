/*
 * Covers the fire ball: what it burns, what it only sets off, what it leaves alone, and the trail
 * of flames. Most tests rest a ball on a cell and call checkHuoyan once, which keeps the movement
 * out of the result. One test lets a ball fly and drives the flight check and the burn check by
 * hand, frame by frame. Score changes are taken as differences, so points from an earlier case do
 * not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

class GameLayerHuoyanTest : public PropsFixture {
protected:
    // A fire ball on the level layer at `point`, not flying.
    PaopaoBig* ballAt(engine::Vec2 point) {
        PaopaoBig* ball = PaopaoBig::initWithType(Paopao_Huoyan);
        ball->setPosition(point);
        layer->addChild(ball, GAME_LAYER_HUOYAN_READY_Z);
        return ball;
    }

    // A fire ball flying straight up from `point`, as the shot leaves it.
    PaopaoBig* flyUp(engine::Vec2 point) {
        // Besides the state and speed, a flying ball needs its entry in the role array and one in
        // the move condition array. Both must be empty again when the flight ends.
        PaopaoBig* ball = ballAt(point);
        ball->setPaopaoState(PAOPAO_STATE_FASHE);
        ball->m_vx = 0;
        ball->m_vy = 20;
        layer->getPaopaoRoleArray().emplace_back(ball);
        layer->getMovePaopaoLayerCondition().emplace_back(engine::Node::create());
        return ball;
    }
};

struct BurnCase {
    const char* name;
    int type;
    bool gone;
    int points;
    const char* effect;  // the level layer's effect, or null
    int sound;           // an effect sound with a file that plays once, or 0
};

TEST_F(GameLayerHuoyanTest, BurningDependsOnWhatTheBallTouches) {
    // Four kinds vanish at once for 50 points each. The lightning bubble stays on the board for
    // the moment and scores nothing from the touch, but plays its own effect and sound.
    const std::vector<BurnCase> cases = {
        {"colour", Paopao_Hong, true, 50, "paopaobaozha", 0},
        {"clouded colour burns whole", Paopao_YunLan, true, 50, "paopaobaozha", 0},
        {"empty shell", Paopao_Kong, true, 50, "paopaobaozha", 0},
        {"black hole", Paopao_Heidong, true, 50, "heidongbaozhadonghua", 0},
        {"lightning bubble goes off", Paopao_Shandian, false, 0, "flash_ball", 4},
    };
    for (const BurnCase& c : cases) {
        // A fresh board for each case, so that the count of one effect cannot include one left
        // from before.
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        put(3, 4, c.type);
        PaopaoBig* ball = ballAt(at(3, 4));
        const int before = score();
        layer->checkHuoyan(ball);
        EXPECT_EQ(empty(3, 4), c.gone) << c.name;
        EXPECT_EQ(score() - before, c.points) << c.name;
        EXPECT_EQ(effects(c.effect).size(), 1u) << c.name;
        if (c.sound) {
            EXPECT_EQ(soundPlays(c.sound), 1) << c.name;
        }
        if (c.type == Paopao_Hong) {
            EXPECT_EQ(effects(c.effect)[0]->getTag(), GAME_LAYER_BURST_TAG);
            EXPECT_EQ(effects(c.effect)[0]->getLocalZOrder(), GAME_LAYER_EXPLOSION_Z);
        }
    }
}

TEST_F(GameLayerHuoyanTest, ALightningBubbleTouchedOnSeveralFramesGoesOffOnce) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    put(0, 4, Paopao_Shandian);
    PaopaoBig* ball = ballAt(at(0, 4));
    layer->checkHuoyan(ball);
    step(1);
    // The bubble is still on the board when the ball touches it a second time, so the board has to
    // remember that it has already gone off.
    layer->checkHuoyan(ball);
    EXPECT_EQ(effects("flash_ball").size(), 1u);
    EXPECT_EQ(soundPlays(4), 1);
}

TEST_F(GameLayerHuoyanTest, TheCatIsNeverBurnt) {
    ASSERT_NE(openEmpty(GAME_MODE_WHEEL), nullptr);
    put(6, 5, Paopao_Cat);
    // put only places the bubble, so the level's own record of the cat's cell is set here to
    // match.
    layer->m_catRow = 6;
    layer->m_catCol = 5;
    // A bubble beside the cat, so the cat watch does not free it.
    put(7, 5, Paopao_Lv);
    layer->checkHuoyan(ballAt(at(6, 5)));
    EXPECT_EQ(typeAt(6, 5), Paopao_Cat);
}

TEST_F(GameLayerHuoyanTest, ABirdTouchedIsFreed) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // The bird touches (0, 0), which is in the top row. Exactly 50 points also shows that a ball
    // resting on the bird does not burn this neighbour about 43 points away.
    putAll({{0, 0, Paopao_Lv}, {1, 0, Paopao_Niao}});
    const std::size_t freed = layer->getXingxingArray().size();
    const int before = score();
    layer->checkHuoyan(ballAt(at(1, 0)));
    EXPECT_TRUE(empty(1, 0));
    EXPECT_EQ(layer->getXingxingArray().size(), freed + 1);
    EXPECT_EQ(score() - before, 50);
}

TEST_F(GameLayerHuoyanTest, AFlightStraightUpBurnsTheWholeColumnAndEndsAtTheTop) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // (r, 5) of even rows and (r, 5) of odd rows lie half a bubble apart, so a
    // ball between them touches both and nothing else.
    for (int row = 0; row < 6; ++row) put(row, 5, Paopao_Hong);
    // The centres lie at 240 and 261, so x is 250.5 and the ball passes 10.5 points to the side of
    // each bubble.
    const float x = (at(0, 5).x + at(1, 5).x) / 2;
    flyUp(engine::Vec2(x, 235));
    const int before = score();
    int frames = 0;
    // The limit of 100 frames ends the loop if the ball never leaves the role array, and the check
    // after it then fails.
    while (!layer->getPaopaoRoleArray().empty() && frames < 100) {
        layer->checkPaopaoFashe();
        layer->checkHuoyanNearPaopao();
        step(1);
        ++frames;
    }
    EXPECT_TRUE(layer->getPaopaoRoleArray().empty());
    for (int row = 0; row < 6; ++row) EXPECT_TRUE(empty(row, 5)) << row;
    // Six bubbles at 50 points each.
    EXPECT_EQ(score() - before, 300);
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
    EXPECT_EQ(effects("fire_bomb").size(), 1u);
}

TEST_F(GameLayerHuoyanTest, TrailFlamesShrinkAndGoAtTheirTenthShrink) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    std::vector<engine::Armature*> flames;
    for (int i = 0; i < 2; ++i) {
        engine::Armature* flame = engine::Armature::create("huoyan");
        ASSERT_NE(flame, nullptr);
        layer->addChild(flame, GAME_LAYER_HUOYAN_TRAIL_Z);
        layer->getPaopaoHuoyanArray().emplace_back(flame);
        flames.push_back(flame);
    }
    // The second flame is a few shrinks younger.
    flames[1]->setScale(1.3f);
    // Each call takes 0.1 off the scale, for both flames alike.
    layer->checkHuoyanNearPaopao();
    EXPECT_FLOAT_EQ(flames[0]->getScale(), 0.9f);
    // Nine shrinks in all bring the first flame to about 0.1 and the second to about 0.4, so both
    // are still there.
    for (int i = 0; i < 8; ++i) layer->checkHuoyanNearPaopao();
    EXPECT_EQ(layer->getPaopaoHuoyanArray().size(), 2u);
    // The tenth shrink removes the first flame in the middle of the pass. The second must still be
    // shrunk, to 0.3, and not skipped.
    layer->checkHuoyanNearPaopao();
    ASSERT_EQ(layer->getPaopaoHuoyanArray().size(), 1u);
    EXPECT_EQ(layer->getPaopaoHuoyanArray()[0].get(), flames[1]);
    // Three more bring the second flame from 0.3 to nothing, its thirteenth shrink in all.
    for (int i = 0; i < 3; ++i) layer->checkHuoyanNearPaopao();
    EXPECT_TRUE(layer->getPaopaoHuoyanArray().empty());
}

}  // namespace
