/*
 * Runs the title screen: it builds the animations, the start button and the main layout, opens at
 * most one start-up window, and turns touches and the back key into play, sound, help or exit. The
 * title's own controls are hooked up by the last step of their entry moves, so they do not answer
 * while they slide in. Starting sets leaving_, which mutes touches, the exit item and the back key
 * while the button trembles; the layer then removes itself and asks for the map. Exit passes
 * through buttonExit, which either puts up an offer or calls exitGame.
 */
#include "map/CoverLayer.h"

#include "common/PopupShape.h"
#include "common/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "map/ExitGame.h"
#include "map/GameNotice.h"
#include "map/HelpLayer.h"
#include "map/SlidingLayer.h"
#include "map/VersonUpdata.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"
#include "shell/Music.h"
#include "shop/Buy200Ges.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

using engine::ui::Widget;

CoverLayer* CoverLayer::s_cover = nullptr;

namespace {

constexpr const char* MAIN_ARMATURE_FILE = "main.ExportJson";
constexpr const char* MASCOT_ARMATURE_FILE = "pangding.ExportJson";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// An armature of `name` playing `movement` at `position`, or null (logged).
engine::Armature* makeArmature(const char* name, const char* movement,
                               const engine::Vec2& position) {
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature) {
        engine::log("CoverLayer: no armature %s", name);
        return nullptr;
    }
    armature->setPosition(position);
    armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace

CoverLayer* CoverLayer::createCover() {
    CoverLayer* layer = new CoverLayer();
    s_cover = layer;
    return engine::finishCreate(layer, layer->init());
}

CoverLayer* CoverLayer::shareCover() { return s_cover; }

CoverLayer::~CoverLayer() {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(MAIN_ARMATURE_FILE);
    // A newer title may have taken over the pointer by the time this one is destroyed, so only the
    // current owner clears it.
    if (s_cover == this) s_cover = nullptr;
}

bool CoverLayer::init() {
    if (!engine::Layer::init()) return false;
    // Missing pictures or layouts are only logged in here, so the title still comes up without
    // them; init fails only with the base layer.
    setView();
    Music::sharedMusic()->musicPlay(Music::MUSIC_TRACK_MAIN);
    return true;
}

void CoverLayer::setView() {
    if (!getChildByTag(COVER_LAYER_MAIN_ANIMATION_TAG)) addAnimations();
    starGameButtonIn();
    mainButtonIn();
    if (!getChildByTag(COVER_LAYER_SLIDING_TAG)) {
        if (SlidingLayer* sparkle = SlidingLayer::createSliding()) {
            addChild(sparkle, COVER_LAYER_SLIDING_TAG, COVER_LAYER_SLIDING_TAG);
        }
    }
    openStartUpWindows();
}

void CoverLayer::addAnimations() {
    engine::Size size = visibleSize();
    float w = size.width;
    float h = size.height;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo(MAIN_ARMATURE_FILE);
    // The height works out to h - 400, which keeps the title 400 below the top edge on every
    // screen: h = 800 gives 400, and h = 720 gives 360 - 40 = 320.
    if (engine::Armature* title =
            makeArmature("main", "main_1", engine::Vec2(w / 2, h / 2 - (800 - h) / 2))) {
        addChild(title, 1, COVER_LAYER_MAIN_ANIMATION_TAG);
    }
    // Shares tag and z with the title animation, so a lookup by this tag cannot tell the two
    // apart; it only shows that one of them is there. Unlike the title it stays at the middle of
    // the screen.
    if (engine::Armature* ball = makeArmature("main", "ball1", engine::Vec2(w / 2, h / 2))) {
        addChild(ball, 1, COVER_LAYER_MAIN_ANIMATION_TAG);
    }
    armatures->addArmatureFileInfo(MASCOT_ARMATURE_FILE);
    if (engine::Armature* mascot =
            makeArmature("pangding", "wait", engine::Vec2(w / 2 + 40, h / 2 - 210))) {
        mascot->setScale(0.5f);
        addChild(mascot, 1, COVER_LAYER_MASCOT_TAG);
    }
}

// The flags are read and cleared here only, so an answer that comes later
// shows its windows when the title is built again.
void CoverLayer::openStartUpWindows() {
    GameData* data = GameData::shareGameData();
    // One window per build at most, with the update first. When both flags are set, the notice
    // flag is left untouched here and the notice waits for the next time the title is built.
    if (data->getIsOpenVerson()) {
        data->setIsOpenVerson(false);
        if (VersonUpdata* update = VersonUpdata::createVersonUpdata()) {
            addChild(update, COVER_LAYER_VERSION_TAG, COVER_LAYER_VERSION_TAG);
        }
    } else if (data->getIsOpenNotice()) {
        data->setIsOpenNotice(false);
        if (GameNotice* notice = GameNotice::createGameNotice()) {
            addChild(notice, COVER_LAYER_NOTICE_TAG, COVER_LAYER_NOTICE_TAG);
        }
    }
}

void CoverLayer::starGameButtonIn() {
    engine::ui::Button* start = engine::ui::Button::create("ui_begin.png");
    if (!start) {
        engine::log("CoverLayer: no start button");
        return;
    }
    engine::Size size = visibleSize();
    engine::Vec2 rest(size.width / 2, size.height / 6);
    addChild(start, COVER_LAYER_START_BUTTON_TAG, COVER_LAYER_START_BUTTON_TAG);
    // Starts 150 below its resting place, overshoots by 15, dips by 25 and settles after 0.6
    // seconds. With a height of 720 the rest is at 120, so y runs -30, 135, 95, 120.
    start->setPosition(engine::Vec2(rest.x, rest.y - 150));
    start->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, engine::Vec2(rest.x, rest.y + 15)),
        engine::MoveTo::create(0.15f, engine::Vec2(rest.x, rest.y - 25)),
        engine::MoveTo::create(0.15f, rest),
        engine::CallFunc::create([this] { updataStarGameButton(); }), nullptr));
}

void CoverLayer::updataStarGameButton() {
    auto* start = dynamic_cast<engine::ui::Button*>(getChildByTag(COVER_LAYER_START_BUTTON_TAG));
    // The button is looked up again by tag when the move ends, and nothing is hooked up if it has
    // gone by then.
    if (!start) return;
    start->addTouchEventListener(
        [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
    // The press feedback comes from CommonUseAction, so the widget's own pressed effect is
    // switched off here and on the main buttons.
    start->setPressedActionEnabled(false);
    CommonUseAction::buttonTrembleActionForever(start, true);
    // The back key is heard from this point on, once the start button has settled.
    addListener();
}

void CoverLayer::mainButtonIn() {
    Widget* ui = engine::ui::LayoutReader::createWidgetFromFile("ui_main.json");
    if (!ui) {
        engine::log("CoverLayer: layout ui_main.json is missing; no sound switch, help or exit");
        return;
    }
    float h = visibleSize().height;
    // Lowers the layout by what the screen lacks of 800, so its distance to the top edge stays the
    // same. At a height of 720 a layout at y = 0 rests at -80, and the entry below runs through
    // -30, -85, -72 and -80.
    engine::Vec2 place = ui->getPosition() + engine::Vec2(0, -(800 - h));
    ui->setPosition(place);
    addChild(ui, COVER_LAYER_UI_TAG, COVER_LAYER_UI_TAG);
    bool musicOn = Music::sharedMusic()->musicOn;
    if (Widget* on = PopupShape::find(ui, "Image_0", "CoverLayer")) on->setVisible(musicOn);
    if (Widget* off = PopupShape::find(ui, "Image_1", "CoverLayer")) off->setVisible(!musicOn);
    ui->setPosition(engine::Vec2(place.x, place.y + 50));
    ui->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, engine::Vec2(place.x, place.y - 5)),
        engine::MoveTo::create(0.15f, engine::Vec2(place.x, place.y + 8)),
        engine::MoveTo::create(0.15f, place),
        engine::CallFunc::create([this] { updataMainButton(); }), nullptr));
}

void CoverLayer::updataMainButton() {
    Node* ui = getChildByTag(COVER_LAYER_UI_TAG);
    if (!ui) return;
    for (const char* name : {"Button_0", "Button_1"}) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, name, "CoverLayer");
        if (!button) continue;
        button->setPressedActionEnabled(false);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
        CommonUseAction::buttonTrembleActionForever(button, false);
    }
    // The exit item is not part of the layout; it appears only once the layout has come to rest.
    addExitItem();
}

void CoverLayer::addExitItem() {
    engine::ui::Button* exitItem = engine::ui::Button::create("ui_return.png", "ui_return.png");
    if (!exitItem) {
        engine::log("CoverLayer: no exit button");
        return;
    }
    engine::Size size = visibleSize();
    // Anchored at its bottom right corner, so the margin of 20 to both edges holds whatever the
    // picture's size.
    exitItem->setAnchorPoint(engine::Vec2(1, 0));
    exitItem->setPosition(engine::Vec2(size.width - 20, 20));
    // This click does not pass through touchEvent, so it has to check leaving_ itself.
    exitItem->addClickEventListener([this](engine::Ref*) {
        if (!leaving_) buttonExit();
    });
    Node* menu = Node::create();
    menu->setPosition(engine::Vec2(0, 0));
    menu->addChild(exitItem);
    addChild(menu, COVER_LAYER_EXIT_MENU_TAG, COVER_LAYER_EXIT_MENU_TAG);
}

void CoverLayer::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    // Once the title is leaving for the world map, its buttons are done.
    if (!button || leaving_) return;
    // Pressing down or sliding off only sets the tremble going again. Moves are dropped below, so
    // the sound and the action come once, on release over the button.
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    Music::sharedMusic()->soundPlay(1, false);
    switch (button->getTag()) {
    case COVER_BUTTON_START_TAG:
        // Set before the tremble and not in overScene: a second press or the back key during the
        // tremble would otherwise start leaving twice or bring up the exit.
        leaving_ = true;
        CommonUseAction::buttonTrembleAction(button, this, &CoverLayer::overScene);
        break;
    case COVER_BUTTON_SOUND_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        setSound();
        break;
    case COVER_BUTTON_HELP_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        openHelp();
        break;
    default:
        break;
    }
}

void CoverLayer::overScene() {
    // The layer takes itself off its parent halfway through, which may drop the last other
    // reference; this one keeps it alive until the method returns.
    engine::RefPtr<CoverLayer> keep(this);
    removeAllChildren();
    removeFromParent();
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_BIGMAP);
}

// Follows the pictures, which were set from the music switch when the title
// was built.
void CoverLayer::setSound() {
    Node* ui = getChildByTag(COVER_LAYER_UI_TAG);
    if (!ui) return;
    Widget* on = PopupShape::find(ui, "Image_0", "CoverLayer");
    Widget* off = PopupShape::find(ui, "Image_1", "CoverLayer");
    // Image_0 alone holds the state, so without it a press changes nothing, while a missing
    // Image_1 costs only the picture. With Image_0 visible a press hides it, shows Image_1 and
    // closes the music; the next press reverses all three.
    if (!on) return;
    bool turnOn = !on->isVisible();
    on->setVisible(turnOn);
    if (off) off->setVisible(!turnOn);
    if (turnOn) {
        Music::sharedMusic()->open();
    } else {
        Music::sharedMusic()->close();
    }
}

// The start button rests while the help is open; the help restarts its
// pulse when it goes.
void CoverLayer::openHelp() {
    if (getChildByTag(COVER_LAYER_HELP_TAG)) return;
    HelpLayer* help = HelpLayer::createHelp();
    if (!help) return;
    addChild(help, COVER_LAYER_HELP_TAG, COVER_LAYER_HELP_TAG);
    if (Node* start = getChildByTag(COVER_LAYER_START_BUTTON_TAG)) {
        // Stopping the pulse alone would freeze the button at whatever size it had reached, so the
        // scale goes back to 1 as well.
        start->setScale(1);
        start->stopAllActions();
    }
}

void CoverLayer::addListener() {
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    // The listener is tied to this layer in the scene graph and goes away with it, so the captured
    // pointer is not used after the layer's end.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void CoverLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    engine::log("CoverLayer::onKeyReleased     keyCode=%d", static_cast<int>(code));
    if (leaving_) return;
    // While one of these windows is up the title ignores the back key. An open offer is not listed
    // because buttonExit turns the press away itself.
    if (getChildByTag(COVER_LAYER_NOTICE_TAG) || getChildByTag(COVER_LAYER_EXIT_TAG) ||
        getChildByTag(COVER_LAYER_VERSION_TAG)) {
        return;
    }
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) buttonExit();
}

void CoverLayer::buttonExit() {
    engine::log("CoverLayer::buttonExit()");
    if (getChildByTag(COVER_LAYER_OFFER_TAG)) return;
    GameData* data = GameData::shareGameData();
    bool hostCloses = data->getSimType() == 1;
    // Three ways out of here: sim type 1 without the other-offers flag leaves at once, type 1 with
    // the flag gets the gift pack, and any other type gets the pack or the gem window, depending
    // on whether the 200-gem pack is bought.
    if (hostCloses && !data->getIsOpenOther()) {
        exitGame();
        return;
    }
    // Gift pack 38 leads on to the exit when it closes; the 200-gem window 3
    // only goes, and the next press decides again.
    engine::Node* offer = nullptr;
    if (hostCloses || data->getIsBuy200Ges()) {
        offer = SpreeLayer::createSpree(OFFER_SPREE_EXIT);
    } else {
        offer = Buy200Ges::createBuy200Ges(OFFER_BUY200GES_EXIT);
    }
    if (offer) addChild(offer, COVER_LAYER_OFFER_TAG, COVER_LAYER_OFFER_TAG);
}

void CoverLayer::exitGame() {
    engine::log("CoverLayer::exitGame()");
    if (GameData::shareGameData()->getSimType() == 1) {
        JavaJNI::shareJavaJNI()->exitGame();
        return;
    }
    // Only the in-game confirmation needs this guard, since the host's way out has already
    // returned; a second call leaves the open window as it is.
    if (getChildByTag(COVER_LAYER_EXIT_TAG)) return;
    if (ExitGame* exitWindow = ExitGame::createExitGame()) {
        addChild(exitWindow, COVER_LAYER_EXIT_TAG, COVER_LAYER_EXIT_TAG);
    }
}
