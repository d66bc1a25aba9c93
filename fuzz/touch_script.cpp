// Feeds arbitrary bytes to the runner's script reader. A script it accepts
// holds events in frame order with finite points, and replaying it sends each
// event exactly once; a refusal names the line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/runner/InputSink.h"
#include "app/runner/TouchScript.h"

namespace {

class CountingInput : public InputSink {
public:
    void touch(Touch, engine::Vec2 point) override {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) __builtin_trap();
        ++sent;
    }
    void back() override { ++sent; }

    std::size_t sent = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TouchScript script;
    std::string error;
    if (!script.parse(text, &error)) {
        if (error.rfind("line ", 0) != 0 || !script.events().empty()) __builtin_trap();
        return 0;
    }
    int last = 0;
    for (const TouchScript::Event& event : script.events()) {
        if (event.frame < last) __builtin_trap();
        last = event.frame;
    }
    // Replays a few frames one by one, then everything left at once.
    CountingInput input;
    for (int frame = 0; frame < 3; ++frame) script.beforeFrame(frame, input);
    script.beforeFrame(last, input);
    script.beforeFrame(last, input);
    if (!script.finished() || input.sent != script.events().size()) __builtin_trap();
    return 0;
}
