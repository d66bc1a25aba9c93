/*
 * Converts between Java strings and UTF-8 through a UTF-16 copy, turning a failure into an empty
 * or null result instead of a pending Java exception.
 */
#if ENGINE_HAVE_JNI

#include "app/jni/JniStrings.h"

#include "engine/base/Log.h"
#include "engine/platform/Utf8.h"

std::string JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        engine::log("JniStrings: cannot read a host string");
        return std::string();
    }
    // Copied with an explicit length, because the VM's buffer need not end in a NUL and the text
    // may contain one. The copy comes before the release, after which the pointer is no longer
    // valid.
    std::u16string units(reinterpret_cast<const char16_t*>(chars),
                         static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return engine::Utf8::fromUtf16(units);
}

jstring JniStrings::toJava(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = engine::Utf8::toUtf16(text);
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (!made) {
        env->ExceptionClear();
        engine::log("JniStrings: cannot make a host string of %zu bytes", text.size());
    }
    return made;
}

#endif  // ENGINE_HAVE_JNI
