/*
 * Checks the names DefaultPlayerName makes, a table word followed by a number, by splitting them
 * again with parseName and comparing the parts with engine::Random. The generator is seeded before
 * names are made, so the draws repeat from run to run. The table itself is checked through word(),
 * including what a bad index gives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Random.h"
#include "shell/DefaultPlayerName.h"
#include "tests/support/LogCapture.h"

namespace {

// Splits a default name into its word index and number; false when it is
// not one of the fourteen words followed by a number from 0 to 98.
bool parseName(const std::string& name, int* word, int* number) {
    for (int i = 0; i < DefaultPlayerName::WORD_COUNT; ++i) {
        std::string prefix = DefaultPlayerName::word(i);
        // The first word that matches settles the answer, because a bad number after it returns
        // false without trying later words.
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 2) return false;
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        // "0" passes but "07" does not, so a number has one accepted spelling.
        if (digits.size() == 2 && digits[0] == '0') return false;
        *word = i;
        *number = std::stoi(digits);
        return *number < DefaultPlayerName::NUMBER_LIMIT;
    }
    return false;
}

TEST(DefaultPlayerNameTest, AWordThenANumberFromTwoDraws) {
    engine::Random::seed(5);
    std::uint32_t first = engine::Random::next();
    std::uint32_t second = engine::Random::next();
    // Seeding again with 5 replays the two values just drawn, so make() must use the first for the
    // word and the second for the number.
    engine::Random::seed(5);
    std::string name = DefaultPlayerName::make();
    int word = -1;
    int number = -1;
    ASSERT_TRUE(parseName(name, &word, &number)) << name;
    EXPECT_EQ(word, static_cast<int>(first % 14));
    EXPECT_EQ(number, static_cast<int>(second % 99));
}

TEST(DefaultPlayerNameTest, ManyDrawsStayInsideTheTableAndReachBothEnds) {
    engine::Random::seed(11);
    std::set<int> words;
    std::set<int> numbers;
    // With 99 possible numbers, 4000 draws give about 40 hits for each, enough to reach both 0 and
    // 98.
    for (int i = 0; i < 4000; ++i) {
        int word = -1;
        int number = -1;
        std::string name = DefaultPlayerName::make();
        ASSERT_TRUE(parseName(name, &word, &number)) << name;
        words.insert(word);
        numbers.insert(number);
    }
    EXPECT_EQ(words.size(), 14u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 98);
}

TEST(DefaultPlayerNameTest, WordsInTheirOrderAndABadIndexIsLogged) {
    EXPECT_STREQ(DefaultPlayerName::word(0), "超级泡泡");
    EXPECT_STREQ(DefaultPlayerName::word(2), "火焰泡泡");
    EXPECT_STREQ(DefaultPlayerName::word(13), "石头泡泡");
    testsupport::LogCapture log;
    EXPECT_STREQ(DefaultPlayerName::word(14), "超级泡泡");
    EXPECT_STREQ(DefaultPlayerName::word(-1), "超级泡泡");
    EXPECT_EQ(log.count("DefaultPlayerName: word 14 is out of range"), 1u);
}

}  // namespace
