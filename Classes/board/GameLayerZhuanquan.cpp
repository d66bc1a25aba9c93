// The turning board of wheel levels: a landing sets the bubble layer turning
// about the cat; the turn slows down by itself, and every bubble it carries
// off the screen or down into the launcher's zone bursts.

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* UPDATA_ZHUANQUAN_KEY = "GameLayer::updataZhuanquan";
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float ACCEL = 0.05f;
constexpr double SPEED_MIN = 0.05;
constexpr int ACCEL_EVERY_FRAMES = 5;

}  // namespace

// Uses rowGoal and colGoal as the landing cell, so they must be set before the call. Without a
// bubble in the cat's cell there is nothing to turn about and the board stays still.
void GameLayer::actionZhuanquan(PaopaoBig* shot) {
    if (!shot || !m_paopaoLayer || !isBoardCell(m_catRow, m_catCol) ||
        !m_paopaoBoard[m_catRow][m_catCol]) {
        return;
    }
    const engine::Vec2 landing = getActuralPoint(rowGoal, colGoal);
    const engine::Vec2 cat = getActuralPoint(m_catRow, m_catCol);

    // A vertical shot has no horizontal speed to divide by, so its angle is set to 90 outright,
    // which makes s 0 and gives no turn. The flatter the shot, the larger s becomes.
    const float angle = shot->m_vx == 0 ? 90.0f : std::atan(shot->m_vy / shot->m_vx) * RAD_TO_DEG;
    float s = std::fabs(90 - std::fabs(angle));
    // The sign gives the direction of the turn. A shot rising at 45 degrees and landing right of
    // the cat has s = -45 and v = -15, and a negative rotation turns the board anticlockwise.
    if ((landing.x > cat.x && shot->m_vy > 0) || (landing.x <= cat.x && shot->m_vy < 0)) s = -s;
    const float v = s * 4 / 3 / 4;

    m_zhuanquanAccel = ACCEL;
    // The starting speed from which a steady slowdown of ACCEL would cover |v| degrees: for |v| =
    // 15 it is 0.05 * sqrt(600), about 1.22. As the speed drops only every fifth frame, the real
    // turn is roughly five times as long.
    m_zhuanquanSpeed = std::fabs(ACCEL * std::sqrt(std::fabs(2 * v / ACCEL)));
    // Speed and acceleration get opposite signs, so the steps added in updataZhuanquan always
    // brake.
    if (v >= 0) {
        m_zhuanquanAccel = -ACCEL;
    } else {
        m_zhuanquanSpeed = -m_zhuanquanSpeed;
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // An anchor is a fraction of the node's size and the point it rotates about. A cat at (320,
    // 700) on a visible area of 640 by 1000 gives (0.5, 0.7).
    m_zhuanquanAnchor = engine::Vec2(cat.x / visible.width, cat.y / visible.height);
    m_paopaoLayer->setAnchorPoint(m_zhuanquanAnchor);
    m_zhuanquanFrame = 0;
    schedule([this](float dt) { updataZhuanquan(dt); }, UPDATA_ZHUANQUAN_KEY);
}

void GameLayer::updataZhuanquan(float) {
    m_zhuanquanFrame += 1;
    const double speed = m_zhuanquanSpeed;
    // The speed changes in steps of 0.05 and would rarely hit 0 exactly, so anything within
    // SPEED_MIN is set to 0. The exact comparison at the end of this method relies on that.
    if (speed > SPEED_MIN || speed < -SPEED_MIN) {
        if (m_zhuanquanFrame % ACCEL_EVERY_FRAMES == 0) m_zhuanquanSpeed += m_zhuanquanAccel;
    } else {
        m_zhuanquanSpeed = 0;
    }
    // Turned before the loop, so that the positions read there belong to this frame.
    m_paopaoLayer->setRotation(m_paopaoLayer->getRotation() + m_zhuanquanSpeed);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bool burst = false;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            PaopaoBig* bubble = m_paopaoBoard[row][col];
            if (!bubble) continue;
            const engine::Vec2 p = getActuralPoint(row, col);
            const float w = bubble->getContentSize().width;
            const float h = bubble->getContentSize().height;
            // A bubble bursts as soon as its edge crosses the left, right or top border: at width
            // 64 on a visible width of 640, that is x below 32 or above 608. At the bottom the
            // limit is one bubble height above the launcher.
            if (!(p.x > visible.width - w / 2 || p.x < w / 2 || p.y > visible.height - h / 2 ||
                  p.y < READY_PAOPAO_Y + h)) {
                continue;
            }
            removePaopaoFromPaopaoLayer(row, col);
            burst = true;
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(BURST_FILE);
            if (engine::Armature* effect = engine::Armature::create("paopaobaozha")) {
                effect->getAnimation()->play("paopaobaozha");
                effect->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                effect->setPosition(p);
                effect->getAnimation()->setMovementEventCallFunc(
                    [this](engine::Armature* armature, engine::MovementEventType event,
                           const std::string& name) { removeArmature(armature, event, name); });
                addChild(effect, GAME_LAYER_EXPLOSION_Z, GAME_LAYER_BURST_TAG);
            }
        }
    }
    // Bubbles that hung from the burst ones fall.
    if (burst) {
        resetAllPass();
        checkDownPaopao();
        downPaopao();
    }
    // Comes last, so the frame in which the board stops still gets its burst check.
    if (m_zhuanquanSpeed == 0) unschedule(UPDATA_ZHUANQUAN_KEY);
}
