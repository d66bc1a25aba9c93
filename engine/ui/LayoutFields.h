#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include <rapidjson/document.h>

#include "engine/base/Color.h"

namespace engine::ui {

// Typed access to one widget object of a layout file. A missing field leaves
// the output alone; a field of the wrong type or out of its range is logged
// (with the file and the widget) and left alone too.
class LayoutFields {
public:
    LayoutFields(const rapidjson::Value& object, const std::string& source,
                 const std::string& widgetLabel);

    bool has(const char* key) const;
    // The raw value, or null when missing.
    const rapidjson::Value* find(const char* key) const;
    bool readString(const char* key, std::string* out) const;
    bool readBool(const char* key, bool* out) const;
    bool readInt(const char* key, int min, int max, int* out) const;
    bool readFloat(const char* key, float min, float max, float* out) const;
    // [r, g, b] or [r, g, b, a], each 0 to 255; alpha defaults to 255.
    bool readColor(const char* key, Color4B* out) const;
    // The array under `key`, or null (logged when present but not an array).
    const rapidjson::Value* readArray(const char* key) const;
    using Names = std::unordered_set<std::string_view>;
    // Logs every field not in `known`.
    void reportUnknown(const Names& known) const;

    // One log line about this widget; outside text only ever as arguments.
    void warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    const rapidjson::Value& object_;
    const std::string& source_;
    std::string label_;
    // A bit per field name present (nameBit): a key whose bit is clear is absent.
    std::uint64_t names_ = 0;
};

}  // namespace engine::ui
