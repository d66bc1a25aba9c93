#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/StoreEntry.h"

namespace engine {

// Integers and booleans by key, kept in one file in the store folder:
// "store.dat". A set changes memory only; flush() hands the whole store to
// one writer thread, which writes it to "store.tmp", syncs it, renames it
// over "store.dat" and syncs the folder, so a crash leaves the old store or
// the new one, never a torn one. The frame never waits on the disk: a flush
// that arrives while a write runs is written right after it, together with
// every other one that came meanwhile (the latest whole state). Reads see
// every set at once. A "store.tmp" left by a crash is ignored and
// overwritten by the next write.
//
// On first use (and on reloadForTests) a "store.dat" that was read and found
// malformed, is not a regular file or is far too large for a store is
// renamed to "store.dat.corrupt-<n>" (the first free n from 1), kept, named
// in one log line, and defaults apply. A file that cannot be read for a
// passing reason (too many open files, no memory, an I/O error) is left as
// it is: the store runs on defaults in memory for this run, writes nothing,
// and the next start reads the file again.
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
    // Hands the store to the writer when anything changed since the last
    // hand-over; returns at once. A failed write logs, keeps the old file and
    // leaves the changes to be written by the next flush.
    void flush();
    // Returns once every flush made so far is on disk (or has failed). The
    // host's pause, the app's exit and the engine's stop call it.
    void waitForWrites();

    // The store folder; empty means FileUtils' writable path at load time.
    // Changing it waits for the writer, then drops the in-memory state
    // (unflushed changes included) so the next use reads the new folder.
    static void setDirectory(const std::string& folder);
    static std::string getDirectory();
    // Waits for the writer, drops the in-memory state and reads the file
    // again, as after a restart.
    static void reloadForTests();
    // Runs on the writer thread before each write, with the bytes it is
    // about to write (empty function: none).
    static void setBeforeWriteHookForTests(std::function<void(const std::string& bytes)> hook);

    // The file parser, pure, for tests and the fuzz target.
    static bool parse(const std::string& bytes, Entries* out);

    static constexpr const char* FILE_NAME = "store.dat";
    static constexpr const char* TEMP_FILE_NAME = "store.tmp";
    // A real store is about a kilobyte; anything larger than this is not one
    // and is not read.
    static constexpr std::int64_t MAX_FILE_BYTES = 4 * 1024 * 1024;

private:
    KeyValueStore() = default;
    ~KeyValueStore();

    // One whole state for the writer.
    struct Pending {
        std::string folder;
        std::string bytes;
        std::uint64_t epoch = 0;
    };

    std::string folderLocked() const;
    void ensureLoadedLocked();
    void loadLocked();
    void moveAsideLocked(const std::string& path, const std::string& reason);
    void waitForWritesLocked(std::unique_lock<std::mutex>& lock);
    void runWriter();
    const StoreEntry* findLocked(const char* key);
    void setLocked(const char* key, StoreEntry entry);

    std::mutex mutex_;
    std::string folder_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The file could not be read for a passing reason: nothing is written
    // this run, so the file stays as it is.
    bool memoryOnly_ = false;
    Entries entries_;

    // Writer: at most one state waits; a newer one replaces it.
    std::condition_variable wake_;
    std::condition_variable written_;
    bool hasPending_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    Pending pending_;
    // Bumped whenever the in-memory state is dropped (folder change,
    // reload), so a failed write of an older state does not mark the new one
    // dirty.
    std::uint64_t epoch_ = 0;
    std::function<void(const std::string&)> beforeWrite_;
    std::thread writer_;
};

}  // namespace engine
