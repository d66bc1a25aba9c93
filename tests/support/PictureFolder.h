#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A temporary resource folder put first in the search paths while it lives;
// the previous search paths come back and the folder is deleted afterwards.
class PictureFolder {
public:
    PictureFolder();
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes bytes under name; returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string writePng(const std::string& name, int width, int height) const;
    void remove(const std::string& name) const;

private:
    std::string path_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace testsupport
