/*
 * Builds the in-level HUD from two layouts, keeps its widgets up to date and sorts its touches.
 * Set-up finds the buttons by name and gives them the tags that the touch code compares. The level
 * pushes score, goals and stars through the setters, while refreshView pulls the prop stocks from
 * GameData. touchEvent drops touches while isTouch is off, applies the tutorial's limits, and then
 * passes prop touches to touchPropButton or opens the pause window. A missing panel or label makes
 * the matching setter do nothing.
 */
#include "level/GameUI.h"

#include <cstdio>

#include "board/BoardConstants.h"
#include "common/PopupShape.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "level/GamePauseLayer.h"
#include "level/LevelBoard.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shell/Music.h"

using engine::ui::Widget;

// Points at the current HUD without owning it; the destructor resets it.
GameUI* GameUI::s_gameUI = nullptr;
// Weak, so the HUD does not keep the level layer alive and getGameLayer gives null after the layer
// is gone.
engine::WeakPtr<engine::Layer> GameUI::_gameLayer;

namespace {

constexpr const char* UP_LAYOUT = "up.json";
constexpr const char* DOWN_LAYOUT = "down.json";

constexpr float DESIGN_HEIGHT = 800;
constexpr int PROP_SOUND = 19;
constexpr int SCORE_PULSE_TAG = 1;
const char* const kPropButtons[] = {"Button_0", "Button_1", "Button_2",
                                    "Button_3", "Button_4", "Button_5"};
// In the same order as kPropButtons, because setView pairs the two arrays by index: Button_1 gets
// the CHUIZI tag, and so on. The prop table in GameUIProps.cpp relies on the same pairs.
const int kPropTags[] = {GAME_UI_BUTTON_MIAOZHUN_TAG, GAME_UI_BUTTON_CHUIZI_TAG,
                         GAME_UI_BUTTON_MOBANG_TAG,   GAME_UI_BUTTON_CAIHONG_TAG,
                         GAME_UI_BUTTON_SHANDIAN_TAG, GAME_UI_BUTTON_HUOYAN_TAG};

std::string intText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

bool isPropTag(int tag) {
    for (int propTag : kPropTags) {
        if (tag == propTag) return true;
    }
    return false;
}

// The prop button a spotlight tutorial step teaches, or -1 when the step
// teaches none.
int taughtButtonTag(int teachIndex) {
    // These steps must agree with the teachStep values of the prop table, since pressBoardProp
    // arms the free prop only when the two match.
    switch (teachIndex) {
    case 7:
        return GAME_UI_BUTTON_CHUIZI_TAG;
    case 9:
        return GAME_UI_BUTTON_MOBANG_TAG;
    case 11:
        return GAME_UI_BUTTON_SHANDIAN_TAG;
    default:
        return -1;
    }
}

// Star mark n's unlit and lit pictures.
std::string starImageName(int n, bool lit) {
    // Mark 1 uses Image_2 unlit and Image_3 lit, mark 3 uses Image_6 and Image_7.
    return "Image_" + std::to_string(2 * n + (lit ? 1 : 0));
}

// Accepts null, so callers can pass the result of a lookup or a cast straight in.
void setShown(Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

GameUI* GameUI::createGameUI(engine::Layer* gameLayer) {
    GameUI* hud = new GameUI();
    // Set before init, so code that runs during set-up can already reach the HUD through
    // shareGameUI. If init fails, release destroys the object and its destructor clears the
    // pointer again.
    s_gameUI = hud;
    if (!hud->init()) {
        hud->release();
        return nullptr;
    }
    // Assigned only after init has succeeded, so setView must not count on getGameLayer.
    _gameLayer = engine::WeakPtr<engine::Layer>(gameLayer);
    hud->autorelease();
    return hud;
}

GameUI* GameUI::shareGameUI() { return s_gameUI; }

GameUI::~GameUI() {
    // A newer HUD may have taken the place before this one is destroyed; without the test the old
    // one would wipe out the new pointer.
    if (s_gameUI == this) s_gameUI = nullptr;
}

bool GameUI::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void GameUI::preloadRes() {
    engine::ui::LayoutReader::preloadAsync(UP_LAYOUT);
    engine::ui::LayoutReader::preloadAsync(DOWN_LAYOUT);
}

void GameUI::setView() {
    // Touches stay off until the level layer switches them on; touchEvent checks this first.
    setIsTouch(false);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto handler = [this](engine::Ref* sender, Widget::TouchEventType type) {
        touchEvent(sender, type);
    };

    if (Widget* up = engine::ui::LayoutReader::createWidgetFromFile(UP_LAYOUT)) {
        // The panel keeps to the top edge of a window taller than the design.
        engine::Vec2 place = up->getPosition();
        // With a visible height of 960 the bracket is -160, so the panel moves up by 160; at 800
        // it stays where the layout put it.
        up->setPosition(place.x, place.y - (DESIGN_HEIGHT - visible.height));
        addChild(up, up->getLocalZOrder(), GAME_UI_UP_TAG);
        if (Widget* pause = upWidget("Button_0")) {
            pause->setTag(GAME_UI_PAUSE_BUTTON_TAG);
            pause->addTouchEventListener(handler);
        }
    } else {
        engine::log("GameUI: layout %s is missing; the HUD has no top panel", UP_LAYOUT);
    }

    if (Widget* down = engine::ui::LayoutReader::createWidgetFromFile(DOWN_LAYOUT)) {
        addChild(down, down->getLocalZOrder(), GAME_UI_DOWN_TAG);
        for (std::size_t i = 0; i < std::size(kPropButtons); ++i) {
            Widget* button = downWidget(kPropButtons[i]);
            if (!button) continue;
            // Replaces the layout's own tag, since all later routing goes by these constants and
            // not by names.
            button->setTag(kPropTags[i]);
            button->addTouchEventListener(handler);
        }
    } else {
        engine::log("GameUI: layout %s is missing; the HUD has no prop bar", DOWN_LAYOUT);
    }
    refreshView();
}

Widget* GameUI::upWidget(const std::string& name) const {
    return PopupShape::find(getChildByTag(GAME_UI_UP_TAG), name, "GameUI");
}

Widget* GameUI::downWidget(const std::string& name) const {
    return PopupShape::find(getChildByTag(GAME_UI_DOWN_TAG), name, "GameUI");
}

Widget* GameUI::getButton(const std::string& name) const {
    engine::Node* down = getChildByTag(GAME_UI_DOWN_TAG);
    return down ? engine::ui::Helper::seekWidgetByName(down, name) : nullptr;
}

void GameUI::refreshView() {
    // Without the prop bar there is nothing to draw. The aim line goes through its own method
    // because, unlike the other five, it has an in-use picture.
    if (!getChildByTag(GAME_UI_DOWN_TAG)) return;
    GameData* data = GameData::shareGameData();
    showAimCount(data->getPropNum_MiaoZhun(), data->getIsUseProp_MiaoZhun());
    showPropCount("AtlasLabel_1", "Image_4", data->getPropNum_ChuiZi());
    showPropCount("AtlasLabel_2", "Image_6", data->getPropNum_MoBang());
    showPropCount("AtlasLabel_3", "Image_8", data->getPropNum_PaopaoCaiHong());
    showPropCount("AtlasLabel_4", "Image_10", data->getPropNum_PaopaoShanDian());
    showPropCount("AtlasLabel_5", "Image_12", data->getPropNum_PaopaoHuoYan());
}

void GameUI::showPropCount(const char* label, const char* buyMarker, int stock) {
    auto* count = dynamic_cast<engine::ui::TextAtlas*>(downWidget(label));
    // The cast gives null for a missing widget and for one of another type; the buy marker is
    // still switched in both cases.
    if (count) count->setString(intText(stock));
    setShown(count, stock >= 1);
    setShown(downWidget(buyMarker), stock < 1);
}

void GameUI::showAimCount(int stock, bool inUse) {
    auto* count = dynamic_cast<engine::ui::TextAtlas*>(downWidget("AtlasLabel_0"));
    if (count) count->setString(intText(stock));
    // Exactly one of the three conditions holds at a time. With stock 2 and the aim line in use,
    // only Image_13 is shown and the count 2 stays hidden.
    setShown(downWidget("Image_13"), inUse);
    setShown(downWidget("Image_2"), !inUse && stock < 1);
    setShown(count, !inUse && stock >= 1);
}

void GameUI::setUpLabel(const char* name, int value) {
    if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(upWidget(name))) {
        label->setString(intText(value));
    }
}

void GameUI::setScoreCur(int score) {
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(upWidget("AtlasLabel_0"));
    if (!label) return;
    label->setString(intText(score));
    // A new score restarts the pulse instead of stacking a second one.
    label->stopActionByTag(SCORE_PULSE_TAG);
    // Both scale targets are absolute, so a pulse that was cut short does not shift the resting
    // scale of 0.7 by 1.0. The whole pulse takes 0.13 s.
    engine::Action* pulse = engine::Sequence::create({engine::ScaleTo::create(0.05f, 0.8f, 1.1f),
                                                      engine::DelayTime::create(0.03f),
                                                      engine::ScaleTo::create(0.05f, 0.7f, 1.0f)});
    if (!pulse) return;
    // The tag is what lets the next score find this pulse and stop it.
    pulse->setTag(SCORE_PULSE_TAG);
    label->runAction(pulse);
}

void GameUI::setProgerssBar(float percent) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(upWidget("ProgressBar_0"))) {
        bar->setPercent(percent);
    }
}

void GameUI::initXingXingPos(int n, engine::Vec2 relative) {
    if (n < 1 || n > 3) return;
    // Both pictures move together, so the lit one appears exactly where the unlit one was. In a
    // parent 200 wide, a relative x of 0.5 gives 100.
    for (bool lit : {false, true}) {
        Widget* mark = upWidget(starImageName(n, lit));
        if (!mark || !mark->getParent()) continue;
        const engine::Size& parent = mark->getParent()->getContentSize();
        mark->setPosition(relative.x * parent.width, relative.y * parent.height);
    }
}

void GameUI::setXingXingShowIndex(int n) {
    if (n < 1 || n > 3) return;
    // Only adds the lit picture; the unlit one is left as it is, and nothing here turns a mark off
    // again.
    setShown(upWidget(starImageName(n, true)), true);
}

engine::Vec2 GameUI::getXingxingPos(int n) const {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float worldX = 0;
    if (n >= 1 && n <= 3) {
        if (Widget* mark = upWidget(starImageName(n, false))) {
            worldX = convertToWorldSpace(mark->getPosition()).x;
        }
    }
    // The height is fixed at 31 below the top edge, and only x follows the mark. At a visible
    // width of 480 x is 125 + worldX; an n outside 1 to 3 or a missing mark leaves worldX at 0, so
    // the caller still gets a point.
    return engine::Vec2(visible.width / 2 - 32 - 83 + worldX, visible.height - 28 - 3);
}

void GameUI::setModeSign(int mode) {
    Widget* star = upWidget("Image_10");
    Widget* pet = upWidget("Image_9");
    Widget* wheel = upWidget("Image_8");
    // All three are hidden first, so a change of mode cannot leave two signs up. Any mode other
    // than star or pet shows the wheel.
    for (Widget* sign : {star, pet, wheel}) setShown(sign, false);
    if (mode == GAME_MODE_STAR) {
        setShown(star, true);
    } else if (mode == GAME_MODE_PET) {
        setShown(pet, true);
    } else {
        setShown(wheel, true);
    }
}

void GameUI::setPassStageStep(int step) { setUpLabel("AtlasLabel_1", step); }

void GameUI::setPassStageGoal(int goal) { setUpLabel("AtlasLabel_2", goal); }

bool GameUI::getPassStageStepPos(engine::Vec2& point) const {
    Widget* counter = upWidget("AtlasLabel_1");
    if (!counter || !counter->getParent()) return false;
    // The counter's position is relative to its parent, so the parent has to convert it. On false
    // the caller's point is left unchanged.
    point = counter->getParent()->convertToWorldSpace(counter->getPosition());
    return true;
}

void GameUI::addListener() {
    if (keyListener_) return;
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                         engine::Event* event) { onKeyReleased(code, event); };
    // Scene-graph priority ties the listener to this node, and the test of keyListener_ above
    // keeps a second call from handling each key twice.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyListener_, this);
}

void GameUI::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    engine::log("GameUI::onKeyReleased     keyCode=%d", static_cast<int>(code));
    // pauseGame decides whether the window may open; the isTouch and tutorial tests in touchEvent
    // apply to the pause button only.
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) pauseGame();
}

void GameUI::pauseGame() {
    GameLayer* board = LevelBoard::layer();
    // The window is added to the board, not to the HUD, so the board is where an open one is
    // looked for. Repeated presses therefore open it once.
    if (!board || board->getChildByTag(GAME_LAYER_PAUSE_TAG)) return;
    // The out-of-bubbles window's countdown would go on behind the pause.
    if (board->getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) return;
    if (GamePauseLayer* pause = GamePauseLayer::createGamePause()) {
        board->addChild(pause, GAME_LAYER_PAUSE_Z, GAME_LAYER_PAUSE_TAG);
    }
}

void GameUI::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button || !getIsTouch()) return;
    int teachIndex = GameData::shareGameData()->getTeachIndex();
    engine::log("teachIndex=%d, buttonX=%f, buttonY=%f", teachIndex,
                static_cast<double>(button->getPositionX()),
                static_cast<double>(button->getPositionY()));
    int taught = taughtButtonTag(teachIndex);
    // In steps 7, 9 and 11 every other button is held back too, the pause button included, and
    // later phases of the taught button's touch are dropped.
    if (taught != -1) {
        // A spotlight step lets only its own prop button begin a touch.
        if (button->getTag() == taught && type == Widget::TouchEventType::BEGAN) {
            touchPropButton(button, type);
        }
        return;
    }
    // A cancel is passed on even from the pause button, because touchPropButton then clears away
    // the drag pictures and drops an armed board prop.
    if (isPropTag(button->getTag()) || type == Widget::TouchEventType::CANCELED) {
        touchPropButton(button, type);
        return;
    }
    if (type == Widget::TouchEventType::BEGAN) {
        Music::sharedMusic()->soundPlay(PROP_SOUND, false);
        button->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.25f, 0.85f), engine::ScaleTo::create(0.2f, 0.95f)}));
    } else if (type == Widget::TouchEventType::ENDED &&
               button->getTag() == GAME_UI_PAUSE_BUTTON_TAG && teachIndex == 0) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        pauseGame();
    }
}
