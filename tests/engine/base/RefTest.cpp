/*
 * Checks when objects die and when deferred work runs: reference counts, the autorelease pool,
 * strong and weak pointers and the main-thread queue, plus the logging of outside text. The pool
 * and the queue are shared instances, so the tests drain what they put in.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "tests/support/LogCapture.h"

namespace {

// Counts its destructions in an int owned by the test, which can still be read once the object is
// gone.
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectLivesUntilDrain) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->autorelease();
    EXPECT_EQ(deaths, 0);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RetainKeepsObjectPastDrain) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->autorelease();
    // The count is now 2; the drain takes off the one handed to the pool and leaves 1.
    p->retain();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RefPtrSelfAssignmentKeepsObject) {
    int deaths = 0;
    engine::RefPtr<Probe> ptr;
    {
        auto* p = new Probe(&deaths);
        ptr = p;
        p->release();
    }
    // Releasing the old object before retaining the new one would destroy it here, since ptr holds
    // the only count.
    ptr = ptr.get();
    EXPECT_EQ(deaths, 0);
    ptr.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(MainThreadQueue, RunsTasksInArrivalOrderAndDefersTasksPostedWhileDraining) {
    std::vector<int> order;
    auto& q = engine::MainThreadQueue::instance();
    q.post([&] {
        order.push_back(1);
        // Waits for the next drain, so a task that keeps posting itself cannot hold one drain
        // forever.
        q.post([&] { order.push_back(3); });
    });
    q.post([&] { order.push_back(2); });
    q.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    q.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Log, OutsideTextIsAnArgumentAndCapturedByteForByte) {
    testsupport::LogCapture capture;
    const char* typed = "100% %s \xe4\xb8\xad";
    engine::log("name: %s", typed);
    EXPECT_TRUE(capture.contains(std::string("name: ") + typed));
}

}  // namespace

namespace {

TEST(WeakPtr, ReadsNullOnceObjectIsDestroyed) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    engine::WeakPtr<Probe> weak(p);
    EXPECT_EQ(weak.get(), p);
    p->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
