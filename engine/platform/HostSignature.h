#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The host bridge passes no argument types other than strings, so only two
// JNI method shapes are allowed. A signature that does not match what is
// passed would make the JVM read garbage; it is refused before any call.
class HostSignature {
public:
    // "()I"
    static bool isIntWithoutArguments(const std::string& signature);
    // "(" + stringCount times "Ljava/lang/String;" + ")V"
    static bool isVoidWithStrings(const std::string& signature, std::size_t stringCount);
};

}  // namespace engine
