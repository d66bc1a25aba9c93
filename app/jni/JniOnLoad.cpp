// The library's JNI hooks: the VM is captured for the host bridge and the
// game's natives are registered on the host class (a build setting).
#if ENGINE_HAVE_JNI

#include <jni.h>

#include "app/jni/JniNatives.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHost.h"

#ifndef BUBBLE_HOST_CLASS
#define BUBBLE_HOST_CLASS "org/bubble/game/JniTestHelper"
#endif

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) {
        engine::log("JNI_OnLoad: no JNI environment on the loading thread");
        return JNI_ERR;
    }
    engine::JniHost::setJavaVM(vm);
    // Without the natives the host could not hand over its values; the load
    // still succeeds so the host sees its own missing-method errors.
    JniNatives::registerAll(env, BUBBLE_HOST_CLASS);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    engine::JniHost::setJavaVM(nullptr);
}

#endif  // ENGINE_HAVE_JNI
