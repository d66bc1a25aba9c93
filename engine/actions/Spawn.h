#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions side by side, all starting together; in each frame the parts
// step in the order given. Its length in frames is its longest part's; it
// ends in the frame its last part ends.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    bool isDone() const override { return remaining_ == 0; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override { advanceFrame(dt, false); }
    bool advanceFrame(float dt, bool frameTaken) override;

private:
    Spawn() = default;

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
    std::size_t remaining_ = 0;
};

}  // namespace engine
