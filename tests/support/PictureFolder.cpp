/*
 * Makes a uniquely named temporary directory, puts it ahead of the engine's other search paths and
 * fills it with files on request. The constructor saves the paths that the destructor sets again,
 * so two overlapping folders must end in the reverse order of their creation.
 */
#include "tests/support/PictureFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "tests/support/PngWriter.h"

namespace testsupport {

PictureFolder::PictureFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bubble-pictures-XXXXXX").string();
    // mkdtemp() replaces the six X's in place, so pattern must be writable and afterwards holds
    // the real name.
    if (::mkdtemp(pattern.data())) path_ = pattern;
    auto* files = engine::FileUtils::getInstance();
    previousSearchPaths_ = files->getSearchPaths();
    std::vector<std::string> paths{path_};
    paths.insert(paths.end(), previousSearchPaths_.begin(), previousSearchPaths_.end());
    files->setSearchPaths(paths);
}

PictureFolder::~PictureFolder() {
    engine::FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string PictureFolder::write(const std::string& name, const std::string& bytes) const {
    std::string full = path_ + "/" + name;
    // name may hold subfolders: "a/b.png" needs "a" created first, as ofstream creates none.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string PictureFolder::writePng(const std::string& name, int width, int height) const {
    return write(name, PngWriter::solid(width, height));
}

void PictureFolder::remove(const std::string& name) const {
    // With an error_code, remove() reports failure there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove(path_ + "/" + name, ignored);
}

}  // namespace testsupport
