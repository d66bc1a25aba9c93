/*
 * Runs a window with a confirm and a close button, both of which lead to the same ending. Confirm
 * asks OfferGoods for the grant; get200Ges then records the purchase, adds the gems and starts the
 * closing animation, while the close button starts that animation directly. When it ends, the
 * window is removed and followUp picks the next step from the offer number.
 */
#include "shop/Buy200Ges.h"

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "level/LevelBoard.h"
#include "map/BigMapLayer.h"
#include "shell/GameData.h"
#include "shop/OfferGoods.h"
#include "shop/OfferId.h"

Buy200Ges* Buy200Ges::s_instance = nullptr;

Buy200Ges* Buy200Ges::createBuy200Ges(int offer) {
    Buy200Ges* window = createWindow(s_instance);
    if (window) window->offer_ = offer;
    return window;
}

void Buy200Ges::setView() {
    // Acts on release only: no squash, no click.
    setTrembleOnTouch(false);
    if (!addNoticeView(LAYOUT_FILE)) {
        // The flow held back for this window goes on all the same.
        removeSelfLater([this] { followUp(offer_); });
        return;
    }
    uiIn();
}

void Buy200Ges::uiIn() { popIn(); }

void Buy200Ges::buttonShow() {
    wireButton("Button_0");
    wireButton("Button_1");
}

void Buy200Ges::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_CONFIRM_TAG) {
        if (!beginFinalStep()) return;
        engine::RefPtr<Buy200Ges> self(this);
        // A refused grant gives back the final step begun above, and the window stays open.
        if (!OfferGoods::shareOfferGoods()->grantOffer(offer_, this)) cancelFinalStep();
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closeWithAnimation([this] { get200GesFail(); });
    }
}

void Buy200Ges::get200Ges() {
    GameData::shareGameData()->setIsBuy200Ges(true);
    Purse::addGems(GEMS);
    // Despite its name, get200GesFail is also the ending after a successful grant.
    closeWithAnimation([this] { get200GesFail(); });
}

void Buy200Ges::get200GesFail() {
    // Copied first, because removeWindow may destroy this object and offer_ with it. followUp is
    // static and needs only the number.
    int offer = offer_;
    removeWindow();
    followUp(offer);
}

void Buy200Ges::followUp(int offer) {
    // Offers other than these two have nothing to continue, so the window just goes.
    if (offer == OFFER_BUY200GES_TEACH) {
        LevelBoard::startTeach();
    } else if (offer == OFFER_BUY200GES_MAP) {
        if (BigMapLayer* map = BigMapLayer::shareBigMap()) map->openFirstLevelForNewPlayer();
    }
}
