#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string defaultWritablePath() {
    const char* fromEnvironment = std::getenv("BUBBLE_DATA_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return "./data";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    ++searchPathGeneration_;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.push_back(path);
    ++searchPathGeneration_;
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return name;
    std::lock_guard<std::mutex> lock(mutex_);
    if (indexedGeneration_ != searchPathGeneration_) {
        // Listed at the first look-up after the paths change, not when they
        // are set: a caller may still fill the folders in between.
        indexes_.clear();
        for (const std::string& folder : searchPaths_) indexes_.emplace_back(folder);
        indexedGeneration_ = searchPathGeneration_;
    }
    for (std::size_t listed = 0; listed < indexes_.size(); ++listed) {
        if (!indexes_[listed].contains(name)) continue;
        // A file put since into an earlier folder takes the name, as the
        // disk has it now; the common case, a name in the first folder,
        // needs no look at the disk.
        for (std::size_t earlier = 0; earlier < listed; ++earlier) {
            std::string candidate = joinPath(indexes_[earlier].folder(), name);
            if (isRegularFile(candidate)) return candidate;
        }
        return joinPath(indexes_[listed].folder(), name);
    }
    if (isRegularFile(name)) return name;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::forgetListed(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    bool forgotten = false;
    for (FolderIndex& index : indexes_) forgotten = index.forget(name) || forgotten;
    return forgotten;
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (!path.empty() && isRegularFile(path)) return true;
    // A listed file that went away may still be found in a later folder.
    if (!forgetListed(name)) return false;
    path = fullPathForFilename(name);
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::getContents(const std::string& nameOrPath, std::string* out) const {
    if (!out) {
        log("FileUtils: no output buffer given for %s", nameOrPath.c_str());
        return false;
    }
    out->clear();
    std::string path;
    switch (readByName(nameOrPath, out, &path)) {
    case ReadResult::Read:
        return true;
    case ReadResult::NotFound:
        log("FileUtils: file not found: %s", nameOrPath.c_str());
        break;
    case ReadResult::CannotOpen:
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        break;
    case ReadResult::ReadError:
        log("FileUtils: read error in %s", path.c_str());
        break;
    }
    out->clear();
    return false;
}

bool FileUtils::readQuietly(const std::string& nameOrPath, std::string* out) const {
    out->clear();
    std::string path;
    if (readByName(nameOrPath, out, &path) == ReadResult::Read) return true;
    out->clear();
    return false;
}

FileUtils::ReadResult FileUtils::readByName(const std::string& nameOrPath, std::string* out,
                                            std::string* path) const {
    *path = fullPathForFilename(nameOrPath);
    ReadResult result = path->empty() ? ReadResult::NotFound : readWhole(*path, out);
    // A listed file that went away may still be found in a later folder.
    if (result == ReadResult::NotFound && forgetListed(nameOrPath)) {
        *path = fullPathForFilename(nameOrPath);
        result = path->empty() ? ReadResult::NotFound : readWhole(*path, out);
    }
    return result;
}

// One open, one status and (for a file that does not grow meanwhile) one
// read: the level's first frame reads dozens of files.
FileUtils::ReadResult FileUtils::readWhole(const std::string& path, std::string* out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::NotFound : ReadResult::CannotOpen;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::NotFound;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return ReadResult::ReadError;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        // A regular file reads short only at its end.
        if (used < bytes.size()) break;
    }
    ::close(fd);
    bytes.resize(used);
    out->swap(bytes);
    return ReadResult::Read;
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    std::string bytes;
    getContents(nameOrPath, &bytes);
    return bytes;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log("FileUtils: write to %s failed", path.c_str());
        return false;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = path;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
        start = slash + 1;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    log("FileUtils: %s exists but is not a folder", path.c_str());
    return false;
}

std::string FileUtils::joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine
