#include "engine/base/ErrorLine.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Lower-case words of failure; the Chinese ones are matched as bytes.
constexpr std::array<std::string_view, 24> ERROR_WORDS = {
    "cannot",  "can't",     "could not",    "couldn't", "failed",    "failure",
    "missing", "not found", "out of range", "refused",  "refusing",  "unreadable",
    "corrupt", "malformed", "invalid",      "assert",   "no layout", "unknown",
    "error",   "ignored",   "skipped",      "失败",     "不存在",    "错误",
};

}  // namespace

bool isErrorLine(std::string_view line) {
    std::string lower(line);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : ERROR_WORDS) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
