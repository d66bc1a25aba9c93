#pragma once

#include <jni.h>

// The native methods of the host class: the seven that hand the game its
// identity values and options, the engine's entry points (start, frames,
// pause and resume, touches, back key, stop) and two for the host's own
// test (a self-test of the bridge and a state line).
class JniNatives {
public:
    JniNatives() = delete;

    // Registers each one the class declares; false (logged, exception
    // cleared) when the class or any of the methods is missing.
    static bool registerAll(JNIEnv* env, const char* classPath);
};
