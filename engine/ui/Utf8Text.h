#pragma once

#include <cstddef>
#include <string>

namespace engine::ui {

// Character (code point) arithmetic on UTF-8 text. Text typed on a device or
// set by the game is counted in characters, never in bytes, so a length limit
// or a deletion never cuts a multibyte character in half.
class Utf8Text {
public:
    // Keeps the well-formed characters of `text` and drops every malformed,
    // overlong, surrogate or out-of-range sequence. Returns true when nothing
    // was dropped.
    static bool sanitize(const std::string& text, std::string* out);
    // Characters in well-formed text.
    static std::size_t length(const std::string& text);
    // The first `count` characters of well-formed text.
    static std::string prefix(const std::string& text, std::size_t count);
    // Well-formed text without its last character (empty stays empty).
    static std::string dropLast(const std::string& text);

private:
    // Byte length of the well-formed character starting at `pos`, or 0.
    static std::size_t characterAt(const std::string& text, std::size_t pos);
};

}  // namespace engine::ui
