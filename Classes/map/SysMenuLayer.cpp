/*
 * Builds the side menu of the map and opens the feature windows its buttons stand for on the top
 * bar. setView loads the layout and uiIn slides the two panels in and wires the buttons, which are
 * wired a second time when the right panel has come to rest. Each press passes through touchEvent,
 * which compares the tags of the last touch begun and the touch ended before it goes on to
 * openFeature or openLeaderboard. The windows become children of the top bar, where their tags
 * keep a second copy from opening.
 */
#include "map/SysMenuLayer.h"

#include <string>

#include "common/PopupShape.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/HttpUpdata.h"
#include "shell/Music.h"
#include "shop/EggLayer.h"
#include "shop/ExchangeLayer.h"
#include "shop/ForeverAimLayer.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

using engine::ui::Widget;

namespace {

// `forever` asks for an endless tremble, and only in the first wiring; Button_4 is the one row
// that sets it.
struct MenuButton {
    const char* name;
    float scale;
    bool forever;
};

// In wiring order.
const MenuButton BUTTONS[] = {
    {"Button_0", 0.8f, false}, {"Button_1", 0.8f, false}, {"Button_2", 0.8f, false},
    {"Button_6", 0.8f, false}, {"Button_3", 0.9f, false}, {"Button_4", 0.9f, true},
    {"Button_5", 0.9f, false},
};

// Base scale of a button's squash-and-stretch on touch, by tag.
float touchScale(int tag) {
    // Returns the same two scales the wiring table uses, but looked up by tag, since a touch event
    // brings the widget and not its table row.
    switch (tag) {
    case SysMenuLayer::BUTTON_EXCHANGE_TAG:
    case SysMenuLayer::BUTTON_SPREE_TAG:
    case SysMenuLayer::BUTTON_FOREVER_AIM_TAG:
        return 0.9f;
    default:
        return 0.8f;
    }
}

// The windows the side menu opens on the top bar; each maker sets what the
// window reads at its creation and returns it, or null.
engine::Node* makeLottery() {
    GameData::shareGameData()->setInterLotterylayerType(LOTTERY_FROM_MENU);
    return LotteryLayer::createLottery(false, false);
}

engine::Node* makeEgg() {
    GameData::shareGameData()->setInterEgglayerType(EGG_FROM_MENU);
    return EggLayer::createEgg(false, false);
}

engine::Node* makeExchange() { return ExchangeLayer::createExchange(); }

engine::Node* makeSpree() { return SpreeLayer::createSpree(OFFER_SPREE_MENU); }

engine::Node* makeForeverAim() { return ForeverAimLayer::createForeverAim(); }

// One row ties a button to its window, so openFeature needs no case per feature. A new window
// takes a row here and a maker function.
struct FeatureWindow {
    int tag;     // the button's
    int barTag;  // the window's on the top bar
    int z;
    engine::Node* (*make)();
};

// The gem shop (tag 1) is the top bar's own.
const FeatureWindow FEATURES[] = {
    {SysMenuLayer::BUTTON_LOTTERY_TAG, ADD_MENU_LAYER_LOTTERY_TAG, 10, makeLottery},
    {SysMenuLayer::BUTTON_EGG_TAG, ADD_MENU_LAYER_EGG_TAG, 6, makeEgg},
    {SysMenuLayer::BUTTON_EXCHANGE_TAG, ADD_MENU_LAYER_EXCHANGE_TAG, 7, makeExchange},
    {SysMenuLayer::BUTTON_SPREE_TAG, ADD_MENU_LAYER_SPREE_TAG, 8, makeSpree},
    {SysMenuLayer::BUTTON_FOREVER_AIM_TAG, ADD_MENU_LAYER_FOREVER_AIM_TAG, 9, makeForeverAim},
};

}  // namespace

SysMenuLayer* SysMenuLayer::createSysMenu() {
    SysMenuLayer* menu = new SysMenuLayer();
    return engine::finishCreate(menu, menu->init());
}

bool SysMenuLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void SysMenuLayer::setView() {
    Widget* ui = engine::ui::LayoutReader::createWidgetFromFile("stage01.json");
    if (!ui) {
        engine::log("SysMenuLayer: layout stage01.json is missing; no side menu");
        return;
    }
    float h = engine::Director::getInstance()->getVisibleSize().height;
    // Shifts the layout by the difference between the view height and 800. A height of 720 moves
    // it down by 80, a height of 960 moves it up by 160, so what lies at the top of an 800 high
    // layout stays at the top edge.
    ui->setPosition(ui->getPosition() + engine::Vec2(0, -(800 - h)));
    addChild(ui, 1, SYS_MENU_LAYER_UI_TAG);
    uiIn();
}

void SysMenuLayer::uiIn() {
    auto* ui = dynamic_cast<Widget*>(getChildByTag(SYS_MENU_LAYER_UI_TAG));
    if (!ui) return;
    // Taps between the buttons reach the map below.
    ui->setTouchEnabled(false);
    GameData* data = GameData::shareGameData();
    // Only hides the button; it is still wired below, and touchEvent tests the purchase again
    // before it opens the window.
    if (data->getIsBuyForeverAim()) hideForeverAim();
    if (Widget* right = PopupShape::find(ui, "Panel_1", "SysMenuLayer")) {
        // The layout's position is the resting place, so it is read before the panel is moved.
        // With p.x at 100 the panel starts at 580, overshoots to 76, swings back to 124 and
        // settles at 100 after 0.8 seconds.
        engine::Vec2 p = right->getPosition();
        right->setPosition(engine::Vec2(p.x + 480, p.y));
        right->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.4f, engine::Vec2(p.x - 24, p.y)),
            engine::MoveTo::create(0.2f, engine::Vec2(p.x + 24, p.y)),
            engine::MoveTo::create(0.2f, p), engine::CallFunc::create([this] { updataButton(); }),
            nullptr));
    }
    if (Widget* bottom = PopupShape::find(ui, "Panel_2", "SysMenuLayer")) {
        // The same movement from below: the panel starts 480 under its place, rises 24 above it,
        // dips 24 beneath it and settles. It has no callback, as the right panel's sequence
        // already calls updataButton.
        engine::Vec2 p = bottom->getPosition();
        bottom->setPosition(engine::Vec2(p.x, p.y - 480));
        bottom->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.4f, engine::Vec2(p.x, p.y + 24)),
                                     engine::MoveTo::create(0.2f, engine::Vec2(p.x, p.y - 24)),
                                     engine::MoveTo::create(0.2f, p), nullptr));
    }
    // The buttons are wired while the panels still move, so presses count during the slide.
    wireButtons(false);
    bool canExchange = data->getIsCanExchange();
    if (Widget* badge = PopupShape::find(ui, "Image_7", "SysMenuLayer")) {
        badge->setVisible(canExchange);
    }
    engine::log(canExchange ? "=======================有道具可以兑换====================="
                            : "=======================没有道具可以兑换=====================");
}

void SysMenuLayer::updataButton() { wireButtons(true); }

// Runs over the same table both times. The first pass starts the endless tremble of the row marked
// for it; the second, with `again` set, passes false for every row.
void SysMenuLayer::wireButtons(bool again) {
    Node* ui = getChildByTag(SYS_MENU_LAYER_UI_TAG);
    if (!ui) return;
    for (const MenuButton& entry : BUTTONS) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, entry.name, "SysMenuLayer");
        // A button the layout lacks is skipped and the others are still wired.
        if (!button) continue;
        button->setPressedActionEnabled(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
        CommonUseAction::buttonTrembleActionForever(button, entry.forever && !again, entry.scale);
    }
}

// Remembers the tag at the start of a touch and acts at its end. The began, canceled and moved
// cases return from the switch, so only an ended touch reaches the code after it.
void SysMenuLayer::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    int tag = button->getTag();
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        beganTag = tag;
        CommonUseAction::buttonTrembleActionForever(button, false, touchScale(tag));
        return;
    case Widget::TouchEventType::CANCELED:
        // The leaderboard button trembles when touched but not on a cancel; openLeaderboard does
        // not tremble it either.
        if (tag != BUTTON_RANK_TAG) {
            CommonUseAction::buttonTrembleActionForever(button, false, touchScale(tag));
        }
        return;
    case Widget::TouchEventType::MOVED:
        return;
    case Widget::TouchEventType::ENDED:
        break;
    }
    // The sound comes before the tests below, so it also plays for a release that opens nothing.
    // If the egg button is held and the lottery button touched next, releasing the egg button is
    // ignored and releasing the lottery button acts.
    endedTag = tag;
    Music::sharedMusic()->soundPlay(1, false);
    // With two buttons held, only the one touched last acts.
    if (beganTag != endedTag) return;
    if (tag == BUTTON_RANK_TAG) {
        openLeaderboard();
        return;
    }
    if (tag == BUTTON_FOREVER_AIM_TAG && GameData::shareGameData()->getIsBuyForeverAim()) return;
    openFeature(tag, touchScale(tag), button);
}

// The tremble runs whether or not a window opens, so a press is answered even without a top bar or
// with the window already there.
void SysMenuLayer::openFeature(int tag, float scale, Widget* button) {
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    if (tag == BUTTON_SHOP_TAG) {
        if (bar) bar->openGemShop();
        CommonUseAction::buttonTrembleActionForever(button, false, scale);
        return;
    }
    // A tag without a row leaves the loop and does nothing.
    for (const FeatureWindow& feature : FEATURES) {
        if (feature.tag != tag) continue;
        // The slot is checked before the maker runs, because makers such as makeLottery also
        // change GameData, which should not happen for a window that is not going to be added.
        if (bar && !bar->getChildByTag(feature.barTag)) {
            if (engine::Node* window = feature.make()) {
                bar->addChild(window, feature.z, feature.barTag);
            }
        }
        CommonUseAction::buttonTrembleActionForever(button, false, scale);
        return;
    }
}
// A player without a name gets the name entry first; one with a name goes straight to updataData.
void SysMenuLayer::openLeaderboard() {
    const std::string& name = GameData::shareGameData()->getPaihangInfo().my.name;
    engine::log("SysMenuLayer::touchEvent()   name    === %s", name.c_str());
    // The size is in bytes, not characters: three Chinese characters in UTF-8 are logged as 9.
    engine::log("SysMenuLayer::touchEvent()   nameLen === %d", static_cast<int>(name.size()));
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    if (!bar) return;
    if (name.empty()) {
        if (bar->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG)) return;
        if (GetPlayerName* entry = GetPlayerName::createwith(PLAYER_NAME_MODE_INPUT)) {
            bar->addChild(entry, ADD_MENU_LAYER_PLAYER_NAME_TAG, ADD_MENU_LAYER_PLAYER_NAME_TAG);
        }
        return;
    }
    // While the waiting layer is on the bar, further presses do not call updataData again.
    if (bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) return;
    HttpUpdata::shareHttpUpdata()->updataData();
}

void SysMenuLayer::hideForeverAim() {
    if (Widget* aim =
            PopupShape::find(getChildByTag(SYS_MENU_LAYER_UI_TAG), "Button_5", "SysMenuLayer")) {
        aim->setVisible(false);
    }
}
