/*
 * Runs the pause window of a level: it loads the layout, pushes an offer on top, and maps the
 * buttons to resume, restart or leave. Each of these must win beginFinalStep, so a second press
 * cannot start another one. All three close the window first and only then look at energy or
 * change the scene.
 */
#include "level/GamePauseLayer.h"

#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

// One list for uiIn and buttonShow, so the buttons that tremble are also the ones wired. Which
// action a button gets depends on its tag, not on its place here.
constexpr const char* kButtons[] = {"Button_0", "Button_1", "Button_2", "Button_3"};

}  // namespace

GamePauseLayer* GamePauseLayer::createGamePause() { return createWindow<GamePauseLayer>(); }

void GamePauseLayer::setView() {
    // A began touch trembles around scale 1; no click, and a cancel does nothing.
    trembleOnTouch(true, false);
    if (!addStandardView(LAYOUT_FILE)) {
        // Nothing to press: the window goes and play goes on.
        removeSelfLater(nullptr);
        return;
    }
    pushOffer();
    uiIn();
}

// With SIM type 1 and getIsOpenOther false no offer is made at all; with other types
// getIsBuy200Ges decides between the pack and the 200-gem window.
void GamePauseLayer::pushOffer() {
    GameData* data = GameData::shareGameData();
    engine::Node* offer = nullptr;
    if (data->getSimType() == 1) {
        if (data->getIsOpenOther()) offer = SpreeLayer::createSpree(OFFER_SPREE_PAUSE);
    } else if (data->getIsBuy200Ges()) {
        offer = SpreeLayer::createSpree(OFFER_SPREE_PAUSE);
    } else {
        offer = Buy200Ges::createBuy200Ges(OFFER_BUY200GES_PAUSE);
    }
    // Null covers both cases, no offer chosen and an offer that could not be created.
    if (offer) addChild(offer, OFFER_Z);
}

void GamePauseLayer::uiIn() {
    popIn();
    for (const char* name : kButtons) {
        if (engine::ui::Widget* button = findWidget(name)) {
            CommonUseAction::buttonTrembleActionForever(button, false, BUTTON_SCALE);
        }
    }
}

void GamePauseLayer::buttonShow() {
    for (const char* name : kButtons) wireButton(name);
}

void GamePauseLayer::onButton(engine::ui::Widget* button) {
    if (!getUI()) return;
    switch (button->getTag()) {
    case BUTTON_RESUME_TAG:
    case BUTTON_RESUME_OTHER_TAG:
        if (beginFinalStep()) continueGame();
        break;
    case BUTTON_RESTART_TAG:
        if (beginFinalStep()) againGame();
        break;
    case BUTTON_LEAVE_TAG:
        if (beginFinalStep()) exitGame();
        break;
    default:
        break;
    }
}

void GamePauseLayer::closeWindow() { removeWindow(); }

void GamePauseLayer::continueGame() { closeWindow(); }

void GamePauseLayer::againGame() {
    closeWindow();
    GameData* data = GameData::shareGameData();
    // Without energy the window has closed and the level goes on.
    if (data->getEnergy() < 1) return;
    // Restart needs a whole point: 1 becomes 0 and the map opens, while leaving through exitGame
    // also works at 0.
    data->setEnergy(data->getEnergy() - 1);
    data->setIsAgainGame(true);
    SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_BIGMAP, MAP_FADE_SECONDS,
                                                   "GamePauseLayer");
}

void GamePauseLayer::exitGame() {
    closeWindow();
    GameData* data = GameData::shareGameData();
    // Takes a point only if there is one, so 0 stays 0 and the player still gets out.
    if (data->getEnergy() > 0) data->setEnergy(data->getEnergy() - 1);
    engine::Director::getInstance()->setDepthTest(true);
    SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_BIGMAP, MAP_FADE_SECONDS,
                                                   "GamePauseLayer");
}
