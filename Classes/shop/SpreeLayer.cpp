/*
 * Shows a gift pack whose size depends on the network answer taken before the layout is chosen,
 * and grants it through OfferGoods. A confirm goes to grantOffer, which calls getProp on the
 * pressed pack: the goods are written, the window closes, the top bar is redrawn and followUp acts
 * on the offer number. Closing without a purchase goes through the same closeWindow, so the step
 * in buttonCloseBack runs in both cases, but followUp runs only after a grant.
 */
#include "shop/SpreeLayer.h"

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "level/AddBubbleLayer.h"
#include "level/ChooseLevelLayer.h"
#include "level/GameUI.h"
#include "level/LevelBoard.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "map/CoverLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"
#include "shop/OfferGoods.h"
#include "shop/OfferId.h"

SpreeLayer* SpreeLayer::s_instance = nullptr;

SpreeLayer* SpreeLayer::createSpree(int offer) {
    // A number outside the gift pack range is only logged; the window is still created with it.
    if (offer < OFFER_SPREE_MENU || offer > OFFER_SPREE_EXCHANGE) {
        engine::log("SpreeLayer: offer %d is not a gift pack", offer);
    }
    SpreeLayer* window = createWindow(s_instance);
    if (window) window->offer_ = offer;
    return window;
}

void SpreeLayer::beforeView() {
    online_ = JavaJNI::checkIsNetwork();
    GameData::shareGameData()->setIsNetWork(online_);
}

void SpreeLayer::setView() {
    setClickOnRelease(true);
    // The removal callback reads offer_ when it runs, not here, because createSpree sets the
    // number only after createWindow has returned.
    if (!addStandardView(online_ ? LAYOUT_ONLINE : LAYOUT_OFFLINE)) {
        // What the window's going sets off still happens.
        removeSelfLater([this] { buttonCloseBack(offer_); });
        return;
    }
    uiIn();
}

void SpreeLayer::uiIn() {
    popIn();
    trembleOnce({"Button_0"});
    trembleForever("Button_1");
}

void SpreeLayer::buttonShow() {
    wireButton("Button_0");
    wireButton("Button_1");
}

void SpreeLayer::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_CLOSE_TAG) {
        if (!getUI() || !beginFinalStep()) return;
        closeWindow();
    } else if (button->getTag() == BUTTON_CONFIRM_TAG) {
        // Taking the final step first makes a second press return before it can grant the pack
        // again.
        if (!beginFinalStep()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        // The pressed pack grants, also under a newer one; when nothing
        // grants, the pack stays usable.
        engine::RefPtr<SpreeLayer> self(this);
        if (!OfferGoods::shareOfferGoods()->grantOffer(offer_, this)) cancelFinalStep();
    }
}

void SpreeLayer::getProp(int offer) {
    // The window goes in the middle of this; the follow-up needs only `offer`.
    engine::RefPtr<SpreeLayer> self(this);
    // The goods must be in stock before followUp, which may use a prop or fill slots from them.
    getPropContent();
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
    followUp(offer);
}

void SpreeLayer::getPropContent() {
    engine::log("获得畅爽大礼包");
    // The goods the window showed: its own network answer, not a later one.
    int stock = online_ ? STOCK_ONLINE : STOCK_OFFLINE;
    Purse::addGems(online_ ? GEMS_ONLINE : GEMS_OFFLINE);
    // The loop needs the prop constants to be consecutive from PROP_CHUIZI to PROP_FIVE_PAOPAO. An
    // online pack adds 2000 gems and 5 of each prop, an offline one 500 gems and 2 of each.
    for (int prop = PROP_CHUIZI; prop <= PROP_FIVE_PAOPAO; ++prop) Purse::addStock(prop, stock);
    closeWindow();
}

void SpreeLayer::closeWindow() {
    engine::RefPtr<SpreeLayer> self(this);
    // The close step calls into other layers while this window still exists; the reference above
    // keeps the object valid until removeWindow has been called.
    buttonCloseBack(offer_);
    removeWindow();
}

void SpreeLayer::buttonCloseBack(int offer) {
    // Offers other than these three have no close step, and a missing cover or map layer turns the
    // step into nothing.
    if (offer == OFFER_SPREE_EXIT) {
        if (CoverLayer* cover = CoverLayer::shareCover()) cover->exitGame();
    } else if (offer == OFFER_SPREE_TEACH) {
        LevelBoard::startTeach();
    } else if (offer == OFFER_SPREE_MAP) {
        if (BigMapLayer* map = BigMapLayer::shareBigMap()) map->openFirstLevelForNewPlayer();
    }
}

void SpreeLayer::followUp(int offer) {
    if (offer == OFFER_SPREE_ADD_BUBBLE || offer == OFFER_SPREE_ADD_BUBBLE_MENU) {
        if (AddBubbleLayer* addBubble = AddBubbleLayer::shareAddBubbleLayer()) {
            addBubble->getPropBy100ges();
        }
        // Both add-bubble offers continue the purchase in the open window; the menu one also
        // redraws the HUD, after that purchase, so that it shows the result.
        if (offer == OFFER_SPREE_ADD_BUBBLE_MENU) {
            if (GameUI* hud = GameUI::shareGameUI()) hud->refreshView();
        }
    } else if (offer >= OFFER_SPREE_PROP_MIAOZHUN && offer <= OFFER_SPREE_PROP_HUOYAN) {
        useHudProp(offer);
    } else if (offer == OFFER_SPREE_MENU ||
               (offer >= OFFER_SPREE_EQUIP_ALL && offer <= OFFER_SPREE_EQUIP_3_CAIHONG)) {
        fillSlots(offer);
    }
}

void SpreeLayer::fillSlots(int offer) {
    ChooseLevelLayer* ready = ChooseLevelLayer::shareChooseLevelLayer();
    // The pack has already been granted at this point, so without a pre-level window the goods
    // simply stay in stock.
    if (!ready) return;
    switch (offer) {
    case OFFER_SPREE_MENU:
        ready->chooseAll();
        break;
    case OFFER_SPREE_EQUIP_ALL:
        ready->setViewEquip1(true);
        ready->setViewEquip2(true);
        ready->setViewEquip3(true);
        break;
    case OFFER_SPREE_EQUIP_1:
        ready->setViewEquip1(true);
        break;
    case OFFER_SPREE_EQUIP_2:
        ready->setViewEquip2(true);
        break;
    // followUp lets through only OFFER_SPREE_MENU and the equip range, so what remains here are
    // the offers for the third slot, up to OFFER_SPREE_EQUIP_3_CAIHONG.
    default:
        ready->setViewEquip3(true);
        break;
    }
}

void SpreeLayer::useHudProp(int offer) {
    GameUI* hud = GameUI::shareGameUI();
    if (!hud) return;
    switch (offer) {
    case OFFER_SPREE_PROP_MIAOZHUN:
        hud->useProp1();
        break;
    case OFFER_SPREE_PROP_CHUIZI:
        hud->useProp2();
        break;
    case OFFER_SPREE_PROP_MOBANG:
        hud->useProp3();
        break;
    case OFFER_SPREE_PROP_CAIHONG:
        hud->useProp4();
        break;
    case OFFER_SPREE_PROP_SHANDIAN:
        hud->useProp5();
        break;
    // followUp passes only offers 27 to 32, six numbers of which five have a case, so this is
    // OFFER_SPREE_PROP_HUOYAN.
    default:
        hud->useProp6();
        break;
    }
}
