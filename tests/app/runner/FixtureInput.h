#pragma once

#include <functional>
#include <utility>

#include "app/runner/InputSink.h"

namespace runnertest {

// The players' touches, handed to a test fixture's own touch calls (which
// send them as the host does).
class FixtureInput : public InputSink {
public:
    explicit FixtureInput(std::function<void(Touch, engine::Vec2)> send) : send_(std::move(send)) {}
    void touch(Touch phase, engine::Vec2 point) override { send_(phase, point); }
    void back() override {}

private:
    std::function<void(Touch, engine::Vec2)> send_;
};

}  // namespace runnertest
