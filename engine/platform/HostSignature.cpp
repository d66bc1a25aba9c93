/*
 * Compares whole signature strings exactly, so a near match such as "()V" for an int call is
 * refused.
 */
#include "engine/platform/HostSignature.h"

namespace engine {

bool HostSignature::isIntWithoutArguments(const std::string& signature) {
    return signature == "()I";
}

bool HostSignature::isVoidWithStrings(const std::string& signature, std::size_t stringCount) {
    // A count of 0 builds "()V".
    std::string expected = "(";
    for (std::size_t i = 0; i < stringCount; ++i) expected += "Ljava/lang/String;";
    expected += ")V";
    return signature == expected;
}

}  // namespace engine
