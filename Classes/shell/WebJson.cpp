#include "shell/WebJson.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"

bool WebJson::parseObject(const std::string& text, const char* reader,
                          rapidjson::Document& document) {
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    document.Parse<flags>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::log("%s: the answer is not valid JSON (%s at byte %zu)", reader,
                    rapidjson::GetParseError_En(document.GetParseError()),
                    document.GetErrorOffset());
        return false;
    }
    if (!document.IsObject()) {
        engine::log("%s: the answer is not a JSON object", reader);
        return false;
    }
    return true;
}

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

const rapidjson::Value* WebJson::findObject(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = findMember(object, name);
    return value && value->IsObject() ? value : nullptr;
}

const rapidjson::Value* WebJson::findArray(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = findMember(object, name);
    return value && value->IsArray() ? value : nullptr;
}

bool WebJson::readInt(const rapidjson::Value& object, const char* name, int* value) {
    const rapidjson::Value* member = findMember(object, name);
    if (!member || !member->IsInt()) return false;
    *value = member->GetInt();
    return true;
}

bool WebJson::readString(const rapidjson::Value& object, const char* name, std::string* value) {
    const rapidjson::Value* member = findMember(object, name);
    if (!member || !member->IsString()) return false;
    value->assign(member->GetString(), member->GetStringLength());
    return true;
}
