#pragma once

#include <atomic>
#include <cstdint>

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/FolderIndex.h"

namespace engine {

// Finds resources by name through the search paths and reads them whole, as
// bytes. Search paths are set at start-up (Resources/, then generated
// resources); lookups may come from loader threads, so they are locked.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    // The reference stays valid until the search paths change; read it on the
    // thread that sets them.
    const std::vector<std::string>& getSearchPaths() const;
    // Goes up whenever the search paths change, so callers can keep what
    // they resolved until then.
    std::uint64_t getSearchPathGeneration() const { return searchPathGeneration_; }

    // An absolute path comes back as is; otherwise the first search path
    // holding the name wins, then a path that names an existing file as it
    // stands. The search folders are listed at the first look-up after the
    // paths change: a name listed in the first folder costs no look at the
    // disk, one listed in a later folder a look into each earlier one; a
    // name not listed (a file added since) is searched on the disk, and a
    // listed file found gone when read is searched again. Empty when nothing
    // is found (no log: callers decide whether a miss matters).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file, binary, no newline translation. False (and one log line)
    // when the file is missing or cannot be read; *out is then empty.
    bool getContents(const std::string& nameOrPath, std::string* out) const;
    // As getContents, without a log line: for a read off the main thread
    // whose failure a later read on the main thread reports.
    bool readQuietly(const std::string& nameOrPath, std::string* out) const;
    // Empty on failure.
    std::string getStringFromFile(const std::string& nameOrPath) const;
    // Writes data to path (not looked up), replacing the file.
    bool writeStringToFile(const std::string& data, const std::string& path);

    // The data folder. Default: $BUBBLE_DATA_DIR, or ./data when unset.
    // Returned as set, without a trailing separator added.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);
    // folder + "/" + name, without doubling a separator; name alone when the
    // folder is empty.
    static std::string joinPath(const std::string& folder, const std::string& name);
    static bool isRegularFile(const std::string& path);

private:
    FileUtils();

    enum class ReadResult { Read, NotFound, CannotOpen, ReadError };
    static ReadResult readWhole(const std::string& path, std::string* out);
    // Looks the name up and reads it; *path is where it was looked for.
    ReadResult readByName(const std::string& nameOrPath, std::string* out, std::string* path) const;
    // Drops `name` from the folder listings; true when one held it.
    bool forgetListed(const std::string& name) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::vector<FolderIndex> indexes_;
    mutable std::uint64_t indexedGeneration_ = ~std::uint64_t{0};
    std::atomic<std::uint64_t> searchPathGeneration_{0};
    std::string writablePath_;
};

}  // namespace engine
