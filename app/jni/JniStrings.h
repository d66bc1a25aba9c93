#pragma once

#include <string>

#include <jni.h>

// Text across the JNI boundary. Strings are read and made as UTF-16, never
// as the VM's modified UTF-8, so every character (and a NUL) survives and
// malformed text from outside cannot upset the VM.
class JniStrings {
public:
    JniStrings() = delete;

    // A null string reads as empty; a failed read is logged and gives empty.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // Null (logged, exception cleared) when the VM cannot make the string.
    static jstring toJava(JNIEnv* env, const std::string& text);
};
