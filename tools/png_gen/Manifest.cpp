/*
 * Reads line-based resource lists into vectors, checking each entry on the way. forEachLine does
 * the shared work of splitting, duplicate detection and error reporting, while each reader passes
 * a callback that checks the fields, stores the entry and returns an empty string or the problem.
 * Reading goes on after a bad line so one run reports them all; the vector may then hold entries
 * although the result is false.
 */
#include "Manifest.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace pnggen {
namespace {

std::string withoutComment(const std::string& line) {
    std::size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

bool parseSide(const std::string& text, int& value) {
    // Five digits at most keep the sum far below int overflow. Leading zeros pass, so "0512" gives
    // 512, while "4097" fails the range check below; value is written only on success.
    if (text.empty() || text.size() > 5) return false;
    int result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    if (result < 1 || result > Manifest::kMaxSide) return false;
    value = result;
    return true;
}

// Calls onFields with the whitespace-separated fields of every non-empty line.
template <typename OnFields>
bool forEachLine(const std::string& path, OnFields onFields) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "png_gen: cannot open %s\n", path.c_str());
        return false;
    }
    std::set<std::string> seen;
    std::string line;
    int lineNumber = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(withoutComment(line));
        std::vector<std::string> parts;
        for (std::string part; fields >> part;) parts.push_back(part);
        if (parts.empty()) continue;
        std::string problem = onFields(parts);
        // Only lines the callback accepted are remembered. By now a duplicate has already been
        // stored by the callback, so callers must go by the return value.
        if (problem.empty() && !seen.insert(parts[0]).second) problem = "listed twice";
        if (!problem.empty()) {
            std::fprintf(stderr, "png_gen: %s:%d: %s: %s\n", path.c_str(), lineNumber,
                         parts[0].c_str(), problem.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool Manifest::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and
        // being rejected where char is signed.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

bool Manifest::readPictures(const std::string& path, std::vector<PictureEntry>& pictures) {
    return forEachLine(path, [&pictures](const std::vector<std::string>& parts) -> std::string {
        if (parts.size() != 3) return "expected: name width height";
        if (!isPlainFileName(parts[0])) return "not a plain file name";
        PictureEntry entry;
        entry.name = parts[0];
        if (!parseSide(parts[1], entry.width) || !parseSide(parts[2], entry.height)) {
            return "width and height must be whole numbers from 1 to 4096";
        }
        pictures.push_back(entry);
        return {};
    });
}

bool Manifest::readNames(const std::string& path, std::vector<std::string>& names) {
    return forEachLine(path, [&names](const std::vector<std::string>& parts) -> std::string {
        if (parts.size() != 1) return "expected one file name";
        if (!isPlainFileName(parts[0])) return "not a plain file name";
        names.push_back(parts[0]);
        return {};
    });
}

}  // namespace pnggen
