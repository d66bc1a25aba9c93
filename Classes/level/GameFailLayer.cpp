/*
 * Shows the lost-level window and turns its buttons into ways out or shop windows. setView loads
 * the layout and calls uiIn, which opens the gift pack, animates the buttons and lets a delayed
 * buttonShow wire them; after that onButton routes each touch by its tag. Close and retry must
 * both win beginFinalStep first, so one way out shuts out the other. The shop windows are children
 * looked up by tag, which keeps a second copy from being stacked.
 */
#include "level/GameFailLayer.h"

#include <cstdio>

#include "common/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shop/BuyCrystal.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/OfferId.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"

GameFailLayer* GameFailLayer::s_instance = nullptr;

GameFailLayer* GameFailLayer::createGameFail() { return createWindow(s_instance); }

void GameFailLayer::setView() {
    // Read once, so that uiIn and the later buttonShow pick the same one of the two alternative
    // buttons even if the stored value changes in between.
    allLevelsOpen_ = GameData::shareGameData()->getopenAllMapLv();
    if (!addStandardView(LAYOUT_FILE)) {
        // The level is over either way: leave it as the close button does.
        removeSelfLater([] {
            // The callback captures nothing and works through singletons and the static goToMap,
            // so it needs no member of the window that is being removed.
            GameData* data = GameData::shareGameData();
            if (data->getEnergy() > 0) data->setEnergy(data->getEnergy() - 1);
            engine::Director::getInstance()->setDepthTest(true);
            goToMap(CLOSE_FADE_SECONDS);
        });
        return;
    }
    uiIn();
}

void GameFailLayer::uiIn() {
    // No pop-in: the widget shows at once at full size.
    getGift();
    trembleOnce({"Button_0"});
    engine::ui::Widget* crystal = findWidget("Button_3");
    engine::ui::Widget* openAll = findWidget("Button_4");
    // Button_3 and Button_4 are alternatives: with all levels open the crystal button trembles and
    // the unlock-all button is hidden, otherwise the reverse.
    if (allLevelsOpen_) {
        trembleOnce({"Button_3"});
        if (openAll) openAll->setVisible(false);
    } else {
        trembleOnce({"Button_4"});
        if (crystal) crystal->setVisible(false);
    }
    trembleForever("Button_2");
    trembleOnce({"Button_1"});
}

void GameFailLayer::getGift() {
    if (!getChildByTag(SPREE_TAG)) {
        if (SpreeLayer* spree = SpreeLayer::createSpree(OFFER_SPREE_FAIL)) {
            addChild(spree, SPREE_TAG, SPREE_TAG);
        }
    }
    // The delay starts whether or not a pack was added above, so the buttons get wired even when
    // the pack could not be created.
    runAction(engine::Sequence::create({engine::DelayTime::create(WIRING_DELAY),
                                        engine::CallFunc::create([this] { buttonShow(); })}));
}

void GameFailLayer::buttonShow() {
    wireButton("Button_0");
    // The crystal and unlock-all buttons keep the pressed effect the layout gives.
    wireButton(allLevelsOpen_ ? "Button_3" : "Button_4", false);
    wireButton("Button_2");
    wireButton("Button_1", true, false);
}

void GameFailLayer::onButton(engine::ui::Widget* button) {
    switch (button->getTag()) {
    case BUTTON_CLOSE_TAG:
        // The layout is tested first, so that a window without one does not use up the final step.
        if (!getUI() || !beginFinalStep()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        closeWithAnimation([this] { closeWindow(); });
        break;
    case BUTTON_RETRY_TAG:
        // Nothing else acts until the retry has decided.
        if (!beginFinalStep()) return;
        CommonUseAction::buttonTrembleAction(button, this, [this] { againGame(); });
        break;
    case BUTTON_SPREE_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        getGift();
        break;
    case BUTTON_CRYSTAL_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        buyCrystal();
        break;
    case BUTTON_OPEN_ALL_TAG:
        openAllLevel();
        break;
    default:
        break;
    }
}

void GameFailLayer::buyCrystal() {
    if (getChildByTag(CRYSTAL_TAG)) return;
    if (BuyCrystal* crystal = BuyCrystal::createBuyCrystal(OFFER_CRYSTAL_PACK)) {
        addChild(crystal, CRYSTAL_TAG, CRYSTAL_TAG);
    }
}

void GameFailLayer::openAllLevel() {
    // The same constant is the z-order and the tag, so this test finds exactly the window added
    // below.
    if (getChildByTag(OPEN_ALL_TAG)) return;
    if (OpenAllLevelLayer* openAll = OpenAllLevelLayer::createOpenAllLevel(OFFER_OPEN_ALL_FAIL)) {
        addChild(openAll, OPEN_ALL_TAG, OPEN_ALL_TAG);
    }
}

void GameFailLayer::closeWindow() {
    GameData* data = GameData::shareGameData();
    // An energy of 5 becomes 4 and 0 stays 0: leaving is possible without energy and the count
    // does not go below zero.
    if (data->getEnergy() > 0) data->setEnergy(data->getEnergy() - 1);
    removeWindow();
    engine::Director::getInstance()->setDepthTest(true);
    goToMap(CLOSE_FADE_SECONDS);
}

void GameFailLayer::againGame() {
    GameData* data = GameData::shareGameData();
    // With 1 energy point the retry goes ahead and leaves 0; with 0 it falls through to the energy
    // offer.
    if (data->getEnergy() > 0) {
        data->setEnergy(data->getEnergy() - 1);
        // Set before the fade starts, so the flag is already there when the world map opens.
        data->setIsAgainGame(true);
        goToMap(RETRY_FADE_SECONDS);
        return;
    }
    // No energy: the window stays, and the buttons act again.
    cancelFinalStep();
    if (getChildByTag(ENERGY_TAG)) return;
    if (DoubleEnergyLayer* energy = DoubleEnergyLayer::createDoubleEnergy(OFFER_ENERGY_FAIL)) {
        addChild(energy, ENERGY_TAG, ENERGY_TAG);
    }
}

void GameFailLayer::goToMap(float seconds) {
    SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_BIGMAP, seconds, "GameFailLayer");
}

void GameFailLayer::setLabel(const char* name, int value) {
    if (!getUI()) return;
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(findWidget(name));
    if (!label) return;
    // A 32-bit int needs at most 11 characters, as in -2147483648, plus the terminator, so 16
    // bytes hold it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void GameFailLayer::setResult(int score) { setLabel("AtlasLabel_0", score); }

void GameFailLayer::setBestsResult(int best) { setLabel("AtlasLabel_1", best); }
