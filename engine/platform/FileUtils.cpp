#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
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
    if (name.front() == '/' || isRegularFile(name)) return name;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& folder : searchPaths_) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::getContents(const std::string& nameOrPath, std::string* out) const {
    if (!out) {
        log("FileUtils: no output buffer given for %s", nameOrPath.c_str());
        return false;
    }
    out->clear();
    std::string path = fullPathForFilename(nameOrPath);
    if (path.empty() || !isRegularFile(path)) {
        log("FileUtils: file not found: %s", nameOrPath.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::string bytes;
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileUtils: read error in %s", path.c_str());
        return false;
    }
    out->swap(bytes);
    return true;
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
