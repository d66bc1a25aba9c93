/*
 * Shows a notice with a gift button and a close button. The gift pack becomes a child of the
 * notice, so it goes when the notice goes, and a further press does nothing while a pack is there.
 */
#include "map/GameNotice.h"

#include "engine/base/Log.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

GameNotice* GameNotice::createGameNotice() { return createWindow<GameNotice>(); }

void GameNotice::setView() {
    addNoticeView("notice_1.json");
    uiIn();
}

void GameNotice::uiIn() {
    if (!getUI()) {
        engine::log("GameNotice: no layout; the window removes itself");
        // A notice without buttons could not be closed, and the title ignores the back key as long
        // as one is there.
        removeSelfLater(nullptr);
        return;
    }
    popIn();
}

void GameNotice::buttonShow() {
    for (const char* name : {"Button_1", "Button_0"}) wireButton(name);
    trembleOnce({"Button_1", "Button_0"});
}

void GameNotice::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_GIFT_TAG) {
        // Over the notice, which stays open beneath it.
        if (getChildByTag(GIFT_PACK_TAG)) return;
        if (SpreeLayer* pack = SpreeLayer::createSpree(OFFER_SPREE_NOTICE)) {
            addChild(pack, GIFT_PACK_TAG, GIFT_PACK_TAG);
        }
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closeWithAnimation([this] { closeWindow(); });
    }
}

void GameNotice::closeWindow() { removeWindow(); }
