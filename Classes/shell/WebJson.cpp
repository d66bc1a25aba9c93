/*
 * Parses an answer into a document whose root must be an object, then offers typed lookups on it.
 * The lookups share one member search and add their own type check, so a missing member and one of
 * the wrong type look the same to the caller. Strings pass a further byte check before they are
 * copied out.
 */
#include "shell/WebJson.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"

bool WebJson::parseObject(const std::string& text, const char* reader,
                          rapidjson::Document& document) {
    constexpr unsigned flags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    document.Parse<flags>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::log("%s: the answer is not valid JSON (%s at byte %zu)", reader,
                    rapidjson::GetParseError_En(document.GetParseError()),
                    document.GetErrorOffset());
        return false;
    }
    // Valid JSON may also be an array or a bare number; "[1,2]" parses without error and is turned
    // away here.
    if (!document.IsObject()) {
        engine::log("%s: the answer is not a JSON object", reader);
        return false;
    }
    return true;
}

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    // RapidJSON asserts when FindMember is called on a value that is not an object, so this test
    // must come first.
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
    // IsInt holds only for whole numbers that fit an int: 3.5 and 3000000000 both fail. On failure
    // *value is left untouched, so a default set beforehand survives.
    if (!member || !member->IsInt()) return false;
    *value = member->GetInt();
    return true;
}

bool WebJson::readString(const rapidjson::Value& object, const char* name, std::string* value) {
    const rapidjson::Value* member = findMember(object, name);
    if (!member || !member->IsString()) return false;
    if (!isValidUtf8(member->GetString(), member->GetStringLength())) {
        engine::log("web answer: member %s is not valid UTF-8; ignored", name);
        return false;
    }
    value->assign(member->GetString(), member->GetStringLength());
    return true;
}

// Reads one character per round: the lead byte gives the length and the first bits, and each
// following byte adds six more. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC. Empty
// text is valid.
bool WebJson::isValidUtf8(const char* text, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < size) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned int codepoint;
        unsigned int least;
        // least is the smallest code point that needs this many bytes. It exposes overlong forms
        // later: C0 80 decodes to 0, which is below 0x80.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, codepoint = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codepoint = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codepoint = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte (80 to BF) in lead position ends here, as does F8 or above.
            return false;
        }
        // Keeps the loop below inside the buffer when the text ends in mid-character. Written as a
        // subtraction, it cannot overflow, since i is less than size.
        if (size - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            codepoint = (codepoint << 6) | (bytes[i + k] & 0x3F);
        }
        if (codepoint < least || codepoint > 0x10FFFF ||
            (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}
