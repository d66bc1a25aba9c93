#include "engine/platform/FolderIndex.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <utility>

namespace engine {

FolderIndex::FolderIndex(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty()) list(folder_, "", 0);
}

void FolderIndex::list(const std::string& path, const std::string& prefix, int depth) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (files_.size() >= MAX_FILES) break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        const std::string full = path.back() == '/' ? path + name : path + "/" + name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // A link counts as the file it names; a link to a folder is not
            // followed (no loops), its files are found on the disk instead.
            struct stat info {};
            if (::stat(full.c_str(), &info) != 0) continue;
            if (S_ISREG(info.st_mode)) {
                type = DT_REG;
            } else if (S_ISDIR(info.st_mode) && entry->d_type == DT_UNKNOWN) {
                type = DT_DIR;
            } else {
                continue;
            }
        }
        if (type == DT_REG) {
            files_.insert(prefix + name);
        } else if (type == DT_DIR && depth + 1 < MAX_DEPTH) {
            list(full, prefix + name + "/", depth + 1);
        }
    }
    ::closedir(dir);
}

}  // namespace engine
