/*
 * Turns the entry map into one block of bytes and back. The layout is magic, version, entry count,
 * the entries in key order and a CRC-32 over everything before it. serialize appends these in
 * turn; parse checks the magic and checksum first, then walks the body with a bounded Reader and
 * rejects whatever serialize could not have produced.
 */
#include "engine/store/StoreFormat.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr char MAGIC[8] = {'B', 'K', 'V', 'S', 'T', 'O', 'R', 'E'};
// 8 + 4 + 4 = 16 bytes, so a store without entries takes 20 with its checksum. An entry with the
// key "ab" adds 4 + 2 + 1 + 4 = 11.
constexpr std::size_t HEADER_SIZE = sizeof MAGIC + 4 + 4;
constexpr std::size_t CHECKSUM_SIZE = 4;
// Key length, kind and value around an empty key.
constexpr std::size_t MIN_ENTRY_SIZE = 4 + 1 + 4;

// Works out for each byte value what eight single-bit CRC steps do to it, so crc32 can take a
// whole byte per lookup.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CRC_TABLE = makeCrcTable();

// Lowest byte first on every machine: 258 becomes 2, 1, 0, 0.
void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// Reads from a bounded window; every read checks what is left first.
class Reader {
public:
    Reader(const char* data, std::size_t size) : data_(data), size_(size) {}

    // Cannot wrap around, because each read checks the space left before moving position_, which
    // therefore never passes size_.
    std::size_t remaining() const { return size_ - position_; }

    bool u32(std::uint32_t* value) {
        if (remaining() < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // Going through unsigned char matters: a byte of 128 or more in a signed char would
            // extend its sign over the higher bytes.
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[position_ + i]))
                 << (8 * i);
        }
        position_ += 4;
        *value = v;
        return true;
    }

    bool u8(std::uint8_t* value) {
        if (remaining() < 1) return false;
        *value = static_cast<std::uint8_t>(data_[position_++]);
        return true;
    }

    bool bytes(std::size_t count, std::string* out) {
        // Comparing with what is left, before assigning, means an absurd key length fails without
        // allocating memory.
        if (remaining() < count) return false;
        out->assign(data_ + position_, count);
        position_ += count;
        return true;
    }

private:
    const char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace

std::uint32_t StoreFormat::crc32(const char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// The map iterates in key order, so equal maps give equal bytes and parse can insist on that
// order.
std::string StoreFormat::serialize(const StoreEntries& entries) {
    std::string out(MAGIC, sizeof MAGIC);
    putU32(out, VERSION);
    putU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, entry] : entries) {
        putU32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        out.push_back(static_cast<char>(entry.kind));
        // Booleans are reduced to 0 or 1, as parse rejects a boolean with a larger value.
        std::int32_t value =
            entry.kind == StoreEntry::Kind::Boolean ? (entry.value != 0) : entry.value;
        putU32(out, static_cast<std::uint32_t>(value));
    }
    // The checksum is computed before putU32 appends to `out`, so it does not cover itself.
    putU32(out, crc32(out.data(), out.size()));
    return out;
}

bool StoreFormat::parse(const std::string& bytes, StoreEntries* out) {
    if (!out || bytes.size() < HEADER_SIZE + CHECKSUM_SIZE) return false;
    if (std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return false;

    std::size_t bodySize = bytes.size() - CHECKSUM_SIZE;
    Reader checksumReader(bytes.data() + bodySize, CHECKSUM_SIZE);
    std::uint32_t storedChecksum = 0;
    if (!checksumReader.u32(&storedChecksum)) return false;
    if (storedChecksum != crc32(bytes.data(), bodySize)) return false;

    Reader reader(bytes.data() + sizeof MAGIC, bodySize - sizeof MAGIC);
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!reader.u32(&version) || version != VERSION) return false;
    if (!reader.u32(&count)) return false;
    // Bounds the count by the space available: 100 bytes left can hold at most 11 entries of 9
    // bytes.
    if (count > reader.remaining() / MIN_ENTRY_SIZE) return false;

    StoreEntries parsed;
    std::string previousKey;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t keyLength = 0;
        std::string key;
        std::uint8_t kind = 0;
        std::uint32_t raw = 0;
        if (!reader.u32(&keyLength) || !reader.bytes(keyLength, &key)) return false;
        if (!reader.u8(&kind) || !reader.u32(&raw)) return false;
        if (key.find('\0') != std::string::npos) return false;
        // Strictly rising keys rule out duplicates and make the end of the map the right hint for
        // the insertion below.
        if (i > 0 && !(previousKey < key)) return false;
        StoreEntry entry;
        // Restores the sign: 0xFFFFFFFF becomes -1.
        entry.value = static_cast<std::int32_t>(raw);
        if (kind == static_cast<std::uint8_t>(StoreEntry::Kind::Integer)) {
            entry.kind = StoreEntry::Kind::Integer;
        } else if (kind == static_cast<std::uint8_t>(StoreEntry::Kind::Boolean)) {
            if (raw > 1) return false;
            entry.kind = StoreEntry::Kind::Boolean;
        } else {
            return false;
        }
        parsed.emplace_hint(parsed.end(), key, entry);
        previousKey = std::move(key);
    }
    // Bytes left between the last entry and the checksum mean the count does not match the
    // contents.
    if (reader.remaining() != 0) return false;
    // `out` is touched only here, so a failed parse leaves the caller's map unchanged.
    out->swap(parsed);
    return true;
}

}  // namespace engine
