/*
 * Checks aiming and shooting by sending touches to a running level and stepping its frames. A
 * touch that begins at a valid angle creates the aim line, moves can remove it, and the release
 * decides between a shot, a swap and a prop. Most tests start from openPlaying, which stops the
 * layer's own update, so a fired bubble stays in getPaopaoRoleArray until the test clears it. The
 * last test leaves the update running and follows a shot to its landing. The bubble count and the
 * prop flags live in the shared GameData, so tests set them after opening the level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/MiaoZhunXian.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "shell/Tool.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerAimTest : public BoardFixture {
protected:
    // Opens level 3 with play started but the shot's movement switched off. The goal is replaced
    // after openLevel because loading a pet level sets it to the number of birds on the board.
    GameLayer* openPlaying() {
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5"});
        GameLayer* board = openLevel(3, GAME_MODE_PET);
        // A goal far off: play goes on.
        GameData::shareGameData()->setStageGoal(99);
        board->startGame();
        // Tests step the layer's own frames; the shot must stay where it was fired.
        board->unschedule(GameLayer::UPDATA_ALL_KEY);
        return board;
    }

    // Looked up again on each call instead of being kept, since touches remove the line; null
    // means no line is shown.
    MiaoZhunXian* line() const {
        return dynamic_cast<MiaoZhunXian*>(layer->getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG));
    }

    // One finger presses, moves once and lets go. With `from` equal to `to` it is a press and
    // release on the spot.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        touchDown(0, from);
        touchMove(0, to);
        touchUp(0, to);
    }

    // The count includes the bubble loaded in the launcher: at 1 there is no next bubble, and
    // shooting brings it to 0.
    int left() const { return GameData::shareGameData()->getReadyPaopaoNum(); }
};

TEST_F(GameLayerAimTest, ABeginAtAValidAngleShowsTheLineAndItsReleaseShoots) {
    GameLayer* board = openPlaying();
    PaopaoBig* ready = board->m_readyPaopao;
    ASSERT_NE(ready, nullptr);
    const int before = left();

    // The launcher sits near (235, 235), so this point is 100 straight above it: the angle is 90
    // degrees and the velocity (0, 20).
    touchDown(0, {235, 335});
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(line()->getLocalZOrder(), GAME_LAYER_MIAOZHUNXIAN_Z);
    EXPECT_EQ(line()->getPaopaoType(), ready->getType());
    EXPECT_EQ(line()->getXiaopaopaoArray().size(), 15u);
    touchUp(0, {235, 335});

    EXPECT_EQ(line(), nullptr);
    ASSERT_EQ(board->getPaopaoRoleArray().size(), 1u);
    // The ready bubble itself is fired, not a copy: the same pointer moves from m_readyPaopao to
    // the role array.
    EXPECT_EQ(board->getPaopaoRoleArray()[0].get(), ready);
    EXPECT_EQ(ready->m_state, PAOPAO_STATE_FASHE);
    EXPECT_NEAR(board->fasheVelocity().x, 0, 0.1);
    EXPECT_NEAR(board->fasheVelocity().y, 20, 0.01);
    EXPECT_NE(board->m_readyPaopao, ready);
    EXPECT_EQ(left(), before - 1);
    EXPECT_EQ(soundPlays(5), 1);
}

TEST_F(GameLayerAimTest, ATouchBelowTheLauncherAimsThroughItTheOtherWay) {
    GameLayer* board = openPlaying();
    // The point is 100 left of and 100 below the launcher. Mirrored through it, the direction is
    // 100 right and 100 up, so at speed 20 both parts of the velocity are about 14.1.
    drag({135, 135}, {135, 135});
    ASSERT_EQ(board->getPaopaoRoleArray().size(), 1u);
    EXPECT_GT(board->fasheVelocity().x, 0);
    EXPECT_NEAR(board->fasheVelocity().x, board->fasheVelocity().y, 0.2);
}

TEST_F(GameLayerAimTest, InvalidAnglesNeitherAimNorShoot) {
    GameLayer* board = openPlaying();
    // Angle 0 at the begin: no line, and moving into the valid range makes none.
    touchDown(0, {400, 235});
    EXPECT_EQ(line(), nullptr);
    // From the launcher this is 165 right and 165 up, a valid 45 degrees, yet only a begin creates
    // a line.
    touchMove(0, {400, 400});
    EXPECT_EQ(line(), nullptr);
    touchUp(0, {400, 400});
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());

    // A move outside the range removes the line; a release there shoots nothing.
    touchDown(0, {235, 335});
    ASSERT_NE(line(), nullptr);
    // 215 right and only 5 up is about 1.3 degrees, too flat to aim.
    touchMove(0, {450, 240});
    EXPECT_EQ(line(), nullptr);
    touchUp(0, {450, 240});
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());

    // A release at an invalid angle leaves a line still shown.
    touchDown(0, {235, 335});
    // No move is sent between press and release, so nothing has taken the line away before the
    // release is refused.
    touchUp(0, {450, 240});
    EXPECT_NE(line(), nullptr);
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());
}

TEST_F(GameLayerAimTest, TheSwapCircleDecidesBetweenSwapAndShot) {
    GameLayer* board = openPlaying();
    // Enough bubbles for a swap, so a missing swap can't be blamed on the count.
    GameData::shareGameData()->setReadyPaopaoNum(10);
    // Began inside, ended outside at a valid angle: nothing.
    drag({240, 200}, {235, 400});
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());
    // A swap would put the ready bubble here on its way to the next point.
    EXPECT_EQ(board->m_readyToWaitPaopao, nullptr);

    // An aim line left by an earlier release at an invalid angle does not
    // let a touch begun inside shoot.
    touchDown(0, {235, 335});
    touchUp(0, {450, 240});
    ASSERT_NE(line(), nullptr);
    drag({240, 200}, {235, 400});
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());

    // Began outside, ended inside at a valid angle: a shot.
    drag({235, 400}, {240, 280});
    // This case has to come last: with the update off its shot stays in the array and would break
    // the checks for an empty one.
    EXPECT_EQ(board->getPaopaoRoleArray().size(), 1u);
}

TEST_F(GameLayerAimTest, ATapInTheSwapCircleSwapsOnlyWithTwoOrdinaryBubbles) {
    struct Case {
        int left;
        int readyType;
        bool swaps;
    };
    // Two bubbles left are just enough, one ready and one next; with one left there is nothing to
    // swap with. The prop types are refused even with ten left.
    const Case cases[] = {
        {10, Paopao_Hong, true},     {2, Paopao_Hong, true},     {1, Paopao_Hong, false},
        {10, Paopao_Caihong, false}, {10, Paopao_Huoyan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, type " << c.readyType);
        // Each case opens the level afresh, so neither a swap nor a changed type carries over.
        GameLayer* board = openPlaying();
        GameData::shareGameData()->setReadyPaopaoNum(c.left);
        ASSERT_NE(board->m_readyPaopao, nullptr);
        board->m_readyPaopao->setType(static_cast<Paopao_Type>(c.readyType));
        // Taken before the tap, because a swap moves this bubble from m_readyPaopao to
        // m_readyToWaitPaopao at once; the checks below tell the outcome by where the pointer is.
        PaopaoBig* ready = board->m_readyPaopao;
        tap({240, 200});
        EXPECT_EQ(board->m_readyToWaitPaopao == ready, c.swaps);
        EXPECT_EQ(board->m_readyPaopao == ready, !c.swaps);
        EXPECT_TRUE(board->getPaopaoRoleArray().empty());
        // Gives a swap under way time to end before the next case replaces the scene.
        step(20);
    }
}

TEST_F(GameLayerAimTest, AReleaseWhileAShotFliesShootsNothing) {
    GameLayer* board = openPlaying();
    drag({235, 335}, {235, 335});
    ASSERT_EQ(board->getPaopaoRoleArray().size(), 1u);
    // Brings the next bubble into the launcher. With a bubble ready and a valid angle, only the
    // shot still in the role array can stop the second one.
    step(20);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    const int before = left();
    touchDown(0, {235, 335});
    ASSERT_NE(line(), nullptr);
    touchUp(0, {235, 335});
    // The refused release still removes the line, unlike one at an invalid angle.
    EXPECT_EQ(line(), nullptr);
    EXPECT_EQ(board->getPaopaoRoleArray().size(), 1u);
    EXPECT_EQ(left(), before);
}

TEST_F(GameLayerAimTest, TheTopUpWindowOpensAtFiveLeftAndGoesAtNone) {
    GameLayer* board = openPlaying();
    GameData::shareGameData()->setReadyPaopaoNum(7);
    board->fashePaopao(90);
    // With the update off the shot would never land, so it is taken out of flight by hand before
    // the next one.
    board->getPaopaoRoleArray().clear();
    EXPECT_EQ(left(), 6);
    EXPECT_EQ(board->getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG), nullptr);

    step(20);
    // The count goes from 6 to 5 here, which opens the window; the step from 7 to 6 above did not.
    board->fashePaopao(90);
    board->getPaopaoRoleArray().clear();
    EXPECT_EQ(left(), 5);
    engine::Node* menu = board->getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), GAME_LAYER_ADD_BUBBLE_Z);

    // Jumps to the last bubble, so the next shot takes the count to 0 and the window must close.
    GameData::shareGameData()->setReadyPaopaoNum(1);
    step(20);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    board->fashePaopao(90);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(board->getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG), nullptr);
}

TEST_F(GameLayerAimTest, APropShotClearsItsFlagAndOnlyTheFireBallHoldsTheBoard) {
    GameLayer* board = openPlaying();
    GameData* data = GameData::shareGameData();
    // The ready bubble is turned into the prop and its flag set by hand, without going through the
    // launcher's loading and its slide.
    board->m_readyPaopao->setType(Paopao_Caihong);
    data->setIsUseProp_PaopaoCaiHong(true);
    board->fashePaopao(90);
    EXPECT_FALSE(data->getIsUseProp_PaopaoCaiHong());
    // The rainbow is tried first: the fire ball adds an entry here that would hide whether the
    // rainbow had added one.
    EXPECT_TRUE(board->getMovePaopaoLayerCondition().empty());
    EXPECT_EQ(soundPlays(17), 1);

    board->getPaopaoRoleArray().clear();
    step(20);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    board->m_readyPaopao->setType(Paopao_Huoyan);
    data->setIsUseProp_PaopaoHuoYan(true);
    board->fashePaopao(90);
    EXPECT_FALSE(data->getIsUseProp_PaopaoHuoYan());
    EXPECT_EQ(board->getMovePaopaoLayerCondition().size(), 1u);
    // Both prop shots share one sound file.
    EXPECT_EQ(soundPlays(18), 2);
}

TEST_F(GameLayerAimTest, AnArmedHammerFiresOnReleaseAndIsCleared) {
    GameLayer* board = openPlaying();
    GameData* data = GameData::shareGameData();
    data->setIsUseProp_ChuiZi(true);
    // The point is a valid angle that would otherwise show a line and shoot; only the armed hammer
    // prevents both.
    touchDown(0, {235, 335});
    EXPECT_EQ(line(), nullptr);
    touchUp(0, {235, 335});
    EXPECT_FALSE(data->getIsUseProp_ChuiZi());
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());
    EXPECT_TRUE(log.contains("translateEnded  p_isUseProp_ChuiZi = false"));
}

TEST_F(GameLayerAimTest, ATutorialTapCountsWithinThirtyPointsAndClearsTheProp) {
    GameLayer* board = openPlaying();
    GameData* data = GameData::shareGameData();
    // At tutorial step 8 the tap is expected on cell (4, 6); step 10 further down expects cell (8,
    // 5).
    const engine::Vec2 centre = board->getActuralPoint(4, 6);
    board->m_isTeach = true;
    data->setTeachIndex(8);
    data->setIsUseProp_ChuiZi(true);

    // One point too far: the tap changes nothing, so the same step can be tried again below.
    tap({centre.x + 31, centre.y});
    EXPECT_TRUE(board->m_isTeach);
    EXPECT_EQ(data->getTeachIndex(), 8);
    EXPECT_TRUE(data->getIsUseProp_ChuiZi());

    // Exactly 30 points still counts. The hit ends the tutorial and sets its index back to 0.
    tap({centre.x + 30, centre.y});
    EXPECT_FALSE(board->m_isTeach);
    EXPECT_EQ(data->getTeachIndex(), 0);
    EXPECT_FALSE(data->getIsUseProp_ChuiZi());
    EXPECT_TRUE(log.contains("translateEnded  p_isUseProp_ChuiZi = false"));

    // A step whose prop the HUD did not arm still ends with the flag cleared.
    board->m_isTeach = true;
    data->setTeachIndex(10);
    data->setIsUseProp_MoBang(false);
    tap(board->getActuralPoint(8, 5));
    EXPECT_FALSE(data->getIsUseProp_MoBang());
    EXPECT_FALSE(board->m_isTeach);
}

TEST_F(GameLayerAimTest, TheAimLineEndsAtTheFirstDotTouchingABubble) {
    GameLayer* board = openPlaying();
    // With no bubbles in the way the whole line must show, which makes the bubble placed later the
    // only cause of hidden dots.
    clearBoard();
    touchDown(0, {235, 335});
    step(1);
    for (const auto& dot : line()->getXiaopaopaoArray()) EXPECT_TRUE(dot->isVisible());

    // A bubble just right of the straight-up line, in its way.
    put(4, 5, Paopao_Hong);
    const engine::Vec2 above = board->getActuralPoint(4, 5);
    // Dot visibility is worked out during a frame, so the new bubble has no effect until one has
    // run.
    step(1);
    const auto& dots = line()->getXiaopaopaoArray();
    int firstHidden = -1;
    // Dots are stored from the farthest to the nearest, so the search runs from the end. If dots 0
    // to 6 are hidden it stops at 6: dot 7 is the one touching the bubble and dot 8 the last one
    // still clear of it.
    for (int i = static_cast<int>(dots.size()) - 1; i >= 0; --i) {
        if (!dots[i]->isVisible()) {
            firstHidden = i;
            break;
        }
    }
    ASSERT_GE(firstHidden, 0);
    // Every dot nearer than the touching one stays visible, every farther one is hidden.
    const float r = GameLayer::getPaopaoDiameter() / 2 - 4;
    const PaopaoSmall* touching = dots[firstHidden + 1].get();
    const engine::Vec2 p = touching->getPosition();
    EXPECT_LE(Tool::getDistance(p.x, p.y, above.x, above.y), 2 * r);
    const engine::Vec2 q = dots[firstHidden + 2]->getPosition();
    EXPECT_GT(Tool::getDistance(q.x, q.y, above.x, above.y), 2 * r);
    for (int i = 0; i <= firstHidden; ++i) EXPECT_FALSE(dots[i]->isVisible());
    for (int i = firstHidden + 1; i < static_cast<int>(dots.size()); ++i) {
        EXPECT_TRUE(dots[i]->isVisible());
    }
}

TEST_F(GameLayerAimTest, AShotFliesLandsAndPopsItsGroupThroughThePlayLoop) {
    // A full row of one code, so wherever the shot lands under it there is a group to join.
    // openPlaying is not used, because the update must keep running to move the shot.
    writeLevel(3, {"1,1,1,1,1,1,1,1,1,1,1"});
    GameLayer* board = openLevel(3, GAME_MODE_PET);
    GameData::shareGameData()->setStageGoal(99);
    GameData::shareGameData()->setReadyPaopaoNum(10);
    board->startGame();
    ASSERT_NE(board->m_readyPaopao, nullptr);
    PaopaoBig* shot = board->m_readyPaopao;
    // Popping takes the shot off the board and its parent; this reference keeps it valid for the
    // checks after that, and the release at the end gives it back.
    shot->retain();
    // Level codes map to colours drawn per level: take the row's colour.
    ASSERT_NE(board->m_paopaoBoard[0][5], nullptr);
    shot->setType(board->m_paopaoBoard[0][5]->getType());

    drag({235, 400}, {235, 400});
    ASSERT_EQ(board->getPaopaoRoleArray().size(), 1u);
    int frames = 0;
    // The limit of 60 frames turns a shot that never lands into a failed check instead of an
    // endless loop.
    while (!board->getPaopaoRoleArray().empty() && frames < 60) {
        step(1);
        ++frames;
    }
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());
    // Row 0 is full, so the nearest free cell is in row 1.
    EXPECT_EQ(shot->m_row, 1);
    EXPECT_GE(board->sameNum(), 3);
    EXPECT_EQ(GameData::shareGameData()->getLianjiNum(), 1);
    EXPECT_GT(GameData::shareGameData()->getGameScore(), 0);
    // Leaves time for the popped bubbles to be removed from the scene.
    step(60);
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_TRUE(board->getPaopaoTheSameArray().empty());
    shot->release();
}

}  // namespace
