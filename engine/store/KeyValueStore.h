#pragma once

#include <mutex>
#include <string>

#include "engine/store/StoreEntry.h"

namespace engine {

// Integers and booleans by key, kept in one file in the store folder:
// "store.dat". A set changes memory only; flush() writes the whole store to
// "store.tmp", syncs it, renames it over "store.dat" and syncs the folder, so
// a crash leaves the old store or the new one, never a torn one. A
// "store.tmp" left by a crash is ignored and overwritten by the next flush.
//
// On first use (and on reloadForTests) a "store.dat" that cannot be read or
// parsed is renamed to "store.dat.corrupt-<n>" (the first free n from 1),
// kept, named in one log line, and defaults apply.
class KeyValueStore {
public:
    using Entries = StoreEntries;

    static KeyValueStore* getInstance();

    // Reading a key stored with the other kind converts it (true is 1, any
    // non-zero integer is true).
    int getIntegerForKey(const char* key, int defaultValue);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setBoolForKey(const char* key, bool value);
    // Writes the store when anything changed since the last write. On
    // failure it logs, keeps the old file and the changes in memory.
    void flush();

    // The store folder; empty means FileUtils' writable path at load time.
    // Changing it drops the in-memory state (unflushed changes included) so
    // the next use reads the new folder.
    static void setDirectory(const std::string& folder);
    static std::string getDirectory();
    // Drops the in-memory state and reads the file again, as after a restart.
    static void reloadForTests();

    // The file parser, pure, for tests and the fuzz target.
    static bool parse(const std::string& bytes, Entries* out);

    static constexpr const char* FILE_NAME = "store.dat";
    static constexpr const char* TEMP_FILE_NAME = "store.tmp";

private:
    KeyValueStore() = default;

    std::string folderLocked() const;
    void ensureLoadedLocked();
    void loadLocked();
    void moveAsideLocked(const std::string& path, const std::string& reason);
    bool writeFileLocked(const std::string& folder, const std::string& bytes);
    const StoreEntry* findLocked(const char* key);
    void setLocked(const char* key, StoreEntry entry);

    std::mutex mutex_;
    std::string folder_;
    bool loaded_ = false;
    bool dirty_ = false;
    Entries entries_;
};

}  // namespace engine
