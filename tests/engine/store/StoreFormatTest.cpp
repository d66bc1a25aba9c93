/*
 * Checks StoreFormat, the byte layout of a store file, against bytes put together here by hand
 * instead of by the serializer under test. Small helpers build a file as a header, its entries and
 * a closing checksum, so the tests can compare serialize's output byte for byte and give parse
 * files with a single thing wrong. The last test runs the parser over a folder of committed files
 * whose name prefix says whether they are valid.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFormat.h"

namespace {

using engine::StoreEntries;
using engine::StoreEntry;
using engine::StoreFormat;

// Lowest byte first, whatever the byte order of the machine: 1 becomes 01 00 00 00.
std::string u32(std::uint32_t v) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(v >> shift));
    return out;
}

// The checksum covers all bytes before it, the magic included. Sealing a malformed body gives it a
// right checksum, so parse has to refuse it for the fault in its fields.
std::string sealed(const std::string& body) {
    return body + u32(StoreFormat::crc32(body.data(), body.size()));
}

std::string header(std::uint32_t version, std::uint32_t count) {
    return "BKVSTORE" + u32(version) + u32(count);
}

// The key has a length in front and no terminator. With the key "a" an entry takes 4 + 1 + 1 + 4 =
// 10 bytes.
std::string entry(const std::string& key, std::uint8_t kind, std::uint32_t value) {
    return u32(static_cast<std::uint32_t>(key.size())) + key + std::string(1, char(kind)) +
           u32(value);
}

TEST(StoreFormat, Crc32IsTheIeeeChecksum) {
    EXPECT_EQ(StoreFormat::crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(StoreFormat::crc32("", 0), 0u);
}

// Pins the layout: files written by earlier builds must keep reading.
TEST(StoreFormat, WritesTheDocumentedLayout) {
    StoreEntries entries{{"gems", {StoreEntry::Kind::Integer, -2}},
                         {"MAP_LV_PASS0", {StoreEntry::Kind::Boolean, 1}}};
    // Entries go out in byte order of their keys, so "MAP_LV_PASS0" comes before "gems" because
    // capitals sort first. The value -2 is stored in two's complement as 0xFFFFFFFE.
    std::string expected =
        sealed(header(1, 2) + entry("MAP_LV_PASS0", 1, 1) + entry("gems", 0, 0xFFFFFFFEu));
    EXPECT_EQ(StoreFormat::serialize(entries), expected);
    EXPECT_EQ(StoreFormat::serialize({}), sealed(header(1, 0)));

    StoreEntries parsed;
    ASSERT_TRUE(StoreFormat::parse(expected, &parsed));
    EXPECT_EQ(parsed, entries);
}

TEST(StoreFormat, RefusesEveryMalformedFileAndLeavesTheOutputAlone) {
    std::string one = entry("a", 0, 1);
    // Keys must rise strictly, which rules out both wrong order and duplicates. The huge key
    // length is close to the 32-bit limit: adding 16 to it would wrap to 0, so a bounds check must
    // not rely on such a sum.
    std::vector<std::pair<const char*, std::string>> cases = {
        {"too short", "BKVS"},
        {"wrong magic", sealed("BKVSTORX" + u32(1) + u32(0))},
        {"wrong version", sealed(header(2, 0))},
        {"count beyond the data", sealed(header(1, 2) + one)},
        {"huge count", sealed(header(1, 0xFFFFFFFFu))},
        {"huge key length", sealed(header(1, 1) + u32(0xFFFFFFF0u) + "abc")},
        {"entry cut short", sealed(header(1, 1) + one.substr(0, one.size() - 1))},
        {"bytes after the entries", sealed(header(1, 1) + one + "z")},
        {"keys out of order", sealed(header(1, 2) + entry("b", 0, 1) + entry("a", 0, 1))},
        {"duplicate keys", sealed(header(1, 2) + entry("a", 0, 1) + entry("a", 0, 2))},
        {"unknown kind", sealed(header(1, 1) + entry("a", 2, 1))},
        {"boolean other than 0 or 1", sealed(header(1, 1) + entry("a", 1, 2))},
        {"NUL inside a key", sealed(header(1, 1) + entry(std::string("a\0b", 3), 0, 1))},
        {"checksum wrong", header(1, 1) + one + u32(0)},
    };
    for (const auto& [what, bytes] : cases) {
        // Starts with one entry, so a parse that cleared or added to the output before failing
        // would change the size.
        StoreEntries out{{"kept", {StoreEntry::Kind::Integer, 1}}};
        EXPECT_FALSE(StoreFormat::parse(bytes, &out)) << what;
        EXPECT_EQ(out.size(), 1u) << what;
    }
    // Every truncation of a valid file is refused.
    std::string good = sealed(header(1, 2) + entry("a", 0, 1) + entry("b", 1, 0));
    // The file has 16 + 10 + 10 + 4 = 40 bytes, so the prefixes of 0 to 39 bytes are tried and the
    // whole file is left out.
    for (std::size_t length = 0; length < good.size(); ++length) {
        StoreEntries out;
        EXPECT_FALSE(StoreFormat::parse(good.substr(0, length), &out)) << length;
    }
    // The bytes are valid here, so the refusal is due to the null output alone.
    EXPECT_FALSE(StoreFormat::parse(good, nullptr));
}

// The fuzz corpus holds files made by a separate writer; the valid ones must
// read and write back unchanged, the others must be refused.
TEST(StoreFormat, CommittedCorpusReadsAsNamed) {
    const char* source = std::getenv("BUBBLE_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "BUBBLE_SOURCE_DIR is not set";
    std::filesystem::path corpus = std::filesystem::path(source) / "fuzz/corpus/store_reader";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    int valid = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string name = file.path().filename().string();
        StoreEntries entries;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        bool shouldParse = name.rfind("valid-", 0) == 0;
        EXPECT_EQ(engine::KeyValueStore::parse(bytes, &entries), shouldParse) << name;
        if (shouldParse) {
            ++valid;
            // Comparing bytes works because sorted, unique keys leave just one way to write a
            // given set of entries.
            EXPECT_EQ(StoreFormat::serialize(entries), bytes) << name;
        }
    }
    // Without this, an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GE(valid, 3);
}

}  // namespace
