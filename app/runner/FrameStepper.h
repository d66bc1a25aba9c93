#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/EngineEntry.h"
#include "app/runner/RunSummary.h"
#include "engine/platform/Clock.h"
#include "engine/textures/TextureCache.h"

// Frames as the runner runs them. Header only: the engine's entry points are
// linked into the programs that use it, not into runner_lib.
class FrameStepper {
public:
    // The title is up after about 111 frames.
    static constexpr int TITLE_FRAMES_MAX = 600;

    // Runs one frame. Pictures asked for in the background are decoded
    // before it, so the frame delivers every one of them: a run does not
    // depend on how fast the loader thread is.
    static void step() {
        engine::TextureCache* pictures = engine::TextureCache::getInstance();
        if (pictures->pendingAsyncCount() > 0) pictures->waitForLoaderIdleForTests();
        if (frameClock_) {
            // Whole milliseconds that keep the clock at frames * 1000 / 60.
            ++clockFrames_;
            const std::int64_t due = clockFrames_ * 1000 / 60;
            engine::Clock::advance(due - clockAdvanced_);
            clockAdvanced_ = due;
        }
        const auto begin = std::chrono::steady_clock::now();
        const std::int64_t cpuBegin = threadCpuNanoseconds();
        engineStep(1);
        lastFrameCpuNanoseconds_ = threadCpuNanoseconds() - cpuBegin;
        lastFrameNanoseconds_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - begin)
                                    .count();
        if (afterFrame_) afterFrame_();
    }

    // Runs after every step's frame, outside its timing: the runner's own
    // bookkeeping of what the frame did (its reading of the log). Empty: none.
    static void setAfterFrame(std::function<void()> work) { afterFrame_ = std::move(work); }

    // The wall time of the last step's frame, the wait for background
    // picture decoding before it left out (a device decodes them meanwhile),
    // and the CPU time this thread spent in it: on a busy machine a frame's
    // wall time also holds the time it waited for a core.
    static std::int64_t lastFrameNanoseconds() { return lastFrameNanoseconds_; }
    static std::int64_t lastFrameCpuNanoseconds() { return lastFrameCpuNanoseconds_; }

    // From now on the wall clock stands still between frames and moves on
    // by 1/60 s with each one, from the present whole second: what the game
    // times by the clock (butterfly hits) no longer depends on how fast the
    // machine runs the frames.
    static void useFrameClock() {
        engine::Clock::setFixed(engine::Clock::nowSeconds() * 1000);
        frameClock_ = true;
        clockFrames_ = 0;
        clockAdvanced_ = 0;
    }

    // Runs frames until the title screen is up (not fading); returns the
    // frames run, adding them to *frames. False when it never came up.
    static bool reachTitle(int* frames) {
        for (int i = 0; i < TITLE_FRAMES_MAX && !engineIsEndRequested(); ++i) {
            if (RunSummary::sceneName() == "title") return true;
            step();
            ++*frames;
        }
        return RunSummary::sceneName() == "title";
    }

private:
    static std::int64_t threadCpuNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    static inline std::function<void()> afterFrame_;
    static inline bool frameClock_ = false;
    static inline std::int64_t clockFrames_ = 0;
    static inline std::int64_t clockAdvanced_ = 0;
    static inline std::int64_t lastFrameNanoseconds_ = 0;
    static inline std::int64_t lastFrameCpuNanoseconds_ = 0;
};
