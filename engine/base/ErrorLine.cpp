#include "engine/base/ErrorLine.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

// Lower-case words of failure; the Chinese ones are matched as bytes.
constexpr std::array<std::string_view, 24> ERROR_WORDS = {
    "cannot",  "can't",     "could not",    "couldn't", "failed",    "failure",
    "missing", "not found", "out of range", "refused",  "refusing",  "unreadable",
    "corrupt", "malformed", "invalid",      "assert",   "no layout", "unknown",
    "error",   "ignored",   "skipped",      "失败",     "不存在",    "错误",
};

static_assert(ERROR_WORDS.size() <= 32, "a word is a bit of a 32-bit set");
static_assert(std::all_of(ERROR_WORDS.begin(), ERROR_WORDS.end(),
                          [](std::string_view word) { return word.size() >= 2; }));

constexpr unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The words by their first byte (either case), and the pairs of bytes words
// start with: a line is read once, and only where its next two bytes begin a
// word are the words that start there compared (every line of the log goes
// through here, a loading screen's frame a hundred and fifty of them).
struct WordStarts {
    std::array<std::uint32_t, 256> byFirstByte{};  // bit i: ERROR_WORDS[i]
    std::array<std::uint64_t, 1024> pairs{};       // bit (first | second << 8), lower case
    constexpr WordStarts() {
        for (std::size_t i = 0; i < ERROR_WORDS.size(); ++i) {
            const auto first = static_cast<unsigned char>(ERROR_WORDS[i][0]);
            const auto second = static_cast<unsigned char>(ERROR_WORDS[i][1]);
            byFirstByte[first] |= 1u << i;
            if (first >= 'a' && first <= 'z') byFirstByte[first - 'a' + 'A'] |= 1u << i;
            const unsigned pair = first | second << 8;
            pairs[pair / 64] |= std::uint64_t{1} << (pair % 64);
        }
    }
    constexpr bool startsAPair(unsigned char first, unsigned char second) const {
        const unsigned pair = lower(first) | lower(second) << 8;
        return (pairs[pair / 64] >> (pair % 64)) & 1;
    }
};
constexpr WordStarts WORD_STARTS;

bool startsWithIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (lower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isErrorLine(std::string_view line) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    // Every word is two bytes or longer.
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        std::uint32_t candidates = WORD_STARTS.byFirstByte[bytes[at]];
        if (!candidates || !WORD_STARTS.startsAPair(bytes[at], bytes[at + 1])) continue;
        while (candidates) {
            const int word = __builtin_ctz(candidates);
            candidates &= candidates - 1;
            if (startsWithIgnoringCase(line.substr(at), ERROR_WORDS[word])) return true;
        }
    }
    return false;
}

}  // namespace engine
