/*
 * Calls static methods of the Java host by name and JNI signature. Each call first asks HostBridge
 * whether the method exists, logs the answer, and gives up quietly when it does not, so a host may
 * lack any of them. The shared object is tracked by a pointer that owns no reference.
 */
#include "shell/JavaJNI.h"

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/store/KeyValueStore.h"

#ifndef BUBBLE_HOST_CLASS
// Written with slashes, as JNI names classes. A build may define the macro itself to name another
// class.
#define BUBBLE_HOST_CLASS "org/bubble/game/JniTestHelper"
#endif

JavaJNI* JavaJNI::s_sharedJavaJNI = nullptr;

JavaJNI* JavaJNI::shareJavaJNI() {
    if (!s_sharedJavaJNI) createJavaJNI();
    // Reads the pointer again after creation: when set-up fails, the destructor has reset it, so
    // the caller gets null.
    return s_sharedJavaJNI;
}

JavaJNI* JavaJNI::createJavaJNI() {
    auto* bridge = new JavaJNI();
    // Stored before init, so the failure path relies on release running the destructor to clear
    // it.
    s_sharedJavaJNI = bridge;
    if (!bridge->init()) {
        engine::log("JavaJNI::createJavaJNI: node set-up failed");
        bridge->release();
        return nullptr;
    }
    bridge->autorelease();
    return bridge;
}

JavaJNI::~JavaJNI() {
    if (s_sharedJavaJNI == this) s_sharedJavaJNI = nullptr;
}

const char* JavaJNI::hostClassPath() { return BUBBLE_HOST_CLASS; }

bool JavaJNI::checkIsNetwork() {
    if (!engine::HostBridge::hasStaticMethod(hostClassPath(), "jniCheckIsNetwork", "()I")) {
        engine::log("checkIsNetwork:此函数不存在");
        return false;
    }
    engine::log("checkIsNetwork:此函数存在");
    const int answer =
        engine::HostBridge::callStaticIntMethod(hostClassPath(), "jniCheckIsNetwork", "()I");
    // Any other number, such as 0, 2 or -1, counts as no network.
    const bool isNetwork = answer == 1;
    engine::log("checkIsNetwork 返回的参数为：isNetwork = %s", isNetwork ? "true" : "false");
    return isNetwork;
}

void JavaJNI::updataGame(const char* url) {
    const char* signature = "(Ljava/lang/String;)V";
    if (!engine::HostBridge::hasStaticMethod(hostClassPath(), "jniUpdataGame", signature)) {
        engine::log("jniUpdataGame:此函数不存在");
        return;
    }
    engine::log("jniUpdataGame:此函数存在");
    // A null link is sent as an empty string, because a string cannot be built from a null
    // pointer.
    engine::HostBridge::callStaticVoidMethod(hostClassPath(), "jniUpdataGame", signature,
                                             {url ? url : ""});
}

void JavaJNI::exitGame() {
    if (!engine::HostBridge::hasStaticMethod(hostClassPath(), "jniGameExit", "()V")) {
        engine::log("jniGameExit:此函数不存在");
        return;
    }
    engine::log("jniGameExit:此函数存在");
    // The host may end the process at once: the settings go to disk first.
    engine::KeyValueStore::getInstance()->waitForWrites();
    engine::HostBridge::callStaticVoidMethod(hostClassPath(), "jniGameExit", "()V", {});
}
