/*
 * Turns an interval's progress from 0 to 1 into a point on an oval and moves the target there,
 * with offsets from the cosine and sine of one angle.
 */
#include "board/YuanAction.h"

#include <cmath>

#include "engine/scene/Node.h"

YuanAction* YuanAction::create(float duration, const YuanConfig& config) {
    auto* action = new YuanAction();
    if (!action->initWithDuration(duration, config)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool YuanAction::initWithDuration(float duration, const YuanConfig& config) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    m_config = config;
    return true;
}

YuanAction* YuanAction::clone() const { return create(getDuration(), m_config); }

YuanAction* YuanAction::reverse() const {
    // Only the direction flips; the centre, radii and z-orders stay, so the front and back halves
    // keep their order in time.
    YuanConfig backwards = m_config;
    backwards.isCounterClockwise = !backwards.isCounterClockwise;
    return create(getDuration(), backwards);
}

void YuanAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
}

float YuanAction::getPositionXAtOval(float t) const {
    // Clockwise runs the angle down from a full turn: at t = 0.25 it is three quarters of a turn,
    // giving (0, -radiusY), where counter-clockwise gives (0, radiusY). Both directions start and
    // end at (radiusX, 0).
    const double turn = m_config.isCounterClockwise ? FULL_TURN * t : FULL_TURN * (1 - t);
    return static_cast<float>(m_config.radiusX * std::cos(turn));
}

float YuanAction::getPositionYAtOval(float t) const {
    const double turn = m_config.isCounterClockwise ? FULL_TURN * t : FULL_TURN * (1 - t);
    return static_cast<float>(m_config.radiusY * std::sin(turn));
}

void YuanAction::update(float t) {
    engine::Node* target = getTarget();
    if (target == nullptr) return;
    target->setPosition(m_config.center.x + getPositionXAtOval(t),
                        m_config.center.y + getPositionYAtOval(t));
    // Exactly half way still uses the first z-order.
    target->setLocalZOrder(t <= 0.5f ? m_config.zOrders.first : m_config.zOrders.second);
}
