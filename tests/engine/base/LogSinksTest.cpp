#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

// Keeps the console quiet while a test floods the log.
struct QuietConsole {
    QuietConsole() { engine::LogSinks::setConsoleEnabled(false); }
    ~QuietConsole() { engine::LogSinks::setConsoleEnabled(true); }
};

TEST(LogSinks, RemoveWaitsForACallRunningOnAnotherThread) {
    QuietConsole quiet;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool release = false;
    std::atomic<bool> removed{false};
    bool removedWhileRunning = true;

    int id = engine::LogSinks::add([&](const std::string&) {
        std::unique_lock<std::mutex> lock(mutex);
        if (entered) return;
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        // remove() was called meanwhile; it must still be waiting for this call.
        removedWhileRunning = removed.load();
    });
    std::thread writer([] { engine::log("from the worker"); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return entered; });
    }
    std::thread remover([&] {
        engine::LogSinks::remove(id);
        removed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    writer.join();
    remover.join();
    EXPECT_FALSE(removedWhileRunning);
    EXPECT_TRUE(removed);
}

// A worker logs without pause while captures come and go on this thread: no
// line may reach a capture after its destructor has run (AddressSanitizer
// reports the use after free otherwise).
TEST(LogSinks, CapturesComeAndGoWhileAWorkerLogs) {
    QuietConsole quiet;
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) engine::log("worker line %d", 1);
    });
    for (int i = 0; i < 2000; ++i) {
        auto capture = std::make_unique<testsupport::LogCapture>();
        if (i % 7 == 0) std::this_thread::yield();
        capture.reset();
    }
    stop = true;
    worker.join();
}

TEST(LogSinks, SinkMayLogAndRemoveItself) {
    QuietConsole quiet;
    testsupport::LogCapture capture;
    int id = 0;
    int calls = 0;
    id = engine::LogSinks::add([&](const std::string& line) {
        ++calls;
        if (line != "first") return;
        engine::log("from the sink");
        engine::LogSinks::remove(id);
    });
    engine::log("first");
    engine::log("second");
    EXPECT_EQ(calls, 2);  // "first", then its own "from the sink"
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "from the sink", "second"}));
}

// A line is formatted in a buffer of its own length when it is long.
TEST(LogSinks, LinesOfAnyLengthArriveWhole) {
    QuietConsole quiet;
    for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 257u, 4000u}) {
        testsupport::LogCapture capture;
        const std::string text(length, 'x');
        engine::log("%s|%d", text.c_str(), 7);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{text + "|7"}) << length;
    }
}

}  // namespace
