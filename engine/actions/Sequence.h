#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another. Its length in frames is the sum of its
// parts'. When a part ends, the next one starts in the same frame and its
// leading instant parts (call-backs, show, place...) run in that frame too;
// its first interval step comes in the next frame. So Sequence(MoveTo 0.3 s,
// CallFunc) started in frame k moves in frames k+1..k+18 and calls back in
// frame k+18, and instant parts at the head run at the first step.
class Sequence : public ActionInterval {
public:
    // Terminated by nullptr (or not): Sequence::create(a, b, c, nullptr).
    // Parts after the first null are ignored.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    // Null when a part has no reverse.
    Sequence* reverse() const override;
    bool isDone() const override { return index_ >= actions_.size(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override { advanceFrame(dt, false); }
    bool advanceFrame(float dt, bool frameTaken) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    Sequence() = default;

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::size_t index_ = 0;
};

}  // namespace engine
