#pragma once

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
    static bool readString(const rapidjson::Value& object, const char* name, std::string* value);
};
