#pragma once

#include <string>
#include <vector>

namespace pnggen {

struct PictureEntry {
    std::string name;
    int width = 0;
    int height = 0;
};

// Reads the resource manifests. Blank lines and text after '#' are ignored.
// A bad line is reported with its file and line number and fails the whole
// read, so a typo never yields a silently missing resource.
class Manifest {
public:
    static constexpr int kMaxSide = 4096;

    // Lines of the form "name width height".
    static bool readPictures(const std::string& path, std::vector<PictureEntry>& pictures);
    // Lines holding one file name each.
    static bool readNames(const std::string& path, std::vector<std::string>& names);

    // A resource name is a plain file name: no folders, no parent references.
    static bool isPlainFileName(const std::string& name);
};

}  // namespace pnggen
