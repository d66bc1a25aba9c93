// Feeds arbitrary bytes to the key-value store's file parser. Whatever it
// accepts must write back to exactly the same bytes, so an accepted file can
// never be silently changed by the next flush.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::KeyValueStore::Entries entries;
    if (engine::KeyValueStore::parse(bytes, &entries)) {
        if (engine::StoreFormat::serialize(entries) != bytes) std::abort();
    } else if (!entries.empty()) {
        std::abort();  // a refused file must leave the output untouched
    }
    return 0;
}
