#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/InProcessHost.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::HostBridge;
using engine::HostCall;
using engine::InProcessHost;

constexpr const char* HOST_CLASS = "org/bubble/game/JniTestHelper";

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        InProcessHost::getInstance()->clearCalls();
        InProcessHost::getInstance()->clearIntAnswers();
        InProcessHost::getInstance()->clearMissingMethods();
    }
    static InProcessHost* host() { return InProcessHost::getInstance(); }
};

TEST_F(HostBridgeTest, WithoutAVmTheInProcessHostAnswersAndRecords) {
    ASSERT_FALSE(HostBridge::usesJvm());
    host()->setIntAnswer("jniCheckIsNetwork", 1);
    EXPECT_EQ(HostBridge::callStaticIntMethod(HOST_CLASS, "jniCheckIsNetwork", "()I"), 1);
    host()->setIntAnswer("jniCheckIsNetwork", 0);
    EXPECT_EQ(HostBridge::callStaticIntMethod(HOST_CLASS, "jniCheckIsNetwork", "()I"), 0);
    HostBridge::callStaticVoidMethod(HOST_CLASS, "jniUpdataGame", "(Ljava/lang/String;)V",
                                     {"http://example.test/app?x=1&y=\xe2\x82\xac"});
    HostBridge::callStaticVoidMethod(HOST_CLASS, "jniGameExit", "()V", {});

    std::vector<HostCall> expected = {
        {HOST_CLASS, "jniCheckIsNetwork", "()I", {}},
        {HOST_CLASS, "jniCheckIsNetwork", "()I", {}},
        {HOST_CLASS,
         "jniUpdataGame",
         "(Ljava/lang/String;)V",
         {"http://example.test/app?x=1&y=\xe2\x82\xac"}},
        {HOST_CLASS, "jniGameExit", "()V", {}},
    };
    EXPECT_EQ(host()->calls(), expected);
    host()->clearCalls();
    EXPECT_TRUE(host()->calls().empty());
}

TEST_F(HostBridgeTest, UnknownIntMethodAnswersZeroAndLogs) {
    testsupport::LogCapture log;
    EXPECT_EQ(HostBridge::callStaticIntMethod(HOST_CLASS, "jniNoSuchThing", "()I"), 0);
    EXPECT_TRUE(log.contains(
        "InProcessHost: no answer set for org/bubble/game/JniTestHelper.jniNoSuchThing, "
        "answering 0"));
    EXPECT_EQ(host()->calls().size(), 1u);
}

// A signature that does not match the arguments would make a JVM read
// garbage; such calls are refused before either back end sees them.
TEST_F(HostBridgeTest, RefusesSignaturesThatDoNotMatchTheArguments) {
    struct Case {
        const char* signature;
        std::vector<std::string> args;
    };
    std::vector<Case> voidCases = {
        {"(Ljava/lang/String;)V", {}},
        {"()V", {"extra"}},
        {"(I)V", {"1"}},
        {"(Ljava/lang/String;)I", {"x"}},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {"only one"}},
        {"Ljava/lang/String;V", {"x"}},
        {"", {}},
    };
    host()->setIntAnswer("m", 7);
    testsupport::LogCapture log;
    for (const Case& c : voidCases) {
        HostBridge::callStaticVoidMethod(HOST_CLASS, "m", c.signature, c.args);
    }
    for (const char* signature : {"()V", "(I)I", "()Z", "()J", "I", ""}) {
        EXPECT_EQ(HostBridge::callStaticIntMethod(HOST_CLASS, "m", signature), 0) << signature;
    }
    EXPECT_TRUE(host()->calls().empty());
    EXPECT_EQ(log.lines().size(), voidCases.size() + 6);

    HostBridge::callStaticVoidMethod(HOST_CLASS, "m", "(Ljava/lang/String;Ljava/lang/String;)V",
                                     {"a", "b"});
    EXPECT_EQ(host()->calls().size(), 1u);
}

TEST_F(HostBridgeTest, LookupFindsEveryMethodUntilOneIsMarkedMissing) {
    EXPECT_TRUE(HostBridge::hasStaticMethod(HOST_CLASS, "jniGameExit", "()V"));
    host()->setMethodMissing("jniGameExit", true);
    EXPECT_FALSE(HostBridge::hasStaticMethod(HOST_CLASS, "jniGameExit", "()V"));
    EXPECT_TRUE(HostBridge::hasStaticMethod(HOST_CLASS, "jniCheckIsNetwork", "()I"));
    host()->setMethodMissing("jniGameExit", false);
    EXPECT_TRUE(HostBridge::hasStaticMethod(HOST_CLASS, "jniGameExit", "()V"));
    host()->setMethodMissing("jniCheckIsNetwork", true);
    host()->clearMissingMethods();
    EXPECT_TRUE(HostBridge::hasStaticMethod(HOST_CLASS, "jniCheckIsNetwork", "()I"));
    // A lookup is not a call.
    EXPECT_TRUE(host()->calls().empty());
}

TEST_F(HostBridgeTest, RecordsCallsFromSeveralThreads) {
    host()->setIntAnswer("jniCheckIsNetwork", 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                HostBridge::callStaticIntMethod(HOST_CLASS, "jniCheckIsNetwork", "()I");
                HostBridge::callStaticVoidMethod(HOST_CLASS, "jniGameExit", "()V", {});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(host()->calls().size(), 800u);
}

}  // namespace
