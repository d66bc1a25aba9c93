/*
 * Checks the bridge through which the game asks the host platform about the network, starts an
 * update and exits. An in-process host stands in for the Java side: tests set its answers or mark
 * methods as missing, then compare the recorded calls and the log with what is expected. The rest
 * covers saving the store before exit and the lifetime of the shared bridge object, which is
 * released at the end of a frame and created again on demand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/InProcessHost.h"
#include "engine/store/KeyValueStore.h"
#include "shell/JavaJNI.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SlowStoreWriter.h"

namespace {

using engine::HostCall;

class JavaJNITest : public testsupport::EngineFixture {
protected:
    static engine::InProcessHost* host() { return engine::InProcessHost::getInstance(); }
    // Builds the record expected from the host. The signature is a JNI descriptor: "()I" takes
    // nothing and returns an int, "(Ljava/lang/String;)V" takes a string and returns nothing.
    static HostCall call(const char* method, const char* signature,
                         std::vector<std::string> args = {}) {
        return {JavaJNI::hostClassPath(), method, signature, std::move(args)};
    }
};

TEST_F(JavaJNITest, NetworkIsThereOnlyWhenTheHostAnswersExactlyOne) {
    struct Case {
        int answer;
        bool expected;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        host()->setIntAnswer("jniCheckIsNetwork", c.answer);
        // Calls and log lines pile up across the loop, so both are emptied to let each answer be
        // compared with exactly one call and two lines.
        host()->clearCalls();
        log.clear();
        EXPECT_EQ(JavaJNI::shareJavaJNI()->checkIsNetwork(), c.expected) << c.answer;
        EXPECT_EQ(host()->calls(), std::vector<HostCall>{call("jniCheckIsNetwork", "()I")});
        const std::vector<std::string> expectedLog = {
            "checkIsNetwork:此函数存在", std::string("checkIsNetwork 返回的参数为：isNetwork = ") +
                                             (c.expected ? "true" : "false")};
        EXPECT_EQ(log.lines(), expectedLog) << c.answer;
    }
}

TEST_F(JavaJNITest, AMissingHostMethodIsLoggedAndNotCalled) {
    expectLog(":此函数不存在");
    // The host would answer yes, so the false result below can only come from the missing method.
    host()->setIntAnswer("jniCheckIsNetwork", 1);
    for (const char* method : {"jniCheckIsNetwork", "jniUpdataGame", "jniGameExit"}) {
        host()->setMethodMissing(method, true);
    }
    EXPECT_FALSE(JavaJNI::checkIsNetwork());
    JavaJNI::updataGame("https://example.test/new.apk");
    JavaJNI::exitGame();
    EXPECT_TRUE(host()->calls().empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"checkIsNetwork:此函数不存在", "jniUpdataGame:此函数不存在",
                                        "jniGameExit:此函数不存在"}));
}

TEST_F(JavaJNITest, UpdateAndExitReachTheHostWithTheirArguments) {
    const std::string link = "https://example.test/app.apk?v=1.10&name=\xe5\x90\x8d";
    JavaJNI::shareJavaJNI()->updataGame(link.c_str());
    // A null link reaches the host as an empty string, and the call is still made.
    JavaJNI::updataGame(nullptr);
    JavaJNI::shareJavaJNI()->exitGame();
    const std::vector<HostCall> expected = {
        call("jniUpdataGame", "(Ljava/lang/String;)V", {link}),
        call("jniUpdataGame", "(Ljava/lang/String;)V", {""}),
        call("jniGameExit", "()V"),
    };
    EXPECT_EQ(host()->calls(), expected);
    EXPECT_EQ(log.count("jniUpdataGame:此函数存在"), 2u);
    EXPECT_EQ(log.count("jniGameExit:此函数存在"), 1u);
}

// The host may end the process as soon as it is told to exit.
TEST_F(JavaJNITest, ExitReachesTheHostOnlyOnceTheStoreIsOnDisk) {
    // Slows the writing to disk, so that an exit which did not wait for it would reach the check
    // below too early.
    testsupport::SlowStoreWriter slow;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey("gems", 42);
    store->flush();
    JavaJNI::exitGame();
    // Reads the stored file rather than the store in memory; the fallback of -1 would show that
    // the value had not been written yet.
    EXPECT_EQ(testsupport::SlowStoreWriter::onDisk(dataFolder(), "gems", -1), 42);
    EXPECT_EQ(host()->calls(), std::vector<HostCall>{call("jniGameExit", "()V")});
}

TEST_F(JavaJNITest, TheBridgeObjectLastsAFrameAndIsMadeAgainWhenNeeded) {
    JavaJNI* first = JavaJNI::shareJavaJNI();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(JavaJNI::shareJavaJNI(), first);
    // A weak pointer watches the object without holding it, so it turns null when the bridge is
    // destroyed.
    engine::WeakPtr<JavaJNI> watch(first);
    step(1);  // the frame's end releases it
    EXPECT_EQ(watch.get(), nullptr);

    JavaJNI* second = JavaJNI::shareJavaJNI();
    ASSERT_NE(second, nullptr);
    engine::WeakPtr<JavaJNI> watchSecond(second);
    host()->setIntAnswer("jniCheckIsNetwork", 1);
    EXPECT_TRUE(second->checkIsNetwork());

    // A bridge made apart becomes the shared one; the older one's end does
    // not clear the pointer to the newer.
    JavaJNI* made = JavaJNI::createJavaJNI();
    // The extra reference keeps the newer bridge through the next step, while the older one is
    // released there.
    made->retain();
    step(1);
    EXPECT_EQ(watchSecond.get(), nullptr);
    EXPECT_EQ(JavaJNI::shareJavaJNI(), made);
    made->release();
    step(1);
}

}  // namespace
