/*
 * Converts between UTF-8 and UTF-16 without failing: a malformed piece of input becomes U+FFFD and
 * the walk goes on behind it. Both directions pass over the input once, one code point at a time.
 * The append helpers do no range checks, so the callers must hand them valid code points only.
 */
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void appendCodePoint(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
    // give 0xDE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf8::fromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The length test comes before the look ahead, so a high surrogate at the very end falls
        // through to the replacement.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = text[i + 1] - 0xDC00;
            appendUtf8(out, 0x10000 + (high << 10) + low);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8::toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        // A stray continuation byte or a lead of 0xF8 and above costs one byte and gives one
        // U+FFFD.
        if (length == 0) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Smallest code point that needs each length, indexed by length. It catches overlong
        // forms: C0 AF decodes to 0x2F, which is below 0x80.
        static constexpr char32_t MINIMUM[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The shift leaves the lead's payload bits: five, four or three for lengths 2, 3 and 4.
        char32_t codePoint = lead & (0x7F >> length);
        std::size_t taken = 1;
        while (taken < length && i + taken < size &&
               isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        bool complete = taken == length;
        bool valid = complete && codePoint >= MINIMUM[length] && codePoint <= 0x10FFFF &&
                     !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (valid) {
            appendCodePoint(out, codePoint);
        } else {
            out.push_back(REPLACEMENT);
        }
        // Only bytes that belonged to the sequence are skipped, so the one that broke it is
        // decoded next: E2 82 41 gives U+FFFD, then "A". taken is at least 1, so the loop always
        // advances.
        i += taken;
    }
    return out;
}

}  // namespace engine
