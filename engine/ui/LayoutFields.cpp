/*
 * Gives checked access to one JSON widget object. The constructor gathers a 64-bit summary of the
 * field names present; find tests it before walking the members, and the typed readers get their
 * values through find. Each reader writes its output only after the type and range checks pass, so
 * a default the caller put there survives a missing or bad field. The object and the source name
 * are held by reference and must outlive this reader, while the widget label is copied.
 */
#include "engine/ui/LayoutFields.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine::ui {

namespace {

// A bit for a field name's length and first byte.
std::uint64_t nameBit(const char* name, std::size_t length) {
    // The unsigned cast keeps bytes above 127 from turning negative. "width" has length 5 and
    // first byte 119, so 5 * 7 + 119 = 154, and 154 % 64 gives bit 26.
    const unsigned first = length ? static_cast<unsigned char>(name[0]) : 0;
    return std::uint64_t{1} << ((length * 7 + first) % 64);
}

}  // namespace

LayoutFields::LayoutFields(const rapidjson::Value& object, const std::string& source,
                           const std::string& widgetLabel)
    : object_(object), source_(source), label_(widgetLabel) {
    // GetObject requires a JSON object, so callers must check the type before constructing.
    for (const auto& member : object_.GetObject()) {
        names_ |= nameBit(member.name.GetString(), member.name.GetStringLength());
    }
}

void LayoutFields::warn(const char* format, ...) const {
    // vsnprintf cuts a longer message to 511 characters and still terminates it.
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("LayoutReader: %s: widget \"%s\": %s", source_.c_str(), label_.c_str(), message);
}

// One pass over the members (HasMember and then [] would walk them twice),
// and none for most of the fields a widget does not have: a builder asks for
// thirty of them, a widget has eight.
const rapidjson::Value* LayoutFields::find(const char* key) const {
    const std::size_t length = std::strlen(key);
    // A clear bit proves the field absent. A set bit proves nothing, since different names can
    // share one, so the walk below still compares names.
    if (!(names_ & nameBit(key, length))) return nullptr;
    for (const auto& member : object_.GetObject()) {
        if (member.name.GetStringLength() != length) continue;
        const char* name = member.name.GetString();
        // Comparing by length and memcmp handles names that contain zero bytes. With duplicate
        // names the first one wins.
        if (length == 0 || (name[0] == key[0] && std::memcmp(name, key, length) == 0)) {
            return &member.value;
        }
    }
    return nullptr;
}

bool LayoutFields::has(const char* key) const { return find(key) != nullptr; }

bool LayoutFields::readString(const char* key, std::string* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsString()) {
        warn("\"%s\" must be a string; ignored", key);
        return false;
    }
    // Passing the length keeps text after an embedded zero byte.
    out->assign(value->GetString(), value->GetStringLength());
    return true;
}

bool LayoutFields::readBool(const char* key, bool* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsBool()) {
        warn("\"%s\" must be true or false; ignored", key);
        return false;
    }
    *out = value->GetBool();
    return true;
}

bool LayoutFields::readInt(const char* key, int min, int max, int* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    // A number written as 3.0 is parsed as a double and refused here, as is one that does not fit
    // in an int.
    if (!value->IsInt()) {
        warn("\"%s\" must be a whole number; ignored", key);
        return false;
    }
    int number = value->GetInt();
    if (number < min || number > max) {
        warn("\"%s\" = %d is out of range (%d to %d); ignored", key, number, min, max);
        return false;
    }
    *out = number;
    return true;
}

bool LayoutFields::readFloat(const char* key, float min, float max, float* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    if (!value->IsNumber()) {
        warn("\"%s\" must be a number; ignored", key);
        return false;
    }
    double number = value->GetDouble();
    // The range is tested as a double, before the narrowing to float. NaN needs isfinite because
    // both comparisons are false for it.
    if (!std::isfinite(number) || number < min || number > max) {
        warn("\"%s\" = %g is out of range (%g to %g); ignored", key, number,
             static_cast<double>(min), static_cast<double>(max));
        return false;
    }
    *out = static_cast<float>(number);
    return true;
}

bool LayoutFields::readColor(const char* key, Color4B* out) const {
    const rapidjson::Value* value = find(key);
    if (!value) return false;
    bool shaped = value->IsArray() && (value->Size() == 3 || value->Size() == 4);
    if (shaped) {
        for (const rapidjson::Value& part : value->GetArray()) {
            // IsInt comes first because GetInt may only be called on a value that holds an int.
            if (!part.IsInt() || part.GetInt() < 0 || part.GetInt() > 255) shaped = false;
        }
    }
    if (!shaped) {
        warn("\"%s\" must be [r, g, b] or [r, g, b, a] with values 0 to 255; ignored", key);
        return false;
    }
    auto part = [&](rapidjson::SizeType i) {
        return static_cast<std::uint8_t>((*value)[i].GetInt());
    };
    *out = Color4B(part(0), part(1), part(2), value->Size() == 4 ? part(3) : 255);
    return true;
}

const rapidjson::Value* LayoutFields::readArray(const char* key) const {
    const rapidjson::Value* value = find(key);
    if (!value) return nullptr;
    if (!value->IsArray()) {
        warn("\"%s\" must be a list; ignored", key);
        return nullptr;
    }
    return value;
}

void LayoutFields::reportUnknown(const Names& known) const {
    for (const auto& member : object_.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (known.count(name)) continue;
        // The copy supplies the terminator that %s needs, and the 64-byte limit stops a long name
        // from filling the message.
        std::string clipped(name.substr(0, 64));
        warn("unknown field \"%s\"; ignored", clipped.c_str());
    }
}

}  // namespace engine::ui
