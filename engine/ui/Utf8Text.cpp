/*
 * Measures and cuts UTF-8 by code point. characterAt is the strict decoder and sanitize filters
 * text through it; length and dropLast then only look for continuation bytes, which gives right
 * answers only on well-formed text.
 */
#include "engine/ui/Utf8Text.h"

namespace engine::ui {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8Text::characterAt(const std::string& text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length == 0 || pos + length > text.size()) return 0;
    // A longer sequence leaves fewer payload bits in the lead byte. For E2 82 AC the mask is 0x0F,
    // and the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Smallest value that needs each length. C0 AF decodes to 0x2F, below 0x80, so it is refused
    // as overlong.
    static constexpr char32_t MINIMUM[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < MINIMUM[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

bool Utf8Text::sanitize(const std::string& text, std::string* out) {
    std::string clean;
    clean.reserve(text.size());
    bool intact = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = characterAt(text, pos);
        if (length == 0) {
            intact = false;
            // Skips one byte rather than the announced length, so in E2 41 the "A" survives.
            ++pos;
            continue;
        }
        clean.append(text, pos, length);
        pos += length;
    }
    *out = std::move(clean);
    return intact;
}

std::size_t Utf8Text::length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) {
        if (!isContinuation(byte)) ++count;
    }
    return count;
}

std::string Utf8Text::prefix(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) {
        std::size_t length = characterAt(text, pos);
        // A malformed byte counts as one character, which keeps the loop moving.
        pos += length == 0 ? 1 : length;
    }
    return text.substr(0, pos);
}

std::string Utf8Text::dropLast(const std::string& text) {
    if (text.empty()) return text;
    std::size_t pos = text.size() - 1;
    while (pos > 0 && isContinuation(static_cast<unsigned char>(text[pos]))) --pos;
    return text.substr(0, pos);
}

}  // namespace engine::ui
