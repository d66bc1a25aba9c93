// The board's touches: aiming, the launcher swap, the armed drag props and the
// spotlight tutorial's taps.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// Aims strictly inside (20, 160) degrees count.
constexpr float AIM_ANGLE_MIN = 20;
constexpr float AIM_ANGLE_MAX = 160;
// A tutorial tap counts within this distance of its cell's centre.
constexpr float TEACH_TAP_RADIUS = 30;
constexpr float BUTTON_SETTLE_SECONDS = 0.2f;

// One value for each prop that is armed in the HUD and then released on the board. fireDragProp
// switches over it, so a new value needs its own case there, its own info record and its own flag
// test in translateEnded.
enum class DragProp { ChuiZi, MoBang, Yinbaoqi };

// Ties a prop to the name of its HUD button and to its log line. The log line is a format string
// and has to hold exactly one %s, which fireDragProp fills with "false".
struct DragPropInfo {
    DragProp prop;
    const char* button;
    const char* logLine;
};

constexpr DragPropInfo CHUIZI_INFO = {DragProp::ChuiZi, "Button_1",
                                      "translateEnded  p_isUseProp_ChuiZi = %s"};
constexpr DragPropInfo MOBANG_INFO = {DragProp::MoBang, "Button_2",
                                      "translateEnded  p_isUseProp_MoBang = %s"};
constexpr DragPropInfo YINBAOQI_INFO = {DragProp::Yinbaoqi, "Button_4",
                                        "translateEnded  p_isUseProp_PaopaoShanDian = %s"};

// A tutorial step that waits for a tap on one board cell. The info pointer refers to one of the
// constants above, which live as long as the program, so nobody owns or frees it.
struct TeachStep {
    int teachIndex;
    int row;
    int col;
    const DragPropInfo* info;
};

// Steps are found by teachIndex, not by position in the table. While the tutorial index is 10, for
// example, only a tap near row 8, column 5 counts, and it fires the MoBang prop.
constexpr TeachStep TEACH_STEPS[] = {
    {8, 4, 6, &CHUIZI_INFO},
    {10, 8, 5, &MOBANG_INFO},
    {12, 14, 5, &YINBAOQI_INFO},
};

// Degrees from the launcher point; a point below it aims through it the other way.
float aimAngle(float x, float y) {
    // A negative result is turned by half a circle: -45 becomes 135, which is a usable aim, while
    // -10 becomes 170, which isAimValid then rejects.
    float angle = Tool::getRotate(x - READY_PAOPAO_X, y - READY_PAOPAO_Y);
    if (angle < 0) angle += 180;
    return angle;
}

// Both limits are excluded, so exactly 20 or 160 degrees gives no aim.
bool isAimValid(float angle) { return angle > AIM_ANGLE_MIN && angle < AIM_ANGLE_MAX; }

// Ends the HUD button's pulse, fires the prop at the point and clears its
// in-use flag (the flag is cleared, never toggled back on).
void fireDragProp(GameLayer* layer, const DragPropInfo& info, const engine::Vec2& point) {
    // Without a HUD or a button only the settling animation is skipped; the prop still fires and
    // its flag is still cleared.
    if (layer->m_gameUI) {
        if (engine::ui::Widget* button = layer->m_gameUI->getButton(info.button)) {
            // The running pulse has to stop first, or it would go on changing the scale while
            // ScaleTo brings it back to 1.
            button->stopAllActions();
            button->runAction(engine::ScaleTo::create(BUTTON_SETTLE_SECONDS, 1.0f));
        }
    }
    GameData* data = GameData::shareGameData();
    switch (info.prop) {
    case DragProp::ChuiZi:
        layer->playChuiZiAction(point);
        data->setIsUseProp_ChuiZi(false);
        break;
    case DragProp::MoBang:
        layer->playMoBangAction(point);
        data->setIsUseProp_MoBang(false);
        break;
    case DragProp::Yinbaoqi:
        layer->moveYinbaoqi(point);
        data->setIsUseProp_PaopaoShanDian(false);
        break;
    }
    engine::log(info.logLine, "false");
}

// While one of the three flags is set, translateBegin and translateMoved draw no aim line, and the
// release belongs to the prop.
bool isDragPropArmed() {
    const GameData* data = GameData::shareGameData();
    return data->getIsUseProp_ChuiZi() || data->getIsUseProp_MoBang() ||
           data->getIsUseProp_PaopaoShanDian();
}

}  // namespace

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    // Stored before the test below, so that if the lock is lifted in mid-touch, translateEnded
    // still judges this touch by its own starting point.
    m_touchBeganX = point.x;
    m_touchBeganY = point.y;
    // The order matters: isEnoughNum is more than a question. Once the goal is met it also removes
    // the add-bubble menu, switches off HUD touches and sets the winning action. With m_isTeach
    // tested first, none of that happens during the tutorial.
    if (m_isTeach || isEnoughNum() || m_isTouchLock) return true;
    translateBegin(m_touchBeganX, m_touchBeganY);
    return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    m_touchMovedX = point.x;
    m_touchMovedY = point.y;
    if (m_isTeach || isEnoughNum() || m_isTouchLock) return;
    translateMoved(m_touchBeganX, m_touchBeganY, m_touchMovedX, m_touchMovedY);
}

void GameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    m_touchEndedX = point.x;
    m_touchEndedY = point.y;
    // The tutorial takes over the whole release. An index without an entry in the table does
    // nothing, and no path from here reaches the normal shot.
    if (m_isTeach) {
        const int teachIndex = GameData::shareGameData()->getTeachIndex();
        for (const TeachStep& step : TEACH_STEPS) {
            if (step.teachIndex != teachIndex) continue;
            const engine::Vec2 centre = getActuralPoint(step.row, step.col);
            // A tap outside the circle leaves the step and the prop's flag as they are, so the
            // player can try again.
            if (!Tool::isPointInCircle(m_touchEndedX, m_touchEndedY, centre.x, centre.y,
                                       TEACH_TAP_RADIUS)) {
                return;
            }
            // The prop gets the tapped point itself, not the centre of the step's cell.
            fireDragProp(this, *step.info, point);
            // The HUD armed the prop for the step: it ends cleared.
            initTeach();
            return;
        }
        return;
    }
    if (isEnoughNum() || m_isTouchLock) return;
    translateEnded(m_touchBeganX, m_touchBeganY, m_touchMovedX, m_touchMovedY, m_touchEndedX,
                   m_touchEndedY);
}

void GameLayer::translateBegin(float x, float y) {
    if (isDragPropArmed()) return;
    if (Tool::isPointInCircle(x, y, m_fashejiaPos.x, m_fashejiaPos.y, m_fashejiaRadius)) return;
    const float angle = aimAngle(x, y);
    if (isAimValid(angle)) miaozhunxianAdd(angle);
}

void GameLayer::translateMoved(float beganX, float beganY, float movedX, float movedY) {
    if (isDragPropArmed()) return;
    // A touch that began in the swap circle never aims.
    if (Tool::isPointInCircle(beganX, beganY, m_fashejiaPos.x, m_fashejiaPos.y, m_fashejiaRadius)) {
        return;
    }
    // The angle follows the finger's present position; the starting point only serves the swap
    // test above.
    const float angle = aimAngle(movedX, movedY);
    if (isAimValid(angle)) {
        miaozhunxianReset(angle);
    } else {
        // Removing the line also disarms the shot, since translateEnded fires only while a line
        // exists.
        miaozhunxianDelete();
    }
}

// Decides what a release means, in fixed order: an armed prop, then the launcher swap, then a
// shot. The moved position is left unnamed because only the start and the end count.
void GameLayer::translateEnded(float beganX, float beganY, float, float, float endedX,
                               float endedY) {
    const GameData* data = GameData::shareGameData();
    const engine::Vec2 ended(endedX, endedY);
    // Each prop branch returns, so one release fires at most one prop even if several flags are
    // set.
    if (data->getIsUseProp_ChuiZi()) {
        fireDragProp(this, CHUIZI_INFO, ended);
        return;
    }
    if (data->getIsUseProp_MoBang()) {
        fireDragProp(this, MOBANG_INFO, ended);
        return;
    }
    if (data->getIsUseProp_PaopaoShanDian()) {
        fireDragProp(this, YINBAOQI_INFO, ended);
        return;
    }
    const engine::Vec2& centre = m_fashejiaPos;
    if (Tool::isPointInCircle(beganX, beganY, centre.x, centre.y, m_fashejiaRadius)) {
        // A touch begun on the launcher swaps or does nothing; it never
        // shoots, not even along an aim line left by an earlier touch.
        if (!Tool::isPointInCircle(endedX, endedY, centre.x, centre.y, m_fashejiaRadius)) return;
        if (!m_readyPaopao) return;
        const int type = m_readyPaopao->getType();
        // A loaded rainbow or fire ball stays where it is; only other bubbles can be swapped.
        if (type == Paopao_Caihong || type == Paopao_Huoyan) return;
        if (data->getReadyPaopaoNum() < 2) return;
        changeReadyToWait();
        changeWaitToReady();
        return;
    }
    const float angle = aimAngle(endedX, endedY);
    // A good angle alone is not enough. A release at 90 degrees without an aim line on the layer,
    // as after a touch that began under the lock and did not move, shoots nothing.
    if (!isAimValid(angle) || !getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG)) return;
    miaozhunxianDelete();
    fashePaopao(angle);
}
