/*
 * Builds the scrolling world map: level buttons, the player marker, animated scenery, the bars
 * around it and the windows that open over it. setView works in a fixed order, since later steps
 * read the open flags and armature data that earlier ones put in place. GameData carries progress
 * and one-shot flags between scenes; the map clears those flags as it acts on them, so a start,
 * win or retry is answered once. Level windows open through openChooseLevel, whether from a tap,
 * the marker's arrival or a retry. Child tags record which windows are up, and taps and the back
 * key consult them.
 */
#include "map/BigMapLayer.h"

#include <cstdio>
#include <string>

#include "common/PopupShape.h"
#include "common/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "level/ChooseLevelLayer.h"
#include "map/AddMenuLayer.h"
#include "map/CancelLayer.h"
#include "map/SlidingLayer.h"
#include "map/SysMenuLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "shell/Music.h"
#include "shop/Buy200Ges.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferId.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"

using engine::ui::Widget;

BigMapLayer* BigMapLayer::s_bigMap = nullptr;

namespace {

constexpr const char* MAP_LAYOUT = "mission.json";
constexpr const char* MAP_ARMATURE_FILE = "bubble.ExportJson";
constexpr const char* MARK_ARMATURE_FILE = "bubble01.ExportJson";
constexpr const char* DECORATION_ARMATURE_FILE = "pangding.ExportJson";
constexpr float MARKER_RAISE = 50;
constexpr float BOB_HEIGHT = 10;
constexpr float BOB_SECONDS = 0.6f;
const engine::Vec2 DOG_POSITION(73, 355);
const engine::Vec2 WINDMILL_POSITION(198, 432);

struct Decoration {
    const char* movement;
    engine::Vec2 position;
};

const Decoration DECORATIONS[] = {
    {"flag", {183, 879}},     {"mole", {390, 816}}, {"sweet00", {108, 1419}},
    {"sweet01", {207, 1262}}, {"eye", {33, 1269}},  {"boat", {326, 1244}},
    {"shark", {263, 2026}},   {"gold", {63, 1787}}, {"balloon", {232, 1921}},
};

std::string numbered(const char* prefix, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%d", prefix, n);
    return buffer;
}

}  // namespace

BigMapLayer* BigMapLayer::createBigMap() {
    BigMapLayer* layer = new BigMapLayer();
    s_bigMap = layer;
    return engine::finishCreate(layer, layer->init());
}

BigMapLayer* BigMapLayer::shareBigMap() { return s_bigMap; }

// Clears the pointer only if it is still this map's, as a new map may be registered before the old
// one is destroyed.
BigMapLayer::~BigMapLayer() {
    if (s_bigMap == this) s_bigMap = nullptr;
}

bool BigMapLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    addListener();
    firstEntry();
    Music::sharedMusic()->musicPlay(Music::MUSIC_TRACK_MAIN);
    return true;
}

void BigMapLayer::setView() {
    GameData* data = GameData::shareGameData();
    if (Widget* ui = engine::ui::LayoutReader::createWidgetFromFile(MAP_LAYOUT)) {
        addChild(ui, BIG_MAP_LAYER_UI_TAG, BIG_MAP_LAYER_UI_TAG);
    } else {
        engine::log("BigMapLayer: layout %s is missing; the map shows no levels", MAP_LAYOUT);
    }
    if (engine::ui::ScrollView* scroll = getScrollView()) {
        scroll->jumpToPercentVertical(initialScrollPercent(data->getGameStage()));
    }
    // Loads the "bubble" armature data that addDog also relies on, so it has to stay ahead of
    // addDog.
    addWindmill();
    // Open flags must be written before updateMapLv reads them to pick each level's pictures.
    setGameData();
    updateMapLv();
    engine::log("开启的关卡：%d", data->getOpenStage());
    moveRole();
    addBars();
    addDog();
    int stage = data->getGameStage();
    // Stages count from 1 and the mark's index from 0: stage 7 passes 6, and stage 0 is passed as
    // it is.
    mapLvPlayAnimation(stage > 0 ? stage - 1 : stage);
    addOtherAnimation();
}

engine::ui::ScrollView* BigMapLayer::getScrollView() const {
    Node* ui = getChildByTag(BIG_MAP_LAYER_UI_TAG);
    if (!ui) return nullptr;
    return dynamic_cast<engine::ui::ScrollView*>(
        engine::ui::Helper::seekWidgetByName(ui, "ScrollView_0"));
}

Widget* BigMapLayer::layoutWidget(const std::string& name) const {
    Node* ui = getChildByTag(BIG_MAP_LAYER_UI_TAG);
    if (!ui) return nullptr;
    return engine::ui::Helper::seekWidgetByName(ui, name);
}

// Percent 0 is the top of the map and 100 the bottom. Stages up to 10, and values outside the
// level range, stay at the bottom; 50 and above go nearly to the top; those between are worked out
// from the button's height.
float BigMapLayer::initialScrollPercent(int stage) {
    float percent = 100;
    if (stage >= 50 && stage <= MAP_LV_MAX) {
        percent = 0.1f;
    } else if (stage >= 11 && stage <= 49) {
        engine::ui::ScrollView* scroll = getScrollView();
        Widget* button = layoutWidget(numbered("Button_", stage));
        if (scroll && button) {
            float oneH = scroll->getContentSize().height;
            float totalH = scroll->getInnerContainerSize().height;
            float actural = totalH - oneH;
            float buttonY = button->getPositionY();
            engine::log("oneH = %f", oneH);
            engine::log("totalH = %f", totalH);
            engine::log("acturalH = %f", actural);
            engine::log("buttonY = %f", buttonY);
            // A map no taller than its view has nothing to scroll and would divide by zero or
            // less, so 100 stands.
            if (actural > 0) {
                float h = getContentSize().height;
                // Puts the button half a layer height above the bottom of the view. With totalH
                // 2400, oneH 800, h 800 and buttonY 800, actural is 1600 and the result is 100 -
                // 50 + 25 = 75.
                percent = 100 - buttonY * 100 / actural + h * 50 / actural;
            }
        }
    }
    engine::log("BigMapLayer::setView()     percent = %f", percent);
    return percent;
}

void BigMapLayer::addWindmill() {
    engine::ui::ScrollView* scroll = getScrollView();
    if (!scroll || scroll->getChildByTag(BIG_MAP_LAYER_UI_WINDMILL_TAG)) return;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MAP_ARMATURE_FILE);
    engine::Armature* windmill = engine::Armature::create("bubble");
    if (!windmill) return;
    windmill->setPosition(WINDMILL_POSITION);
    scroll->addChild(windmill, BIG_MAP_LAYER_UI_WINDMILL_TAG, BIG_MAP_LAYER_UI_WINDMILL_TAG);
    windmill->getAnimation()->play("fengche");
}

// Brings the stored level into 1..MAP_LV_MAX for the caller only; the stored value is left alone.
// Callers can therefore subtract 1 and index level data directly.
int BigMapLayer::checkedOpenStage() {
    int open = GameData::shareGameData()->getOpenStage();
    if (open >= 1 && open <= MAP_LV_MAX) return open;
    int clamped = open < 1 ? 1 : MAP_LV_MAX;
    engine::log("BigMapLayer: the stored highest open level %d is out of range; using %d", open,
                clamped);
    return clamped;
}

void BigMapLayer::setGameData() {
    GameData* data = GameData::shareGameData();
    int open = checkedOpenStage();
    // An open level of 5 flags indexes 0 to 4. Flags above that are not cleared.
    for (int i = 0; i < open; ++i) data->setMapLvOpen(i, true);
}

// Each level owns six consecutive images, 6 * i + 1 to 6 * i + 6: locked, open, passed, then one
// for each star count. Level 3 (i = 2) passed with two stars shows Image_15 and Image_17. Pictures
// are only switched on here, so one already visible stays so.
void BigMapLayer::updateMapLv() {
    if (!getChildByTag(BIG_MAP_LAYER_UI_TAG)) return;
    GameData* data = GameData::shareGameData();
    for (int i = 0; i < MAP_LV_MAX; ++i) {
        if (auto* button =
                dynamic_cast<engine::ui::Button*>(layoutWidget(numbered("Button_", i + 1)))) {
            button->setPressedActionEnabled(true);
            button->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
                touchEvent(sender, type);
            });
        } else {
            engine::log("BigMapLayer: the layout has no button for level %d", i + 1);
        }
        auto show = [this, i](int k) {
            if (Widget* image = layoutWidget(numbered("Image_", 6 * i + k)))
                image->setVisible(true);
        };
        bool open = data->getMapLvOpen(i);
        bool passed = data->getMapLvPass(i);
        if (open && passed) {
            show(3);
            int stars = data->getMapLvStarNum(i);
            if (stars >= 1 && stars <= 3) show(3 + stars);
            showMapLvNum(i);
        } else if (open) {
            show(2);
            showMapLvNum(i);
        } else if (!passed) {
            show(1);
        }
    }
}

void BigMapLayer::showMapLvNum(int index) {
    if (Widget* label = layoutWidget(numbered("AtlasLabel_", index + 1))) label->setVisible(true);
}

// Takes a level counted from 1. On false the output is left untouched, which moveRole depends on
// for its fallback start.
bool BigMapLayer::markerPoint(int level, engine::Vec2* out) const {
    Widget* button = layoutWidget(numbered("Button_", level));
    if (!button) return false;
    engine::Rect box = button->getBoundingBox();
    *out = engine::Vec2(box.getMidX(), box.getMidY() + MARKER_RAISE);
    return true;
}

// Places the player marker at the highest open level. After a win it starts on the level before,
// walks over in one second, and moveRole_back takes over on arrival; otherwise it bobs at once and
// a pending retry reopens its level. If the button is missing, both flags are left set.
void BigMapLayer::moveRole() {
    GameData* data = GameData::shareGameData();
    bool isPass = data->getIsPassStage();
    int open = checkedOpenStage();
    engine::ui::ScrollView* scroll = getScrollView();
    engine::Vec2 target;
    if (!scroll || !markerPoint(open, &target)) {
        engine::log("BigMapLayer: no button for the player marker");
        return;
    }
    engine::log("BigMapLayer::moveRole    isPass = %s", isPass ? "true" : "false");
    engine::Vec2 start = target;
    if (isPass) {
        data->setIsPassStage(false);
        // With level 1 as the highest, or no button for the level before, start stays equal to
        // target; the move then covers no distance but its callback still runs.
        if (open > 1) markerPoint(open - 1, &start);
    }
    engine::Sprite* marker = engine::Sprite::create("me.png");
    if (!marker) return;
    marker->setPosition(start);
    scroll->addChild(marker, BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG,
                     BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
    if (isPass) {
        marker->runAction(engine::Sequence::create(
            engine::MoveTo::create(1.0f, target),
            engine::CallFunc::create([this] { moveRole_back(); }), nullptr));
        return;
    }
    bob(marker);
    if (data->getIsAgainGame()) {
        data->setIsAgainGame(false);
        againGame();
    }
}

// Both targets are absolute, worked from p once, so the marker cannot drift: from y 300 it goes to
// 310, then between 290 and 310, each leg taking 0.6 seconds.
void BigMapLayer::bob(engine::Node* marker) {
    engine::Vec2 p = marker->getPosition();
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(BOB_SECONDS, engine::Vec2(p.x, p.y + BOB_HEIGHT)),
        engine::MoveTo::create(BOB_SECONDS, engine::Vec2(p.x, p.y - BOB_HEIGHT)), nullptr)));
}

// Ends the walk: the marker is found again by tag, since the callback carries no pointer to it,
// and bobs while the highest open level's window comes up. Level 8 opens index 7 with that level's
// mode.
void BigMapLayer::moveRole_back() {
    engine::log("BigMapLayer::moveRole_back()");
    engine::ui::ScrollView* scroll = getScrollView();
    Node* marker = scroll ? scroll->getChildByTag(BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG) : nullptr;
    if (!marker) return;
    engine::log("scrollView->getChildByTag(BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG)");
    bob(marker);
    int open = checkedOpenStage();
    GameData::shareGameData()->setGameMode(LevelTables::getStageMode(open - 1));
    openChooseLevel(open - 1);
}

void BigMapLayer::againGame() {
    int stage = GameData::shareGameData()->getGameStage();
    openChooseLevel(stage < 1 ? 0 : stage - 1);
}

// Swaps the marker for a new sprite at the highest open level instead of moving it, so a walk or
// bob running on the old one goes with it. The new one stands still, as no action is started here.
// The point is found first, so a missing button leaves the old marker alone.
void BigMapLayer::resetRole() {
    engine::ui::ScrollView* scroll = getScrollView();
    engine::Vec2 target;
    if (!scroll || !markerPoint(checkedOpenStage(), &target)) return;
    if (scroll->getChildByTag(BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG)) {
        scroll->removeChildByTag(BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG, true);
    }
    engine::Sprite* marker = engine::Sprite::create("me.png");
    if (!marker) return;
    marker->setPosition(target);
    scroll->addChild(marker, BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG,
                     BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG);
    engine::log("BigMapLayer::resetRole() vectX=%f, vectY=%f", target.x, target.y);
}

// A tag match alone proves nothing, and getChildByTag would stop at the first child that has it;
// walking the children and testing the type finds a level window even next to an offer.
bool BigMapLayer::isChooseLevelOpen() const {
    // Tag 1001 is shared with the offer that opens level 1 as it goes.
    for (int tag : {BIG_MAP_LAYER_CHOOSE_LEVEL_TAG, BIG_MAP_LAYER_OFFER_Z}) {
        for (engine::Node* child : getChildren()) {
            if (child->getTag() == tag && dynamic_cast<ChooseLevelLayer*>(child)) return true;
        }
    }
    return false;
}

// index counts from 0, and tag also serves as the z order. The window gets its level through
// initId before it joins the map.
void BigMapLayer::openChooseLevel(int index, int tag) {
    // A retry or the marker's arrival may meet a window opened by a tap or an offer.
    if (isChooseLevelOpen()) return;
    ChooseLevelLayer* ready = ChooseLevelLayer::createChooseLevel();
    if (!ready) return;
    ready->initId(index);
    addChild(ready, tag, tag);
}

// A player with no score on any level is taken as new. The sum is a long long so that adding up
// many records does not overflow.
void BigMapLayer::openFirstLevelForNewPlayer() {
    GameData* data = GameData::shareGameData();
    long long bestScores = 0;
    for (int i = 0; i < MAP_LV_MAX; ++i) bestScores += data->getMapLvRecord(i);
    if (bestScores < 1) openChooseLevel(0, BIG_MAP_LAYER_OFFER_Z);
}

void BigMapLayer::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    Music::sharedMusic()->soundPlay(1, false);
    // A window over the map takes the taps that reach a level button below it.
    for (int tag : {BIG_MAP_LAYER_CHOOSE_LEVEL_TAG, BIG_MAP_LAYER_OFFER_Z,
                    BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG, BIG_MAP_LAYER_LOTTERY_TAG}) {
        if (getChildByTag(tag)) return;
    }
    // Integer division maps a whole block of tags to one level, with index 0 for the first.
    int index = button->getTag() / LEVEL_TAG_BLOCK;
    GameData* data = GameData::shareGameData();
    if (data->getMapLvOpen(index)) {
        data->setGameStage(index + 1);
        data->setGameMode(LevelTables::getStageMode(index));
        engine::log("进入关卡：tag=%d gameStage=%d gameMode=%d", index, data->getGameStage(),
                    data->getGameMode());
        openChooseLevel(index);
    } else if (!getChildByTag(BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG)) {
        if (OpenAllLevelLayer* unlock = OpenAllLevelLayer::createOpenAllLevel(OFFER_OPEN_ALL_MAP)) {
            addChild(unlock, BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG, BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG);
        }
    }
    CommonUseAction::buttonTrembleActionForever(button, false);
}

// Creates the mark on the first call and moves it on later ones, so there is just one. An index
// past the end is held to the last level; a negative one, or a missing button, leaves an existing
// mark where it is.
void BigMapLayer::mapLvPlayAnimation(int index) {
    if (index > MAP_LV_MAX - 1) index = MAP_LV_MAX - 1;
    engine::ui::ScrollView* scroll = getScrollView();
    if (!scroll) return;
    engine::Vec2 position;
    bool placed = false;
    if (index >= 0) {
        if (Widget* button = layoutWidget(numbered("Button_", index + 1))) {
            position = button->getPosition();
            placed = true;
        }
    }
    if (Node* mark = scroll->getChildByTag(BIG_MAP_LAYER_UI_LEVEL_MARK_TAG)) {
        if (placed) mark->setPosition(position);
        return;
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MARK_ARMATURE_FILE);
    engine::Armature* mark = engine::Armature::create("bubble01");
    if (!mark) return;
    if (placed) mark->setPosition(position);
    scroll->addChild(mark, BIG_MAP_LAYER_UI_LEVEL_MARK_TAG, BIG_MAP_LAYER_UI_LEVEL_MARK_TAG);
    mark->getAnimation()->play("mark");
}

// Each bar is added only if its tag is absent, so a repeated call fills gaps without doubling. A
// bar that cannot be built is skipped and the others still come.
void BigMapLayer::addBars() {
    if (!getChildByTag(BIG_MAP_LAYER_CANCEL_TAG)) {
        if (CancelLayer* back = CancelLayer::createCancel()) {
            addChild(back, BIG_MAP_LAYER_CANCEL_TAG, BIG_MAP_LAYER_CANCEL_TAG);
        }
    }
    if (!getChildByTag(BIG_MAP_LAYER_ADD_MENU_TAG)) {
        if (AddMenuLayer* top = AddMenuLayer::createAddMenu()) {
            addChild(top, BIG_MAP_LAYER_ADD_MENU_TAG, BIG_MAP_LAYER_ADD_MENU_TAG);
        }
    }
    if (!getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG)) {
        if (SysMenuLayer* menu = SysMenuLayer::createSysMenu()) {
            addChild(menu, BIG_MAP_LAYER_SYS_MENU_TAG, BIG_MAP_LAYER_SYS_MENU_TAG);
        }
    }
    if (!getChildByTag(BIG_MAP_LAYER_SLIDING_TAG)) {
        if (SlidingLayer* sparkle = SlidingLayer::createSliding()) {
            addChild(sparkle, BIG_MAP_LAYER_SLIDING_TAG, BIG_MAP_LAYER_SLIDING_TAG);
        }
    }
}

// Has two uses: setView builds the dog and its button, and animationEvent calls it again to put
// the dog back to "dog01" and let the button take touches.
void BigMapLayer::addDog() {
    engine::ui::ScrollView* scroll = getScrollView();
    if (!scroll) return;
    if (auto* dog =
            dynamic_cast<engine::Armature*>(scroll->getChildByTag(BIG_MAP_LAYER_UI_DOG_TAG))) {
        dog->getAnimation()->play("dog01");
        if (auto* button =
                dynamic_cast<Widget*>(scroll->getChildByTag(BIG_MAP_LAYER_UI_DOG_BUTTON_TAG))) {
            button->setTouchEnabled(true);
        }
        return;
    }
    engine::Armature* dog = engine::Armature::create("bubble");
    if (!dog) return;
    dog->setPosition(DOG_POSITION);
    scroll->addChild(dog, BIG_MAP_LAYER_UI_DOG_TAG, BIG_MAP_LAYER_UI_DOG_TAG);
    dog->getAnimation()->play("dog01");
    engine::ui::Button* button = engine::ui::Button::create("ui_exit.png");
    if (!button) return;
    // Opacity 0 hides the button but leaves it touchable, so it serves as the dog's tap area.
    button->setOpacity(0);
    button->setPosition(DOG_POSITION);
    button->addTouchEventListener(
        [this](engine::Ref* sender, Widget::TouchEventType type) { dogTouchEvent(sender, type); });
    scroll->addChild(button, BIG_MAP_LAYER_UI_DOG_BUTTON_TAG, BIG_MAP_LAYER_UI_DOG_BUTTON_TAG);
}

// The dog's cycle is dog01, a tap, dog02, then dog03 for five seconds and dog01 again. The button
// is off from the tap until the return to dog01, so further taps cannot restart it midway.
void BigMapLayer::dogTouchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    if (auto* button = dynamic_cast<Widget*>(sender)) button->setTouchEnabled(false);
    dogLook();
}

void BigMapLayer::dogLook() {
    engine::ui::ScrollView* scroll = getScrollView();
    auto* dog =
        scroll ? dynamic_cast<engine::Armature*>(scroll->getChildByTag(BIG_MAP_LAYER_UI_DOG_TAG))
               : nullptr;
    if (!dog) return;
    dog->getAnimation()->play("dog02");
    dog->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            animationEvent(armature, type);
        });
}

// Other movement events are passed over. The button stays off until the delayed addDog turns it
// on, so the cycle needs dog02 to report COMPLETE.
void BigMapLayer::animationEvent(engine::Armature* armature, engine::MovementEventType type) {
    if (type != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->play("dog03");
    armature->runAction(engine::Sequence::create(
        engine::DelayTime::create(5.0f), engine::CallFunc::create([this] { addDog(); }), nullptr));
}

// The pieces share one tag, which is enough for the guard: finding one means they were added
// before. If one armature cannot be created the rest are given up too, as they come from the same
// data.
void BigMapLayer::addOtherAnimation() {
    engine::ui::ScrollView* scroll = getScrollView();
    if (!scroll || scroll->getChildByTag(BIG_MAP_LAYER_UI_DECORATION_TAG)) return;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(DECORATION_ARMATURE_FILE);
    for (const Decoration& decoration : DECORATIONS) {
        engine::Armature* armature = engine::Armature::create("pangding");
        if (!armature) return;
        armature->setPosition(decoration.position);
        scroll->addChild(armature, BIG_MAP_LAYER_UI_DECORATION_TAG,
                         BIG_MAP_LAYER_UI_DECORATION_TAG);
        armature->getAnimation()->play(decoration.movement);
    }
}

// The day's free spin counts as used only once its wheel is on the map;
// without it the player gets the offer a later launch of the day would show.
void BigMapLayer::firstEntry() {
    GameData* data = GameData::shareGameData();
    if (!data->getIsGameStart()) return;
    // Cleared before anything opens, so coming back to the map in the same run opens neither the
    // wheel nor the offer.
    data->setIsGameStart(false);
    if (data->isNewLoginDay() && openDailyWheel()) {
        data->recordLoginDay();
        return;
    }
    openFirstEntryOffer();
}

bool BigMapLayer::openDailyWheel() {
    if (getChildByTag(BIG_MAP_LAYER_LOTTERY_TAG)) return false;
    GameData::shareGameData()->setInterLotterylayerType(LOTTERY_FROM_MAP);
    LotteryLayer* wheel = LotteryLayer::createLottery(true, true);
    if (!wheel) return false;
    addChild(wheel, BIG_MAP_LAYER_LOTTERY_TAG, BIG_MAP_LAYER_LOTTERY_TAG);
    // A wheel without its layout goes again at once and shows nothing.
    return PopupShape::widgetAt(wheel, POPUP_UI_TAG) != nullptr;
}

// The flag picks which of two offers comes. Both use the same tag, so only one can be up, and a
// level window opened under that tag blocks them as well.
void BigMapLayer::openFirstEntryOffer() {
    if (getChildByTag(BIG_MAP_LAYER_OFFER_Z)) return;
    engine::Node* offer = nullptr;
    if (GameData::shareGameData()->getIsBuy200Ges()) {
        offer = SpreeLayer::createSpree(OFFER_SPREE_MAP);
    } else {
        offer = Buy200Ges::createBuy200Ges(OFFER_BUY200GES_MAP);
    }
    if (offer) addChild(offer, BIG_MAP_LAYER_OFFER_Z, BIG_MAP_LAYER_OFFER_Z);
}

void BigMapLayer::addListener() {
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

// Windows may hang on the map or on the top bar, so both are asked; without a bar only the map's
// own tags count.
bool BigMapLayer::isWindowOpen() const {
    for (int tag : {BIG_MAP_LAYER_CHOOSE_LEVEL_TAG, BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG,
                    BIG_MAP_LAYER_LOTTERY_TAG, BIG_MAP_LAYER_OFFER_Z}) {
        if (getChildByTag(tag)) return true;
    }
    if (AddMenuLayer* top = AddMenuLayer::shareAddMenu()) {
        if (top->hasOpenWindow()) return true;
    }
    return false;
}

void BigMapLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    // leaving_ keeps a second back press from starting another fade.
    if (leaving_ || isWindowOpen()) return;
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    closeWindow();
}

// The title is built before the map empties itself, so a title that cannot be
// built leaves the map as it was.
void BigMapLayer::closeWindow() {
    if (!SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_COVER, 0.5f, "BigMapLayer")) {
        return;
    }
    engine::Director::getInstance()->setDepthTest(true);
    leaving_ = true;
    // removeFromParent may drop the last reference to the map; keep holds it until this function
    // returns.
    engine::RefPtr<BigMapLayer> keep(this);
    removeAllChildren();
    removeFromParent();
}
