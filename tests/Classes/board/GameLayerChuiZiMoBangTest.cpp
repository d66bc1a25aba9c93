/*
 * Drives the hammer and the wand of GameLayer frame by frame and checks the board, score, stock,
 * overlays and effects they leave. A test opens an emptied level, places bubbles by hand, passes a
 * screen point to playChuiZiAction or playMoBangAction, then steps to the frame where something
 * must change. The change comes later than the call: the hammer acts at a frame event of its
 * animation, the wand once a scale has run. checkChuiZi moves the same remembered cell that
 * playChuiZiAction sets, so a pending use must not depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

// "sin" sends "num9" at its frame 9 and ends after 30 frames; the burst
// lasts 20, "bkb" 30; a highlight scale takes 0.2 s.
constexpr int SMASH_FRAME = 10;
constexpr int SIN_FRAMES = 30;
constexpr int BURST_FRAMES = 20;
constexpr int BKB_FRAMES = 30;
// At 60 frames a second the 0.2 s scale is 0.2 * 60 = 12 frames.
constexpr int SCALE_FRAMES = 12;

class GameLayerChuiZiMoBangTest : public PropsFixture {
protected:
    // Row 0 green; row 1: red, cloud, black hole, lightning, cat, blue; the
    // purple in (2, 1) hangs only from the red in (1, 0).
    void putBoard() {
        // The full top row anchors whatever touches it. A cell in row 1 touches its own column and
        // the next one in rows 0 and 2, so (2, 1) could hang from (1, 0) or (1, 1); leaving (1, 1)
        // empty makes the red its sole support.
        for (int col = 0; col < 11; ++col) put(0, col, Paopao_Lv);
        putAll({{1, 0, Paopao_Hong},
                {1, 2, Paopao_YunHuang},
                {1, 4, Paopao_Heidong},
                {1, 5, Paopao_Shandian},
                {1, 6, Paopao_Cat},
                {1, 7, Paopao_Lan},
                {1, 8, Paopao_Niao},
                {2, 1, Paopao_Zi}});
    }

    // A point in the gap right of (0, 0), within half a bubble of no cell.
    engine::Vec2 gap() const { return engine::Vec2((at(0, 0).x + at(0, 1).x) / 2, at(0, 0).y + 1); }

    static int hammers() { return GameData::shareGameData()->getPropNum_ChuiZi(); }
    static int wands() { return GameData::shareGameData()->getPropNum_MoBang(); }
};

TEST_F(GameLayerChuiZiMoBangTest, TheHammerSmashesAtItsFrameEventAndDropsAfterTheBurst) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    const int before = score();
    const int stock = hammers();
    layer->playChuiZiAction(at(1, 0));
    EXPECT_EQ(soundPlays(16), 1);
    EXPECT_EQ(darkLayers(), 1);
    ASSERT_EQ(effects("sin").size(), 1u);
    EXPECT_EQ(effects("sin")[0]->getLocalZOrder(), GAME_LAYER_CHUIZI_Z);
    // A use that goes ahead does not change the stock in this call. The refund cases further down
    // rely on that: there the count rises by one.
    EXPECT_EQ(hammers(), stock);

    // Nine steps must leave the red in place and the tenth must remove it, which pins the smash to
    // one exact frame.
    step(SMASH_FRAME - 1);
    EXPECT_FALSE(empty(1, 0));
    step(1);
    EXPECT_TRUE(empty(1, 0));
    EXPECT_EQ(score() - before, 50);
    EXPECT_TRUE(log.contains("gameMode ==== 1"));
    // The log has the column under Y and the row under X, so cell (1, 0) gives Y 0 and X 1.
    EXPECT_TRUE(log.contains("chuiziY ===== 0"));
    EXPECT_TRUE(log.contains("chuiziX ===== 1"));
    EXPECT_EQ(effects("paopaobaozha").size(), 1u);
    // What no longer hangs falls only when the burst has ended.
    EXPECT_FALSE(empty(2, 1));
    // The smash took 10 frames and the burst takes 20. After 19 of those the purple still hangs
    // under the dark overlay; the last step, frame 30 in all, drops it, and "sin" ends on the same
    // frame.
    step(BURST_FRAMES - 1);
    EXPECT_FALSE(empty(2, 1));
    EXPECT_EQ(darkLayers(), 1);
    step(1);
    EXPECT_TRUE(empty(2, 1));
    EXPECT_EQ(darkLayers(), 0);
    EXPECT_TRUE(effects("sin").empty());
}

TEST_F(GameLayerChuiZiMoBangTest, TheHammerSmashesTheCellOfItsOwnRelease) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    // The target is fixed at release. If the strike read the remembered cell instead, the drag
    // below would make it hit the green in (0, 3).
    layer->playChuiZiAction(at(1, 7));
    // A drag of a later use moves the remembered cell before "num9".
    layer->checkChuiZi(at(0, 3));
    step(SMASH_FRAME);
    EXPECT_TRUE(empty(1, 7));
    EXPECT_FALSE(empty(0, 3));
}

// One row of a refusal table, used for the wand as well. given_back expects the stock to rise by
// one, animated expects one effect to start; in the tables here exactly one of the two is true.
struct HammerCase {
    const char* name;
    int row, col;
    bool given_back;
    bool animated;
};

TEST_F(GameLayerChuiZiMoBangTest, AHammerThatCannotActIsGivenBack) {
    const std::vector<HammerCase> cases = {
        {"empty cell", 1, 1, true, false},
        {"the cat", 1, 6, true, false},
        {"a colour", 1, 7, false, true},
        {"a special", 1, 4, false, true},
    };
    for (const HammerCase& c : cases) {
        // A new level for each case keeps the effect of an earlier case out of the counts.
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        putBoard();
        const int stock = hammers();
        layer->playChuiZiAction(at(c.row, c.col));
        EXPECT_EQ(hammers() - stock, c.given_back ? 1 : 0) << c.name;
        EXPECT_EQ(effects("sin").size(), c.animated ? 1u : 0u) << c.name;
        // The remembered cell follows the release even when the use is refused.
        EXPECT_EQ(layer->chuiziCell().row, c.row) << c.name;
        EXPECT_EQ(layer->chuiziCell().col, c.col) << c.name;
    }
    // Outside every cell: nothing, no refund. Without the HUD: no refund.
    const int stock = hammers();
    layer->playChuiZiAction(gap());
    EXPECT_EQ(hammers(), stock);
    // Cell (1, 1) gave a refund in the loop above, so the missing HUD is what makes the difference
    // here.
    layer->m_gameUI = nullptr;
    layer->playChuiZiAction(at(1, 1));
    EXPECT_EQ(hammers(), stock);
}

TEST_F(GameLayerChuiZiMoBangTest, TheHammerOnSpecials) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    int before = score();
    layer->playChuiZiAction(at(1, 4));
    step(SMASH_FRAME);
    EXPECT_TRUE(empty(1, 4));
    EXPECT_EQ(score() - before, 50);
    EXPECT_EQ(effects("heidongbaozhadonghua").size(), 1u);

    // Steps past the end of the previous animation and burst, so the next use starts on a quiet
    // board.
    step(SIN_FRAMES);
    const std::size_t freed = layer->getXingxingArray().size();
    before = score();
    layer->playChuiZiAction(at(1, 8));
    step(SMASH_FRAME);
    EXPECT_TRUE(empty(1, 8));
    EXPECT_EQ(layer->getXingxingArray().size(), freed + 1);
    EXPECT_EQ(score() - before, 50);

    step(SIN_FRAMES);
    before = score();
    layer->playChuiZiAction(at(1, 5));
    step(SMASH_FRAME);
    // Lightning is the exception among the specials tried here: the hammer sets it off and leaves
    // it in its cell, so no points come at the strike.
    EXPECT_FALSE(empty(1, 5));
    EXPECT_TRUE(layer->m_paopaoBoard[1][5]->getIsShandianBomb());
    EXPECT_EQ(effects("flash_ball").size(), 1u);
    EXPECT_EQ(score(), before);
}

TEST_F(GameLayerChuiZiMoBangTest, TheHammerHighlightFollowsTheFingerButNeverTheCat) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    layer->checkChuiZi(at(1, 7));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][7]->getScale(), 1.2f);
    // Moving onto the cat still shrinks the old bubble and still moves the remembered cell; what
    // is left out is scaling the cat itself.
    layer->checkChuiZi(at(1, 6));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][7]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][6]->getScale(), 1.0f);
    EXPECT_EQ(layer->chuiziCell().row, 1);
    EXPECT_EQ(layer->chuiziCell().col, 6);
}

TEST_F(GameLayerChuiZiMoBangTest, TheWandPaintsItsRowExceptBirdsAndTheCat) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    const int before = score();
    layer->playMoBangAction(at(1, 7));
    EXPECT_EQ(soundPlays(15), 1);
    EXPECT_EQ(darkLayers(), 1);
    ASSERT_EQ(effects("bkb").size(), 1u);
    EXPECT_EQ(effects("bkb")[0]->getLocalZOrder(), GAME_LAYER_MOBANG_Z);
    // The row keeps its colours when the call returns; the paint comes with the scale animation.
    EXPECT_EQ(typeAt(1, 0), Paopao_Hong);

    // One frame more than the scale, so the bubbles are repainted and back at normal size and
    // state.
    step(SCALE_FRAMES + 1);
    // The red, cloud, black hole, lightning and the blue target itself. Specials in the row are
    // painted over, though not all of them may be the target.
    for (int col : {0, 2, 4, 5, 7}) {
        EXPECT_EQ(typeAt(1, col), Paopao_Lan) << col;
        EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][col]->getScale(), 1.0f) << col;
        EXPECT_EQ(layer->m_paopaoBoard[1][col]->m_state, PAOPAO_STATE_STAY) << col;
    }
    EXPECT_EQ(typeAt(1, 6), Paopao_Cat);
    EXPECT_EQ(typeAt(1, 8), Paopao_Niao);
    EXPECT_TRUE(empty(1, 1));
    EXPECT_EQ(score(), before);
    // Nothing bursts or falls until a shot lands.
    EXPECT_FALSE(empty(2, 1));

    // 13 frames have passed and 30 - 12 - 2 = 16 more make 29, the last frame with the overlay.
    // The next step is frame 30, where "bkb" ends and takes it away.
    step(BKB_FRAMES - SCALE_FRAMES - 2);
    EXPECT_EQ(darkLayers(), 1);
    step(1);
    EXPECT_EQ(darkLayers(), 0);
}

TEST_F(GameLayerChuiZiMoBangTest, OnATurnedBoardTheWandTurnsWithIt) {
    ASSERT_NE(openEmpty(GAME_MODE_WHEEL), nullptr);
    putAll({{5, 4, Paopao_Hong}, {5, 5, Paopao_Cat}});
    layer->m_catRow = 5;
    layer->m_catCol = 5;
    // With the board layer turned, the effect must take the same 30 degrees and still sit on the
    // released cell.
    layer->m_paopaoLayer->setRotation(30);
    layer->playMoBangAction(at(5, 4));
    ASSERT_EQ(effects("bkb").size(), 1u);
    EXPECT_FLOAT_EQ(effects("bkb")[0]->getRotation(), 30);
    EXPECT_EQ(effects("bkb")[0]->getPosition(), at(5, 4));
}

TEST_F(GameLayerChuiZiMoBangTest, TheWandPaintsTheRowOfItsOwnRelease) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    layer->playMoBangAction(at(1, 7));
    // A drag to row 0 before the paint must not redirect it: row 1 turns blue and row 0 stays
    // green.
    layer->checkMoBang(at(0, 3));
    step(SCALE_FRAMES + 1);
    EXPECT_EQ(typeAt(1, 0), Paopao_Lan);
    EXPECT_EQ(typeAt(0, 0), Paopao_Lv);
}

// The target supplies the colour for the row, so a cell without a plain colour is refused. A
// clouded bubble is refused as the target here, yet is painted when another bubble in its row is
// chosen.
TEST_F(GameLayerChuiZiMoBangTest, AWandThatCannotPaintIsGivenBack) {
    const std::vector<HammerCase> cases = {
        {"empty cell", 1, 1, true, false},
        {"a clouded bubble", 1, 2, true, false},
        {"a bird", 1, 8, true, false},
        {"a colour", 1, 7, false, true},
    };
    for (const HammerCase& c : cases) {
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        putBoard();
        const int stock = wands();
        layer->playMoBangAction(at(c.row, c.col));
        EXPECT_EQ(wands() - stock, c.given_back ? 1 : 0) << c.name;
        EXPECT_EQ(effects("bkb").size(), c.animated ? 1u : 0u) << c.name;
    }
}

TEST_F(GameLayerChuiZiMoBangTest, AWandOverAnEarlierOverlayAddsItsOwn) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    layer->addGameDarkLayer(false);
    layer->playMoBangAction(at(1, 7));
    // Overlays are counted, not shared: the wand adds a second one and its end removes one,
    // leaving the earlier overlay in place.
    EXPECT_EQ(darkLayers(), 2);
    step(BKB_FRAMES);
    EXPECT_EQ(darkLayers(), 1);
}

TEST_F(GameLayerChuiZiMoBangTest, TheWandHighlightMovesWithTheRow) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putBoard();
    // Touching column 0 must enlarge column 7 too, since the highlight covers the row and not the
    // single bubble.
    layer->checkMoBang(at(1, 0));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][7]->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][7]->getScale(), 1.0f);
    // Moving along the same row keeps the highlight at 1.2 rather than switching it off.
    layer->checkMoBang(at(1, 7));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][0]->getScale(), 1.2f);
    layer->checkMoBang(at(0, 3));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[1][0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][7]->getScale(), 1.2f);
    // A clouded bubble takes the highlight off.
    layer->checkMoBang(at(1, 2));
    step(SCALE_FRAMES);
    EXPECT_FLOAT_EQ(layer->m_paopaoBoard[0][7]->getScale(), 1.0f);
}

}  // namespace
