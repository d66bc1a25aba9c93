/*
 * Checks the window that opens before a level, where the player chooses up to three props and
 * starts. A slot with stock is chosen by a tap, one without opens a gift pack, and stock is taken
 * when the level starts, not at the choice. Start plays the heart animation, after which the
 * window leaves the map, the props are marked as used and the game scene is loaded; without energy
 * an offer comes first. On levels not played before, a tutorial step kept in GameData limits which
 * buttons act and moves on with each correct press.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/SceneManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "level/ChooseLevelLayer.h"
#include "shell/LoadScene.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/RoadFixture.h"

namespace {

using engine::ui::Widget;
using CL = ChooseLevelLayer;

// "ui_heart" is 45 frames long.
constexpr int HEART_FRAMES = 45;

class ChooseLevelLayerTest : public testsupport::RoadFixture {
protected:
    // Level `level` played before with `stars` stars, so no tutorial runs.
    ChooseLevelLayer* openPlayed(int level, int stars = 1) {
        data()->setMapLvStarNum(level - 1, stars);
        return openLevel(level);
    }
};

// Runs once on the normal screen and once on the tall one: the layout sits at half the screen
// height, 400 or 520, while its parts show the same state in both.
TEST_F(ChooseLevelLayerTest, ALevelTapOpensTheWindowWithTheLevelsViews) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        data()->setEnergy(5);
        ChooseLevelLayer* window = openPlayed(11, 2);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CL::shareChooseLevelLayer(), window);
        EXPECT_EQ(window->getLocalZOrder(), BIG_MAP_LAYER_CHOOSE_LEVEL_TAG);
        EXPECT_TRUE(log.contains("ChooseLevelLayer: curStage=11 xingNum=2"));
        Widget* layout = ui(window);
        ASSERT_NE(layout, nullptr);
        float h = tall ? 1040 : 800;
        EXPECT_EQ(layout->getPosition(), engine::Vec2(240, h / 2));
        EXPECT_FLOAT_EQ(layout->getScaleX(), 0.1f) << "the pop-in starts";
        // Level 11: pet mode, two stars, the rainbow on slot 3.
        EXPECT_TRUE(shown(window, "Image_30"));
        EXPECT_FALSE(shown(window, "Image_29"));
        EXPECT_TRUE(shown(window, "Image_6"));
        EXPECT_TRUE(shown(window, "Image_7"));
        EXPECT_FALSE(shown(window, "Image_8"));
        EXPECT_TRUE(shown(window, "Image_14"));
        EXPECT_TRUE(shown(window, "Image_36"));
        EXPECT_FALSE(shown(window, "Image_12"));
        // The layout grows from a tenth of its size to full size over the pop-in.
        step(POP_IN_FRAMES);
        EXPECT_FLOAT_EQ(layout->getScaleX(), 1.0f);
    }
}

TEST_F(ChooseLevelLayerTest, SlotsShowTheirStockAndAreChosenByATapDuringThePopIn) {
    data()->setPropNum_MiaoZhun(2);
    data()->setPropNum_fivePaopao(0);
    data()->setPropNum_ChuiZi(3);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shown(window, "AtlasLabel_1"));
    EXPECT_FALSE(shown(window, "Image_18"));
    EXPECT_TRUE(shown(window, "Image_24")) << "no five-bubble stock: its buy marker";
    EXPECT_TRUE(shown(window, "AtlasLabel_2"));
    step(10);  // still popping in: the buttons act already
    press(window, CL::BUTTON_SLOT1_TAG);
    press(window, CL::BUTTON_SLOT3_TAG);
    EXPECT_TRUE(window->getIsEquip1());
    EXPECT_TRUE(window->getIsEquip3());
    EXPECT_TRUE(shown(window, "Image_19"));
    EXPECT_FALSE(shown(window, "AtlasLabel_1"));
    EXPECT_TRUE(shown(window, "Image_22"));
    // Choosing only marks the slot, which is why the count is still 2 although slot 1 is chosen.
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 2) << "stock is taken at start only";
    EXPECT_EQ(window->getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG), nullptr);
    // Slot 2 without stock opens gift pack 21 over the window.
    press(window, CL::BUTTON_SLOT2_TAG);
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getLocalZOrder(), CL::SPREE_Z);
    EXPECT_EQ(spree->getOffer(), 21);
    // Opening the pack does not choose the slot; that waits for the purchase.
    EXPECT_FALSE(window->getIsEquip2());
    // Buying it raises the stocks and chooses slot 2 from stock.
    step(POP_IN_FRAMES);
    press(spree, SpreeLayer::BUTTON_CONFIRM_TAG);
    EXPECT_EQ(window->getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG), nullptr);
    EXPECT_TRUE(window->getIsEquip2());
    // The pack adds two to a stock of 0, and choosing the slot afterwards takes none of them.
    EXPECT_EQ(data()->getPropNum_fivePaopao(), 2);
}

// Slots 1 and 3 have stock and are chosen at once. Slot 2 has none, so a single pack opens for it,
// and it is chosen when that pack is bought. The offer is 19 here, not the 21 that a tap on slot 2
// itself opens.
TEST_F(ChooseLevelLayerTest, ChooseAllTakesStockSlotBySlotAndOpensOnePackForTheRest) {
    data()->setPropNum_MiaoZhun(1);
    data()->setPropNum_fivePaopao(0);
    data()->setPropNum_ChuiZi(1);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    press(window, CL::BUTTON_CHOOSE_ALL_TAG);
    EXPECT_TRUE(window->getIsEquip1());
    EXPECT_FALSE(window->getIsEquip2());
    EXPECT_TRUE(window->getIsEquip3());
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 19);
    step(POP_IN_FRAMES);
    press(spree, SpreeLayer::BUTTON_CONFIRM_TAG);
    EXPECT_TRUE(window->getIsEquip2());
}

TEST_F(ChooseLevelLayerTest, StartPlaysTheHeartOnceThenAppliesTheSlotsAndLoadsTheLevel) {
    data()->setEnergy(3);
    data()->setPropNum_MiaoZhun(2);
    data()->setPropNum_fivePaopao(1);
    data()->setPropNum_ChuiZi(4);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    // Keeps the window alive after the map lets go of it, so that getParent() can still be asked
    // and a null parent means it was removed.
    engine::RefPtr<ChooseLevelLayer> hold(window);
    step(POP_IN_FRAMES);
    press(window, CL::BUTTON_SLOT1_TAG);
    press(window, CL::BUTTON_SLOT2_TAG);
    press(window, CL::BUTTON_SLOT3_TAG);
    press(window, CL::BUTTON_START_TAG);
    // The second press falls in the same frame as the first and must not add another heart.
    press(window, CL::BUTTON_START_TAG);
    auto* heart =
        dynamic_cast<engine::Armature*>(window->getChildByTag(CHOOSE_LEVEL_LAYER_HEART_TAG));
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getLocalZOrder(), CL::HEART_Z);
    int hearts = 0;
    for (engine::Node* child : window->getChildren()) hearts += child->getTag() == 4;
    EXPECT_EQ(hearts, 1);
    // The window stays through frame 44 and goes on frame 45, when the heart movement ends.
    step(HEART_FRAMES - 1);
    EXPECT_NE(window->getParent(), nullptr);
    step(1);
    EXPECT_EQ(window->getParent(), nullptr) << "the window goes with the heart's end";
    EXPECT_TRUE(data()->getIsUseProp_MiaoZhun());
    EXPECT_TRUE(data()->getIsUseProp_fivePaopao());
    // Starting takes one from each chosen stock that the level uses: 2 becomes 1 and 1 becomes 0.
    // The slot 3 stock stays at 4 although that slot was chosen too.
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 1);
    EXPECT_EQ(data()->getPropNum_fivePaopao(), 0);
    EXPECT_EQ(data()->getPropNum_ChuiZi(), 4) << "slot 3 gives nothing in the level";
    EXPECT_FALSE(data()->getIsUseProp_ChuiZi());
    EXPECT_EQ(data()->getEnergy(), 3) << "starting spends no energy";
    EXPECT_EQ(SceneManager::shareSceneManager()->targetSceneID, SCENE_ID_GAME);
    EXPECT_NE(dynamic_cast<LoadScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(ChooseLevelLayerTest, APermanentAimIsChosenAtOnceAndTakesNoStock) {
    data()->setIsBuyForeverAim(true);
    data()->setPropNum_MiaoZhun(3);
    data()->setEnergy(1);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->getIsEquip1());
    EXPECT_TRUE(shown(window, "Image_19"));
    // Slot 1 is chosen from the opening on, so this tap must not take the choice back; the aim is
    // still in use after the start, and the stock stays at 3.
    press(window, CL::BUTTON_SLOT1_TAG);
    press(window, CL::BUTTON_START_TAG);
    step(HEART_FRAMES);
    EXPECT_TRUE(data()->getIsUseProp_MiaoZhun());
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 3);
    // Takes back the flag set at the top of the test, which lives in the shared GameData and not
    // in the window.
    data()->setIsBuyForeverAim(false);
}

TEST_F(ChooseLevelLayerTest, WithoutEnergyStartOpensOneEnergyOfferWhoseGoodsStartTheLevel) {
    data()->setEnergy(0);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    engine::RefPtr<ChooseLevelLayer> hold(window);
    step(POP_IN_FRAMES);
    press(window, CL::BUTTON_START_TAG);
    auto* offer =
        dynamic_cast<DoubleEnergyLayer*>(window->getChildByTag(CHOOSE_LEVEL_LAYER_ENERGY_TAG));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), CL::ENERGY_Z);
    EXPECT_EQ(offer->getOffer(), 15);
    log.clear();
    // The back key must not close the window while the offer is open above it.
    pressBack();
    EXPECT_TRUE(log.contains("ChooseLevelLayer::onKeyReleased     keyCode=6"));
    EXPECT_TRUE(log.contains("2"));
    EXPECT_NE(window->getParent(), nullptr);
    step(POP_IN_FRAMES);
    press(offer, 3);
    EXPECT_EQ(data()->getEnergy(), 10);
    // Buying the offer raises the energy from 0 to 10 and goes straight on to the heart, with no
    // second press on start.
    EXPECT_NE(window->getChildByTag(CHOOSE_LEVEL_LAYER_HEART_TAG), nullptr) << "the level starts";
    step(HEART_FRAMES);
    EXPECT_EQ(window->getParent(), nullptr);
}

// Both ways of closing are pressed twice in a row and still take exactly CLOSE_FRAMES. Slot 1 is
// chosen beforehand to show that a choice which is not started costs no stock and leaves the prop
// unused.
TEST_F(ChooseLevelLayerTest, CloseAndTheBackKeyCloseWithTheAnimationAndChangeNoStock) {
    struct Case {
        bool backKey;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.backKey);
        data()->setPropNum_MiaoZhun(2);
        ChooseLevelLayer* window = openPlayed(6);
        ASSERT_NE(window, nullptr);
        engine::RefPtr<ChooseLevelLayer> hold(window);
        press(window, CL::BUTTON_SLOT1_TAG);
        if (c.backKey) {
            pressBack();
            pressBack();
        } else {
            press(window, CL::BUTTON_CLOSE_TAG);
            press(window, CL::BUTTON_CLOSE_TAG);
        }
        step(CLOSE_FRAMES - 1);
        EXPECT_NE(window->getParent(), nullptr);
        step(1);
        EXPECT_EQ(window->getParent(), nullptr);
        EXPECT_EQ(data()->getPropNum_MiaoZhun(), 2);
        EXPECT_FALSE(data()->getIsUseProp_MiaoZhun());
    }
}

// The tutorial of level 3 runs through the steps 1, 4 and 5: slot 1, choose all, start. Both
// stocks begin at 1 and must still be 1 at the end.
TEST_F(ChooseLevelLayerTest, LevelThreeTeachesSlotOneThenChooseAllThenStartForFree) {
    data()->setEnergy(2);
    data()->setPropNum_MiaoZhun(1);
    data()->setPropNum_fivePaopao(1);
    ChooseLevelLayer* window = openLevel(3);
    ASSERT_NE(window, nullptr);
    engine::RefPtr<ChooseLevelLayer> hold(window);
    EXPECT_EQ(data()->getTeachIndex(), 1);
    EXPECT_TRUE(log.contains("ChooseLevelLayer::alphaLayer(1)"));
    engine::Node* overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), CL::TEACH_Z);
    ASSERT_NE(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG), nullptr);
    ASSERT_NE(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG), nullptr);
    ASSERT_NE(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG), nullptr);
    step(POP_IN_FRAMES);
    // Only slot 1 acts; the rest and the back key only click.
    for (int tag : {CL::BUTTON_START_TAG, CL::BUTTON_CHOOSE_ALL_TAG, CL::BUTTON_SLOT2_TAG,
                    CL::BUTTON_CLOSE_TAG}) {
        press(window, tag);
    }
    pressBack();
    EXPECT_TRUE(log.contains("1"));
    // Gives a close that was wrongly started the time to finish, so that the parent check below
    // would notice it.
    step(CLOSE_FRAMES);
    EXPECT_NE(window->getParent(), nullptr);
    EXPECT_FALSE(window->getIsEquip2());
    EXPECT_EQ(window->getChildByTag(CHOOSE_LEVEL_LAYER_HEART_TAG), nullptr);
    press(window, CL::BUTTON_SLOT1_TAG);
    EXPECT_EQ(data()->getTeachIndex(), 4);
    press(window, CL::BUTTON_CHOOSE_ALL_TAG);
    EXPECT_EQ(data()->getTeachIndex(), 5);
    // Fetched anew, because the step has changed since the pointer was taken.
    overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG), nullptr)
        << "step 5 has no hint";
    // Slot 2 was never tapped on its own; choose all took it together with slot 1.
    EXPECT_TRUE(window->getIsEquip1() && window->getIsEquip2());
    EXPECT_FALSE(window->getIsEquip3()) << "level 3 has no slot-3 prop";
    press(window, CL::BUTTON_START_TAG);
    step(HEART_FRAMES);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_TRUE(data()->getIsUseProp_MiaoZhun());
    EXPECT_TRUE(data()->getIsUseProp_fivePaopao());
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 1) << "chosen free of charge";
    EXPECT_EQ(data()->getPropNum_fivePaopao(), 1);
}

// The press comes while the layout is still small, so the button's position on the screen at that
// moment is not the one it ends up with. The hole has to aim at the final place, or it would miss
// the button once the window is full size.
TEST_F(ChooseLevelLayerTest, TheSpotlightShrinksOntoWhereTheButtonRestsAfterThePopIn) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        ChooseLevelLayer* window = openLevel(3);
        ASSERT_NE(window, nullptr);
        engine::RefPtr<ChooseLevelLayer> hold(window);
        step(5);  // mid pop-in, the layout at a fraction of its size
        press(window, CL::BUTTON_SLOT1_TAG);
        ASSERT_EQ(data()->getTeachIndex(), 4);
        // Long enough for the pop-in to finish, after which the button's world position is the
        // resting place to compare with.
        step(POP_IN_FRAMES);
        engine::Node* overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
        ASSERT_NE(overlay, nullptr);
        auto* mask = dynamic_cast<engine::ClippingNode*>(
            overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG));
        ASSERT_NE(mask, nullptr);
        engine::Node* hole = mask->getStencil();
        ASSERT_NE(hole, nullptr);
        Widget* chooseAll = buttonTagged(window, CL::BUTTON_CHOOSE_ALL_TAG);
        engine::Vec2 rest = chooseAll->getParent()->convertToWorldSpace(chooseAll->getPosition());
        EXPECT_NEAR(hole->getPositionX(), rest.x, 1e-3);
        EXPECT_NEAR(hole->getPositionY(), rest.y, 1e-3);
        EXPECT_FLOAT_EQ(hole->getScaleX(), 1.0f);
        engine::Node* hand = overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG);
        ASSERT_NE(hand, nullptr);
        // The hand points from 30 points to the right of and above the button's position.
        EXPECT_EQ(hand->getPosition(), rest + engine::Vec2(30, 30));
        // Clears step 4 before the next pass opens level 3 again and expects to begin with slot 1.
        data()->setTeachIndex(0);
    }
}

TEST_F(ChooseLevelLayerTest, ANewSpotShrinksFromFiveTimesItsSizeInPointThreeSeconds) {
    ChooseLevelLayer* window = openLevel(4);
    ASSERT_NE(window, nullptr);
    engine::Node* overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    ASSERT_NE(overlay, nullptr);
    auto* mask = dynamic_cast<engine::ClippingNode*>(
        overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG));
    ASSERT_NE(mask, nullptr);
    engine::Node* hole = mask->getStencil();
    EXPECT_FLOAT_EQ(hole->getScaleX(), 5.0f);
    // 17 of the 18 frames that 0.3 s take: the hole is still shrinking here and reaches its own
    // size on the next frame.
    step(17);
    EXPECT_GT(hole->getScaleX(), 1.0f);
    step(1);
    EXPECT_FLOAT_EQ(hole->getScaleX(), 1.0f);
}

// Level 5 has a single taught step, 3, for slot 3. After it the index is back at 0 and the dark
// mask is gone, so the hand and hint that remain on choose all are advice and block nothing.
TEST_F(ChooseLevelLayerTest, LevelFiveTeachesSlotThreeAndLeavesAPointerOnChooseAll) {
    data()->setPropNum_MiaoZhun(1);
    data()->setPropNum_fivePaopao(1);
    data()->setPropNum_ChuiZi(1);
    ChooseLevelLayer* window = openLevel(5);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(data()->getTeachIndex(), 3);
    engine::Node* overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    ASSERT_NE(overlay, nullptr);
    auto* hint =
        dynamic_cast<engine::Sprite*>(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG));
    ASSERT_NE(hint, nullptr);
    step(POP_IN_FRAMES);
    press(window, CL::BUTTON_SLOT3_TAG);
    EXPECT_TRUE(window->getIsEquip3());
    EXPECT_EQ(data()->getTeachIndex(), 0);
    overlay = window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG), nullptr);
    EXPECT_NE(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG), nullptr);
    EXPECT_NE(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG), nullptr);
    press(window, CL::BUTTON_CHOOSE_ALL_TAG);
    // The same overlay node is asked again: the press on choose all removes the hand and the hint
    // from it.
    EXPECT_EQ(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG), nullptr);
    EXPECT_EQ(overlay->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG), nullptr);
    EXPECT_TRUE(window->getIsEquip1() && window->getIsEquip2());
}

// A step no button of this window owns (a board step left over), or a start
// step without energy, never locks the player in.
TEST_F(ChooseLevelLayerTest, ALeftOverOrUnpayableStepDoesNotLockTheWindow) {
    struct Case {
        int level;
        int leftOver;  // 0: the level's own tutorial
        int energy;
        bool backKey;
    };
    for (Case c :
         {Case{6, 9, 3, false}, Case{6, 12, 3, true}, Case{3, 0, 0, false}, Case{3, 0, 0, true}}) {
        // Gives each case its own number in a failure: 90, 121, 0 and 1.
        SCOPED_TRACE(c.leftOver * 10 + c.backKey);
        data()->setEnergy(c.energy);
        // A left-over step is tried on a played level, so the level brings no tutorial of its own.
        // With 0 the level counts as not played and its own tutorial starts.
        data()->setMapLvStarNum(c.level - 1, c.leftOver ? 1 : 0);
        data()->setTeachIndex(c.leftOver);
        ChooseLevelLayer* window = openLevel(c.level);
        ASSERT_NE(window, nullptr);
        engine::RefPtr<ChooseLevelLayer> hold(window);
        step(POP_IN_FRAMES);
        if (!c.leftOver) {
            // Walks the level 3 tutorial up to step 5, which asks for start. With no energy that
            // step cannot be completed, so closing has to be possible here although it was blocked
            // in step 1.
            press(window, CL::BUTTON_SLOT1_TAG);
            press(window, CL::BUTTON_CHOOSE_ALL_TAG);
            ASSERT_EQ(data()->getTeachIndex(), 5);
        }
        if (c.backKey) {
            pressBack();
        } else {
            press(window, CL::BUTTON_CLOSE_TAG);
        }
        step(CLOSE_FRAMES);
        EXPECT_EQ(window->getParent(), nullptr);
        if (!c.leftOver) {
            // Leaving at the start step ends the tutorial, so that the index does not stay at 5.
            EXPECT_EQ(data()->getTeachIndex(), 0);
        }
    }
}

// On level 2 the third slot has no prop, so its pictures and count are hidden. A tap there must
// not be taken for a slot without stock, which would open a gift pack.
TEST_F(ChooseLevelLayerTest, SlotThreeOnALevelWithoutItsPropChoosesNothing) {
    ChooseLevelLayer* window = openPlayed(2);
    ASSERT_NE(window, nullptr);
    for (const char* name : {"Image_20", "Image_21", "Image_22", "AtlasLabel_2"}) {
        EXPECT_FALSE(shown(window, name)) << name;
    }
    press(window, CL::BUTTON_SLOT3_TAG);
    EXPECT_FALSE(window->getIsEquip3());
    EXPECT_EQ(window->getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG), nullptr);
}

}  // namespace

namespace {

// The start normally waits for the end of the heart movement. If that movement does not exist, its
// end would never come, so the window must go on at once; no step() is needed after the press.
TEST_F(ChooseLevelLayerTest, WithoutTheHeartAnimationStartStillEntersTheLevel) {
    data()->setEnergy(2);
    data()->setPropNum_MiaoZhun(1);
    ChooseLevelLayer* window = openPlayed(6);
    ASSERT_NE(window, nullptr);
    engine::RefPtr<ChooseLevelLayer> hold(window);
    // An armature file of the same name that lacks the "ui_heart" movement.
    auto* armatures = engine::ArmatureDataManager::getInstance();
    // Drops the loaded armature data first, as the manager would otherwise keep serving the real
    // animation instead of the file written below.
    armatures->removeArmatureFileInfo(CL::HEART_ARMATURE_FILE);
    {
        std::ofstream file(dataFolder() + "/" + CL::HEART_ARMATURE_FILE);
        file << R"({"armatures": [{"name": "bubble", "bones": [], "animations": []}]})";
    }
    // Changed only after the window has opened, because the window needs its own layout from the
    // usual folders.
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    press(window, CL::BUTTON_SLOT1_TAG);
    press(window, CL::BUTTON_START_TAG);
    EXPECT_EQ(window->getParent(), nullptr);
    // The message appears once, and the rest of the start runs as usual: slot 1 is applied, its
    // stock goes from 1 to 0 and the game scene becomes the target.
    EXPECT_EQ(log.count("ChooseLevelLayer: no heart animation; the level starts at once"), 1u);
    EXPECT_TRUE(data()->getIsUseProp_MiaoZhun());
    EXPECT_EQ(data()->getPropNum_MiaoZhun(), 0);
    EXPECT_EQ(SceneManager::shareSceneManager()->targetSceneID, SCENE_ID_GAME);
    armatures->removeArmatureFileInfo(CL::HEART_ARMATURE_FILE);
}

}  // namespace

namespace {

TEST_F(ChooseLevelLayerTest, WithoutItsLayoutTheWindowGoesAndTheMapTakesTapsAgain) {
    data()->setMapLvStarNum(0, 1);
    // The map is built while its files can still be found; the search path is narrowed afterwards,
    // so it is the window that fails to load its layout.
    BigMapLayer* map = buildMap();
    ASSERT_NE(map, nullptr);
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    expectLog("ready.json");
    tapOn(levelButton(map, 1));
    ASSERT_NE(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG), nullptr);
    // The window is on the map right after the tap and removes itself within one frame. If it
    // stayed without a layout, it would have no button to close it and the map would remain
    // covered.
    step(1);
    EXPECT_EQ(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG), nullptr);
    tapOn(levelButton(map, 1));
    EXPECT_NE(map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG), nullptr)
        << "a new tap opens again";
}

}  // namespace
