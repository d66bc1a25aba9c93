/*
 * Follows a level from its last shot to the result window. Once nothing is left to shoot and
 * nothing moves, the per-frame update is unscheduled and a pause of one second starts; the
 * hand-off after it tests the goal again and opens either the win window or the add-bubbles offer.
 * A goal met earlier first runs an end bonus or a finale, whose nodes and falling bubbles hold the
 * end back. The tests set launcher, counters and arrays directly, then step frames and look for
 * the windows by tag or z-order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/GameLayer.h"
#include "board/GoalItem.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "level/AddBubbleLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameUI.h"
#include "level/GameWinLayer.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// Stepping this many frames takes the finale from its opening flash to the lightning strike.
constexpr int FLASH_FRAMES = 20;
// After this many more frames the strike has ended and the board has been dropped.
constexpr int LIGHTNING_FRAMES = 24;

class GameLayerEndTest : public BoardFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; data then points at the shared GameData, which the
        // fixture does not own.
        BoardFixture::SetUp();
        data = GameData::shareGameData();
    }

    // A pet level in play whose launcher and counters the test then sets.
    GameLayer* openPlaying(int level = 3) {
        writeLevel(level, {"1,2,3,4,5,1,2,3,4,5,1"});
        GameLayer* board = openLevel(level, GAME_MODE_PET);
        board->startGame();
        // Set after the start, so two goal items are needed whatever the level file holds.
        data->setStageGoal(2);
        return board;
    }

    // Takes the launcher's bubbles away and leaves no bubbles to shoot.
    void emptyLauncher() {
        // Goes through the addresses of the two members so that the members themselves become
        // null, not copies of them. A slot that is already empty is skipped.
        for (PaopaoBig** slot : {&layer->m_readyPaopao, &layer->m_waitPaopao}) {
            if (*slot) (*slot)->removeFromParent();
            *slot = nullptr;
        }
        // The two loaded bubbles and this count are separate, and the game is not over while
        // either has something left.
        data->setReadyPaopaoNum(0);
    }

    void freeGoalItems(int n) {
        // Puts items straight into the array whose size the goal test compares with the stage
        // goal; no bubble has to be freed for it.
        for (int i = 0; i < n; ++i) layer->getXingxingArray().emplace_back(GoalItem::create(0));
    }

    // Finds a window by its z-order alone, so win and fail windows both match. Callers tell them
    // apart with dynamic_cast, which also yields null when there is no window.
    engine::Node* resultWindow() const {
        for (engine::Node* child : layer->getChildren()) {
            if (child->getLocalZOrder() == GAME_LAYER_RESULT_Z) return child;
        }
        return nullptr;
    }

    GameData* data = nullptr;
};

TEST_F(GameLayerEndTest, TheGoalTestAnswersByTheCountAndSwitchesTheHudOff) {
    openPlaying();
    freeGoalItems(1);
    // One of two items is short of the goal, and a failed test has no side effects: no log line,
    // and the HUD still takes touches.
    EXPECT_FALSE(layer->isEnoughNum());
    EXPECT_FALSE(log.contains("满足通关条件  isEnoughNum() = true"));
    ASSERT_NE(GameUI::shareGameUI(), nullptr);
    EXPECT_TRUE(GameUI::shareGameUI()->getIsTouch());

    freeGoalItems(1);
    EXPECT_TRUE(layer->isEnoughNum());
    EXPECT_TRUE(layer->isEnoughNum());
    // The answer is not latched. Each of the two calls tests the count again and logs again, hence
    // two lines.
    EXPECT_EQ(log.count("满足通关条件  isEnoughNum() = true"), 2u);
    EXPECT_FALSE(GameUI::shareGameUI()->getIsTouch());
    EXPECT_EQ(animationOf(layer->getChildByTag(GAME_LAYER_MASCOT_TAG)), "win");
}

TEST_F(GameLayerEndTest, TheGameIsOverOnlyWhenNothingIsLeftAndNothingMoves) {
    openPlaying();
    // The launcher is still loaded here, so the level cannot be over.
    EXPECT_FALSE(layer->isGameOver());
    emptyLauncher();
    EXPECT_TRUE(layer->isGameOver());

    // One thing that must keep the level open, with a step that puts it in place and a step that
    // takes it away again.
    struct Blocker {
        const char* name;
        std::function<void()> set;
        std::function<void()> clear;
    };
    // This reference keeps the bubble alive while the cases add it to the arrays and clear them
    // again.
    engine::RefPtr<PaopaoBig> bubble(PaopaoBig::initWithType(Paopao_Hong));
    const Blocker blockers[] = {
        {"bubbles left", [&] { data->setReadyPaopaoNum(1); }, [&] { data->setReadyPaopaoNum(0); }},
        {"a flying shot", [&] { layer->getPaopaoRoleArray().emplace_back(bubble.get()); },
         [&] { layer->getPaopaoRoleArray().clear(); }},
        {"a bursting group", [&] { layer->getPaopaoTheSameArray().emplace_back(bubble.get()); },
         [&] { layer->getPaopaoTheSameArray().clear(); }},
        {"a falling bubble", [&] { layer->getPaopaoDownArray().emplace_back(bubble.get()); },
         [&] { layer->getPaopaoDownArray().clear(); }},
        {"a scroll blocker",
         [&] { layer->getMovePaopaoLayerCondition().emplace_back(engine::Node::create()); },
         [&] { layer->getMovePaopaoLayerCondition().clear(); }},
        {"the detonator's queue",
         [&] { layer->getPaopaoShandianArray().emplace_back(bubble.get()); },
         [&] { layer->getPaopaoShandianArray().clear(); }},
        {"a turning wheel", [&] { layer->m_zhuanquanSpeed = 1; },
         [&] { layer->m_zhuanquanSpeed = 0; }},
        {"the add-bubbles offer",
         [&] { layer->addChild(engine::Node::create(), 0, GAME_LAYER_ADD_BUBBLE_TAG); },
         [&] { layer->removeChildByTag(GAME_LAYER_ADD_BUBBLE_TAG); }},
        {"the finale's flash",
         [&] { layer->addChild(engine::Node::create(), 0, GAME_LAYER_FINALE_BOMB_TAG); },
         [&] { layer->removeChildByTag(GAME_LAYER_FINALE_BOMB_TAG); }},
        {"the finale's lightning",
         [&] { layer->addChild(engine::Node::create(), 0, GAME_LAYER_FINALE_LIGHTNING_TAG); },
         [&] { layer->removeChildByTag(GAME_LAYER_FINALE_LIGHTNING_TAG); }},
        {"a cat on its way to the counter",
         [&] { layer->addChild(engine::Node::create(), 0, GAME_LAYER_CAT_FLY_TAG); },
         [&] { layer->removeChildByTag(GAME_LAYER_CAT_FLY_TAG); }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        b.set();
        // A single blocker is in place at a time. The check after clear() shows that it alone held
        // the level open and that nothing is carried over to the next case.
        EXPECT_FALSE(layer->isGameOver());
        b.clear();
        EXPECT_TRUE(layer->isGameOver());
    }
}

TEST_F(GameLayerEndTest, ASettledLevelWithoutItsGoalOffersBubblesOneSecondLater) {
    openPlaying();
    emptyLauncher();
    step(1);
    // The first update finds the level settled, unschedules itself and starts the pause.
    EXPECT_FALSE(layer->isScheduled(GameLayer::UPDATA_ALL_KEY));
    // 59 further frames must show nothing and the 60th opens the offer, so the window comes on
    // frame 61 counted from the start.
    step(59);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG), nullptr);
    step(1);
    EXPECT_TRUE(log.contains("游戏结束"));
    engine::Node* offer = layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), GAME_LAYER_ADD_BUBBLE_Z);

    // A second hand-off while the offer is open makes no second window.
    layer->gameoverActionBack();
    // Children are counted one by one because a lookup by tag would look the same with one window
    // or two.
    int offers = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GAME_LAYER_ADD_BUBBLE_TAG) ++offers;
    }
    EXPECT_EQ(offers, 1);
}

TEST_F(GameLayerEndTest, TheHandOffTestsTheGoalAgainAfterThePause) {
    openPlaying();
    emptyLauncher();
    step(1);
    // The goal comes in during the pause: the level is won.
    freeGoalItems(2);
    step(60);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG), nullptr);
    EXPECT_NE(dynamic_cast<GameWinLayer*>(resultWindow()), nullptr);
}

TEST_F(GameLayerEndTest, AWonLevelStoresOnlyBetterRecordsAndShowsTheStoredBest) {
    // Stars and score are compared separately. In the second case 2 stars do not replace 3 and an
    // equal 900 changes nothing; in the third, 700 leaves the stored 1000.
    const struct {
        int storedStars, storedBest, stars, score, wantStars, wantBest;
    } cases[] = {
        {1, 500, 2, 900, 2, 900},
        {3, 900, 2, 900, 3, 900},
        {2, 1000, 2, 700, 2, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        openPlaying(3);
        // Records are indexed from zero, so level 3 is kept under index 2.
        data->setMapLvStarNum(2, c.storedStars);
        data->setMapLvRecord(2, c.storedBest);
        data->setXingNum(c.stars);
        data->setGameScore(c.score);
        layer->gameOverSuccess();
        EXPECT_EQ(data->getMapLvStarNum(2), c.wantStars);
        EXPECT_EQ(data->getMapLvRecord(2), c.wantBest);
        auto* window = dynamic_cast<GameWinLayer*>(resultWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window, GameWinLayer::shareGameWinLayer());
        step(1);
    }
}

TEST_F(GameLayerEndTest, ALostLevelStoresABetterBestAndTheMascotDies) {
    openPlaying(3);
    data->setMapLvRecord(2, 100);
    data->setGameScore(400);
    layer->gameOverFaile();
    // 400 beats the stored 100, so a lost level still raises the record. The star count is not
    // checked for a loss.
    EXPECT_EQ(data->getMapLvRecord(2), 400);
    EXPECT_EQ(animationOf(layer->getChildByTag(GAME_LAYER_MASCOT_TAG)), "dead");
    auto* window = dynamic_cast<GameFailLayer*>(resultWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, GameFailLayer::shareGameFailLayer());
}

TEST_F(GameLayerEndTest, ALevelOutsideTheTablesStoresNothing) {
    openPlaying(3);
    // Stage 0 turns into index -1, which lies before the first record. Both endings must log and
    // skip the store instead of writing there.
    data->setGameStage(0);
    data->setGameScore(400);
    data->setXingNum(3);
    layer->gameOverSuccess();
    layer->gameOverFaile();
    EXPECT_TRUE(log.contains("GameLayer: gameOverSuccess stores nothing for level index -1"));
    EXPECT_TRUE(log.contains("GameLayer: gameOverFaile stores nothing for level index -1"));
    EXPECT_EQ(data->getMapLvRecord(0), 0);
}

TEST_F(GameLayerEndTest, TheEndBonusThrowsEveryShotOnceEveryFifthOfASecond) {
    openPlaying();
    // Three in the count plus the two in the launcher make five shots to throw.
    data->setReadyPaopaoNum(3);
    PaopaoBig* ready = layer->m_readyPaopao;
    PaopaoBig* next = layer->m_waitPaopao;
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(next, nullptr);
    // Two goal items at once: both ask for the bonus, the shots go once.
    layer->gameoverFaShePaopao();
    layer->gameoverFaShePaopao();
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    // The loaded bubble itself is thrown, not a copy: the same pointer moves from the launcher to
    // the falling array, and the launcher slot becomes null.
    EXPECT_EQ(layer->getPaopaoDownArray()[0].get(), ready);
    EXPECT_EQ(ready->m_state, PAOPAO_STATE_DOWN);
    EXPECT_FLOAT_EQ(ready->m_vy, 16);
    EXPECT_FLOAT_EQ(ready->m_gravity, 0.2f);
    EXPECT_EQ(layer->m_readyPaopao, nullptr);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_ZHUNXING_TAG), nullptr);

    // Count what has been thrown without the jars taking it away.
    layer->unschedule(GameLayer::UPDATA_ALL_KEY);
    // A fifth of a second is 12 frames. The second throw takes the waiting bubble.
    step(12);
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 2u);
    EXPECT_EQ(layer->getPaopaoDownArray()[1].get(), next);
    EXPECT_EQ(data->getReadyPaopaoNum(), 2);
    // Three more throws bring the array from two to five and the count from 2 to 0.
    for (int i = 0; i < 3; ++i) step(12);
    EXPECT_EQ(layer->getPaopaoDownArray().size(), 5u);
    EXPECT_EQ(data->getReadyPaopaoNum(), 0);
    EXPECT_EQ(layer->m_waitPaopao, nullptr);
    // The first two entries are the launcher's own bubbles; the later three are made for the bonus
    // and have a type from 1 to 4.
    for (std::size_t i = 2; i < 5; ++i) {
        const int type = layer->getPaopaoDownArray()[i]->getType();
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 4);
    }
    // A further second adds nothing, so the repeating throw has stopped at zero.
    step(60);
    EXPECT_EQ(layer->getPaopaoDownArray().size(), 5u);
}

TEST_F(GameLayerEndTest, AGoalMetWhenPlayStartsStartsTheEndBonus) {
    openPlaying();
    freeGoalItems(2);
    ASSERT_NE(layer->m_readyPaopao, nullptr);
    // The first update already sees the goal met, so the bonus begins with bubbles still in the
    // launcher.
    step(1);
    EXPECT_EQ(layer->m_readyPaopao, nullptr);
    EXPECT_TRUE(layer->isGameOverFashe());
    // Play ends with the won window once everything has settled.
    step(60 * 20);
    EXPECT_NE(dynamic_cast<GameWinLayer*>(resultWindow()), nullptr);
}

TEST_F(GameLayerEndTest, AHoleSwallowingTheLastShotExplodesBeforeTheLevelIsJudged) {
    // The black hole's swallow lasts 1.05 s.
    constexpr int SWALLOW_FRAMES = 63;
    struct Case {
        const char* freed;
        int mode;
    };
    for (const Case& c : {Case{"a bird", GAME_MODE_PET}, Case{"the cat", GAME_MODE_WHEEL}}) {
        SCOPED_TRACE(c.freed);
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, c.mode);
        clearBoard();
        BoardCell at{};
        if (c.mode == GAME_MODE_PET) {
            // The bird in (2, 4) touches (1, 3) and (1, 4); the second is empty, so the hole in
            // (1, 3) is its one link to the top row.
            put(0, 3, Paopao_Hong);
            at = {1, 3};
            put(2, 4, Paopao_Niao);  // hangs from row 0 only through the hole
        } else {
            put(4, 5, Paopao_Cat);  // the hole is the cat's only neighbour
            layer->m_catRow = 4;
            layer->m_catCol = 5;
            at = {4, 4};
        }
        PaopaoBig* hole = put(at.row, at.col, Paopao_Heidong);
        // Two swallows are already counted, so the shot below is the third, the one that ends in
        // the explosion.
        hole->m_heidongNum = 2;
        layer->startGame();
        data->setStageGoal(1);
        emptyLauncher();

        // The last shot touches the hole: its third swallow.
        PaopaoBig* shot = PaopaoBig::initWithType(Paopao_Huang);
        // Makes the shot look like one in flight: it needs the state, a place on the level layer
        // and an entry in the flying array before the hole takes it.
        shot->setPaopaoState(PAOPAO_STATE_FASHE);
        layer->addChild(shot, GAME_LAYER_PAOPAO_Z);
        layer->getPaopaoRoleArray().emplace_back(shot);
        layer->actionHeidong(shot, at.row, at.col, 17);

        int offers = 0;
        // Steps 62 frames and looks at each. If the swallow did not hold the end back, the pause
        // would start on frame 1 and the offer would open on frame 61, inside this stretch.
        for (int frame = 1; frame < SWALLOW_FRAMES; ++frame) {
            step(1);
            if (layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) ++offers;
        }
        EXPECT_EQ(offers, 0) << "no out-of-bubbles window before the explosion";
        EXPECT_EQ(layer->m_paopaoBoard[at.row][at.col], hole);
        // Frame 63 ends the swallow, and the hole's cell empties.
        step(1);
        EXPECT_EQ(layer->m_paopaoBoard[at.row][at.col], nullptr) << "exploded";

        GameWinLayer* won = nullptr;
        // Twenty seconds is an upper bound; the loop stops as soon as the win window appears. The
        // offer is watched on the way, since one that opened and closed again would not show at
        // the end.
        for (int frame = 0; frame < 60 * 20 && !won; ++frame) {
            step(1);
            if (layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) ++offers;
            won = dynamic_cast<GameWinLayer*>(resultWindow());
        }
        EXPECT_EQ(offers, 0);
        EXPECT_NE(won, nullptr) << "what the explosion freed wins the level";
    }
}

TEST_F(GameLayerEndTest, AGoalReachedDuringThePauseWaitsForTheFinaleAndItsJarPoints) {
    // The 41 in the third row loads as a bird in (2, 3). It is the level's single goal, as the two
    // assertions below confirm.
    writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1", "1,2,3,4,5,1,2,3,4,5", "1,2,3,41,5,1,2,3,4,5,1"});
    openLevel(3, GAME_MODE_PET);
    layer->startGame();
    ASSERT_EQ(data->getStageGoal(), 1);
    ASSERT_EQ(layer->m_paopaoBoard[2][3]->getType(), Paopao_Niao);
    emptyLauncher();
    data->setPropNum_ChuiZi(1);
    // With a record of zero, a positive final score is sure to be stored and can be compared
    // below.
    data->setMapLvRecord(2, 0);
    step(1);
    ASSERT_FALSE(layer->isScheduled(GameLayer::UPDATA_ALL_KEY)) << "the pause has begun";

    // Half-way through the pause the HUD, still live, arms the hammer and a
    // tap smashes the bird: the goal is reached and the finale starts.
    step(29);
    engine::ui::Widget* hammer = GameUI::shareGameUI()->getButton("Button_1");
    ASSERT_NE(hammer, nullptr);
    // The tap needs a screen point, so the middle of the button in its own coordinates is
    // converted to world space.
    const engine::Size& size = hammer->getContentSize();
    tap(hammer->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    // Two taps make one use: the first, on the button, arms the hammer, and the second, on the
    // board, picks the cell.
    ASSERT_TRUE(data->getIsUseProp_ChuiZi());
    tap(layer->getActuralPoint(2, 3));
    // Ten frames bring the hammer to its strike, which frees the bird and starts the finale.
    step(10);
    ASSERT_TRUE(layer->isGameOverBaozha());
    // Read after the smash has scored, so whatever is added later comes from the finale.
    const int beforeTheDrop = data->getGameScore();

    GameWinLayer* won = nullptr;
    for (int frame = 0; frame < 60 * 20 && !won; ++frame) {
        step(1);
        won = dynamic_cast<GameWinLayer*>(resultWindow());
        if (!won) continue;
        // Checked on the very frame the window appears: flash, strike and falling bubbles must be
        // gone by then, or points would still arrive behind the window.
        EXPECT_EQ(layer->getChildByTag(GAME_LAYER_FINALE_BOMB_TAG), nullptr);
        EXPECT_EQ(layer->getChildByTag(GAME_LAYER_FINALE_LIGHTNING_TAG), nullptr);
        EXPECT_TRUE(layer->getPaopaoDownArray().empty());
    }
    ASSERT_NE(won, nullptr);
    const int score = data->getGameScore();
    EXPECT_GT(score, beforeTheDrop) << "the finale's bubbles scored in the jars";
    auto* shown = engine::ui::Helper::seekWidget<engine::ui::TextAtlas>(won, "AtlasLabel_0");
    ASSERT_NE(shown, nullptr);
    // The window shows the score as it was when it opened. Label, counter and stored record must
    // agree.
    EXPECT_EQ(shown->getString(), std::to_string(score));
    EXPECT_EQ(data->getMapLvRecord(2), score);
    // Five more seconds must not add a point, which shows that the displayed score was final.
    step(60 * 5);
    EXPECT_EQ(data->getGameScore(), score);
}

// A hammer tapped so late in the pause that the pause ends before it strikes
// (or before the burst it leaves has played and dropped what hung from the
// bubble): the level is not over while the smash is still at work.
TEST_F(GameLayerEndTest, AHammerStillSmashingWhenThePauseEndsIsWaitedFor) {
    struct Case {
        const char* title;
        int mode;
        std::vector<std::string> rows;
        BoardCell target;
        int framesIntoThePause;
    };
    // The pause lasts 60 frames and the hammer strikes about 10 after its tap. A tap at 58 strikes
    // near frame 68, after the pause. A tap at 50 strikes near 60, and its burst of 20 frames runs
    // on to about 80.
    const Case cases[] = {
        {"a bird, struck after the pause",
         GAME_MODE_PET,
         {"1,2,3,4,5,1,2,3,4,5,1", "1,2,3,4,5,1,2,3,4,5", "1,2,3,41,5,1,2,3,4,5,1"},
         {2, 3},
         58},
        {"a top-row bubble, its burst after the pause",
         GAME_MODE_STAR,
         {"1,2,3,4,5,1,2,3,4,5,1", "1,2,3,4,5,1,2,3,4,5"},
         {0, 3},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        writeLevel(3, c.rows);
        openLevel(3, c.mode);
        layer->startGame();
        // With a goal of one, a single freed item is enough to win.
        data->setStageGoal(1);
        emptyLauncher();
        data->setPropNum_ChuiZi(1);
        step(1);
        ASSERT_FALSE(layer->isScheduled(GameLayer::UPDATA_ALL_KEY)) << "the pause has begun";

        step(c.framesIntoThePause);
        engine::ui::Widget* hammer = GameUI::shareGameUI()->getButton("Button_1");
        ASSERT_NE(hammer, nullptr);
        const engine::Size& size = hammer->getContentSize();
        tap(hammer->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        ASSERT_TRUE(data->getIsUseProp_ChuiZi());
        tap(layer->getActuralPoint(c.target.row, c.target.col));

        // Counted over the whole run, because an offer opened while the hammer is still at work
        // would be the wrong ending even if the win window followed.
        int offers = 0;
        GameWinLayer* won = nullptr;
        for (int frame = 0; frame < 60 * 20 && !won; ++frame) {
            step(1);
            if (layer->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) ++offers;
            won = dynamic_cast<GameWinLayer*>(resultWindow());
        }
        EXPECT_EQ(offers, 0) << "no out-of-bubbles window while the hammer works";
        EXPECT_NE(won, nullptr) << "what the hammer freed wins the level";
    }
}

// The parameter chooses the screen: true runs the finale on the tall one.
class GameLayerFinaleTest : public GameLayerEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameLayerFinaleTest, TheFinaleFlashesStrikesAndDropsTheWholeBoard) {
    // The screen is changed before the level opens and the visible size is read afterwards, so the
    // layer and the expected positions use the same size.
    if (GetParam()) setTallScreen();
    writeLevel(3, {"1,2,3,4,5,1,2,3,4,5", "1,2,3,4,5,1,2,3,4,5"});
    openLevel(3, GAME_MODE_STAR);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layer->startGame();
    const engine::Vec2 point(100, 600);
    layer->playActionGameOver_Baozha(point);
    // A second call while the finale is running is ignored: the flash stays where the first call
    // put it, and its sound plays once.
    layer->playActionGameOver_Baozha(engine::Vec2(300, 300));
    engine::Node* flash = layer->getChildByTag(GAME_LAYER_FINALE_BOMB_TAG);
    ASSERT_NE(flash, nullptr);
    // The flash sits 20 above the given point, so (100, 600) becomes (100, 620).
    EXPECT_EQ(flash->getPosition(), engine::Vec2(100, 620));
    EXPECT_EQ(flash->getLocalZOrder(), GAME_LAYER_EXPLOSION_Z);
    EXPECT_EQ(animationOf(flash), "flash");
    EXPECT_EQ(soundPlays(4), 1);

    // When the flash ends, the dark overlay and the strike appear together; the overlay must cover
    // the visible size on either screen.
    step(FLASH_FRAMES);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_FINALE_BOMB_TAG), nullptr);
    engine::Node* dark = layer->getChildByTag(GAME_LAYER_DARK_TAG);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getLocalZOrder(), GAME_LAYER_DARK_Z);
    EXPECT_EQ(dark->getContentSize().width, visible.width);
    EXPECT_EQ(dark->getContentSize().height, visible.height);
    engine::Node* strike = layer->getChildByTag(GAME_LAYER_FINALE_LIGHTNING_TAG);
    ASSERT_NE(strike, nullptr);
    // Centred across the visible width, at the height of row 0 of the board.
    EXPECT_EQ(strike->getPosition(),
              engine::Vec2(visible.width / 2, layer->getPointByRowAndCol(0, 0).y));
    EXPECT_EQ(animationOf(strike), "shandian");
    // Between the flash and the drop, the strike is what keeps the level from being judged.
    EXPECT_FALSE(layer->isGameOver());

    // Taken just before the strike ends, so the growth checked below is due to the board being
    // dropped.
    const std::size_t falling = layer->getPaopaoDownArray().size();
    step(LIGHTNING_FRAMES);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_FINALE_LIGHTNING_TAG), nullptr);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_DARK_TAG), nullptr);
    // Nothing may stay behind, the top row included, although it is normally the anchor of the
    // rest.
    for (const auto& row : layer->m_paopaoBoard) {
        for (PaopaoBig* cell : row) EXPECT_EQ(cell, nullptr);
    }
    EXPECT_GT(layer->getPaopaoDownArray().size(), falling);
    ASSERT_FALSE(layer->getXingxingArray().empty());
    for (const auto& item : layer->getXingxingArray()) {
        auto* star = dynamic_cast<Xingxing*>(item.get());
        ASSERT_NE(star, nullptr);
        // The finale adds stars to the goal array, and they must be hidden at this point.
        EXPECT_FALSE(star->isVisible());
    }
    // Still one: neither the strike nor the drop plays this sound again.
    EXPECT_EQ(soundPlays(4), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayerFinaleTest, ::testing::Values(false, true));

}  // namespace
