/*
 * Draws the window before a level, remembers which of the three slots the player chose, and starts
 * the level with them. The layout must be loaded before initId stores the level and fills in the
 * views. Choosing a slot only sets its isEquip and isPayEquip flags. The stock is taken in
 * lessInstallation, once the heart animation is complete, and overScene then removes the window
 * and asks for the game scene.
 */
#include "level/ChooseLevelLayer.h"

#include <cstdio>

#include "common/Purse.h"
#include "common/SceneManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

using engine::ui::Widget;

ChooseLevelLayer* ChooseLevelLayer::s_instance = nullptr;

namespace {

GameData* data() { return GameData::shareGameData(); }

// The two icons of each slot-3 prop, by PropType.
struct Slot3Icons {
    int prop;
    const char* icon;
    const char* tip;
};

// A prop without a row here gets no icon from setEquip3.
constexpr Slot3Icons kSlot3Icons[] = {
    {PROP_CHUIZI, "Image_12", "Image_34"},   {PROP_MOBANG, "Image_13", "Image_35"},
    {PROP_SHANDIAN, "Image_15", "Image_37"}, {PROP_CAIHONG, "Image_14", "Image_36"},
    {PROP_HUOYAN, "Image_16", "Image_38"},
};

}  // namespace

ChooseLevelLayer* ChooseLevelLayer::createChooseLevel() { return createWindow(s_instance); }

bool ChooseLevelLayer::init() {
    if (!PopupLayer::init()) return false;
    addListener();
    return true;
}

void ChooseLevelLayer::setView() {
    setClickOnRelease(true);
    GameData* d = data();
    // These flags live in the shared GameData and would otherwise carry over from the level
    // before. lessInstallation only ever sets them to true, so they must be cleared here.
    d->setIsUseProp_MiaoZhun(false);
    d->setIsUseProp_fivePaopao(false);
    d->setIsUseProp_ChuiZi(false);
    d->setIsUseProp_MoBang(false);
    d->setIsUseProp_PaopaoCaiHong(false);
    d->setIsUseProp_PaopaoHuoYan(false);
    d->setIsUseProp_PaopaoShanDian(false);
    isEquip1 = isPayEquip1 = isEquip2 = isPayEquip2 = isEquip3 = isPayEquip3 = false;
    if (!addStandardView(LAYOUT_FILE)) {
        // Nothing to press: the window goes and the map takes touches again.
        removeSelfLater(nullptr);
        return;
    }
    // Runs before uiIn wires the buttons, so the first press already meets the tutorial step in
    // gateOpen.
    startTeach();
    uiIn();
}

void ChooseLevelLayer::uiIn() {
    popIn();
    for (const char* name :
         {"Button_2", "Button_0", "Button_1", "Button_3", "Button_5", "Button_4"}) {
        wireButton(name);
        // The conversion to std::string makes this compare the text; == on two const char* would
        // compare addresses.
        if (std::string(name) == "Button_1") {
            trembleForever(name);
        } else {
            trembleOnce({name});
        }
    }
}

void ChooseLevelLayer::addListener() {
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    // The callback captures this, so the listener is tied to this node instead of getting a fixed
    // priority.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void ChooseLevelLayer::closeWindow() { removeWindow(); }

// --- the level's views --------------------------------------------------------

void ChooseLevelLayer::initId(int index) {
    // Stored even when it is out of range: slot3Prop checks it again and then answers PROP_NONE.
    levelIndex = index;
    if (!LevelTables::isValidIndex(index)) {
        engine::log("ChooseLevelLayer: level index %d is out of range; nothing is drawn", index);
        return;
    }
    if (!getUI()) return;
    setMapLvMode();
    setBestRecord();
    setStarNum();
    initInstall();
    setEquip3();
}

void ChooseLevelLayer::show(const char* name, bool visible) {
    if (Widget* widget = findWidget(name)) widget->setVisible(visible);
}

void ChooseLevelLayer::showCount(const char* name, int count) {
    // The cast gives null for a missing widget as well as for one of another type, and the call
    // then changes nothing.
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(findWidget(name));
    if (!label) return;
    // Enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    label->setString(text);
    label->setVisible(true);
}

void ChooseLevelLayer::showChosen(const char* marker, const char* check, const char* count) {
    show(marker, false);
    show(check, true);
    show(count, false);
}

void ChooseLevelLayer::setMapLvMode() {
    char name[32];
    // The mode pictures are numbered from 29 on, so a mode of 2 would show Image_31.
    std::snprintf(name, sizeof name, "Image_%d", 29 + LevelTables::getStageMode(levelIndex));
    show(name, true);
}

// The index counts from 0 and the label from 1: index 4 is drawn as 5.
void ChooseLevelLayer::setBestRecord() { showCount("AtlasLabel_0", levelIndex + 1); }

void ChooseLevelLayer::setStarNum() {
    int stars = data()->getMapLvStarNum(levelIndex);
    // Without a count from 1 to 3 the star images stay as the layout has them. With 2 stars,
    // Image_6 and Image_7 are shown and Image_8 is hidden.
    if (stars < 1 || stars > 3) return;
    show("Image_6", true);
    show("Image_7", stars >= 2);
    show("Image_8", stars >= 3);
}

void ChooseLevelLayer::initInstall() {
    initViewEquip1();
    initViewEquip2();
    initViewEquip3();
}

void ChooseLevelLayer::initViewEquip1() {
    // Owning the aim line for good chooses slot 1 at once. isPayEquip1 stays false from setView,
    // and chooseAll then passes over the slot.
    if (data()->getIsBuyForeverAim()) {
        isEquip1 = true;
        showChosen("Image_18", "Image_19", "AtlasLabel_1");
        return;
    }
    int stock = Purse::stock(PROP_MIAOZHUN);
    show("Image_19", false);
    // The marker and the count exclude each other: stock 0 shows Image_18, while stock 3 hides it
    // and writes 3 into AtlasLabel_1. Slots 2 and 3 follow the same pattern with their own
    // widgets.
    if (stock < 1) {
        show("Image_18", true);
        show("AtlasLabel_1", false);
    } else {
        show("Image_18", false);
        showCount("AtlasLabel_1", stock);
    }
}

void ChooseLevelLayer::initViewEquip2() {
    int stock = Purse::stock(PROP_FIVE_PAOPAO);
    show("Image_25", false);
    if (stock < 1) {
        show("Image_24", true);
        show("AtlasLabel_3", false);
    } else {
        show("Image_24", false);
        showCount("AtlasLabel_3", stock);
    }
}

void ChooseLevelLayer::initViewEquip3() {
    int prop = slot3Prop();
    show("Image_22", false);
    if (prop == PROP_NONE) {
        for (const char* name : {"Image_21", "AtlasLabel_2", "Image_20"}) show(name, false);
        return;
    }
    int stock = Purse::stock(prop);
    if (stock < 1) {
        show("Image_21", true);
        show("AtlasLabel_2", false);
    } else {
        show("Image_21", false);
        showCount("AtlasLabel_2", stock);
    }
}

void ChooseLevelLayer::setEquip3() {
    int prop = slot3Prop();
    for (const Slot3Icons& icons : kSlot3Icons) {
        if (icons.prop != prop) continue;
        show(icons.icon, true);
        show(icons.tip, true);
    }
}

int ChooseLevelLayer::slot3Prop() const {
    if (!LevelTables::isValidIndex(levelIndex)) return PROP_NONE;
    int prop = LevelTables::getStageProp(levelIndex);
    // Anything outside this range of PropType counts as no prop, so callers need to test for
    // PROP_NONE only. A new slot-3 prop has to lie within the range to be seen.
    return prop >= PROP_CHUIZI && prop <= PROP_FIVE_PAOPAO ? prop : PROP_NONE;
}

// --- choosing -------------------------------------------------------------------

void ChooseLevelLayer::setViewEquip1(bool pay) {
    // Only a paid choice needs stock; a free one passes even at 0. Nothing is deducted here, as
    // the player may still close the window, so the flag is kept for lessInstallation.
    if (pay && Purse::stock(PROP_MIAOZHUN) < 1) {
        openSpree();
        return;
    }
    isEquip1 = true;
    isPayEquip1 = pay;
    showChosen("Image_18", "Image_19", "AtlasLabel_1");
}

void ChooseLevelLayer::setViewEquip2(bool pay) {
    if (pay && Purse::stock(PROP_FIVE_PAOPAO) < 1) {
        openSpree();
        return;
    }
    isEquip2 = true;
    isPayEquip2 = pay;
    showChosen("Image_24", "Image_25", "AtlasLabel_3");
}

void ChooseLevelLayer::setViewEquip3(bool pay) {
    int prop = slot3Prop();
    // A level without a slot-3 prop never sets isEquip3, so choosing all comes back here each time
    // and just hides the same widgets again.
    if (prop == PROP_NONE) {
        isPayEquip3 = pay;
        for (const char* name : {"Image_21", "Image_22", "AtlasLabel_2", "Image_20"}) {
            show(name, false);
        }
        return;
    }
    if (pay && Purse::stock(prop) < 1) {
        openSpree();
        return;
    }
    isEquip3 = true;
    isPayEquip3 = pay;
    showChosen("Image_21", "Image_22", "AtlasLabel_2");
}

// When several slots lack stock, each asks for the gift pack, but openSpree adds no second one
// while the first is open.
void ChooseLevelLayer::chooseAll() {
    if (!isEquip1) setViewEquip1(true);
    if (!isEquip2) setViewEquip2(true);
    if (!isEquip3) setViewEquip3(true);
}

void ChooseLevelLayer::openSpree() {
    if (getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG)) return;
    // spreeType decides which pack is offered, so the button handlers set it before they call a
    // setViewEquip method.
    PopupLayer::openIn(this, SpreeLayer::createSpree(spreeType), SPREE_Z,
                       CHOOSE_LEVEL_LAYER_SPREE_TAG);
}

void ChooseLevelLayer::openEnergyOffer() {
    if (getChildByTag(CHOOSE_LEVEL_LAYER_ENERGY_TAG)) return;
    openIn(this, DoubleEnergyLayer::createDoubleEnergy(OFFER_ENERGY_READY), ENERGY_Z,
           CHOOSE_LEVEL_LAYER_ENERGY_TAG);
}

// --- starting -------------------------------------------------------------------

void ChooseLevelLayer::startGame() {
    // Close, back key and start all have to pass beginFinalStep, so only one of them can lead out
    // of the window. The heart's tag is tested first, which keeps a second start from reaching
    // that call.
    if (getChildByTag(CHOOSE_LEVEL_LAYER_HEART_TAG) || !beginFinalStep()) return;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(HEART_ARMATURE_FILE);
    engine::Armature* heart = engine::Armature::create("bubble");
    // The order of the test matters: the armature data is read only if the heart was created.
    if (!heart || !heart->getArmatureData()->findAnimation("ui_heart")) {
        // Without its animation the start goes on at once.
        engine::log("ChooseLevelLayer: no heart animation; the level starts at once");
        lessInstallation();
        overScene();
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    heart->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(heart, HEART_Z, CHOOSE_LEVEL_LAYER_HEART_TAG);
    // Set before play, so that no event of the animation can be missed.
    heart->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            onHeartEvent(armature, type);
        });
    heart->getAnimation()->play("ui_heart");
}

void ChooseLevelLayer::onHeartEvent(engine::Armature* armature, engine::MovementEventType type) {
    // Other movement events arrive here too; acting on them would start the level before the heart
    // has finished.
    if (type != engine::MovementEventType::COMPLETE) return;
    // The heart and the window stay alive until this callback has returned.
    engine::RefPtr<engine::Armature> keepHeart(armature);
    engine::RefPtr<ChooseLevelLayer> self(this);
    // The choices must be in GameData before overScene asks for the game scene.
    lessInstallation();
    overScene();
}

void ChooseLevelLayer::lessInstallation() {
    GameData* d = data();
    if (isEquip1) {
        d->setIsUseProp_MiaoZhun(true);
        // The prop is switched on for paid and free choices alike, but only a paid one costs
        // stock. With 3 in stock, a paid choice leaves 2 and a free one leaves 3; with the
        // permanent aim line it stays 3 either way.
        if (isPayEquip1 && !d->getIsBuyForeverAim()) Purse::trySpendStock(PROP_MIAOZHUN, 1);
    }
    if (isEquip2) {
        d->setIsUseProp_fivePaopao(true);
        if (isPayEquip2) Purse::trySpendStock(PROP_FIVE_PAOPAO, 1);
    }
    // Slot 3 gives nothing in the level, so nothing is taken for it.
}

void ChooseLevelLayer::overScene() {
    // startGame can call this directly, without the references that onHeartEvent holds, so the
    // window keeps itself alive here while it is being removed.
    engine::RefPtr<ChooseLevelLayer> self(this);
    removeWindow();
    engine::Director::getInstance()->setDepthTest(true);
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
}
