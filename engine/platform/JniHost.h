#pragma once

#include <string>
#include <vector>

#include <jni.h>

namespace engine {

// The host bridge's JVM back end. The VM pointer comes from JNI_OnLoad in the
// app; libjvm is never linked here. Every failure (class or method missing,
// an exception thrown by the host) is logged, the exception cleared, and 0 or
// nothing returned, so a host fault never reaches the game as a crash.
class JniHost {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed (it
    // is detached again when the thread ends). Null, logged, on failure.
    static JNIEnv* getEnv();

    // A lookup only; a missing class or method is logged and gives false.
    static bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);
    // Signatures are checked as HostSignature describes.
    static int callStaticIntMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature);
    static void callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature,
                                     const std::vector<std::string>& stringArgs);
};

}  // namespace engine
