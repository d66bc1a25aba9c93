/*
 * Exercises the per-frame update of a level: how flying shots move and end, how the fire ball
 * leaves its trail and explosion, how finished score labels are removed and when the board may
 * scroll. Each test opens a small level, schedules the update on the board and puts shots straight
 * into the flight list, so that stepping frames runs the same update over known positions and
 * speeds. Shots, trail flames and scroll blockers are held in arrays of the level layer, and the
 * tests compare those arrays with the nodes on the layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/Score.h"
#include "engine/armature/Armature.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerUpdateTest : public BoardFixture {
protected:
    // Opens the level and schedules updataAll under its own key, so each step() also runs one
    // update. Without this a shot would hang still and the frame counts below would mean nothing.
    GameLayer* openPlaying(int mode, const std::vector<std::string>& rows = {"1,1,1"}) {
        writeLevel(3, rows);
        GameLayer* board = openLevel(3, mode);
        board->schedule([board](float dt) { board->updataAll(dt); }, GameLayer::UPDATA_ALL_KEY);
        return board;
    }

    // Puts a shot in flight without the launcher. It has to be both a child of the layer and an
    // entry of the role array, since the tests expect an ended shot to leave both. The speed is
    // the distance moved in one frame.
    PaopaoBig* shoot(int type, engine::Vec2 position, engine::Vec2 speed) {
        PaopaoBig* shot = PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
        shot->setPaopaoState(PAOPAO_STATE_FASHE);
        shot->setPosition(position);
        shot->m_vx = speed.x;
        shot->m_vy = speed.y;
        layer->addChild(shot, GAME_LAYER_PAOPAO_Z);
        layer->getPaopaoRoleArray().emplace_back(shot);
        return shot;
    }

    // Effects of the fire ball on the level layer at z.
    std::vector<engine::Armature*> huoyanAt(int z) const {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : layer->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature && armature->getName() == "huoyan" && child->getLocalZOrder() == z) {
                found.push_back(armature);
            }
        }
        return found;
    }

    // Compares addresses only, so it may be asked about a shot that the layer has already let go.
    bool listed(PaopaoBig* shot) const {
        for (const auto& entry : layer->getPaopaoRoleArray()) {
            if (entry.get() == shot) return true;
        }
        return false;
    }
};

TEST_F(GameLayerUpdateTest, AFireBallEndsAtItsSecondWallHitLeavingATrail) {
    GameLayer* board = openPlaying(GAME_MODE_STAR);
    board->getMovePaopaoLayerCondition().emplace_back(engine::Node::create());
    PaopaoBig* ball = shoot(Paopao_Huoyan, {30, 300}, {-20, 0});
    // The extra reference keeps the ball alive after the layer drops it, so that its bounce count
    // and parent can still be read; the release at the end of the test pairs with it.
    ball->retain();

    // Left wall in frame 2, right wall in frame 24.
    step(23);
    EXPECT_EQ(ball->m_bounceNum, 1);
    EXPECT_TRUE(listed(ball));
    EXPECT_EQ(board->m_huoyanFrame, 23);
    EXPECT_TRUE(huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z).empty());
    EXPECT_EQ(board->getMovePaopaoLayerCondition().size(), 1u);

    step(1);
    EXPECT_EQ(ball->m_bounceNum, 2);
    EXPECT_FALSE(listed(ball));
    EXPECT_EQ(ball->getParent(), nullptr);
    // The frame in which the ball ends is not counted as flight, so the counter stays at 23 after
    // 24 steps.
    EXPECT_EQ(board->m_huoyanFrame, 23);
    // Ending the ball gives back one scroll blocker, the one added before the shot.
    EXPECT_TRUE(board->getMovePaopaoLayerCondition().empty());
    const std::vector<engine::Armature*> bombs = huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(animationOf(bombs[0]), "fire_bomb");
    // The explosion stands at 480 - 46 = 434, as far from the right edge as the ball was from the
    // left one after its first bounce.
    EXPECT_EQ(bombs[0]->getPosition(), engine::Vec2(434, 300));

    // A trail flame on the 10th and 20th frame of flight; the first one went
    // at its 10th shrink, in frame 19.
    const std::vector<engine::Armature*> flames = huoyanAt(GAME_LAYER_HUOYAN_TRAIL_Z);
    ASSERT_EQ(flames.size(), 1u);
    ASSERT_EQ(board->getPaopaoHuoyanArray().size(), 1u);
    EXPECT_EQ(animationOf(flames[0]), "fire_end");
    // The ball is at 46 after frame 2 and moves 20 a frame, so in frame 20 it has gone 18 steps
    // further, to 406.
    EXPECT_EQ(flames[0]->getPosition(), engine::Vec2(46 + 20 * 18, 300));

    // The explosion goes when its animation completes.
    step(24);
    EXPECT_TRUE(huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z).empty());
    ball->release();
}

TEST_F(GameLayerUpdateTest, TheTrailKeepsItsRhythmAcrossFireBalls) {
    GameLayer* board = openPlaying(GAME_MODE_STAR);
    // The counter belongs to the board and not to a ball, so 8 stands for frames flown earlier.
    // The new ball brings it to 9, which leaves nothing, then to 10, which leaves a flame.
    board->m_huoyanFrame = 8;
    shoot(Paopao_Huoyan, {240, 300}, {0, 1});
    step(1);
    EXPECT_TRUE(board->getPaopaoHuoyanArray().empty());
    step(1);
    EXPECT_EQ(board->getPaopaoHuoyanArray().size(), 1u);
    EXPECT_EQ(board->m_huoyanFrame, 10);
}

// One window height: the step in which the ball must end and the y of its explosion.
struct TopCase {
    bool tall;
    int frames;
    float endY;
};

TEST_F(GameLayerUpdateTest, AFireBallEndsAtTheTopOfTheWindow) {
    // Below the top edge by its radius, or at the ceiling line (two hits), which comes first.
    const std::vector<TopCase> cases = {{false, 4, 768}, {true, 16, 1008}};
    for (const TopCase& c : cases) {
        if (c.tall) setTallScreen();
        openPlaying(GAME_MODE_STAR);
        PaopaoBig* ball = shoot(Paopao_Huoyan, {240, 700}, {0, 20});
        step(c.frames - 1);
        EXPECT_TRUE(listed(ball)) << "tall " << c.tall;
        step(1);
        EXPECT_FALSE(listed(ball)) << "tall " << c.tall;
        const std::vector<engine::Armature*> bombs = huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0]->getPosition(), engine::Vec2(240, c.endY)) << "tall " << c.tall;
    }
}

TEST_F(GameLayerUpdateTest, InAWheelLevelAFireBallEndsAtTheCat) {
    // Strings are rows and entries are columns, so the 49 in the fifth string is the cat at (4,
    // 5).
    GameLayer* board = openPlaying(GAME_MODE_WHEEL, {"0", "0", "0", "0", "1,1,1,1,1,49"});
    const engine::Vec2 cat = board->getActuralPoint(4, 5);
    // The ball starts 41 below the cat and moves 5, so a single step brings it to within 36 of the
    // cat.
    PaopaoBig* ball = shoot(Paopao_Huoyan, cat - engine::Vec2(0, 41), {0, 5});
    step(1);
    EXPECT_FALSE(listed(ball));
    EXPECT_EQ(board->m_huoyanFrame, 0);
    EXPECT_EQ(huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z).size(), 1u);
    EXPECT_NE(board->m_paopaoBoard[4][5], nullptr);

    // Elsewhere the cat is no obstacle.
    GameData::shareGameData()->setGameMode(GAME_MODE_STAR);
    PaopaoBig* other = shoot(Paopao_Huoyan, cat - engine::Vec2(0, 41), {0, 5});
    step(1);
    EXPECT_TRUE(listed(other));
}

TEST_F(GameLayerUpdateTest, AShotPastTheBottomIsLostWithoutAnyEffect) {
    GameLayer* board = openPlaying(GAME_MODE_WHEEL, {"0", "0", "0", "0", "1,1,1,1,1,49"});
    const std::size_t children = board->getChildrenCount();
    // One step takes this shot from y 3 to -2, below the window, while the other is still far
    // above the edge.
    PaopaoBig* shot = shoot(Paopao_Lan, {240, 3}, {0, -5});
    PaopaoBig* fine = shoot(Paopao_Lan, {240, 300}, {0, -5});
    step(1);
    EXPECT_FALSE(listed(shot));
    EXPECT_TRUE(listed(fine));
    // Two shots were added after the count was taken and one was removed, which leaves one more
    // child; an effect node would make it two.
    EXPECT_EQ(board->getChildrenCount(), children + 1);
}

TEST_F(GameLayerUpdateTest, ShotsEndingInOneFrameAreAllResolved) {
    GameLayer* board = openPlaying(GAME_MODE_STAR);
    for (int i = 0; i < 3; ++i) {
        board->getMovePaopaoLayerCondition().emplace_back(engine::Node::create());
        PaopaoBig* ball = shoot(Paopao_Huoyan, {100.0f + 100 * i, 300}, {0, 1});
        // The ball already has its two wall hits, so it ends in the next update without being near
        // a wall. Three such entries in a row would show a shot skipped when entries are erased
        // during the pass.
        ball->m_bounceNum = 2;
    }
    PaopaoBig* flying = shoot(Paopao_Lan, {240, 300}, {0, 1});
    step(1);
    ASSERT_EQ(board->getPaopaoRoleArray().size(), 1u);
    EXPECT_EQ(board->getPaopaoRoleArray()[0].get(), flying);
    EXPECT_TRUE(board->getMovePaopaoLayerCondition().empty());
    EXPECT_EQ(huoyanAt(GAME_LAYER_HUOYAN_BOMB_Z).size(), 3u);
}

TEST_F(GameLayerUpdateTest, FinishedScoreLabelsAreTakenAway) {
    GameLayer* board = openPlaying(GAME_MODE_STAR);
    std::vector<Score*> scores;
    for (int i = 0; i < 4; ++i) {
        Score* score = Score::create();
        board->addChild(score, GAME_LAYER_SCORE_Z);
        board->getScroeArray().emplace_back(score);
        scores.push_back(score);
    }
    // Two finished labels side by side and one at the very end cover the places where erasing
    // during a walk can skip an entry or run past the end.
    scores[0]->m_isFlyBack = true;
    scores[1]->m_isFlyBack = true;
    scores[3]->m_isFlyBack = true;
    board->checkGameScore();
    ASSERT_EQ(board->getScroeArray().size(), 1u);
    EXPECT_EQ(board->getScroeArray()[0].get(), scores[2]);
    EXPECT_EQ(scores[2]->getParent(), board);
}

TEST_F(GameLayerUpdateTest, TheBoardScrollsOnlyWhenNothingIsAtWork) {
    std::vector<std::string> rows(9, "1,1,1");
    GameLayer* board = openPlaying(GAME_MODE_STAR, rows);
    ASSERT_EQ(board->m_moveRowNum, 0);
    // Nine rows did not scroll when the level opened; the tenth gives the board a reason to, so
    // from here only the blockers hold it back.
    put(9, 0, 1);  // ten rows now

    board->getMovePaopaoLayerCondition().emplace_back(engine::Node::create());
    step(3);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    board->getMovePaopaoLayerCondition().clear();

    // The second blocker is tested alone: a bubble still in this array must stop the scroll even
    // though the first array is empty.
    board->getPaopaoTheSameArray().emplace_back(board->m_paopaoBoard[0][0]);
    step(3);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    board->getPaopaoTheSameArray().clear();

    // With both arrays empty the scroll must start in the very next update, which also counts the
    // first row moved.
    step(1);
    EXPECT_TRUE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 1);
}

}  // namespace
