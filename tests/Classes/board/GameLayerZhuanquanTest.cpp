/*
 * Tests how the board of a wheel level turns about the cat when a shot lands. The landing sets a
 * starting speed and an opposing acceleration and schedules an update, which turns the board,
 * slows it down and unschedules itself when the turn has run out. During the turn, bubbles that
 * enter the zone near the launcher burst, and those left hanging from nothing fall. Most tests set
 * up a board with little but the cat, store a landing cell, hand over a shot and step frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// The scheduler is asked for this exact text, so it must match the key the layer uses; otherwise
// turning() would be false throughout.
constexpr const char* UPDATA_ZHUANQUAN_KEY = "GameLayer::updataZhuanquan";

class GameLayerZhuanquanTest : public BoardFixture {
protected:
    // Clears the level's own bubbles and puts the cat alone at (6, 5). The cat's cell is stored in
    // the layer as well as on the board, and the two must agree.
    void openWheel() {
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, GAME_MODE_WHEEL);
        clearBoard();
        layer->m_catRow = 6;
        layer->m_catCol = 5;
        put(6, 5, Paopao_Cat);
    }

    // A landing in (row, col) of a shot that last moved by (vx, vy).
    void land(int row, int col, float vx, float vy) {
        engine::RefPtr<PaopaoBig> shot(PaopaoBig::initWithType(Paopao_Hong));
        shot->m_vx = vx;
        shot->m_vy = vy;
        layer->rowGoal = row;
        layer->colGoal = col;
        layer->actionZhuanquan(shot.get());
    }

    float rotation() const { return layer->m_paopaoLayer->getRotation(); }
    bool turning() const { return layer->isScheduled(UPDATA_ZHUANQUAN_KEY); }

    // Frames until the turn stops (at most `limit`).
    int framesUntilStopped(int limit) {
        int frames = 0;
        while (turning() && frames < limit) {
            step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(GameLayerZhuanquanTest, TheTurnFollowsTheShotsAngleAndTheSideOfTheCat) {
    struct Case {
        int col;
        float vx, vy;
        float speed, accel;
        int frames;
        float total;
    };
    // The acceleration always opposes the speed. The figures fit one change in every fifth frame:
    // 24 changes of 0.05 bring 1.2247 down to 0.0247 at frame 120, and the turn stops in frame
    // 121. For 1.7321 it takes 34 changes, so it stops in frame 171.
    const Case cases[] = {
        {6, 1, 1, -1.2247f, 0.05f, 121, -76.77f},    // rising, right of the cat
        {4, 1, 1, 1.2247f, -0.05f, 121, 76.77f},     // rising, left of the cat
        {4, -1, -1, -1.2247f, 0.05f, 121, -76.77f},  // sinking, left of the cat
        {6, -1, -1, 1.2247f, -0.05f, 121, 76.77f},   // sinking, right of the cat
        {4, 1, 0, 1.7321f, -0.05f, 171, 152.5f},     // a level shot
    };
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: the first is 611, the third 389.
        SCOPED_TRACE(c.col * 100 + c.vx * 10 + c.vy);
        openWheel();
        land(6, c.col, c.vx, c.vy);
        EXPECT_NEAR(layer->m_zhuanquanSpeed, c.speed, 1e-4);
        EXPECT_FLOAT_EQ(layer->zhuanquanAccel(), c.accel);
        EXPECT_EQ(layer->zhuanquanFrame(), 0);
        EXPECT_EQ(framesUntilStopped(400), c.frames);
        EXPECT_NEAR(rotation(), c.total, 0.1f);
        EXPECT_EQ(layer->m_zhuanquanSpeed, 0);
        step(10);
        EXPECT_NEAR(rotation(), c.total, 0.1f);
    }
}

TEST_F(GameLayerZhuanquanTest, AStraightShotRunsTheUpdateOnceWithoutTurning) {
    openWheel();
    // With no sideways speed the turn has speed 0, yet the update is still scheduled and must
    // remove itself in its first frame.
    land(5, 5, 0, 3);
    EXPECT_EQ(layer->m_zhuanquanSpeed, 0);
    EXPECT_TRUE(turning());
    step(1);
    EXPECT_FALSE(turning());
    EXPECT_EQ(rotation(), 0);
}

TEST_F(GameLayerZhuanquanTest, TheBoardTurnsAboutTheCatAndKeepsTheCatInPlace) {
    openWheel();
    const engine::Vec2 cat = layer->getActuralPoint(6, 5);
    land(6, 6, 1, 1);
    // The anchor is the cat's place as a fraction of the 480 x 800 window, so turning about it
    // leaves the cat where it was.
    EXPECT_NEAR(layer->zhuanquanAnchor().x, cat.x / 480, 1e-6);
    EXPECT_NEAR(layer->zhuanquanAnchor().y, cat.y / 800, 1e-6);
    step(30);
    const engine::Vec2 after = layer->getActuralPoint(6, 5);
    EXPECT_NEAR(after.x, cat.x, 1e-3);
    EXPECT_NEAR(after.y, cat.y, 1e-3);
    // A second landing replaces the turn and keeps one update.
    land(6, 4, 1, 1);
    EXPECT_NEAR(layer->m_zhuanquanSpeed, 1.2247f, 1e-4);
    EXPECT_EQ(layer->zhuanquanFrame(), 0);
}

TEST_F(GameLayerZhuanquanTest, BubblesTurnedIntoTheLaunchersZoneBurstAndTheDropPassRuns) {
    openWheel();
    // A cell has at most six neighbours; the returned count says how many entries were filled.
    BoardCell around[6];
    for (int i = 0, n = GameLayer::getNeighbourCells(6, 5, around); i < n; ++i) {
        put(around[i].row, around[i].col, Paopao_Zi);
    }
    // Row 12 lies below 235 + the bubble's height at 480 x 800.
    put(12, 5, Paopao_Hong);
    put(11, 1, Paopao_Lan);  // hangs from nothing
    // A steep shot gives only a slow turn, so the bubbles have hardly moved when the single step
    // checks the zone.
    land(6, 4, 1, 10);
    step(1);
    EXPECT_EQ(layer->m_paopaoBoard[12][5], nullptr);
    EXPECT_EQ(layer->m_paopaoBoard[11][1], nullptr);
    // Only the blue one falls. The red at (12, 5) hangs from nothing too, but it bursts in the
    // zone first and so never joins the falling ones.
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    EXPECT_EQ(layer->getPaopaoDownArray()[0]->getType(), Paopao_Lan);
    int bursts = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GAME_LAYER_BURST_TAG && animationOf(child) == "paopaobaozha") {
            ++bursts;
            EXPECT_EQ(child->getLocalZOrder(), GAME_LAYER_EXPLOSION_Z);
        }
    }
    EXPECT_EQ(bursts, 1);
    ASSERT_NE(layer->m_paopaoBoard[6][5], nullptr);
    // The ring round the cat survives the drop pass, because in this mode bubbles may hang from
    // the cat as well as from the top row.
    EXPECT_EQ(layer->m_paopaoBoard[7][5]->getType(), Paopao_Zi);
}

TEST_F(GameLayerZhuanquanTest, TheLaunchersZoneIsTheSameHeightOnATallScreen) {
    setTallScreen();
    openWheel();
    BoardCell around[6];
    for (int i = 0, n = GameLayer::getNeighbourCells(6, 5, around); i < n; ++i) {
        put(around[i].row, around[i].col, Paopao_Zi);
    }
    // Rows 7 to 12 hang from the cat; only row 19 reaches y < 235 + h at 1040.
    for (int row = 8; row <= 19; ++row) put(row, 5, Paopao_Hong);
    land(6, 4, 1, 10);
    step(1);
    // This row burst in the 800-high window. Here it lies 240 higher and must stay, as must row
    // 18, just above the zone.
    EXPECT_NE(layer->m_paopaoBoard[12][5], nullptr);
    EXPECT_NE(layer->m_paopaoBoard[18][5], nullptr);
    EXPECT_EQ(layer->m_paopaoBoard[19][5], nullptr);
}

TEST_F(GameLayerZhuanquanTest, WithoutACatNothingTurns) {
    openWheel();
    // The stored cat cell still says (6, 5), but that cell is now empty, so the landing has to
    // look at the board itself before it starts a turn.
    layer->removePaopaoFromPaopaoLayer(6, 5);
    land(6, 4, 1, 1);
    EXPECT_FALSE(turning());
    EXPECT_EQ(layer->m_zhuanquanSpeed, 0);
}

}  // namespace
