/*
 * Sells extra bubbles and one prop for gems while a countdown runs, and fails the level if the
 * player closes the window. init lets the base class build the view and then schedules updataTime
 * every second. The buy button and the end of the countdown both lead to getPropBy100ges when the
 * gems suffice and to the spree window when they do not. A purchase removes the window and resumes
 * play; closing ends in gameOverFaile.
 */
#include "level/AddBubbleLayer.h"

#include <cstdio>

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "level/GameUI.h"
#include "level/LevelBoard.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

AddBubbleLayer* AddBubbleLayer::s_instance = nullptr;

namespace {

constexpr const char* COUNTDOWN_KEY = "AddBubbleLayer::updataTime";

void removeChildTagged(engine::Node* parent, int tag) {
    if (parent && parent->getChildByTag(tag)) parent->removeChildByTag(tag);
}

}  // namespace

AddBubbleLayer* AddBubbleLayer::createAddBubble() { return createWindow(s_instance); }

bool AddBubbleLayer::init() {
    if (!PopupLayer::init()) return false;
    countdown_ = COUNTDOWN_START;
    // The base init has already run setView, so isFinished is true here if the layout was missing
    // and removal is pending; no countdown is started for such a window.
    if (!isFinished()) schedule([this](float dt) { updataTime(dt); }, 1.0f, COUNTDOWN_KEY);
    return true;
}

void AddBubbleLayer::setView() {
    if (!addStandardView(LAYOUT_FILE)) {
        // Nothing to buy with: the level is lost, as when the window is closed.
        removeSelfLater([] { LevelBoard::gameOverFaile(); });
        return;
    }
    uiIn();
}

void AddBubbleLayer::uiIn() {
    popIn();
    trembleOnce({"Button_0"});
    trembleForever("Button_1");
}

void AddBubbleLayer::buttonShow() {
    wireButton("Button_0");
    wireButton("Button_1");
}

void AddBubbleLayer::updataTime(float) {
    // The countdown holds while the pause window covers the level: its
    // purchase would spend gems the player cannot see being spent.
    GameLayer* board = LevelBoard::layer();
    if (board && board->getChildByTag(GAME_LAYER_PAUSE_TAG)) return;
    if (engine::ui::Widget* ui = getUI()) {
        // The label is made anew on each tick, so the old one has to go first or the numbers would
        // pile up on each other.
        removeChildTagged(ui, COUNTDOWN_LABEL_TAG);
        char text[16];
        std::snprintf(text, sizeof text, "%d", countdown_);
        if (engine::Label* label = engine::Label::createWithTTF(
                text, "Arial", 50, engine::Size::ZERO, engine::TextHAlignment::CENTER)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setTextColor(engine::Color4B(255, 0, 0, 255));
            label->setPosition(330, 285);
            ui->addChild(label, 0, COUNTDOWN_LABEL_TAG);
        }
    }
    // The number is drawn before it is lowered, so 0 is shown too. Starting from 3, for instance,
    // the ticks show 3, 2, 1 and 0, and the tick that shows 0 goes on to the purchase or the
    // spree.
    if (countdown_ > 0) {
        --countdown_;
        return;
    }
    if (Purse::gems() >= PRICE_GEMS) {
        getPropBy100ges();
        return;
    }
    openSpree();
    // countdown_ stays at 0, so without this each further tick would open the spree again.
    stopCountdown();
}

void AddBubbleLayer::stopCountdown() { unschedule(COUNTDOWN_KEY); }

void AddBubbleLayer::openSpree() {
    // Clears an earlier spree first, so repeated presses of the buy button leave one at most.
    removeChildTagged(this, SPREE_TAG);
    if (SpreeLayer* spree = SpreeLayer::createSpree(OFFER_SPREE_ADD_BUBBLE)) {
        addChild(spree, SPREE_Z, SPREE_TAG);
    }
}

void AddBubbleLayer::onButton(engine::ui::Widget* button) {
    engine::ui::Widget* ui = getUI();
    if (button->getTag() == BUTTON_CLOSE_TAG) {
        if (!ui) return;
        removeChildTagged(ui, COUNTDOWN_LABEL_TAG);
        // Stopped before the shrink begins; a tick during the animation could otherwise still open
        // the spree over a closing window.
        stopCountdown();
        closeWithAnimation([this] { closeWindowClose(); });
    } else if (button->getTag() == BUTTON_BUY_TAG) {
        removeChildTagged(ui, COUNTDOWN_LABEL_TAG);
        stopCountdown();
        CommonUseAction::buttonTrembleActionForever(button, false);
        button_get_back();
    }
}

void AddBubbleLayer::button_get_back() {
    engine::log("getLibao()");
    if (Purse::gems() >= PRICE_GEMS) {
        getPropBy100ges();
        return;
    }
    // The window is not marked finished on this path, so its buttons still work once the spree is
    // gone, though the countdown does not start again.
    openSpree();
    engine::log("m_spreeLayer");
}

void AddBubbleLayer::getPropBy100ges() {
    // The button and the countdown can both get here; this test keeps the gems from being taken
    // twice.
    if (isFinished()) return;
    if (!Purse::trySpendGems(PRICE_GEMS, "AddBubbleLayer", "the bubbles")) return;
    // Follows the payment, so a refused one leaves the window usable.
    beginFinalStep();
    // The window may be destroyed when this returns, so the steps below work on shared objects and
    // not on its members.
    removeWindow();
    GameData* data = GameData::shareGameData();
    data->setReadyPaopaoNum(Purse::add(data->getReadyPaopaoNum(), BUBBLES));
    Purse::addStock(PROP_CAIHONG, 1);
    if (GameUI* hud = GameUI::shareGameUI()) {
        engine::log("GameUI存在");
        hud->refreshView();
    }
    if (LevelBoard::layer()) {
        engine::log("GameLayer存在");
        LevelBoard::resumePlay();
    }
}

void AddBubbleLayer::closeWindowClose() {
    removeWindow();
    LevelBoard::gameOverFaile();
}
