#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

// Reading web answers: a member counts only when it has the expected kind;
// anything else is treated as absent.
class WebJson {
public:
    WebJson() = delete;

    // Parses iteratively (no recursion, whatever the nesting) and rejects
    // bytes that are not UTF-8. False, with a log line naming `reader`, when
    // the text is not a JSON object.
    static bool parseObject(const std::string& text, const char* reader,
                            rapidjson::Document& document);

    static const rapidjson::Value* findObject(const rapidjson::Value& object, const char* name);
    static const rapidjson::Value* findArray(const rapidjson::Value& object, const char* name);
    static bool readInt(const rapidjson::Value& object, const char* name, int* value);
    // A string that is not valid UTF-8 (a lone surrogate written as an
    // escape gets this far) is logged and treated as absent.
    static bool readString(const rapidjson::Value& object, const char* name, std::string* value);
    // Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool isValidUtf8(const char* text, std::size_t size);
};
