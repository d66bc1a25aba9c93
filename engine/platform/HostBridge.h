#pragma once

#include <string>
#include <vector>

namespace engine {

// Calls the host's static methods by class path, method name and signature.
// With a Java VM set (JniHost::setJavaVM) the calls go to the JVM, otherwise
// to InProcessHost. Only "()I" for int calls and string-only "(...)V" for
// void calls are accepted; anything else is logged and skipped.
class HostBridge {
public:
    static int callStaticIntMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature);
    static void callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature,
                                     const std::vector<std::string>& stringArgs);
    // Looks the method up without calling it: true when the host has it.
    static bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);
    // True when a Java VM is set and receives the calls.
    static bool usesJvm();
};

}  // namespace engine
