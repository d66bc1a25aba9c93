/*
 * Follows shots into a black hole bubble, from the swallow to the explosion. Each test calls
 * actionHeidong directly through shoot and then steps frames to look just before and just after a
 * change is due. The count on the hole rises at once, but its look, or its explosion at a count of
 * three, waits for the end of the swallow. The explosion also starts the drop of bubbles that hung
 * from the hole.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// The black hole's swallow lasts 1.05 s; the circling copy 1 s.
constexpr int SWALLOW_FRAMES = 63;
// At 60 frames a second the copy is gone three frames before the swallow ends at frame 63.
constexpr int ORBIT_FRAMES = 60;

class GameLayerHeidongTest : public BoardFixture {
protected:
    // Clears the level's own bubbles and builds a chain of three: (0, 3) in the top row, the hole
    // at (1, 3) touching it, and (2, 4) touching the hole. With the hole gone, nothing links (2,
    // 4) to the top.
    void SetUp() override {
        BoardFixture::SetUp();
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, GAME_MODE_STAR);
        clearBoard();
        put(0, 3, Paopao_Hong);
        hole = put(1, 3, Paopao_Heidong);
        hanging = put(2, 4, Paopao_Lan);  // hangs from row 0 only through the hole
    }

    // Places the shot on the free cell (2, 3), next to the hole, and enters it in the role array
    // as a flying bubble would be. No flight is simulated.
    PaopaoBig* shoot(int type) {
        PaopaoBig* shot = PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
        shot->setPosition(layer->getActuralPoint(2, 3));
        shot->setPaopaoState(PAOPAO_STATE_FASHE);
        layer->addChild(shot, GAME_LAYER_PAOPAO_Z);
        layer->getPaopaoRoleArray().emplace_back(shot);
        // Keeps the shot alive during the call, which takes it out of the role array.
        engine::RefPtr<PaopaoBig> held(shot);
        layer->actionHeidong(shot, 1, 3, 17);
        return shot;
    }

    std::string holeLook() const {
        return animationOf(hole->getChildByTag(PAOPAO_CHILD_HEIDONG_TAG));
    }

    // The hole and the placed bubbles share this layer, so the copy is told from them by its
    // landed state.
    int copiesCircling() const {
        int copies = 0;
        for (engine::Node* child : layer->m_paopaoLayer->getChildren()) {
            auto* bubble = dynamic_cast<PaopaoBig*>(child);
            if (bubble && bubble->m_state == PAOPAO_STATE_LANDED) ++copies;
        }
        return copies;
    }

    PaopaoBig* hole = nullptr;
    PaopaoBig* hanging = nullptr;
};

TEST_F(GameLayerHeidongTest, ASwallowedShotCirclesOnceAndLeavesTheLaunchFlow) {
    shoot(Paopao_Huang);
    EXPECT_TRUE(layer->getPaopaoRoleArray().empty());
    EXPECT_EQ(hole->m_heidongNum, 1);
    EXPECT_EQ(copiesCircling(), 1);
    EXPECT_EQ(layer->m_paopaoBoard[1][3], hole);

    step(1);
    // It starts on the oval's right end, half the given radius from the hole.
    const engine::Vec2 centre = layer->getPointByRowAndCol(1, 3);
    for (engine::Node* child : layer->m_paopaoLayer->getChildren()) {
        auto* copy = dynamic_cast<PaopaoBig*>(child);
        if (!copy || copy->m_state != PAOPAO_STATE_LANDED) continue;
        EXPECT_NEAR(copy->getPositionX(), centre.x + 8.5f, 0.1f);
        EXPECT_NEAR(copy->getPositionY(), centre.y + 0.9f, 0.1f);
    }
    // Together with the first step this makes 59 frames, so the next one is the sixtieth and last
    // of the circle.
    step(ORBIT_FRAMES - 2);
    EXPECT_EQ(copiesCircling(), 1);
    step(1);
    EXPECT_EQ(copiesCircling(), 0);
    EXPECT_TRUE(layer->getPaopaoDownArray().empty());
}

TEST_F(GameLayerHeidongTest, LooksChangeWithEachShotAndTheThirdExplodesAndDropsItsLoad) {
    shoot(Paopao_Huang);
    step(SWALLOW_FRAMES - 1);
    EXPECT_EQ(holeLook(), "heidong1");
    step(1);
    EXPECT_EQ(holeLook(), "heidong2");

    shoot(Paopao_Lv);
    step(SWALLOW_FRAMES);
    EXPECT_EQ(holeLook(), "heidong3");

    engine::RefPtr<PaopaoBig> heldHole(hole);
    // Read as a screen point because the explosion is a child of the level layer, not of the
    // bubble layer.
    const engine::Vec2 onScreen = layer->getActuralPoint(1, 3);
    shoot(Paopao_Zi);
    step(SWALLOW_FRAMES - 1);
    EXPECT_EQ(layer->m_paopaoBoard[1][3], hole);
    step(1);
    EXPECT_EQ(layer->m_paopaoBoard[1][3], nullptr);
    EXPECT_EQ(hole->getParent(), nullptr);
    bool exploded = false;
    for (engine::Node* child : layer->getChildren()) {
        if (animationOf(child) == "heidongbaozhadonghua") {
            exploded = true;
            EXPECT_EQ(child->getPosition(), onScreen);
            EXPECT_EQ(child->getLocalZOrder(), GAME_LAYER_EXPLOSION_Z);
        }
    }
    EXPECT_TRUE(exploded);
    // The drop pass ran: what hung from the hole falls.
    EXPECT_EQ(layer->m_paopaoBoard[2][4], nullptr);
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    EXPECT_EQ(layer->getPaopaoDownArray()[0]->getType(), Paopao_Lan);
}

TEST_F(GameLayerHeidongTest, ARainbowBubbleCountsThreeAndTheFirstDelayEndExplodesTheHole) {
    engine::RefPtr<PaopaoBig> heldHole(hole);
    shoot(Paopao_Caihong);
    // The rainbow bubble brings the count to three in one shot, so the end of its own swallow, at
    // frame 63, already explodes the hole.
    EXPECT_EQ(hole->m_heidongNum, 3);
    step(10);
    shoot(Paopao_Hong);  // a second swallow still under way when the hole goes
    step(SWALLOW_FRAMES - 10);
    EXPECT_EQ(layer->m_paopaoBoard[1][3], nullptr);
    EXPECT_EQ(hole->getParent(), nullptr);
    // The second swallow began at frame 10 and is due to end at frame 73, after the hole has gone.
    // Running on to frame 126 passes that point, and the drop must still hold one bubble.
    step(SWALLOW_FRAMES);
    EXPECT_TRUE(layer->getPaopaoDownArray().size() == 1u);
}

}  // namespace
