#pragma once

#include <string>
#include <unordered_set>

namespace engine {

// The regular files under one resource folder, listed once. Resource folders
// do not change while the game runs, so a name found here costs no look at
// the disk; a name not found here is still searched on the disk by the
// caller (a file added after the listing is found that way).
class FolderIndex {
public:
    // Lists `folder` and its subfolders (not through links to folders, at most
    // MAX_DEPTH levels and MAX_FILES files: a listing only spares look-ups,
    // it never hides a file). A folder that cannot be read lists nothing.
    explicit FolderIndex(std::string folder);

    const std::string& folder() const { return folder_; }
    // `name` relative to the folder, with '/' between folders.
    bool contains(const std::string& name) const { return files_.count(name) != 0; }
    // Drops a name whose file went away; true when it was listed.
    bool forget(const std::string& name) { return files_.erase(name) != 0; }

    static constexpr int MAX_DEPTH = 8;
    static constexpr std::size_t MAX_FILES = 100000;

private:
    void list(const std::string& path, const std::string& prefix, int depth);

    std::string folder_;
    std::unordered_set<std::string> files_;
};

}  // namespace engine
