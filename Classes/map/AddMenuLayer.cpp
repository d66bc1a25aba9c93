/*
 * Builds the bar over the world map that shows energy, gems and a countdown, and hosts windows as
 * its own children. The counters are written from GameData: energy and gems when the bar enters
 * and whenever setEnergy or setGem is called, the countdown on every frame. Buttons get their
 * listeners only once the entry slide has ended, and their taps open a window under a fixed tag.
 * Those tags are the shared state: they stop a second copy and tell hasOpenWindow what is up.
 */
#include "map/AddMenuLayer.h"

#include <cstdio>
#include <string>

#include "common/PopupShape.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shop/AddGemLayer.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/OfferId.h"

using engine::ui::Widget;

AddMenuLayer* AddMenuLayer::s_addMenu = nullptr;

namespace {

constexpr const char* UPDATE_KEY = "AddMenuLayer::updataTime";

std::string decimal(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

}  // namespace

// The pointer is set before init, so shareAddMenu already returns this bar while it is being
// built.
AddMenuLayer* AddMenuLayer::createAddMenu() {
    AddMenuLayer* bar = new AddMenuLayer();
    s_addMenu = bar;
    return engine::finishCreate(bar, bar->init());
}

AddMenuLayer* AddMenuLayer::shareAddMenu() { return s_addMenu; }

// A newer bar may have registered itself before this one goes; the comparison keeps that pointer
// from being wiped.
AddMenuLayer::~AddMenuLayer() {
    if (s_addMenu == this) s_addMenu = nullptr;
}

bool AddMenuLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

// A missing layout does not fail the bar: it still exists as the parent of windows, and the
// methods that need the layout return early.
void AddMenuLayer::setView() {
    if (Widget* ui = engine::ui::LayoutReader::createWidgetFromFile("stage_00.json")) {
        float h = engine::Director::getInstance()->getVisibleSize().height;
        // The offset is the visible height less 800, which keeps the layout's distance from the
        // top of the screen: at 720 it moves down by 80, at 800 it stays put.
        ui->setPosition(ui->getPosition() + engine::Vec2(0, -(800 - h)));
        addChild(ui, 1, ADD_MENU_LAYER_UI_TAG);
    } else {
        engine::log("AddMenuLayer: layout stage_00.json is missing; the bar shows nothing");
    }
    uiIn();
    schedule([this](float dt) { updataTime(dt); }, UPDATE_KEY);
}

// Slides in from 150 above the resting place p, overshoots to 15 below, swings to 25 above and
// settles on p, 0.4 seconds in all. p is read before the layout is shifted, so the targets do not
// depend on the shift.
void AddMenuLayer::uiIn() {
    Node* ui = getChildByTag(ADD_MENU_LAYER_UI_TAG);
    if (!ui) return;
    engine::Vec2 p = ui->getPosition();
    ui->setPosition(engine::Vec2(p.x, p.y + 150));
    ui->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(p.x, p.y - 15)),
        engine::MoveTo::create(0.1f, engine::Vec2(p.x, p.y + 25)), engine::MoveTo::create(0.1f, p),
        engine::CallFunc::create([this] { updataButton(); }), nullptr));
    setGem();
    setEnergy();
}

// Runs as the last step of the slide, so a tap during it finds no listener.
void AddMenuLayer::updataButton() {
    Node* ui = getChildByTag(ADD_MENU_LAYER_UI_TAG);
    if (!ui) return;
    for (const char* name : {"Button_0", "Button_1"}) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, name, "AddMenuLayer");
        if (!button) continue;
        button->setPressedActionEnabled(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
        CommonUseAction::buttonTrembleActionForever(button, false);
    }
}

void AddMenuLayer::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    Music::sharedMusic()->soundPlay(1, false);
    if (button->getTag() == BUTTON_ENERGY_TAG) {
        openEnergyOffer();
        CommonUseAction::buttonTrembleActionForever(button, false);
    } else if (button->getTag() == BUTTON_GEMS_TAG) {
        openGemShop();
    }
}

// The tag doubles as the guard: while the offer is a child, another tap adds nothing.
void AddMenuLayer::openEnergyOffer() {
    if (getChildByTag(ADD_MENU_LAYER_ENERGY_OFFER_TAG)) return;
    if (DoubleEnergyLayer* offer = DoubleEnergyLayer::createDoubleEnergy(OFFER_ENERGY_MAP)) {
        addChild(offer, ADD_MENU_LAYER_ENERGY_OFFER_TAG, ADD_MENU_LAYER_ENERGY_OFFER_TAG);
    }
}

void AddMenuLayer::openGemShop() {
    if (getChildByTag(ADD_MENU_LAYER_GEM_SHOP_TAG)) return;
    if (AddGemLayer* shop = AddGemLayer::createAddGem()) {
        addChild(shop, ADD_MENU_LAYER_GEM_SHOP_Z, ADD_MENU_LAYER_GEM_SHOP_TAG);
    }
}

void AddMenuLayer::writeLabel(const char* name, const std::string& text) {
    Node* ui = getChildByTag(ADD_MENU_LAYER_UI_TAG);
    if (!ui) return;
    // Quiet on a miss: the timer writes every frame.
    if (auto* label =
            dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(ui, name))) {
        label->setString(text);
    }
}

void AddMenuLayer::setEnergy() {
    writeLabel("AtlasLabel_0", decimal(GameData::shareGameData()->getEnergy()));
}

void AddMenuLayer::setGem() {
    writeLabel("AtlasLabel_2", decimal(GameData::shareGameData()->getGems()));
}

// 7 becomes "07" and 42 stays "42"; 100 or more keeps all its digits.
std::string AddMenuLayer::twoDigits(int value) {
    if (value > 9) return decimal(value);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%s%d", "0", value);
    return buffer;
}

void AddMenuLayer::updataTime(float) {
    if (!getChildByTag(ADD_MENU_LAYER_UI_TAG)) return;
    int seconds = GameData::shareGameData()->getTimeRecord();
    if (seconds < 0) {
        // A stored countdown below zero shows as zero (reported once per bar).
        if (!badTimeReported_) {
            engine::log("AddMenuLayer: the stored energy countdown %d is negative; showing 0",
                        seconds);
            badTimeReported_ = true;
        }
        seconds = 0;
    }
    // 125 seconds give "02" and "05".
    writeLabel("AtlasLabel_1", twoDigits(seconds / 60));
    writeLabel("AtlasLabel_3", twoDigits(seconds % 60));
}

// The layout's own tag is left out, since it is present as long as the bar has a layout and would
// block the back key throughout.
bool AddMenuLayer::hasOpenWindow() const {
    for (int tag :
         {ADD_MENU_LAYER_ENERGY_OFFER_TAG, ADD_MENU_LAYER_GEM_SHOP_TAG, ADD_MENU_LAYER_EGG_TAG,
          ADD_MENU_LAYER_EXCHANGE_TAG, ADD_MENU_LAYER_SPREE_TAG, ADD_MENU_LAYER_FOREVER_AIM_TAG,
          ADD_MENU_LAYER_LOTTERY_TAG, ADD_MENU_LAYER_RANK_TAG, ADD_MENU_LAYER_PLAYER_NAME_TAG,
          ADD_MENU_LAYER_NET_TIP_TAG, ADD_MENU_LAYER_WAITING_TAG}) {
        if (getChildByTag(tag)) return true;
    }
    return false;
}
