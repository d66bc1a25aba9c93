/*
 * Checks what leaves the board when bubbles lose their hold. Tests place bubbles on an emptied
 * level and run one drop pass: marks are cleared, connected bubbles are marked, and the unmarked
 * ones are dealt with by type. Plain bubbles turn up in the falling array as copies on the level
 * layer, while black holes, birds and lightning have outcomes of their own. Bubbles hang from the
 * top row, except in wheel levels, where they hang from the cat; the second fixture covers that
 * case and the cat's release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "engine/platform/Random.h"
#include "shell/GameData.h"
#include "shell/Tool.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerDownTest : public BoardFixture {
protected:
    // Writes a small level file first because openLevel needs one, then clears what it loaded, so
    // a test sees just the bubbles it puts down.
    GameLayer* openEmpty(int mode) {
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, mode);
        clearBoard();
        return layer;
    }

    // The order matters. Connected bubbles keep their mark after a pass, so stale marks have to go
    // before the search, and the search has to finish before downPaopao takes the unmarked bubbles
    // as loose.
    void dropPass() {
        layer->resetAllPass();
        layer->checkDownPaopao();
        layer->downPaopao();
    }

    int bubbleCount() const {
        int count = 0;
        for (auto& row : layer->m_paopaoBoard) {
            for (PaopaoBig* cell : row) count += cell ? 1 : 0;
        }
        return count;
    }

    // Level-layer armatures playing `animation`.
    std::vector<engine::Armature*> playing(engine::Node* parent, const std::string& animation) {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (animationOf(child) == animation) {
                // The cast is unchecked, so it relies on a matching animation name coming from an
                // armature.
                found.push_back(static_cast<engine::Armature*>(child));
            }
        }
        return found;
    }

    // A seed whose first draw of Tool::random(0, 100) is 1, so the first
    // unmarked bubble releases an egg item.
    static void seedForEgg() {
        // Tries seeds upwards until the first draw is 1, then seeds again with the same value,
        // because the trial has used up that draw and the pass must get it afresh.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if (Tool::random(0, 100) != 1) continue;
            engine::Random::seed(seed);
            return;
        }
    }
};

TEST_F(GameLayerDownTest, AnEmptyTopRowLetsEveryBubbleFallAsACopyOnTheLevelLayer) {
    openEmpty(GAME_MODE_STAR);
    // The copies must carry this value as their score multiplier state, which is checked below as
    // 4.
    GameData::shareGameData()->setLianjiNum(4);
    const int lianxuBefore = GameData::shareGameData()->getLianxuNum();
    put(1, 3, Paopao_Hong);
    put(2, 3, Paopao_Lan);
    PaopaoBig* deep = put(9, 4, Paopao_Zi);
    // Taken before the pass, while the bubble is still on the board layer. The copy lives on the
    // level layer, so its position is compared in screen coordinates.
    const engine::Vec2 deepOnScreen =
        layer->m_paopaoLayer->convertToWorldSpace(deep->getPosition());

    dropPass();

    EXPECT_EQ(bubbleCount(), 0);
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 3u);
    // Three loose bubbles raise the count by three.
    EXPECT_EQ(GameData::shareGameData()->getLianxuNum(), lianxuBefore + 3);
    // Scan order: row by row.
    EXPECT_EQ(layer->getPaopaoDownArray()[0]->getType(), Paopao_Hong);
    // The bubble in row 9 is last in the row-by-row scan, hence index 2.
    PaopaoBig* copy = layer->getPaopaoDownArray()[2].get();
    EXPECT_EQ(copy->getType(), Paopao_Zi);
    EXPECT_EQ(copy->getParent(), layer);
    EXPECT_EQ(copy->getLocalZOrder(), GAME_LAYER_PAOPAO_Z);
    EXPECT_EQ(copy->m_state, PAOPAO_STATE_DOWN);
    EXPECT_FLOAT_EQ(copy->m_gravity, 0.2f);
    EXPECT_FLOAT_EQ(copy->m_angleSpeed, 5);
    EXPECT_FLOAT_EQ(copy->m_vy, 0);
    EXPECT_GE(copy->m_vx, -3);
    EXPECT_LE(copy->m_vx, 3);
    // A float equals itself after a round trip through int only when it is whole, so the sideways
    // speed must be a whole number from -3 to 3.
    EXPECT_EQ(copy->m_vx, static_cast<float>(static_cast<int>(copy->m_vx)));
    EXPECT_EQ(copy->getScoreLianji(), 4);
    EXPECT_FLOAT_EQ(copy->getPositionX(), deepOnScreen.x);
    EXPECT_FLOAT_EQ(copy->getPositionY(), deepOnScreen.y);
}

TEST_F(GameLayerDownTest, AnyBubbleTypeHoldsUpWhatHangsFromIt) {
    const int holders[] = {Paopao_Niao, Paopao_Heidong, Paopao_Shandian, Paopao_YunLan,
                           Paopao_Kong};
    for (int holder : holders) {
        SCOPED_TRACE(holder);
        openEmpty(GAME_MODE_STAR);
        put(0, 4, Paopao_Hong);
        put(1, 4, holder);  // odd row: touches (0, 4) and (0, 5)
        // From odd row 1, column 4 also touches columns 4 and 5 of row 2, so this bubble hangs
        // from the holder alone.
        PaopaoBig* hanging = put(2, 5, Paopao_Lv);
        dropPass();
        // Comparing pointers shows that the very same bubble stayed, not a replacement.
        EXPECT_EQ(layer->m_paopaoBoard[2][5], hanging);
        EXPECT_TRUE(layer->getPaopaoDownArray().empty());
    }
}

TEST_F(GameLayerDownTest, OnlyBubblesCutOffFromTheTopRowLeave) {
    openEmpty(GAME_MODE_PET);
    put(0, 0, Paopao_Hong);
    PaopaoBig* held = put(1, 0, Paopao_Huang);
    // These two touch each other but have no path to row 0. Being joined to a neighbour is not
    // enough to stay.
    put(3, 7, Paopao_Lan);
    put(4, 7, Paopao_Lan);
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[1][0], held);
    EXPECT_EQ(layer->m_paopaoBoard[3][7], nullptr);
    EXPECT_EQ(layer->m_paopaoBoard[4][7], nullptr);
    EXPECT_EQ(layer->getPaopaoDownArray().size(), 2u);
    EXPECT_TRUE(held->getIsPass());
}

TEST_F(GameLayerDownTest, AFullBoardHangsTogetherAndFallsAsAWholeWithoutItsTopRow) {
    openEmpty(GAME_MODE_STAR);
    int cells = 0;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            // Positions in the array that are not board cells are skipped, so the count covers the
            // bubbles really placed.
            if (!GameLayer::isBoardCell(row, col)) continue;
            // Cycles through five consecutive types; row 1, column 6 gives 7 % 5 = 2, the third of
            // them.
            put(row, col, Paopao_Hong + (row + col) % 5);
            ++cells;
        }
    }
    dropPass();
    EXPECT_EQ(bubbleCount(), cells);
    // Row 0 uses every column, so emptying it removes PAOPAO_COL_MAX bubbles, and the rest of the
    // count must fall in the next pass.
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) layer->removePaopaoFromPaopaoLayer(0, col);
    dropPass();
    EXPECT_EQ(bubbleCount(), 0);
    EXPECT_EQ(static_cast<int>(layer->getPaopaoDownArray().size()), cells - PAOPAO_COL_MAX);
}

TEST_F(GameLayerDownTest, AFallingCloudedBubbleFallsInItsColourAndBlowsItsCloudAway) {
    openEmpty(GAME_MODE_STAR);
    put(3, 3, Paopao_YunHong);
    const int cloudSounds = soundPlays(10);
    dropPass();
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    PaopaoBig* copy = layer->getPaopaoDownArray()[0].get();
    // The cloud is stripped on the way out: the copy has the plain colour and no cloud child, and
    // the cloud sound plays once more.
    EXPECT_EQ(copy->getType(), Paopao_Hong);
    EXPECT_EQ(copy->getChildByTag(PAOPAO_CHILD_CLOUD_TAG), nullptr);
    EXPECT_EQ(soundPlays(10), cloudSounds + 1);
}

TEST_F(GameLayerDownTest, AnUnconnectedBlackHoleExplodesInPlaceWithoutScore) {
    openEmpty(GAME_MODE_STAR);
    put(2, 2, Paopao_Heidong);
    // Read beforehand, since the blast is placed on the level layer in screen coordinates while
    // the hole sat on the board layer.
    const engine::Vec2 onScreen = layer->getActuralPoint(2, 2);
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[2][2], nullptr);
    EXPECT_TRUE(layer->getPaopaoDownArray().empty());
    EXPECT_EQ(GameData::shareGameData()->getGameScore(), 0);
    auto blasts = playing(layer, "heidongbaozhadonghua");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->getLocalZOrder(), GAME_LAYER_EXPLOSION_Z);
    EXPECT_EQ(blasts[0]->getPosition(), onScreen);
    // Forty frames are enough for the blast to play out and remove itself.
    step(40);
    EXPECT_TRUE(playing(layer, "heidongbaozhadonghua").empty());
}

TEST_F(GameLayerDownTest, AnUnconnectedBirdCountsForTheGoalAndBreaksOutOnItsCell) {
    openEmpty(GAME_MODE_PET);
    GameData::shareGameData()->setStageGoal(2);
    // The size is kept so that the bird's own contribution of one is measured, whatever the array
    // held.
    const size_t freed = layer->getXingxingArray().size();
    put(4, 1, Paopao_Niao);
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[4][1], nullptr);
    EXPECT_EQ(layer->getXingxingArray().size(), freed + 1);
    auto breaking = playing(layer->m_paopaoLayer, "xg_03");
    ASSERT_EQ(breaking.size(), 1u);
    // This armature is a child of the board layer, so the plain board point is the right one here,
    // without conversion to the screen.
    EXPECT_EQ(breaking[0]->getPosition(), layer->getPointByRowAndCol(4, 1));
}

TEST_F(GameLayerDownTest, AnUnconnectedLightningBubbleIsSetOffOnceAndStays) {
    openEmpty(GAME_MODE_STAR);
    PaopaoBig* lightning = put(3, 3, Paopao_Shandian);
    const int lianxuBefore = GameData::shareGameData()->getLianxuNum();
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[3][3], lightning);
    EXPECT_TRUE(lightning->getIsShandianBomb());
    // The second pass finds the bubble still loose and already set off. It must neither fall nor
    // leave its cell, and the two passes together raise the count by two.
    dropPass();
    EXPECT_EQ(GameData::shareGameData()->getLianxuNum(), lianxuBefore + 2);
    EXPECT_TRUE(layer->getPaopaoDownArray().empty());
}

TEST_F(GameLayerDownTest, AnEggItemIsCreditedAtOnceAndCappedAt99) {
    openEmpty(GAME_MODE_STAR);
    GameData* data = GameData::shareGameData();
    // With the eight items full, whichever one is drawn must run into the cap, so the test need
    // not know which it is.
    for (int item = 0; item < 8; ++item) data->setEggRewardNum(item, 99);
    put(5, 5, Paopao_Hong);
    seedForEgg();
    dropPass();
    auto gifts = std::vector<engine::Armature*>();
    for (engine::Node* child : layer->getChildren()) {
        // The level layer has children of other kinds, so the cast is a checked one and a null
        // result is skipped.
        auto* armature = dynamic_cast<engine::Armature*>(child);
        if (armature && armature->getName() == "gift") gifts.push_back(armature);
    }
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->getLocalZOrder(), GAME_LAYER_EGG_ITEM_Z);
    EXPECT_FLOAT_EQ(gifts[0]->getPositionX(), 240);
    EXPECT_FLOAT_EQ(gifts[0]->getPositionY(), 800 + 115);
    for (int item = 0; item < 8; ++item) EXPECT_EQ(data->getEggRewardNum(item), 99);

    // From zero, the sum over the eight items shows a single credit without naming the item. The
    // bubble and the seed are set again because the first pass used both.
    for (int item = 0; item < 8; ++item) data->setEggRewardNum(item, 0);
    put(5, 5, Paopao_Hong);
    seedForEgg();
    dropPass();
    int credited = 0;
    for (int item = 0; item < 8; ++item) credited += data->getEggRewardNum(item);
    EXPECT_EQ(credited, 1);
}

TEST_F(GameLayerDownTest, GiftAnimationNames) {
    openEmpty(GAME_MODE_STAR);
    // Numbers 1 to 8 give their own name; anything outside, such as 0, 9 or -4, falls back to
    // "gf01".
    const std::pair<int, const char*> cases[] = {{1, "gf01"}, {2, "gf02"}, {5, "gf05"}, {8, "gf08"},
                                                 {0, "gf01"}, {9, "gf01"}, {-4, "gf01"}};
    for (const auto& [n, name] : cases) EXPECT_EQ(layer->getStringByInt(n), name) << n;
}

class GameLayerCatWatchTest : public GameLayerDownTest {
protected:
    PaopaoBig* openWheelWithCat() {
        openEmpty(GAME_MODE_WHEEL);
        // The layer finds the cat through these two fields, so they must name the same cell the
        // cat is put into.
        layer->m_catRow = 6;
        layer->m_catCol = 5;
        return put(6, 5, Paopao_Cat);
    }
};

TEST_F(GameLayerCatWatchTest, FiveEmptyNeighboursChangeTheFaceOnceSixFreeTheCat) {
    PaopaoBig* cat = openWheelWithCat();
    BoardCell around[6];
    ASSERT_EQ(GameLayer::getNeighbourCells(6, 5, around), 6);
    for (const BoardCell& cell : around) put(cell.row, cell.col, Paopao_Hong);
    dropPass();
    EXPECT_FALSE(cat->getIsChange());

    // Clears neighbours 0 and 2 to 5, five of the six. Neighbour 1 remains, so the face changes
    // but the cat stays in its cell.
    layer->removePaopaoFromPaopaoLayer(around[0].row, around[0].col);
    for (int i = 2; i < 6; ++i) layer->removePaopaoFromPaopaoLayer(around[i].row, around[i].col);
    dropPass();
    EXPECT_TRUE(cat->getIsChange());
    EXPECT_EQ(layer->m_paopaoBoard[6][5], cat);
    EXPECT_TRUE(playing(layer, "catwin").empty());

    // With the sixth neighbour gone, the cat leaves the board and a "catwin" armature on the level
    // layer takes its place.
    layer->removePaopaoFromPaopaoLayer(around[1].row, around[1].col);
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[6][5], nullptr);
    EXPECT_EQ(cat->getParent(), nullptr);
    auto freed = playing(layer, "catwin");
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0]->getLocalZOrder(), GAME_LAYER_CAT_FLY_Z);
}

TEST_F(GameLayerCatWatchTest, OnceTheCatHasLeftEveryBubbleFalls) {
    openWheelWithCat();
    put(6, 4, Paopao_Hong);
    put(7, 4, Paopao_Huang);
    // The cat was the anchor of these bubbles. Without it nothing holds them, even though they
    // still touch each other.
    layer->removePaopaoFromPaopaoLayer(6, 5);
    dropPass();
    EXPECT_EQ(bubbleCount(), 0);
    EXPECT_EQ(layer->getPaopaoDownArray().size(), 2u);
}

TEST_F(GameLayerCatWatchTest, BubblesHangFromTheCatInAWheelLevel) {
    openWheelWithCat();
    PaopaoBig* neighbour = put(6, 4, Paopao_Hong);
    // Row 0 gives no hold in a wheel level: this bubble falls, while the one beside the cat stays.
    put(0, 0, Paopao_Lan);
    dropPass();
    EXPECT_EQ(layer->m_paopaoBoard[6][4], neighbour);
    EXPECT_EQ(layer->m_paopaoBoard[0][0], nullptr);
}

}  // namespace
