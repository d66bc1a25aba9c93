#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/store/StoreEntry.h"

namespace engine {

// The store file, all integers little-endian:
//
//   magic     8 bytes  "BKVSTORE"
//   version   u32      1
//   count     u32      number of entries
//   entries   count times:
//               key length u32, key bytes (no NUL),
//               kind u8 (0 integer, 1 boolean), value i32 (booleans 0 or 1)
//   checksum  u32      CRC-32 (IEEE) of every byte before it
//
// Keys appear in strictly increasing bytewise order, so each set of entries
// has exactly one file and a parsed file writes back byte for byte.
class StoreFormat {
public:
    static constexpr std::uint32_t VERSION = 1;

    static std::string serialize(const StoreEntries& entries);
    // Pure: false for anything but a complete, well-formed file (wrong magic
    // or version, truncation, trailing bytes, bad checksum, bad kind or
    // boolean, NUL in a key, keys out of order). *out is filled only on
    // success.
    static bool parse(const std::string& bytes, StoreEntries* out);
    static std::uint32_t crc32(const char* data, std::size_t size);
};

}  // namespace engine
