/*
 * Makes a default player name from a randomly picked word followed by a random number below
 * NUMBER_LIMIT.
 */
#include "shell/DefaultPlayerName.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

namespace {

// WORD_COUNT fixes the size: with fewer words the remaining entries would be null, which make
// cannot turn into a string.
const char* const WORDS[DefaultPlayerName::WORD_COUNT] = {
    "超级泡泡", "彩虹泡泡", "火焰泡泡", "雪花泡泡", "暗月泡泡", "幸运泡泡", "蘑菇泡泡",
    "虫虫泡泡", "胖丁泡泡", "火龙泡泡", "闪电泡泡", "黑洞泡泡", "云雾泡泡", "石头泡泡",
};

}  // namespace

const char* DefaultPlayerName::word(int index) {
    if (index < 0 || index >= WORD_COUNT) {
        engine::log("DefaultPlayerName: word %d is out of range", index);
        return WORDS[0];
    }
    return WORDS[index];
}

std::string DefaultPlayerName::make() {
    std::uint32_t wordIndex = engine::Random::next() % WORD_COUNT;
    std::uint32_t number = engine::Random::next() % NUMBER_LIMIT;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
    return std::string(WORDS[wordIndex]) + digits;
}
