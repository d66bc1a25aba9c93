#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"

namespace testsupport {

// Slows every write of the store's writer thread, so that a call that must
// wait for the writer shows it: without the wait the file is still old when
// the call returns.
class SlowStoreWriter {
public:
    explicit SlowStoreWriter(std::chrono::milliseconds delay = std::chrono::milliseconds(80)) {
        engine::KeyValueStore::setBeforeWriteHookForTests(
            [delay](const std::string&) { std::this_thread::sleep_for(delay); });
    }
    ~SlowStoreWriter() {
        engine::KeyValueStore::getInstance()->waitForWrites();
        engine::KeyValueStore::setBeforeWriteHookForTests({});
    }
    SlowStoreWriter(const SlowStoreWriter&) = delete;
    SlowStoreWriter& operator=(const SlowStoreWriter&) = delete;

    // The integer `key` as the store file in `folder` holds it now, or
    // `missing` when the file or the key is not there.
    static int onDisk(const std::string& folder, const std::string& key, int missing) {
        std::ifstream in(folder + "/" + engine::KeyValueStore::FILE_NAME, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        engine::KeyValueStore::Entries entries;
        if (!engine::KeyValueStore::parse(bytes, &entries)) return missing;
        auto found = entries.find(key);
        return found == entries.end() ? missing : found->second.value;
    }
};

}  // namespace testsupport
