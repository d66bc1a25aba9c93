// Runs the JVM back end against a real JVM. Only this test program links
// libjvm (the engine never does); left out when no JDK was found.
#if ENGINE_HAVE_JNI && BUBBLE_TEST_JVM

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/JniHost.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::HostBridge;
using engine::JniHost;

// One VM per process (a JVM cannot be created twice). It is made on a helper
// thread that detaches again, as a launcher would, so the test threads are
// attached by JniHost itself.
JavaVM* sharedVm() {
    static JavaVM* vm = [] {
        JavaVM* made = nullptr;
        std::thread([&] {
            JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr},
                                      {const_cast<char*>("-Xint"), nullptr},
                                      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                      {const_cast<char*>("-Xrs"), nullptr}};
            JavaVMInitArgs args{};
            args.version = JNI_VERSION_1_8;
            args.nOptions = sizeof options / sizeof options[0];
            args.options = options;
            JNIEnv* env = nullptr;
            if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) == JNI_OK) {
                made->DetachCurrentThread();
            } else {
                made = nullptr;
            }
        }).join();
        return made;
    }();
    return vm;
}

std::u16string javaChars(JNIEnv* env, jstring text) {
    const jchar* chars = env->GetStringChars(text, nullptr);
    std::u16string copy(reinterpret_cast<const char16_t*>(chars),
                        static_cast<std::size_t>(env->GetStringLength(text)));
    env->ReleaseStringChars(text, chars);
    return copy;
}

// java.security.Security's property table is a static string map: a void
// host method taking strings whose effect the test can read back.
std::u16string securityProperty(JNIEnv* env, const char* key) {
    jclass security = env->FindClass("java/security/Security");
    jmethodID get =
        env->GetStaticMethodID(security, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring name = env->NewStringUTF(key);
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(security, get, name));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return u"<exception>";
    }
    std::u16string result = value ? javaChars(env, value) : u"<null>";
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(security);
    return result;
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sharedVm()) GTEST_SKIP() << "no JVM could be created";
        JniHost::setJavaVM(sharedVm());
        engine::InProcessHost::getInstance()->clearCalls();
    }
    void TearDown() override { JniHost::setJavaVM(nullptr); }
};

TEST_F(JniHostTest, BridgeCallsReachTheJvmAndNotTheInProcessHost) {
    ASSERT_TRUE(HostBridge::usesJvm());
    int threads = HostBridge::callStaticIntMethod("java/lang/Thread", "activeCount", "()I");
    EXPECT_GE(threads, 1);

    const char* key = "bubble.test.value";
    HostBridge::callStaticVoidMethod("java/security/Security", "setProperty",
                                     "(Ljava/lang/String;Ljava/lang/String;)V",
                                     {key, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"});
    JNIEnv* env = JniHost::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(securityProperty(env, key), u"caf\u00e9 \u20ac \U0001F600");

    // Bytes from outside that are not UTF-8 arrive replaced, not as a VM abort.
    HostBridge::callStaticVoidMethod("java/security/Security", "setProperty",
                                     "(Ljava/lang/String;Ljava/lang/String;)V",
                                     {key, "bad\xff\xc0 end"});
    EXPECT_EQ(securityProperty(env, key), u"bad\ufffd\ufffd end");
    EXPECT_TRUE(engine::InProcessHost::getInstance()->calls().empty());

    JniHost::setJavaVM(nullptr);
    EXPECT_FALSE(HostBridge::usesJvm());
    HostBridge::callStaticVoidMethod("java/lang/System", "gc", "()V", {});
    EXPECT_EQ(engine::InProcessHost::getInstance()->calls().size(), 1u);
}

TEST_F(JniHostTest, MissingClassesMethodsAndThrownExceptionsAreLoggedAndCleared) {
    JNIEnv* env = JniHost::getEnv();
    ASSERT_NE(env, nullptr);
    testsupport::LogCapture log;

    EXPECT_EQ(JniHost::callStaticIntMethod("org/bubble/NoSuchClass", "x", "()I"), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.containsSubstring("JniHost: class org/bubble/NoSuchClass not found"));

    EXPECT_EQ(JniHost::callStaticIntMethod("java/lang/Thread", "noSuchMethod", "()I"), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.containsSubstring("JniHost: static method java/lang/Thread.noSuchMethod()I"));

    JniHost::callStaticVoidMethod("java/lang/System", "loadLibrary", "(Ljava/lang/String;)V",
                                  {"bubble-no-such-library"});
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.containsSubstring(
        "JniHost: java/lang/System.loadLibrary threw java.lang.UnsatisfiedLinkError"));

    // A signature that does not fit the arguments never reaches the VM.
    log.clear();
    JniHost::callStaticVoidMethod("java/lang/System", "loadLibrary", "(Ljava/lang/String;)V", {});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsSubstring("does not take 0 strings"));

    // The VM still answers afterwards.
    EXPECT_GE(JniHost::callStaticIntMethod("java/lang/Thread", "activeCount", "()I"), 1);
}

TEST_F(JniHostTest, LookupFindsExistingStaticMethodsOnly) {
    JNIEnv* env = JniHost::getEnv();
    ASSERT_NE(env, nullptr);
    testsupport::LogCapture log;
    EXPECT_TRUE(HostBridge::hasStaticMethod("java/lang/Thread", "activeCount", "()I"));
    EXPECT_FALSE(HostBridge::hasStaticMethod("java/lang/Thread", "activeCount", "()V"));
    EXPECT_FALSE(HostBridge::hasStaticMethod("java/lang/Thread", "noSuchMethod", "()I"));
    EXPECT_FALSE(HostBridge::hasStaticMethod("org/bubble/NoSuchClass", "x", "()I"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.containsSubstring("JniHost: class org/bubble/NoSuchClass not found"));
    EXPECT_TRUE(engine::InProcessHost::getInstance()->calls().empty());
}

TEST_F(JniHostTest, OtherThreadsAreAttachedForTheCallAndDetachedWhenTheyEnd) {
    int before = JniHost::callStaticIntMethod("java/lang/Thread", "activeCount", "()I");
    int during = 0;
    bool noException = false;
    std::thread([&] {
        during = JniHost::callStaticIntMethod("java/lang/Thread", "activeCount", "()I");
        JNIEnv* env = JniHost::getEnv();
        noException = env && !env->ExceptionCheck();
    }).join();
    EXPECT_EQ(during, before + 1);
    EXPECT_TRUE(noException);
    EXPECT_EQ(JniHost::callStaticIntMethod("java/lang/Thread", "activeCount", "()I"), before);
}

}  // namespace

// The JVM keeps class and method data in memory LeakSanitizer cannot see
// into; its own allocations are not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

#endif
