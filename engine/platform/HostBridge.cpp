/*
 * Sends each host call to one of two back ends, picked again on every call by whether a Java VM is
 * set. Both call methods compare the signature with the arguments before picking, so a refused
 * call reaches neither back end and leaves only a log line.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/HostSignature.h"
#include "engine/platform/InProcessHost.h"

#if ENGINE_HAVE_JNI
#include "engine/platform/JniHost.h"
#endif

namespace engine {

bool HostBridge::usesJvm() {
#if ENGINE_HAVE_JNI
    // Nothing is cached here: calls made before the VM is set go to the in-process host, later
    // ones to the JVM.
    return JniHost::getJavaVM() != nullptr;
#else
    return false;
#endif
}

bool HostBridge::hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) {
#if ENGINE_HAVE_JNI
    if (usesJvm()) return JniHost::hasStaticMethod(classPath, method, signature);
#endif
    return InProcessHost::getInstance()->hasStaticMethod(classPath, method, signature);
}

int HostBridge::callStaticIntMethod(const std::string& classPath, const std::string& method,
                                    const std::string& signature) {
    if (!HostSignature::isIntWithoutArguments(signature)) {
        log("HostBridge: refused %s.%s, unsupported signature %s", classPath.c_str(),
            method.c_str(), signature.c_str());
        // A host method may also answer 0, so the caller cannot tell a refusal from a real answer;
        // only the log shows it.
        return 0;
    }
#if ENGINE_HAVE_JNI
    if (usesJvm()) return JniHost::callStaticIntMethod(classPath, method, signature);
#endif
    return InProcessHost::getInstance()->callStaticIntMethod(classPath, method, signature);
}

void HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature,
                                      const std::vector<std::string>& stringArgs) {
    // With one string in stringArgs only "(Ljava/lang/String;)V" passes; "()V" is refused.
    if (!HostSignature::isVoidWithStrings(signature, stringArgs.size())) {
        log("HostBridge: refused %s.%s, signature %s does not take %zu strings", classPath.c_str(),
            method.c_str(), signature.c_str(), stringArgs.size());
        return;
    }
#if ENGINE_HAVE_JNI
    if (usesJvm()) {
        JniHost::callStaticVoidMethod(classPath, method, signature, stringArgs);
        // Without this return the call would also be recorded by the in-process host.
        return;
    }
#endif
    InProcessHost::getInstance()->callStaticVoidMethod(classPath, method, signature, stringArgs);
}

}  // namespace engine
