#pragma once

#include <string>

namespace engine {

// Text handed to the host may come from outside (a web answer). JNI's
// NewStringUTF requires valid modified UTF-8 and some VMs abort on anything
// else, so strings are decoded here and passed as UTF-16 instead.
class Utf8 {
public:
    // Malformed, overlong, surrogate and out-of-range sequences each become
    // U+FFFD; code points above U+FFFF become surrogate pairs.
    static std::u16string toUtf16(const std::string& text);
    // The way back, for text the host hands in: an unpaired surrogate
    // becomes U+FFFD.
    static std::string fromUtf16(const std::u16string& text);
};

}  // namespace engine
