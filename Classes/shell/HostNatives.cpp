/*
 * Receives settings from the host as text and hands each to the shared GameData, which is created
 * on the first call and locks these values. Most strings pass unchanged; the music switch and the
 * simType value go through textToInt first.
 */
#include "shell/HostNatives.h"

#include <climits>
#include <cstdint>

#include "shell/GameData.h"

namespace {

// The white space of the C locale, which is what atoi skips.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// Reads like atoi but with a defined result for huge numbers: " 42abc" gives 42, "-7" gives -7,
// and text without leading digits gives 0.
int HostNatives::textToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing past INT_MAX + 1.
    const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after each digit keeps the 64-bit product from overflowing however long the
        // text is. "2147483648" ends as 2147483647, while "-2147483648" is kept exactly.
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void HostNatives::setGameMusic(const std::string& text) {
    // Any nonzero number switches the music on; a word such as "true" reads as 0 and switches it
    // off.
    GameData::shareGameData()->setGameMusic(textToInt(text) != 0);
}

void HostNatives::setGameID(const std::string& text) { GameData::shareGameData()->setGameID(text); }

void HostNatives::setGameVerson(const std::string& text) {
    GameData::shareGameData()->setGameVerson(text);
}

void HostNatives::setChannel(const std::string& text) {
    GameData::shareGameData()->setChannel(text);
}

void HostNatives::setIMEI(const std::string& text) { GameData::shareGameData()->setImei(text); }

void HostNatives::setPhoneType(const std::string& text) {
    GameData::shareGameData()->setPhoneType(text);
}

void HostNatives::setSimType(const std::string& text) {
    GameData::shareGameData()->setSimType(textToInt(text));
}
