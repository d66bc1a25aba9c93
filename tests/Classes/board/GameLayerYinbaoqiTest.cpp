/*
 * Tests a prop that blows up the bubbles of one colour. While the finger moves, useYinbaoqi
 * highlights the colour under it; on release, moveYinbaoqi empties the matching cells and queues
 * them as a chain. The first bubble blows up at once, and then each link effect sends out a line
 * whose end blows up the next one in the queue. The tests step through that timing and watch the
 * queue, the score, the overlay and the scroll blockers, which have to be given back when a chain
 * is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

// "link" sends "num11" at its frame 11; the line "linkline1" then sends "num7"
// at its frame 7, one frame after it was made: a link takes 12 + 8 frames.
constexpr int LINE_FRAME = 12;
constexpr int LINK_FRAMES = 20;
// After this many frames the highlight has fully grown to 1.2 or shrunk back to 1.
constexpr int SCALE_FRAMES = 12;

class GameLayerYinbaoqiTest : public PropsFixture {
protected:
    // Row 0 green but for a red in (0, 0); a red in (1, 5) and in (2, 0),
    // which hangs from the green in (1, 0).
    void putThreeReds() {
        // Starts at column 1 because (0, 0) is the red one; the greens hold up what hangs below.
        for (int col = 1; col < 11; ++col) put(0, col, Paopao_Lv);
        putAll({{0, 0, Paopao_Hong}, {1, 0, Paopao_Lv}, {1, 5, Paopao_Hong}, {2, 0, Paopao_Hong}});
    }

    // The point halfway between two neighbouring centres, where the finger lies on no bubble.
    engine::Vec2 gapRightOf(int row, int col) const {
        return engine::Vec2((at(row, col).x + at(row, col + 1).x) / 2, at(row, col).y);
    }
};

TEST_F(GameLayerYinbaoqiTest, OneBubbleOfTheColourBlowsUpAtOnce) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    for (int col = 1; col < 11; ++col) put(0, col, Paopao_Lv);
    put(0, 0, Paopao_Hong);
    const int before = score();
    layer->moveYinbaoqi(at(0, 0));
    EXPECT_TRUE(empty(0, 0));
    EXPECT_EQ(score() - before, 50);
    // A single target needs no chain, so nothing is queued and no overlay, blocker or sound 14
    // appears.
    EXPECT_TRUE(layer->getPaopaoShandianArray().empty());
    EXPECT_EQ(effects("link").size(), 1u);
    EXPECT_EQ(soundPlays(14), 0);
    EXPECT_EQ(darkLayers(), 0);
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
    // Thirty frames is longer than a whole link, so a line would have shown by now.
    step(30);
    EXPECT_TRUE(effects("linkline1").empty());
}

TEST_F(GameLayerYinbaoqiTest, ACellRefilledWithAnotherColourIsChosenAfresh) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putAll({{0, 2, Paopao_Lv}, {0, 3, Paopao_Hong}, {0, 6, Paopao_Lan}});
    layer->moveYinbaoqi(at(0, 3));
    ASSERT_TRUE(empty(0, 3));
    // A shot lands a blue where the red was; releasing there fires blue.
    put(0, 3, Paopao_Lan);
    // The choice must come from what is in the cell now. If the earlier red were kept, the two
    // blues would stay.
    layer->moveYinbaoqi(at(0, 3));
    EXPECT_EQ(layer->yinbaoqiType(), Paopao_Lan);
    // Two blues need one link of 20 frames, so 40 is enough.
    step(2 * LINK_FRAMES);
    EXPECT_TRUE(empty(0, 3));
    EXPECT_TRUE(empty(0, 6));
    EXPECT_FALSE(empty(0, 2));
}

TEST_F(GameLayerYinbaoqiTest, AChainBlowsUpBottomRowFirstAlongItsLinks) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeReds();
    const int before = score();
    layer->moveYinbaoqi(at(1, 5));
    // (2, 0) first, then (1, 5), then (0, 0).
    EXPECT_TRUE(empty(0, 0));
    EXPECT_TRUE(empty(1, 5));
    EXPECT_TRUE(empty(2, 0));
    ASSERT_EQ(layer->getPaopaoShandianArray().size(), 2u);
    EXPECT_EQ(layer->getPaopaoShandianArray()[0]->m_row, 1);
    EXPECT_EQ(layer->getPaopaoShandianArray()[1]->m_row, 0);
    EXPECT_EQ(score() - before, 50);
    EXPECT_EQ(soundPlays(14), 1);
    EXPECT_EQ(darkLayers(), 1);
    EXPECT_EQ(layer->getMovePaopaoLayerCondition().size(), 1u);
    // The ends of the current link are kept in the shared game data, from the bubble just blown up
    // to the next in the queue.
    EXPECT_EQ(GameData::shareGameData()->getShandianPointStart(), at(2, 0));
    EXPECT_EQ(GameData::shareGameData()->getShandianPointOver(), at(1, 5));

    step(LINE_FRAME - 1);
    EXPECT_TRUE(effects("linkline1").empty());
    step(1);
    ASSERT_EQ(effects("linkline1").size(), 1u);
    engine::Node* line = effects("linkline1")[0];
    EXPECT_EQ(line->getPosition(), at(2, 0));
    EXPECT_GT(line->getScaleX(), 0.0f);

    // The remaining 8 of the 20 frames: the line arrives and the second bubble scores.
    step(LINK_FRAMES - LINE_FRAME);
    EXPECT_EQ(score() - before, 100);
    EXPECT_EQ(layer->getPaopaoShandianArray().size(), 1u);
    // The overlay leaves with the step that leaves one target.
    EXPECT_EQ(darkLayers(), 0);
    // The sound comes once for each link, so three bubbles make two.
    EXPECT_EQ(soundPlays(14), 2);
    EXPECT_EQ(layer->getMovePaopaoLayerCondition().size(), 1u);

    step(LINK_FRAMES);
    EXPECT_EQ(score() - before, 150);
    EXPECT_TRUE(layer->getPaopaoShandianArray().empty());
    // The one blocker covers the whole chain and goes only with the last bubble, so the board
    // cannot scroll between two links.
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
    EXPECT_EQ(soundPlays(14), 2);
}

TEST_F(GameLayerYinbaoqiTest, TheReleaseChoosesTheColourLastUnderTheFinger) {
    // Whether red was highlighted before the release, where the finger lets go, and whether the
    // red bubble must blow up.
    struct Case {
        const char* name;
        bool highlightRedFirst;
        bool releaseOnEmptyCell;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"a gap after a red keeps red", true, false, true},
        {"a gap before any choice does nothing", false, false, false},
        {"an empty cell chooses nothing", true, true, false},
    };
    for (const Case& c : cases) {
        // The board is opened anew for each case; a colour left over from the first would make the
        // second one fire.
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        putAll({{0, 0, Paopao_Lv}, {0, 1, Paopao_Hong}, {0, 2, Paopao_Lv}});
        if (c.highlightRedFirst) layer->useYinbaoqi(at(0, 1));
        const int before = score();
        layer->moveYinbaoqi(c.releaseOnEmptyCell ? at(0, 5) : gapRightOf(0, 1));
        EXPECT_EQ(empty(0, 1), c.fires) << c.name;
        EXPECT_EQ(score() - before, c.fires ? 50 : 0) << c.name;
        EXPECT_FALSE(empty(0, 0)) << c.name;
    }
}

TEST_F(GameLayerYinbaoqiTest, TheHighlightShowsEveryBubbleOfTheColour) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeReds();
    layer->useYinbaoqi(at(1, 5));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][0]->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[2][0]->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][1]->getScale(), 1.0f);
    // Moving to another colour has to shrink the old bubbles as well as grow the new ones, so both
    // are checked after the same wait.
    layer->useYinbaoqi(at(0, 1));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][1]->getScale(), 1.2f);
    EXPECT_EQ(layer->yinbaoqiType(), Paopao_Lv);
}

TEST_F(GameLayerYinbaoqiTest, BubblesAboveTheWindowStayAndShrinkBack) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeReds();
    // Row 0 now lies above the window's top less a bubble's radius.
    layer->m_paopaoLayer->setPositionY(60);
    // The finger point is computed after the board was raised, so it still lies on the bubble in
    // row 2.
    layer->useYinbaoqi(at(2, 0));
    step(SCALE_FRAMES);
    layer->moveYinbaoqi(at(2, 0));
    step(3 * LINK_FRAMES);
    EXPECT_TRUE(empty(1, 5));
    EXPECT_TRUE(empty(2, 0));
    // Stops the test here if the bubble is gone, because its scale is read through the pointer
    // below.
    ASSERT_FALSE(empty(0, 0));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][0]->getScale(), 1.0f);
}

TEST_F(GameLayerYinbaoqiTest, OnATallScreenTheTopRowIsInView) {
    setTallScreen();
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    for (int col = 1; col < 11; ++col) put(0, col, Paopao_Lv);
    put(0, 0, Paopao_Hong);
    // Makes sure that the row is higher than the short window, so a limit fixed at 800 would leave
    // the bubble out.
    ASSERT_GT(at(0, 0).y, 800);
    layer->moveYinbaoqi(at(0, 0));
    EXPECT_TRUE(empty(0, 0));
}

TEST_F(GameLayerYinbaoqiTest, CloudedBubblesAreNoTargetsButLoseTheirCloudBesideOne) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putAll({{0, 0, Paopao_Hong}, {0, 1, Paopao_YunHong}, {0, 5, Paopao_YunHong}});
    layer->moveYinbaoqi(at(0, 0));
    EXPECT_TRUE(empty(0, 0));
    // It loses the cloud because (0, 0) blew up beside it, but stays on the board: targets are
    // picked while it is still clouded. The one in column 5 is too far away to change.
    EXPECT_EQ(typeAt(0, 1), Paopao_Hong);
    EXPECT_EQ(typeAt(0, 5), Paopao_YunHong);
}

TEST_F(GameLayerYinbaoqiTest, TwoChainsOnOneQueueGiveBackEveryScrollBlocker) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeReds();
    // The blues form a second chain of two, and the yellow hangs only from them.
    putAll({{1, 7, Paopao_Lan}, {1, 8, Paopao_Lan}, {2, 8, Paopao_Huang}});
    layer->moveYinbaoqi(at(1, 5));
    layer->moveYinbaoqi(at(1, 7));
    // The second release comes while the first chain is still queued, and each adds a blocker of
    // its own. If only one were given back at the end, the board would never scroll again.
    EXPECT_EQ(layer->getMovePaopaoLayerCondition().size(), 2u);
    step(10 * LINK_FRAMES);
    EXPECT_TRUE(layer->getPaopaoShandianArray().empty());
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
}

}  // namespace
