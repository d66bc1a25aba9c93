#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/Vec2.h"
#include "tests/support/LogCapture.h"

namespace engine {
class Director;
class EventDispatcher;
class Scene;
}  // namespace engine

namespace testsupport {

// Boots a fresh headless engine for every test: a reset Director with a
// 480 x 800 frame, a temporary data folder (key-value store and writable
// path), random seed 1, the clock frozen at FIXED_CLOCK_MS, search paths
// tests/fixtures, Resources, generated resources; the audio record and the
// in-process host cleared. Tear-down resets the Director, delivers pending
// background completions, drains the autorelease pool and removes the data
// folder. A subclass overriding SetUp/TearDown calls these first/last.
class EngineFixture : public ::testing::Test {
public:
    static constexpr std::int64_t FIXED_CLOCK_MS = 1700000000000;  // 2023-11-14 22:13:20 UTC

protected:
    void SetUp() override;
    void TearDown() override;

    // A 480 x 1040 frame (visible 480 x 1040).
    void setTallScreen();
    // Runs whole frames (Director::mainLoop).
    void step(int frames = 1);
    // Makes `scene` the running scene at once when none runs; otherwise asks
    // for it with replaceScene and runs the one frame that applies it.
    void runScene(engine::Scene* scene);

    // Input, injected between frames as the host does; design coordinates.
    void tap(const engine::Vec2& location, int id = 0);
    void touchDown(int id, const engine::Vec2& location);
    void touchMove(int id, const engine::Vec2& location);
    void touchUp(int id, const engine::Vec2& location);
    void touchCancel(int id, const engine::Vec2& location);
    // The back key (code 6), pressed and released.
    void pressBack();

    static engine::Director* director();
    static engine::EventDispatcher* dispatcher();
    const std::string& dataFolder() const { return dataFolder_; }
    // The project's source folder ($BUBBLE_SOURCE_DIR, else where this file
    // was compiled from).
    static std::string sourceFolder();

    // Declares that error lines containing `text` are part of this test; any
    // other error line (engine::isErrorLine) fails the test at tear-down.
    void expectLog(const std::string& text) { log.expect(text); }

    LogCapture log;

private:
    std::string dataFolder_;
};

}  // namespace testsupport
