// The HUD's prop buttons: buying or taking a prop, arming and giving it back,
// dragging a board prop onto the field, and the gift pack when the player has
// neither stock nor gems.

#include <cstdio>

#include "board/GameLayer.h"
#include "common/Purse.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

using engine::ui::Widget;

namespace {

constexpr int PROP_SOUND = 19;
// Used by both payFor and the check in pressLauncherProp, which has to promise the same price that
// is taken afterwards.
constexpr int PROP_PRICE_GEMS = 100;

// One row per prop button. The member pointers let a single piece of code read and write the stock
// and flag of any prop, in place of six copies.
struct PropInfo {
    int tag;
    const char* button;
    int (GameData::*stock)();
    void (GameData::*setStock)(int);
    bool (GameData::*inUse)() const;
    void (GameData::*setInUse)(bool);
    int offer;
    const char* pressLog;
    // Board props only: the spotlight step that teaches it, its drag picture.
    int teachStep;
    const char* dragPicture;
    int dragTag;
    const char* dropLog;
};

// Tags must be unique, since propOf returns the first match. Rows with a null picture belong to
// props that are not dragged, so dragBoardProp must not be called for them.
const PropInfo kProps[] = {
    {GAME_UI_BUTTON_MIAOZHUN_TAG, "Button_0", &GameData::getPropNum_MiaoZhun,
     &GameData::setPropNum_MiaoZhun, &GameData::getIsUseProp_MiaoZhun,
     &GameData::setIsUseProp_MiaoZhun, OFFER_SPREE_PROP_MIAOZHUN,
     "BEGAN  p_isUseProp_Miaozhun = %s", 0, nullptr, 0, nullptr},
    {GAME_UI_BUTTON_CHUIZI_TAG, "Button_1", &GameData::getPropNum_ChuiZi,
     &GameData::setPropNum_ChuiZi, &GameData::getIsUseProp_ChuiZi, &GameData::setIsUseProp_ChuiZi,
     OFFER_SPREE_PROP_CHUIZI, "BEGAN  p_isUseProp_ChuiZi = %s", 7, "item01.png",
     GAME_UI_DRAG_CHUIZI_TAG, "CANCELED   p_isUseProp_ChuiZi = %s"},
    {GAME_UI_BUTTON_MOBANG_TAG, "Button_2", &GameData::getPropNum_MoBang,
     &GameData::setPropNum_MoBang, &GameData::getIsUseProp_MoBang, &GameData::setIsUseProp_MoBang,
     OFFER_SPREE_PROP_MOBANG, "BEGAN  p_isUseProp_MoBang = %s", 9, "item02.png",
     GAME_UI_DRAG_MOBANG_TAG, "CANCELED   p_isUseProp_MoBang = %s"},
    {GAME_UI_BUTTON_CAIHONG_TAG, "Button_3", &GameData::getPropNum_PaopaoCaiHong,
     &GameData::setPropNum_PaopaoCaiHong, &GameData::getIsUseProp_PaopaoCaiHong,
     &GameData::setIsUseProp_PaopaoCaiHong, OFFER_SPREE_PROP_CAIHONG,
     "ENDED  p_isUseProp_PaopaoCaiHong = %s", 0, nullptr, 0, nullptr},
    {GAME_UI_BUTTON_SHANDIAN_TAG, "Button_4", &GameData::getPropNum_PaopaoShanDian,
     &GameData::setPropNum_PaopaoShanDian, &GameData::getIsUseProp_PaopaoShanDian,
     &GameData::setIsUseProp_PaopaoShanDian, OFFER_SPREE_PROP_SHANDIAN,
     "BEGAN  p_isUseProp_PaopaoShanDian = %s", 11, "item04.png", GAME_UI_DRAG_SHANDIAN_TAG,
     "CANCELED   p_isUseProp_PaopaoShanDian = %s"},
    {GAME_UI_BUTTON_HUOYAN_TAG, "Button_5", &GameData::getPropNum_PaopaoHuoYan,
     &GameData::setPropNum_PaopaoHuoYan, &GameData::getIsUseProp_PaopaoHuoYan,
     &GameData::setIsUseProp_PaopaoHuoYan, OFFER_SPREE_PROP_HUOYAN,
     "ENDED  p_isUseProp_PaopaoHuoYan = %s", 0, nullptr, 0, nullptr},
};

const PropInfo* propOf(int tag) {
    for (const PropInfo& info : kProps) {
        if (info.tag == tag) return &info;
    }
    return nullptr;
}

// Requires a tag that has a row in kProps, because the pointer is not tested. For a tag that may
// be foreign, such as the pause button's, use propOf or check with isBoardProp first.
const PropInfo& prop(int tag) { return *propOf(tag); }

GameData* data() { return GameData::shareGameData(); }

int stockOf(const PropInfo& info) { return (data()->*info.stock)(); }
// A negative amount takes from the stock; callers pass -1 only after they have seen at least one
// item.
void addStock(const PropInfo& info, int amount) {
    (data()->*info.setStock)(Purse::add(stockOf(info), amount));
}
bool inUse(const PropInfo& info) { return (data()->*info.inUse)(); }
void setInUse(const PropInfo& info, bool on) { (data()->*info.setInUse)(on); }

// The line is a format with one %s. The flag is read here, so callers log after their change: a
// drop prints "false" because the prop is disarmed by then.
void logInUse(const char* line, const PropInfo& info) {
    engine::log(line, inUse(info) ? "true" : "false");
}

// The same three tags are listed in dropBoardProps and stopButtonActionOne; a new board prop has
// to be added in all three places.
bool isBoardProp(int tag) {
    return tag == GAME_UI_BUTTON_CHUIZI_TAG || tag == GAME_UI_BUTTON_MOBANG_TAG ||
           tag == GAME_UI_BUTTON_SHANDIAN_TAG;
}

void pressPulse(Widget* button) {
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}));
}

void playPropSound() { Music::sharedMusic()->soundPlay(PROP_SOUND, false); }

// Takes the prop's price: one from stock, else 100 gems; false when the
// player has neither.
bool payFor(const PropInfo& info) {
    // Stock goes first: with 3 in stock it drops to 2 and no gems are touched. At 0 the purse is
    // asked for 100 gems, and its answer becomes the result.
    if (stockOf(info) >= 1) {
        addStock(info, -1);
        return true;
    }
    return Purse::trySpendGems(PROP_PRICE_GEMS, "GameUI", "a prop");
}

// Null when the level layer is gone or is not a GameLayer, so callers test it before use.
GameLayer* boardOf() { return dynamic_cast<GameLayer*>(GameUI::getGameLayer()); }

// A prop given back returns to the stock, unless it is the level's free
// start bubble, which never came from there.
void giveBackToStock(const PropInfo& info) {
    GameLayer* board = boardOf();
    // Stays Paopao_Kong for hammer, wand and colour detonator, which do not go into the launcher.
    int launcherType = Paopao_Kong;
    if (info.tag == GAME_UI_BUTTON_CAIHONG_TAG) {
        launcherType = Paopao_Caihong;
    } else if (info.tag == GAME_UI_BUTTON_HUOYAN_TAG) {
        launcherType = Paopao_Huoyan;
    }
    // When the board reports a free bubble the prop is finished here, and the stock does not grow
    // by an item that was never taken from it.
    if (board && board->takeFreeLauncherProp(launcherType)) return;
    addStock(info, 1);
}

// Loads or unloads the launcher prop on the board.
void toggleLauncherProp(GameLayer* board, int tag) {
    if (tag == GAME_UI_BUTTON_CAIHONG_TAG) {
        board->useCaihong();
    } else {
        board->useHuoyan();
    }
}

}  // namespace

void GameUI::touchPropButton(Widget* button, Widget::TouchEventType type) {
    const int tag = button->getTag();
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        // Arming happens on touch down, not on release. The final propOf test also keeps tags
        // without a row out of pressLauncherProp.
        if (tag == GAME_UI_BUTTON_MIAOZHUN_TAG) {
            pressAim(button);
        } else if (isBoardProp(tag)) {
            pressBoardProp(tag);
        } else if (propOf(tag)) {
            pressLauncherProp(button);
        }
        break;
    case Widget::TouchEventType::MOVED:
        // isBoardProp comes first because prop needs a tag with a row. An unarmed prop is not
        // dragged, for instance when the press opened a gift pack instead.
        if (isBoardProp(tag) && inUse(prop(tag))) {
            dragBoardProp(tag, button->getTouchMovePosition());
        }
        break;
    case Widget::TouchEventType::ENDED:
        if (isBoardProp(tag)) {
            releaseBoardProp(tag);
        } else if (tag == GAME_UI_BUTTON_CAIHONG_TAG || tag == GAME_UI_BUTTON_HUOYAN_TAG) {
            pressPulse(button);
        }
        break;
    case Widget::TouchEventType::CANCELED:
        // Reached for any HUD button, so the armed prop need not be the one whose button was
        // touched.
        dropBoardProps(button->getTouchEndPosition());
        break;
    }
}

void GameUI::pressAim(Widget* button) {
    const PropInfo& aim = prop(GAME_UI_BUTTON_MIAOZHUN_TAG);
    pressPulse(button);
    playPropSound();
    // Once on, the aim line stays for the rest of the level.
    if (!inUse(aim)) {
        if (payFor(aim)) {
            startButtonAction(aim.tag);
        } else {
            // Has to come before openDaLiBao, which takes no argument and reads the offer from
            // spreeType.
            setSpreeType(aim.offer);
            openDaLiBao();
        }
    }
    refreshView();
    logInUse(aim.pressLog, aim);
}

void GameUI::pressBoardProp(int tag) {
    const PropInfo& info = prop(tag);
    const int teachIndex = data()->getTeachIndex();
    // For the hammer, with teachStep 7, this covers step 7, where its button is pressed, and step
    // 8, where the cell is used.
    const bool teaching = teachIndex == info.teachStep || teachIndex == info.teachStep + 1;
    if (inUse(info)) {
        // The prop a spotlight step armed stays armed until the step uses it.
        if (!teaching) {
            // Pressing an armed prop again gives it back. It returns as a stock item even if it
            // was paid for with gems. stopButtonActionOne only clears flags and animation, so the
            // item has to be added here.
            addStock(info, 1);
            stopButtonActionOne();
            playPropSound();
        }
    } else if (teachIndex == 0) {
        // Noted before payFor, which lowers the stock: with a single item left, asking afterwards
        // would give 0 and look like a gem purchase.
        const bool fromStock = stockOf(info) >= 1;
        if (payFor(info)) {
            startButtonAction(tag);
            if (fromStock) playPropSound();
        } else {
            setSpreeType(info.offer);
            openDaLiBao();
        }
    } else if (teachIndex == info.teachStep) {
        // The taught prop is free and moves the tutorial on to its cell.
        if (GameLayer* board = boardOf()) board->addTeachLayer(info.teachStep + 1);
        startButtonAction(tag);
        playPropSound();
    }
    refreshView();
    logInUse(info.pressLog, info);
}

void GameUI::pressLauncherProp(Widget* button) {
    const PropInfo& info = prop(button->getTag());
    playPropSound();
    pressPulse(button);
    GameLayer* board = boardOf();
    if (!inUse(info)) {
        // Only looks and takes nothing, because the board may still be unable to swap the bubble.
        // Stock 0 with 100 gems passes, stock 0 with 99 opens the gift pack.
        const bool canPay = stockOf(info) >= 1 || Purse::gems() >= PROP_PRICE_GEMS;
        if (!canPay) {
            setSpreeType(info.offer);
            openDaLiBao();
        } else if (board && board->m_readyPaopao) {
            // Nothing is taken between shots, while the launcher is empty.
            toggleLauncherProp(board, info.tag);
            payFor(info);
            startButtonAction(info.tag);
        }
    } else if (board && board->m_waitPaopao) {
        toggleLauncherProp(board, info.tag);
        giveBackToStock(info);
        setInUse(info, false);
    }
    refreshView();
    logInUse(info.pressLog, info);
}

void GameUI::dragBoardProp(int tag, engine::Vec2 point) {
    const PropInfo& info = prop(tag);
    // The picture is a child of the HUD and needs HUD coordinates, while the board calls below get
    // the unconverted point.
    const engine::Vec2 local = convertToNodeSpace(point);
    engine::Node* picture = getChildByTag(info.dragTag);
    if (!picture) {
        if (engine::Sprite* sprite = engine::Sprite::create(info.dragPicture)) {
            sprite->setPosition(local);
            addChild(sprite, 0, info.dragTag);
        } else {
            engine::log("GameUI: drag picture %s is missing", info.dragPicture);
        }
        // The first move only creates the picture; the board hears of the drag from the second
        // move on.
        return;
    }
    picture->setPosition(local);
    GameLayer* board = boardOf();
    if (!board) return;
    if (tag == GAME_UI_BUTTON_CHUIZI_TAG) {
        board->checkChuiZi(point);
    } else if (tag == GAME_UI_BUTTON_MOBANG_TAG) {
        board->checkMoBang(point);
    } else {
        board->useYinbaoqi(point);
    }
}

void GameUI::releaseBoardProp(int tag) {
    // Back over its button the prop stays armed for a tap on the board.
    if (engine::Node* picture = getChildByTag(prop(tag).dragTag)) picture->removeFromParent();
}

void GameUI::dropBoardProps(engine::Vec2 point) {
    GameLayer* board = boardOf();
    // Read before anything is used, so the test at the end of the loop compares with the step that
    // was current when the finger was lifted.
    const int teachIndex = data()->getTeachIndex();
    for (int tag :
         {GAME_UI_BUTTON_CHUIZI_TAG, GAME_UI_BUTTON_MOBANG_TAG, GAME_UI_BUTTON_SHANDIAN_TAG}) {
        const PropInfo& info = prop(tag);
        // Done for all three props before the flag is tested, so no picture stays behind from a
        // prop that is no longer armed.
        if (engine::Node* picture = getChildByTag(info.dragTag)) picture->removeFromParent();
        if (!inUse(info)) continue;
        // Disarming clears all three flags, so only the one armed prop is used.
        stopButtonActionOne();
        // The prop is already disarmed and does not go back to stock, so the drop uses it up.
        if (board) {
            if (tag == GAME_UI_BUTTON_CHUIZI_TAG) {
                board->playChuiZiAction(point);
            } else if (tag == GAME_UI_BUTTON_MOBANG_TAG) {
                board->playMoBangAction(point);
            } else {
                board->moveYinbaoqi(point);
            }
        }
        logInUse(info.dropLog, info);
        // Dropping the taught prop ends its spotlight step as the tap on the
        // cell would; left open, that tap would use the prop a second time.
        if (board && teachIndex == info.teachStep + 1) board->initTeach();
    }
}

void GameUI::resetButton(const char* name) {
    Widget* button = getButton(name);
    if (!button) return;
    // Ends the endless pulse of an armed prop. The scale back to 1.0 is needed because the pulse
    // can stop anywhere up to 1.2.
    button->stopAllActions();
    button->runAction(engine::ScaleTo::create(0.1f, 1.0f));
}

// Marks a prop as armed and gives back those it excludes. It neither takes payment nor loads the
// launcher; the caller must have seen to both.
void GameUI::startButtonAction(int tag) {
    const PropInfo* info = propOf(tag);
    if (!info) return;
    setInUse(*info, true);
    // Must come before the endless pulse below, since it stops all the button's actions. The aim
    // button is left out and keeps the press pulse that pressAim started.
    if (tag != GAME_UI_BUTTON_MIAOZHUN_TAG) resetButton(info->button);
    if (isBoardProp(tag)) {
        if (Widget* button = getButton(info->button)) {
            button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)})));
        }
    }
    // Board props exclude one another but leave the aim line and a loaded launcher prop alone;
    // rainbow bubble and fire ball exclude each other and all board props. With the hammer armed
    // and 2 left in stock, pressing the wand raises the hammers to 3 and clears their flag. No
    // case gives back the aim line.
    switch (tag) {
    case GAME_UI_BUTTON_MIAOZHUN_TAG:
        resetProp2();
        resetProp3();
        resetProp5();
        break;
    case GAME_UI_BUTTON_CHUIZI_TAG:
        resetProp3();
        resetProp5();
        break;
    case GAME_UI_BUTTON_MOBANG_TAG:
        resetProp2();
        resetProp5();
        break;
    case GAME_UI_BUTTON_CAIHONG_TAG:
        resetProp2();
        resetProp3();
        resetProp5();
        resetProp6();
        break;
    case GAME_UI_BUTTON_SHANDIAN_TAG:
        resetProp2();
        resetProp3();
        break;
    case GAME_UI_BUTTON_HUOYAN_TAG:
        resetProp2();
        resetProp3();
        resetProp4();
        resetProp5();
        break;
    default:
        break;
    }
}

// Leaves the stock alone: it serves a prop that has been used up, or one that the caller has
// already given back.
void GameUI::stopButtonActionOne() {
    for (int tag :
         {GAME_UI_BUTTON_CHUIZI_TAG, GAME_UI_BUTTON_MOBANG_TAG, GAME_UI_BUTTON_SHANDIAN_TAG}) {
        setInUse(prop(tag), false);
    }
    resetButton("Button_1");
    resetButton("Button_2");
    resetButton("Button_4");
}

namespace {

// The launcher is left alone: the board's load has already swapped the bubble.
bool takeBack(int tag) {
    const PropInfo& info = prop(tag);
    // Without this test each call would add an item, and startButtonAction calls the resets
    // whether or not those props are armed. The false result also keeps the button's running
    // animation from being stopped.
    if (!inUse(info)) return false;
    setInUse(info, false);
    giveBackToStock(info);
    return true;
}

}  // namespace

// Props are numbered from 1 and buttons from 0, so resetProp2 belongs to Button_1 and resetProp6
// to Button_5. Prop 1, the aim line, has no reset because it is not given back.
void GameUI::resetProp2() {
    if (takeBack(GAME_UI_BUTTON_CHUIZI_TAG)) resetButton("Button_1");
}
void GameUI::resetProp3() {
    if (takeBack(GAME_UI_BUTTON_MOBANG_TAG)) resetButton("Button_2");
}
void GameUI::resetProp4() {
    if (takeBack(GAME_UI_BUTTON_CAIHONG_TAG)) resetButton("Button_3");
}
void GameUI::resetProp5() {
    if (takeBack(GAME_UI_BUTTON_SHANDIAN_TAG)) resetButton("Button_4");
}
void GameUI::resetProp6() {
    if (takeBack(GAME_UI_BUTTON_HUOYAN_TAG)) resetButton("Button_5");
}

void GameUI::openDaLiBao() {
    // One tag serves the packs of all props, so while one is open a press on another prop button
    // does not open a second.
    if (getChildByTag(GAME_UI_SPREE_TAG)) return;
    if (SpreeLayer* pack = SpreeLayer::createSpree(spreeType)) {
        addChild(pack, GAME_UI_SPREE_TAG, GAME_UI_SPREE_TAG);
    }
}

void GameUI::useFromPack(int tag) {
    const PropInfo& info = prop(tag);
    // The pack has just filled the stock; without one the prop is not free.
    if (stockOf(info) < 1) {
        engine::log("GameUI: no %s in stock to use", info.button);
        return;
    }
    if (tag == GAME_UI_BUTTON_CAIHONG_TAG || tag == GAME_UI_BUTTON_HUOYAN_TAG) {
        // Arming without a bubble to replace would leave the flag and the
        // launcher disagreeing.
        GameLayer* board = boardOf();
        // Checked before anything is taken, so on this return the item from the pack stays in
        // stock for a later press.
        if (!board || !board->m_readyPaopao) {
            engine::log("GameUI: no launcher bubble for %s", info.button);
            return;
        }
        // Load first, then arm, as in pressLauncherProp: the resets inside startButtonAction
        // expect the new bubble to be in place.
        toggleLauncherProp(board, tag);
    }
    // Gems are not involved here. If the pack brought the stock from 0 to 3, one is armed at once
    // and refreshView shows 2.
    addStock(info, -1);
    startButtonAction(tag);
    refreshView();
}

// Numbered like the resets: useProp1 is the aim line on Button_0, useProp6 the fire ball on
// Button_5.
void GameUI::useProp1() { useFromPack(GAME_UI_BUTTON_MIAOZHUN_TAG); }
void GameUI::useProp2() { useFromPack(GAME_UI_BUTTON_CHUIZI_TAG); }
void GameUI::useProp3() { useFromPack(GAME_UI_BUTTON_MOBANG_TAG); }
void GameUI::useProp4() { useFromPack(GAME_UI_BUTTON_CAIHONG_TAG); }
void GameUI::useProp5() { useFromPack(GAME_UI_BUTTON_SHANDIAN_TAG); }
void GameUI::useProp6() { useFromPack(GAME_UI_BUTTON_HUOYAN_TAG); }
