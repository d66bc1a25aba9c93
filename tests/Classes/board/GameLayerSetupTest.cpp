/*
 * Checks what a level looks like between opening and the start of play. openLevel builds the
 * scenery, resets the shared GameData, loads the level's table values and picks the music;
 * startGame then loads the launcher and schedules the per-frame update. Further tests cover the
 * free prop bubble of levels 9 and 14 and how it differs from one taken out of stock. GameData
 * outlives a level, so tests that open several set the values they depend on again before each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "engine/armature/Armature.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Widget.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "shell/Music.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerSetupTest : public BoardFixture {
protected:
    // Gives the file name of a sprite's texture without its folders. A null node, a node that is
    // no sprite or a sprite without a texture gives an empty string, so a comparison fails instead
    // of crashing. A path without a slash comes back whole, since npos + 1 is 0.
    static std::string pictureOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }

    // Goes through all recorded audio calls and keeps the latest background track, because earlier
    // levels in the same test leave their calls in the list. Without such a call the result is
    // empty.
    static std::string lastMusic() {
        std::string path;
        for (const engine::AudioCall& call : engine::AudioPlayer::getInstance()->calls()) {
            if (call.op == "playBackgroundMusic") path = call.path;
        }
        return path;
    }
};

struct SceneryCase {
    int tag;
    int z;
    engine::Vec2 position;
    // Name of the animation that is playing; empty when the armature stands there without one.
    std::string animation;
    bool visible;
};

TEST_F(GameLayerSetupTest, TheSceneryStandsAtItsTagsAndZOrders) {
    writeLevel(1, {"1,2,3,1,2,3,1,2,3,1,2"});
    GameLayer* board = openLevel(1, GAME_MODE_STAR);
    ASSERT_NE(board, nullptr);

    engine::Node* background = board->getChildByTag(GAME_LAYER_BACKGROUND_TAG);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 1);
    EXPECT_EQ(pictureOf(background), "mission01.png");
    EXPECT_EQ(background->getPosition(), engine::Vec2(240, 400));

    engine::Node* mascot = board->getChildByTag(GAME_LAYER_MASCOT_TAG);
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Armature*>(mascot)->getName(), "pangding");
    EXPECT_EQ(mascot->getLocalZOrder(), 3);
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(80, 150));
    EXPECT_FLOAT_EQ(mascot->getScale(), 0.6f);

    const engine::Vec2 jars(240, 80);
    // Tags 5 and 6 are hidden and play nothing, while 8 and 10 are hidden with their animation
    // already set. The four at the jars share one position and differ in z-order: 4 behind and 19
    // in front.
    const std::vector<SceneryCase> cases = {
        {7, 4, jars, "guanzidaiji", true},         {9, 19, jars, "daijidingceng", true},
        {5, 2, engine::Vec2(240, 400), "", false}, {6, 18, engine::Vec2(240, 600), "", false},
        {8, 4, jars, "guanzigaofen", false},       {10, 19, jars, "gaofendingceng", false},
    };
    for (const SceneryCase& c : cases) {
        auto* armature = dynamic_cast<engine::Armature*>(board->getChildByTag(c.tag));
        ASSERT_NE(armature, nullptr) << "tag " << c.tag;
        EXPECT_EQ(armature->getName(), "bubble") << "tag " << c.tag;
        EXPECT_EQ(armature->getLocalZOrder(), c.z) << "tag " << c.tag;
        EXPECT_EQ(armature->getPosition(), c.position) << "tag " << c.tag;
        EXPECT_EQ(animationOf(armature), c.animation) << "tag " << c.tag;
        EXPECT_EQ(armature->isVisible(), c.visible) << "tag " << c.tag;
    }

    ASSERT_EQ(board->getCollideBoneArray().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The order is part of the check: index i must hold the bone numbered i + 1, here and for
        // the jars below.
        EXPECT_EQ(board->getCollideBoneArray()[i]->getName(), "hit" + std::to_string(i + 1));
    }
    ASSERT_EQ(board->getDownEffectPointArray().size(), 5u);
    ASSERT_EQ(board->getYanwuArray().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        engine::Bone* jar = board->getDownEffectPointArray()[i].get();
        EXPECT_EQ(jar->getName(), "guanzi" + std::to_string(i + 1));
        const engine::Rect box = jar->getDisplayBoundingBox();
        engine::Armature* smoke = board->getYanwuArray()[i].get();
        EXPECT_EQ(smoke->getParent(), board);
        EXPECT_EQ(smoke->getLocalZOrder(), 18);
        // The bone's box is relative to the jar armature, so the armature's x of 240 is added to
        // the middle of the box. The height is the armature's own 80, not taken from the box.
        EXPECT_EQ(smoke->getPosition(), engine::Vec2(box.origin.x + box.size.width / 2 + 240, 80));
        EXPECT_EQ(animationOf(smoke), "yanwu0");
    }

    EXPECT_EQ(board->m_paopaoLayer->getParent(), board);
    EXPECT_EQ(board->m_paopaoLayer->getLocalZOrder(), 11);
    EXPECT_EQ(board->m_paopaoLayer->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(board->fashejiaPos(), engine::Vec2(240, 200));
    EXPECT_FLOAT_EQ(board->fashejiaRadius(), 100);
    EXPECT_EQ(board->getHudieTypeArray(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(board->getPaopaoRoleArray().empty());
    EXPECT_TRUE(board->getMovePaopaoLayerCondition().empty());
    EXPECT_FALSE(board->isGameOverBaozha());

    // The launcher stand: its base and arrow around the stand's centre.
    engine::Node* stand = nullptr;
    // The stand is searched for by its z-order; if several children shared it, the last one would
    // be taken.
    for (engine::Node* child : board->getChildren()) {
        if (child->getLocalZOrder() == GAME_LAYER_FASHEJIA_Z) stand = child;
    }
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->getChildrenCount(), 2u);
    EXPECT_EQ(pictureOf(stand->getChildren()[0]), "fashejiaBotton.png");
    EXPECT_EQ(stand->getChildren()[0]->getPosition(), engine::Vec2(240, 200));
    EXPECT_EQ(animationOf(stand->getChildren()[1]), "jiantou");

    // The bubbles-left number, 20 in blue digits 20 x 28, centred on (210, 170).
    engine::Node* number = board->getChildByTag(GAME_LAYER_READY_NUM_TAG);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getLocalZOrder(), 7);
    // Two digits of 20 x 28 make a number 40 wide, and its position is the lower left corner: 210
    // - 40 / 2 = 190 and 170 - 28 / 2 = 156.
    EXPECT_EQ(number->getPosition(), engine::Vec2(190, 156));

    if (board->m_gameUI) {
        EXPECT_EQ(board->m_gameUI->getParent(), board);
        EXPECT_EQ(board->m_gameUI->getLocalZOrder(), GAME_LAYER_UI_Z);
        EXPECT_EQ(GameUI::shareGameUI(), board->m_gameUI);
    }
}

TEST_F(GameLayerSetupTest, EachLevelShowsItsBackground) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "mission01.png"}, {5, "mission02.png"}, {3, "mission03.png"}, {45, "mission04.png"}};
    for (const auto& [level, picture] : cases) {
        writeLevel(level, {"1"});
        GameLayer* board = openLevel(level, GAME_MODE_PET);
        EXPECT_EQ(pictureOf(board->getChildByTag(GAME_LAYER_BACKGROUND_TAG)), picture)
            << "level " << level;
    }
}

TEST_F(GameLayerSetupTest, EveryLevelStartsFromNothingWithItsTablesValues) {
    struct Case {
        int level;
        int bubbles;
        int total;
        // Star marks as percentages of the total. For level 1, 30 of 24000 puts the first star at
        // 7200 points; for level 40, 375 of 128000 puts it at 480000.
        int marks[3];
    };
    const std::vector<Case> cases = {
        {1, 20, 24000, {30, 70, 100}},
        {12, 33, 40000, {34, 68, 100}},
        // Level 40's one-star score lies above its three-star score.
        {40, 44, 128000, {375, 75, 100}},
    };
    GameData* data = GameData::shareGameData();
    for (const Case& c : cases) {
        // Leftovers of an earlier game, each different from its start value, so a field that
        // opening forgets to reset shows up. They are set again for each case, since the previous
        // openLevel has cleared them.
        data->setGameScore(999);
        data->setLianjiNum(3);
        data->setLianjiNum_kuangre(2);
        data->setLianxuNum(25);
        data->setisKuangre(true);
        data->setXingNum(2);
        data->setTeachIndex(8);
        data->setIsXing1(true);
        data->setIsXing2(true);
        data->setIsXing3(true);
        writeLevel(c.level, {"1"});
        openLevel(c.level, GAME_MODE_PET);
        EXPECT_EQ(data->getGameScore(), 0);
        EXPECT_EQ(data->getLianjiNum(), 0);
        EXPECT_EQ(data->getLianjiNum_kuangre(), 0);
        EXPECT_EQ(data->getLianxuNum(), 0);
        EXPECT_FALSE(data->getIsKuangre());
        EXPECT_EQ(data->getXingNum(), 0);
        EXPECT_EQ(data->getTeachIndex(), 0);
        EXPECT_FALSE(data->getIsXing1());
        EXPECT_FALSE(data->getIsXing2());
        EXPECT_FALSE(data->getIsXing3());
        EXPECT_EQ(data->getReadyPaopaoNum(), c.bubbles) << "level " << c.level;
        EXPECT_EQ(data->getTotalScore(), c.total) << "level " << c.level;
        EXPECT_EQ(data->getPerXing1(), c.marks[0]) << "level " << c.level;
        EXPECT_EQ(data->getPerXing2(), c.marks[1]) << "level " << c.level;
        EXPECT_EQ(data->getPerXing3(), c.marks[2]) << "level " << c.level;
    }
}

TEST_F(GameLayerSetupTest, AStoredLevelOutsideTheRangeIsClamped) {
    // Only the levels at the two ends get a file, because the clamped number and not the stored
    // one must choose what is read. The two rows differ in length.
    writeLevel(1, {"1,1"});
    writeLevel(55, {"2,2,2"});
    GameLayer* low = openLevel(0, GAME_MODE_PET);
    EXPECT_EQ(low->getStageNum(), 1);
    EXPECT_TRUE(log.contains("GameLayer: the stored level 0 is outside 1 to 55; playing level 1"));
    EXPECT_TRUE(log.contains("读取文件charStage = 1.csv"));
    // The tables count from 0, so level 1 is entry 0.
    EXPECT_EQ(GameData::shareGameData()->getReadyPaopaoNum(), LevelTables::getFashePaopaoNum(0));

    GameLayer* high = openLevel(56, GAME_MODE_PET);
    EXPECT_EQ(high->getStageNum(), 55);
    EXPECT_TRUE(
        log.contains("GameLayer: the stored level 56 is outside 1 to 55; playing level 55"));
    EXPECT_TRUE(log.contains("读取文件charStage = 55.csv"));
    EXPECT_EQ(GameData::shareGameData()->getReadyPaopaoNum(), 33);
}

TEST_F(GameLayerSetupTest, TheMusicFollowsTheGameMode) {
    // Mode 7 is none of the three named modes and must fall back to the same track as the wheel
    // mode.
    const std::vector<std::pair<int, int>> cases = {
        {GAME_MODE_STAR, 2}, {GAME_MODE_PET, 3}, {GAME_MODE_WHEEL, 4}, {7, 4}};
    for (const auto& [mode, track] : cases) {
        writeLevel(2, {"1"});
        openLevel(2, mode);
        EXPECT_EQ(lastMusic(), Music::trackFile(track)) << "mode " << mode;
    }
}

TEST_F(GameLayerSetupTest, PlayStartsWithTwoBoardColoursInTheLauncher) {
    // The board holds a single colour, so both launcher bubbles can be checked exactly. A number
    // in the file is not the final type: it goes through paopaoTypeMap, which is why the checks
    // below read entry 3 of that map.
    writeLevel(2, {"3,3,3,3", "3,3,3"});
    GameLayer* board = openLevel(2, GAME_MODE_PET);
    // Opening alone must not start play: no update is scheduled and the launcher is empty until
    // startGame runs.
    EXPECT_FALSE(board->isScheduled(GameLayer::UPDATA_ALL_KEY));
    EXPECT_EQ(board->m_readyPaopao, nullptr);
    board->startGame();

    PaopaoBig* ready = board->m_readyPaopao;
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getType(), board->paopaoTypeMap()[3]);
    EXPECT_EQ(ready->m_state, PAOPAO_STATE_READY);
    EXPECT_EQ(ready->getPosition(), engine::Vec2(235, 235));
    EXPECT_FLOAT_EQ(ready->getScale(), 1);
    EXPECT_EQ(ready->getParent(), board);
    EXPECT_EQ(ready->getLocalZOrder(), 11);

    PaopaoBig* next = board->m_waitPaopao;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getType(), board->paopaoTypeMap()[3]);
    EXPECT_EQ(next->m_state, PAOPAO_STATE_STAY);
    EXPECT_EQ(next->getPosition(), engine::Vec2(281, 183));
    EXPECT_FLOAT_EQ(next->getScale(), 0.8f);
    EXPECT_EQ(next->getLocalZOrder(), 11);

    engine::Node* star = board->getChildByTag(GAME_LAYER_ZHUNXING_TAG);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getLocalZOrder(), 8);
    EXPECT_EQ(star->getPosition(), engine::Vec2(235, 235));
    EXPECT_FALSE(animationOf(star).empty());

    EXPECT_TRUE(board->isScheduled(GameLayer::UPDATA_ALL_KEY));
    if (board->m_gameUI) {
        EXPECT_TRUE(board->m_gameUI->getIsTouch());
    }
    // Loading the two launcher bubbles takes nothing from the count; it is still the 20 the level
    // starts with.
    EXPECT_EQ(GameData::shareGameData()->getReadyPaopaoNum(), 20);
}

struct FreePropCase {
    int level;
    int type;
    // Z-order of the loaded bubble: the rainbow lies at 11 like a plain bubble, the fire ball at
    // 29.
    int z;
    bool glow;
};

TEST_F(GameLayerSetupTest, LevelsNineAndFourteenStartWithAFreePropBubbleUntilAStarIsWon) {
    const std::vector<FreePropCase> cases = {{9, Paopao_Caihong, 11, true},
                                             {14, Paopao_Huoyan, 29, false}};
    GameData* data = GameData::shareGameData();
    for (const FreePropCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The in-use flags live in the shared GameData. They are cleared first, so a flag found
        // set after startGame comes from the free bubble of this level.
        data->setIsUseProp_PaopaoCaiHong(false);
        data->setIsUseProp_PaopaoHuoYan(false);
        writeLevel(c.level, {"0,2,2", "2,2,2", "2,2,49,2", "2,2,2"});
        GameLayer* board = openLevel(c.level, GAME_MODE_WHEEL);
        board->startGame();
        PaopaoBig* ready = board->m_readyPaopao;
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->getType(), c.type);
        EXPECT_EQ(ready->m_state, PAOPAO_STATE_READY);
        EXPECT_EQ(ready->getPosition(), engine::Vec2(235, 235));
        EXPECT_EQ(ready->getLocalZOrder(), c.z);
        // Loaded as a bought one: one bubble more and its in-use flag.
        EXPECT_EQ(data->getReadyPaopaoNum(), LevelTables::getFashePaopaoNum(c.level - 1) + 1);
        EXPECT_EQ(data->getIsUseProp_PaopaoCaiHong(), c.type == Paopao_Caihong);
        EXPECT_EQ(data->getIsUseProp_PaopaoHuoYan(), c.type == Paopao_Huoyan);
        engine::Node* glow = board->getChildByTag(GAME_LAYER_CAIHONG_TAG);
        // Only the rainbow bubble has a glow node. For the fire ball the tag must stay empty, so
        // the glow's details are checked only if there is one.
        EXPECT_EQ(glow != nullptr, c.glow);
        if (glow) {
            EXPECT_EQ(glow->getLocalZOrder(), 11);
            EXPECT_EQ(animationOf(glow), "caihong");
        }
        // The aim star and the next bubble show a board colour.
        const int colour = board->paopaoTypeMap()[2];
        ASSERT_NE(board->m_waitPaopao, nullptr);
        EXPECT_EQ(board->m_waitPaopao->getType(), colour);
        EXPECT_NE(board->getChildByTag(GAME_LAYER_ZHUNXING_TAG), nullptr);

        // With a star won there, the level starts like any other.
        data->setMapLvStarNum(c.level - 1, 1);
        data->setIsUseProp_PaopaoCaiHong(false);
        data->setIsUseProp_PaopaoHuoYan(false);
        board = openLevel(c.level, GAME_MODE_WHEEL);
        board->startGame();
        ASSERT_NE(board->m_readyPaopao, nullptr);
        EXPECT_EQ(board->m_readyPaopao->getType(), board->paopaoTypeMap()[2]);
        EXPECT_EQ(data->getReadyPaopaoNum(), LevelTables::getFashePaopaoNum(c.level - 1));
        EXPECT_FALSE(data->getIsUseProp_PaopaoCaiHong());
        EXPECT_FALSE(data->getIsUseProp_PaopaoHuoYan());
        EXPECT_EQ(board->getChildByTag(GAME_LAYER_CAIHONG_TAG), nullptr);
    }
}

TEST_F(GameLayerSetupTest, TheFreeStartBubbleNeverGoesBackToTheStock) {
    struct Case {
        const char* what;
        int level;
        // Names of the prop buttons pressed in turn. Button_3 handles the rainbow bubble and
        // Button_5 the fire ball; pressing the button of the bubble already loaded unloads it.
        std::vector<const char*> presses;
        int rainbows, fires;            // stocks before
        int rainbowsAfter, firesAfter;  // and after the presses
    };
    // In the last case the stocks start at 0 rainbows and 1 fire ball. The first press loads the
    // fire ball, leaving 0, and drops the free rainbow without crediting it; the second press
    // unloads the fire ball, so its stock is 1 again and the rainbow stock still 0.
    const std::vector<Case> cases = {
        {"level 9 unloads its rainbow bubble", 9, {"Button_3"}, 0, 0, 0, 0},
        {"level 14 unloads its fire ball", 14, {"Button_5"}, 0, 0, 0, 0},
        {"a rainbow bubble from stock replaces level 14's fire ball", 14, {"Button_3"}, 1, 0, 0, 0},
        {"that rainbow bubble unloaded goes back", 14, {"Button_3", "Button_3"}, 1, 0, 1, 0},
        {"a fire ball from stock replaces level 9's rainbow, then goes back",
         9,
         {"Button_5", "Button_5"},
         0,
         1,
         0,
         1},
    };
    GameData* data = GameData::shareGameData();
    data->setGems(0);
    // Taps a button through real touch input. The middle of the button is turned into world
    // coordinates, because touches are given in those, and down and up fall on the same point. The
    // 20 frames let the change play out before the next press. A missing button ends only this
    // lambda, as ASSERT_NE returns from the function it stands in.
    auto press = [this](const char* name) {
        engine::ui::Widget* button = GameUI::shareGameUI()->getButton(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Size& size = button->getContentSize();
        const engine::Vec2 centre =
            button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        touchDown(0, centre);
        touchUp(0, centre);
        step(20);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevel(c.level, {"1,2,3,4,5,1,2,3,4,5,1", "1,2,3,4,41,1,2,3,4,5"});
        // Both stocks are set for each case, since the presses of the case before may have changed
        // them.
        data->setPropNum_PaopaoCaiHong(c.rainbows);
        data->setPropNum_PaopaoHuoYan(c.fires);
        openLevel(c.level, GAME_MODE_PET)->startGame();
        for (const char* name : c.presses) press(name);
        EXPECT_EQ(data->getPropNum_PaopaoCaiHong(), c.rainbowsAfter);
        EXPECT_EQ(data->getPropNum_PaopaoHuoYan(), c.firesAfter);
    }

    // Once the free bubble is shot, a rainbow bubble from stock goes back again.
    data->setPropNum_PaopaoCaiHong(1);
    GameLayer* board = openLevel(9, GAME_MODE_PET);
    board->startGame();
    // Shooting the free bubble must also end its special treatment. If the launcher still took the
    // next rainbow for a gift, the second press would leave the stock at 0 instead of bringing it
    // back to 1.
    board->fashePaopao(90);
    step(20);
    press("Button_3");
    EXPECT_EQ(data->getPropNum_PaopaoCaiHong(), 0);
    press("Button_3");
    EXPECT_EQ(data->getPropNum_PaopaoCaiHong(), 1);
}

TEST_F(GameLayerSetupTest, TheOpenLayerIsForgottenWhenItGoes) {
    writeLevel(2, {"1"});
    GameLayer* board = openLevel(2, GAME_MODE_PET);
    EXPECT_EQ(GameLayer::shareGameLayer(), board);
    // The reset lets go of the running scene, and draining the pool gives up references still
    // waiting there. Only after both can the layer be destroyed and the shared pointer cleared;
    // board must not be used from here on.
    director()->reset();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(GameLayer::shareGameLayer(), nullptr);
}

}  // namespace
