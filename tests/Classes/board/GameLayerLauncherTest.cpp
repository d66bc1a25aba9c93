/*
 * Checks how the launcher refills itself and how the colours of its bubbles are drawn. A shot
 * clears m_readyPaopao and lowers the number left; refreshReadyAndWait then sends the waiting
 * bubble along, and its arrival fills the ready slot, updates the aim star and makes a new waiting
 * bubble if enough are left. While a bubble slides, its old slot is empty and m_waitToReadyPaopao
 * or m_readyToWaitPaopao holds it. The number left lives in the shared GameData, so tests set it
 * after startGame and before they shoot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// Frames from the start of a slide to its arrival: after 17 the ready slot is still empty, after
// 18 it is filled.
constexpr int SLIDE_FRAMES = 18;

class GameLayerLauncherTest : public BoardFixture {
protected:
    GameLayer* openBoard(const std::vector<std::string>& rows) {
        writeLevel(2, rows);
        return openLevel(2, GAME_MODE_PET);
    }

    // A board holding exactly `types` in its first cells (row 0, then row 1 ...).
    void fill(const std::vector<int>& types) {
        // Clearing first keeps the colours of an earlier case out of the draw. Ten bubbles go in a
        // row, so the entry at index 11 lands in (1, 1).
        clearBoard();
        int i = 0;
        for (int type : types) {
            put(i / 10, i % 10, type);
            ++i;
        }
    }

    // What the shot does to the launcher: the ready bubble leaves.
    void shootReady() {
        ASSERT_NE(layer->m_readyPaopao, nullptr);
        layer->m_readyPaopao->removeFromParent();
        // The slot must be empty and the number lowered before refreshReadyAndWait runs, since
        // both decide whether the waiting bubble slides in and whether another is made. The number
        // is not lowered below zero.
        layer->m_readyPaopao = nullptr;
        if (GameData::shareGameData()->getReadyPaopaoNum() > 0) layer->refreshReadyPaopaoNum(-1);
        layer->refreshReadyAndWait();
    }

    // Counts direct children of the board node only. Bubbles in the grid hang under m_paopaoLayer
    // and are left out, while a bubble in mid-slide still counts.
    int launcherBubbles() const {
        int count = 0;
        for (engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<PaopaoBig*>(child)) ++count;
        }
        return count;
    }

    std::string star() const { return animationOf(layer->getChildByTag(GAME_LAYER_ZHUNXING_TAG)); }

    static std::string starFor(int type) {
        const char* names[] = {"",
                               "hongqiumiaozhun",
                               "huangqiumiaozhun",
                               "lanqiumiaozhun",
                               "lvqiumiaozhun",
                               "ziqiumiaozhun"};
        return type >= 1 && type <= 5 ? names[type] : "";
    }

    static void setLeft(int n) { GameData::shareGameData()->setReadyPaopaoNum(n); }
    static int left() { return GameData::shareGameData()->getReadyPaopaoNum(); }
};

// `colours` must be in ascending order, because the colours drawn are sorted before the
// comparison.
struct ColourCase {
    const char* name;
    std::vector<int> board;
    std::vector<int> colours;  // every colour the draw may give
};

// Types such as 21, 23 and 29 lose 20 and become 1, 3 and 9, while 30 and 39 stay as they are. The
// types from 41 up used here add no colour, and if nothing is left the draw gives 1.
TEST_F(GameLayerLauncherTest, NewColoursComeFromTheBoardsColours) {
    GameLayer* board = openBoard({"1"});
    const std::vector<ColourCase> cases = {
        {"empty board", {}, {1}},
        {"clouded blue only", {23, 23, 23}, {3}},
        {"clouded colours fold", {21, 25}, {1, 5}},
        {"birds and black holes", {41, 42, 43, 99, 100}, {1}},
        {"empty shells count as red", {0, 0}, {1}},
        {"other low types are copied", {7, 29, 30, 39}, {7, 9, 30, 39}},
        {"mixed", {2, 41, 24, 49}, {2, 4}},
    };
    for (const ColourCase& c : cases) {
        fill(c.board);
        std::vector<int> seen;
        // The sets must match exactly, so 200 draws have to meet each colour at least once; with
        // four equally common ones a miss has a chance far below one in a million.
        for (int draw = 0; draw < 200; ++draw) {
            const int colour = board->getExistingType();
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.colours) << c.name;
    }
}

TEST_F(GameLayerLauncherTest, AColourIsDrawnInProportionToItsBubblesAnywhereOnTheBoard) {
    GameLayer* board = openBoard({"1"});
    clearBoard();
    for (int i = 0; i < 10; ++i) put(i, 0, Paopao_Hong);
    // Far below the screen's rows too.
    for (int i = 0; i < 30; ++i) put(60 + i, 1, Paopao_Lv);
    int reds = 0;
    const int draws = 4000;
    for (int draw = 0; draw < draws; ++draw) reds += board->getExistingType() == Paopao_Hong;
    // 10 of 40 bubbles are red, so about 1000 of 4000 draws should be; the 100 allowed either way
    // is more than three standard deviations of about 27.
    EXPECT_NEAR(reds, draws / 4, draws / 40);
}

TEST_F(GameLayerLauncherTest, PresenceIsTestedByExactType) {
    GameLayer* board = openBoard({"1"});
    fill({23, 41});
    EXPECT_TRUE(board->isPaopaoTypeExist(23));
    EXPECT_TRUE(board->isPaopaoTypeExist(41));
    EXPECT_FALSE(board->isPaopaoTypeExist(3));
    fill({});
    // Type 0 is a real type, so empty cells must not be taken for it.
    EXPECT_FALSE(board->isPaopaoTypeExist(0));
}

TEST_F(GameLayerLauncherTest, TheAimStarShowsTheReadyColour) {
    GameLayer* board = openBoard({"1"});
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "hongqiumiaozhun"}, {2, "huangqiumiaozhun"}, {3, "lanqiumiaozhun"},
        {4, "lvqiumiaozhun"},   {5, "ziqiumiaozhun"},
    };
    for (const auto& [type, animation] : cases) {
        board->addZhunXing(type);
        EXPECT_EQ(star(), animation);
        int stars = 0;
        for (engine::Node* child : board->getChildren()) {
            stars += child->getTag() == GAME_LAYER_ZHUNXING_TAG;
        }
        EXPECT_EQ(stars, 1);
        engine::Node* node = board->getChildByTag(GAME_LAYER_ZHUNXING_TAG);
        EXPECT_EQ(node->getLocalZOrder(), 8);
        EXPECT_EQ(node->getPosition(), engine::Vec2(235, 235));
    }
    // Types outside 1 to 5 show the same star as type 5.
    for (int other : {0, 6, 23, 99, 100}) {
        board->addZhunXing(other);
        EXPECT_EQ(star(), "ziqiumiaozhun") << "type " << other;
    }
}

TEST_F(GameLayerLauncherTest, TheBubblesLeftNumberIsRedrawnAndSaturates) {
    GameLayer* board = openBoard({"1"});
    setLeft(7);
    board->refreshReadyPaopaoNum(5);
    EXPECT_EQ(left(), 12);
    engine::Node* number = board->getChildByTag(GAME_LAYER_READY_NUM_TAG);
    ASSERT_NE(number, nullptr);
    // Two digits 20 x 28 centred on (210, 170).
    EXPECT_EQ(number->getPosition(), engine::Vec2(190, 156));
    board->refreshReadyPaopaoNum(-10);
    EXPECT_EQ(left(), 2);
    // The number is placed by its corner: 12 is 40 wide and starts at 210 - 20 = 190, while 2 is
    // 20 wide and starts at 210 - 10 = 200.
    EXPECT_EQ(board->getChildByTag(GAME_LAYER_READY_NUM_TAG)->getPosition(),
              engine::Vec2(200, 156));
    int numbers = 0;
    for (engine::Node* child : board->getChildren()) {
        numbers += child->getTag() == GAME_LAYER_READY_NUM_TAG;
    }
    EXPECT_EQ(numbers, 1);

    // INT_MAX - 1 plus 5 would overflow a signed int; the sum has to stop at INT_MAX.
    setLeft(INT_MAX - 1);
    board->refreshReadyPaopaoNum(5);
    EXPECT_EQ(left(), INT_MAX);
}

TEST_F(GameLayerLauncherTest, ASwapSlidesBothBubblesAndEndsInStartOrder) {
    GameLayer* board = openBoard({"1,2,3,4,5,1,2,3,4,5"});
    board->startGame();
    PaopaoBig* ready = board->m_readyPaopao;
    PaopaoBig* next = board->m_waitPaopao;
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(next, nullptr);
    const int bubbles = launcherBubbles();

    // Both slides start before any frame passes, so the bubbles cross and arrive together; the
    // pair plays sound 13 once, not once for each bubble.
    board->changeReadyToWait();
    board->changeWaitToReady();
    EXPECT_EQ(soundPlays(13), 1);
    EXPECT_EQ(board->m_readyPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao, nullptr);
    EXPECT_EQ(board->m_readyToWaitPaopao, ready);
    EXPECT_EQ(board->m_waitToReadyPaopao, next);

    step(SLIDE_FRAMES - 1);
    EXPECT_EQ(board->m_readyPaopao, nullptr);
    step(1);
    EXPECT_EQ(board->m_readyPaopao, next);
    EXPECT_EQ(board->m_waitPaopao, ready);
    EXPECT_EQ(board->m_readyToWaitPaopao, nullptr);
    EXPECT_EQ(board->m_waitToReadyPaopao, nullptr);
    EXPECT_EQ(next->getPosition(), engine::Vec2(235, 235));
    EXPECT_FLOAT_EQ(next->getScale(), 1);
    EXPECT_EQ(ready->getPosition(), engine::Vec2(281, 183));
    EXPECT_FLOAT_EQ(ready->getScale(), 0.8f);
    EXPECT_EQ(launcherBubbles(), bubbles);
    EXPECT_EQ(soundPlays(13), 1);
    EXPECT_EQ(star(), starFor(next->getType()));
}

TEST_F(GameLayerLauncherTest, SlidesFromAnEmptySlotDoNothing) {
    GameLayer* board = openBoard({"1"});
    board->changeReadyToWait();
    board->changeWaitToReady();
    EXPECT_EQ(board->m_readyToWaitPaopao, nullptr);
    EXPECT_EQ(board->m_waitToReadyPaopao, nullptr);
    EXPECT_EQ(soundPlays(13), 0);
}

// The number left includes the ready bubble. From 3, the first shot leaves 2, enough for one ready
// and one waiting; the second leaves 1, so no waiting bubble is made; the third leaves none.
TEST_F(GameLayerLauncherTest, AfterAShotTheNextBubbleSlidesInAndANewOneFollows) {
    GameLayer* board = openBoard({"1,1,1,1"});
    board->startGame();
    setLeft(3);
    PaopaoBig* next = board->m_waitPaopao;
    shootReady();
    EXPECT_EQ(left(), 2);
    EXPECT_EQ(board->m_waitToReadyPaopao, next);
    step(SLIDE_FRAMES);
    EXPECT_EQ(board->m_readyPaopao, next);
    ASSERT_NE(board->m_waitPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao->getPosition(), engine::Vec2(281, 183));
    EXPECT_FLOAT_EQ(board->m_waitPaopao->getScale(), 0.8f);

    // Two left: the next one slides in and no new one is made.
    shootReady();
    EXPECT_EQ(left(), 1);
    step(SLIDE_FRAMES);
    EXPECT_NE(board->m_readyPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao, nullptr);
    EXPECT_EQ(launcherBubbles(), 1);

    // The last shot empties the launcher.
    shootReady();
    EXPECT_EQ(left(), 0);
    step(SLIDE_FRAMES);
    EXPECT_EQ(board->m_readyPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao, nullptr);
    EXPECT_EQ(launcherBubbles(), 0);
}

TEST_F(GameLayerLauncherTest, BubblesAddedToAnEmptyLauncherRefillIt) {
    GameLayer* board = openBoard({"2,2,2"});
    setLeft(5);
    board->refreshReadyPaopaoNum(0);
    board->refreshReadyAndWait();
    // With no waiting bubble to send, a new one is made at the waiting point and goes straight
    // into the sliding pointer; m_waitPaopao is filled only once it arrives.
    PaopaoBig* first = board->m_waitToReadyPaopao;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(281, 183));
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    EXPECT_EQ(board->m_waitPaopao, nullptr);
    step(SLIDE_FRAMES - 1);
    EXPECT_EQ(board->m_readyPaopao, nullptr);
    step(1);
    EXPECT_EQ(board->m_readyPaopao, first);
    ASSERT_NE(board->m_waitPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao->getPosition(), engine::Vec2(281, 183));
    EXPECT_EQ(star(), starFor(first->getType()));
    EXPECT_EQ(launcherBubbles(), 2);
}

TEST_F(GameLayerLauncherTest, TheLauncherTakesInTheLastBubbleLeft) {
    GameLayer* board = openBoard({"2,2,2"});
    setLeft(1);
    board->refreshReadyAndWait();
    step(SLIDE_FRAMES);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    EXPECT_EQ(board->m_readyPaopao->getPosition(), engine::Vec2(235, 235));
    EXPECT_EQ(board->m_waitPaopao, nullptr);
    EXPECT_EQ(launcherBubbles(), 1);

    // With 0 already set, shootReady skips its subtraction, and the refill must still make
    // nothing.
    setLeft(0);
    shootReady();
    step(SLIDE_FRAMES);
    EXPECT_EQ(launcherBubbles(), 0);
}

TEST_F(GameLayerLauncherTest, ARefillDuringASlideMakesNoSecondBubbleForThePoint) {
    GameLayer* board = openBoard({"2,2,2"});
    board->startGame();
    setLeft(6);
    shootReady();
    ASSERT_NE(board->m_waitToReadyPaopao, nullptr);
    // Refills during the slide must take the sliding bubble as the future ready one; otherwise
    // each call would add another.
    board->refreshReadyAndWait();
    board->refreshReadyAndWait();
    // One on its way to the launcher point, one new next bubble.
    EXPECT_EQ(launcherBubbles(), 2);
    step(SLIDE_FRAMES);
    EXPECT_NE(board->m_readyPaopao, nullptr);
    EXPECT_NE(board->m_waitPaopao, nullptr);
    EXPECT_EQ(launcherBubbles(), 2);
}

TEST_F(GameLayerLauncherTest, ANextBubbleWhoseColourLeftIsReplacedOnArrival) {
    GameLayer* board = openBoard({"1"});
    fill({Paopao_Huang, Paopao_Huang});
    board->startGame();
    setLeft(5);
    ASSERT_EQ(board->m_waitPaopao->getType(), Paopao_Huang);
    PaopaoBig* waiting = board->m_waitPaopao;
    // The board drops this bubble during the test. Holding a reference keeps the pointer valid for
    // getParent and keeps a new bubble from reusing its address, which would spoil the comparison.
    waiting->retain();
    fill({Paopao_Zi, Paopao_Zi, Paopao_Zi});

    shootReady();
    step(SLIDE_FRAMES);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    EXPECT_NE(board->m_readyPaopao, waiting);
    EXPECT_EQ(waiting->getParent(), nullptr);
    EXPECT_EQ(board->m_readyPaopao->getType(), Paopao_Zi);
    EXPECT_EQ(board->m_readyPaopao->m_state, PAOPAO_STATE_READY);
    EXPECT_EQ(board->m_readyPaopao->getPosition(), engine::Vec2(235, 235));
    EXPECT_EQ(star(), "ziqiumiaozhun");
    ASSERT_NE(board->m_waitPaopao, nullptr);
    EXPECT_EQ(board->m_waitPaopao->getType(), Paopao_Zi);
    EXPECT_EQ(launcherBubbles(), 2);
    waiting->release();
}

// The draw folds type 23 into 3, but presence is tested by exact type and no 3 is on the board.
// The waiting bubble is therefore replaced on arrival by one of the same colour, which is why
// pointers are compared.
TEST_F(GameLayerLauncherTest, ABlueFromCloudedBluesIsDrawnAgainOnArrival) {
    GameLayer* board = openBoard({"1"});
    fill({23, 23, 23});
    board->startGame();
    setLeft(5);
    PaopaoBig* waiting = board->m_waitPaopao;
    ASSERT_EQ(waiting->getType(), Paopao_Lan);
    shootReady();
    step(SLIDE_FRAMES);
    ASSERT_NE(board->m_readyPaopao, nullptr);
    EXPECT_NE(board->m_readyPaopao, waiting);
    EXPECT_EQ(board->m_readyPaopao->getType(), Paopao_Lan);
    EXPECT_EQ(star(), "lanqiumiaozhun");
}

TEST_F(GameLayerLauncherTest, TheNextColourIsDrawnApartFromTheReadyColour) {
    GameLayer* board = openBoard({"1"});
    fill({1, 2});
    int differ = 0;
    for (int i = 0; i < 40; ++i) {
        board->initReadyPaoPao();
        board->initWaitPaoPao();
        differ += board->m_readyPaopao->getType() != board->m_waitPaopao->getType();
        board->m_readyPaopao->removeFromParent();
        board->m_waitPaopao->removeFromParent();
    }
    // Two equally common colours differ in about 20 of 40 rounds. A draw tied to the ready colour
    // would give 0 or 40 and fail one of the bounds.
    EXPECT_GT(differ, 5);
    EXPECT_LT(differ, 35);
}

}  // namespace
