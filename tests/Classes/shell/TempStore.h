#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

// Points the key-value store at a fresh folder for one test and starts it as
// after a restart, so every test begins as a fresh install.
class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/game-shell-store-XXXXXX";
        const char* made = mkdtemp(pattern);
        directory_ = made ? made : "";
        engine::KeyValueStore::setDirectory(directory_);
        engine::KeyValueStore::reloadForTests();
    }
    ~TempStore() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Drops the in-memory store and reads it back from its file.
    static void restart() { engine::KeyValueStore::reloadForTests(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};
