#pragma once

#include "board/YuanConfig.h"
#include "engine/actions/ActionInterval.h"

// Moves its target once around an oval during its duration: from
// (center.x + radiusX, center.y), counter-clockwise or clockwise as the config
// says, switching the target's local z-order at half way. The black hole's
// swallowed shot circles it this way.
class YuanAction : public engine::ActionInterval {
public:
    // One full turn of the oval, in radians.
    static constexpr double FULL_TURN = 6.2831852;

    // Autoreleased; null when the interval cannot be set up.
    static YuanAction* create(float duration, const YuanConfig& config);
    bool initWithDuration(float duration, const YuanConfig& config);

    YuanAction* clone() const override;
    // The same oval run the other way round.
    YuanAction* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // Offsets from the centre at progress t (0 to 1).
    float getPositionXAtOval(float t) const;
    float getPositionYAtOval(float t) const;

    const YuanConfig& getConfig() const { return m_config; }

protected:
    YuanAction() = default;

private:
    YuanConfig m_config;
};
