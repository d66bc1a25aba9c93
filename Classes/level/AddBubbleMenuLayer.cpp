/*
 * Slides a small purchase panel in from the side, sells the bubbles and the rainbow bubble, and
 * closes after the sale. The layout is loaded first, and its one button is wired only when the
 * slide has ended. A press leads through onButton to getProp; if the gems do not suffice, the gift
 * pack is added as a child and the panel stays open for another try.
 */
#include "level/AddBubbleMenuLayer.h"

#include "common/Purse.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "level/GameUI.h"
#include "level/LevelBoard.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

AddBubbleMenuLayer* AddBubbleMenuLayer::s_instance = nullptr;

AddBubbleMenuLayer* AddBubbleMenuLayer::createAddBubbleMenu() { return createWindow(s_instance); }

void AddBubbleMenuLayer::setView() {
    if (!addBareView(LAYOUT_FILE, 2, POPUP_UI_TAG, true)) {
        // Nobody waits on this window: without its layout it just goes.
        removeSelfLater(nullptr);
        return;
    }
    uiIn();
}

void AddBubbleMenuLayer::uiIn() {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    engine::Vec2 place = ui->getPosition();
    // The layout's own position is the target of the slide, so it is read before the panel is
    // moved SLIDE_DISTANCE to the right.
    ui->setPosition(place.x + SLIDE_DISTANCE, place.y);
    ui->setOpacity(255);
    ui->runAction(engine::Sequence::create({engine::MoveTo::create(SLIDE_SECONDS, place),
                                            engine::CallFunc::create([this] { buttonShow(); })}));
}

void AddBubbleMenuLayer::buttonShow() { wireButton("Button_0"); }

void AddBubbleMenuLayer::onButton(engine::ui::Widget* button) {
    if (button->getTag() != BUTTON_BUY_TAG) return;
    CommonUseAction::buttonTrembleActionForever(button, false);
    getProp();
}

void AddBubbleMenuLayer::getProp() {
    if (isFinished()) return;
    if (!Purse::trySpendGems(PRICE_GEMS, "AddBubbleMenuLayer", "the bubbles")) {
        if (SpreeLayer* spree = SpreeLayer::createSpree(OFFER_SPREE_ADD_BUBBLE_MENU)) {
            addChild(spree, SPREE_Z);
        }
        return;
    }
    // Comes only after the gems are paid, because a failed payment has to leave the window usable.
    beginFinalStep();
    Purse::addStock(PROP_CAIHONG, 1);
    if (GameUI* hud = GameUI::shareGameUI()) hud->refreshView();
    LevelBoard::addFivePaopao();
    closeAction();
}

void AddBubbleMenuLayer::closeAction() {
    closeWithAnimation([this] { removeWindow(); });
}
