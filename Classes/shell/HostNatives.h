#pragma once

#include <string>

// What the host's seven native methods do with the text they hand over,
// apart from the JNI glue (app/jni). Any thread: each stores into GameData,
// whose host values are locked. The text is UTF-8.
class HostNatives {
public:
    HostNatives() = delete;

    static void setGameMusic(const std::string& text);
    static void setGameID(const std::string& text);
    static void setGameVerson(const std::string& text);
    static void setChannel(const std::string& text);
    static void setIMEI(const std::string& text);
    static void setPhoneType(const std::string& text);
    static void setSimType(const std::string& text);

    // The leading integer of a text as atoi reads it (white space, an
    // optional sign, decimal digits up to the first other character; 0
    // without digits), except that a value beyond int saturates instead of
    // being undefined.
    static int textToInt(const std::string& text);
};
