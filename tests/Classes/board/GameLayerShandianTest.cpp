/*
 * Checks how a lightning bubble goes off: a landing beside it, or a direct call, starts a flash
 * over its cell, and when the flash ends a bolt empties its row, adds the score and darkens the
 * board until the bolt is over. The tests step the game frame by frame and read the board, the
 * effects, the score and the scroll blockers. The two frame constants must match the animation
 * lengths, because the checks sit one frame before and exactly on each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

// "flash_ball" and "shandian" are 20 and 24 frames long.
constexpr int FLASH_FRAMES = 20;
constexpr int BOLT_FRAMES = 24;

class GameLayerShandianTest : public PropsFixture {
protected:
    // Row 0 yellow, row 1 clouded red, row 2 red with a lightning bubble in column 5.
    void putThreeRows() {
        // Even rows hold 11 bubbles and odd rows 10, so the loop bounds alternate with the row.
        for (int col = 0; col < 11; ++col) put(0, col, Paopao_Huang);
        for (int col = 0; col < 10; ++col) put(1, col, Paopao_YunHong);
        for (int col = 0; col < 11; ++col) put(2, col, col == 5 ? Paopao_Shandian : Paopao_Hong);
    }
};

TEST_F(GameLayerShandianTest, LandingBesideLightningFlashesThenItsBoltClearsTheRow) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeRows();
    const int before = score();

    // Row 3 column 4 touches (2, 4) and (2, 5) from below.
    layer->checkPaopaoShandian(3, 4);
    // The landing only starts the flash: the bubble stays in its cell, marked as going off, until
    // the flash has played.
    ASSERT_FALSE(empty(2, 5));
    EXPECT_TRUE(layer->m_paopaoBoard[2][5]->getIsShandianBomb());
    // One entry here keeps the board from scrolling, so the row cannot move while the flash still
    // has to hit it.
    EXPECT_EQ(layer->getMovePaopaoLayerCondition().size(), 1u);
    ASSERT_EQ(effects("flash_ball").size(), 1u);
    engine::Node* flash = effects("flash_ball")[0];
    EXPECT_EQ(flash->getLocalZOrder(), GAME_LAYER_SHANDIAN_Z);
    EXPECT_EQ(flash->getPosition(), at(2, 5));
    EXPECT_EQ(soundPlays(4), 1);

    step(FLASH_FRAMES - 1);
    EXPECT_FALSE(empty(2, 0));
    EXPECT_EQ(score(), before);

    step(1);
    for (int col = 0; col < 11; ++col) EXPECT_TRUE(empty(2, col)) << col;
    // The lightning bubble scores like the rest of its row: 11 bubbles at 50 make 550.
    EXPECT_EQ(score() - before, 11 * 50);
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
    EXPECT_EQ(darkLayers(), 1);
    ASSERT_EQ(effects("shandian").size(), 1u);
    EXPECT_FLOAT_EQ(effects("shandian")[0]->getPositionX(), 240);
    // The row above loses its clouds and still hangs from row 0.
    for (int col = 0; col < 10; ++col) EXPECT_EQ(typeAt(1, col), Paopao_Hong) << col;
    EXPECT_EQ(typeAt(0, 0), Paopao_Huang);

    // The overlay came with the bolt at frame 20, so it has to last through frame 43 and go in
    // frame 44.
    step(BOLT_FRAMES - 1);
    EXPECT_EQ(darkLayers(), 1);
    step(1);
    EXPECT_EQ(darkLayers(), 0);
    EXPECT_TRUE(effects("shandian").empty());
}

TEST_F(GameLayerShandianTest, ALightningBubbleGoesOffOnce) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    putThreeRows();
    const int before = score();
    layer->playPaopaoShandian_collide(2, 5);
    // Cell (2, 4) is next to the lightning bubble, so this tries the landing path between two
    // direct calls. The mark set by the first call has to stop both, or there would be a second
    // flash, blocker and sound.
    layer->checkPaopaoShandian(2, 4);
    layer->playPaopaoShandian_collide(2, 5);
    EXPECT_EQ(effects("flash_ball").size(), 1u);
    EXPECT_EQ(layer->getMovePaopaoLayerCondition().size(), 1u);
    EXPECT_EQ(soundPlays(4), 1);
    step(FLASH_FRAMES + BOLT_FRAMES);
    EXPECT_EQ(score() - before, 11 * 50);
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
    // An empty cell sets nothing off.
    layer->playPaopaoShandian_collide(2, 5);
    EXPECT_TRUE(effects("flash_ball").empty());
    EXPECT_TRUE(layer->getMovePaopaoLayerCondition().empty());
}

TEST_F(GameLayerShandianTest, TheFlashKeepsItsCellWhenTheOverlayIsTakenAway) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // Row 15 is also the overlay's tag: a prop ending meanwhile must not take the flash.
    put(15, 3, Paopao_Shandian);
    put(15, 4, Paopao_Lan);
    layer->playPaopaoShandian_collide(15, 3);
    layer->addGameDarkLayer(false);
    // Removal by tag takes whichever child carries that tag, so a flash tagged with its row
    // number, 15, could be removed in the overlay's place and its bolt would never come.
    layer->removeChildByTag(GAME_LAYER_DARK_TAG);
    ASSERT_EQ(effects("flash_ball").size(), 1u);
    const int before = score();
    step(FLASH_FRAMES);
    EXPECT_TRUE(empty(15, 3));
    EXPECT_TRUE(empty(15, 4));
    // Two bubbles at 50 each: the lightning and the blue beside it.
    EXPECT_EQ(score() - before, 100);
}

TEST_F(GameLayerShandianTest, TheBoltsEndRemovesAnOverlayAPropHadShown) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    put(0, 0, Paopao_Shandian);
    layer->addGameDarkLayer(false);
    layer->playPaopaoShandian_collide(0, 0);
    step(FLASH_FRAMES);
    // The bolt shares the overlay that is already up, so the count stays at one instead of growing
    // to two.
    EXPECT_EQ(darkLayers(), 1);
    step(BOLT_FRAMES);
    EXPECT_EQ(darkLayers(), 0);
}

TEST_F(GameLayerShandianTest, TheBoltFreesBirdsAndLeavesTheCat) {
    ASSERT_NE(openEmpty(GAME_MODE_WHEEL), nullptr);
    put(4, 2, Paopao_Niao);
    put(4, 3, Paopao_Shandian);
    put(4, 4, Paopao_Cat);
    layer->m_catRow = 4;
    layer->m_catCol = 4;
    // A bubble beside the cat, so the cat watch does not free it.
    put(5, 4, Paopao_Lv);
    put(4, 5, Paopao_Heidong);
    const std::size_t freed = layer->getXingxingArray().size();
    const int before = score();
    // Calling the bolt directly skips the flash, so the results can be read without stepping a
    // frame.
    layer->playPaopaoShandian_bomb(4, 3);
    EXPECT_EQ(layer->getXingxingArray().size(), freed + 1);
    EXPECT_TRUE(empty(4, 2));
    EXPECT_TRUE(empty(4, 3));
    EXPECT_TRUE(empty(4, 5));
    EXPECT_EQ(typeAt(4, 4), Paopao_Cat);
    // Three cells were emptied, which at 50 each gives 150; the cat stays and adds nothing.
    EXPECT_EQ(score() - before, 150);
}

// One landing and the cells it may affect. A clouded type is the plain type plus 20, so 21 becomes
// 1 when the cloud goes, while an equal pair such as 22, 22 says the cell must not change.
struct CloudCase {
    const char* name;
    int row, col;                         // the landing cell
    std::vector<std::vector<int>> cells;  // row, col, type before, type after
};

TEST_F(GameLayerShandianTest, ALandingBlowsTheCloudsOfItsNeighboursAway) {
    // The neighbours in the rows above and below depend on the parity of the landing row. From (2,
    // 5) they are columns 4 and 5, from (3, 5) columns 5 and 6, so (2, 4) and (4, 4) must keep
    // their clouds in the odd case.
    const std::vector<CloudCase> cases = {
        {"even row",
         2,
         5,
         {{1, 4, 21, 1},
          {1, 5, 22, 2},
          {2, 4, 23, 3},
          {2, 6, 24, 4},
          {3, 4, 25, 5},
          {3, 5, 21, 1},
          {2, 5, 22, 22},  // the landing cell itself
          {1, 6, 22, 22},  // two cells away
          {1, 3, 3, 3}}},
        {"odd row",
         3,
         5,
         {{2, 5, 21, 1},
          {2, 6, 22, 2},
          {4, 5, 23, 3},
          {4, 6, 24, 4},
          {2, 4, 25, 25},
          {4, 4, 25, 25}}},
    };
    for (const CloudCase& c : cases) {
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        for (const auto& cell : c.cells) put(cell[0], cell[1], cell[2]);
        layer->checkPaopaoYunwu(c.row, c.col);
        for (const auto& cell : c.cells) {
            EXPECT_EQ(typeAt(cell[0], cell[1]), cell[3])
                << c.name << " (" << cell[0] << ", " << cell[1] << ")";
            const bool cloudShown =
                layer->m_paopaoBoard[cell[0]][cell[1]]->getChildByTag(PAOPAO_CHILD_CLOUD_TAG);
            // The stored type and the cloud picture must change together: a cloud child may exist
            // only while the type is above 20.
            EXPECT_EQ(cloudShown, cell[3] > 20) << c.name;
        }
    }
}

}  // namespace
