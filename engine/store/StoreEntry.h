#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// One stored value: integers and booleans keep their kind so a file written
// by one build reads back the same in the next.
struct StoreEntry {
    enum class Kind : std::uint8_t { Integer = 0, Boolean = 1 };

    Kind kind = Kind::Integer;
    std::int32_t value = 0;  // booleans hold 0 or 1

    bool operator==(const StoreEntry& other) const = default;
};

// Keys are arbitrary bytes without NUL, ordered bytewise.
using StoreEntries = std::map<std::string, StoreEntry>;

}  // namespace engine
