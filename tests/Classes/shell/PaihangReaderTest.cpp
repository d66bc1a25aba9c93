/*
 * Checks how a leaderboard answer in JSON is read into a PaihangInfo. readJson writes over an
 * existing object and stores only the fields the answer carries in the right kind, so the rest
 * keeps its earlier value, and it logs what it reads behind a prefix given by the caller. Text
 * that is not one whole, valid JSON object makes it return false and store nothing. A single bad
 * field does not do that: it is skipped and the others are still read.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/PaihangReader.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

bool sameRow(const PaihangRow& a, const PaihangRow& b) {
    return a.name == b.name && a.score == b.score && a.rank == b.rank;
}

// Compares every field and all three rows of both lists, so a partial answer that changes
// something it should not is caught as well.
bool sameInfo(const PaihangInfo& a, const PaihangInfo& b) {
    bool same = a.nextRank == b.nextRank && a.nextScore == b.nextScore && a.nextAdd == b.nextAdd &&
                a.nextOver == b.nextOver && a.title == b.title && a.timer == b.timer &&
                sameRow(a.my, b.my);
    for (int i = 0; i < 3; ++i) {
        same = same && sameRow(a.top[i], b.top[i]) && sameRow(a.range[i], b.range[i]);
    }
    return same;
}

TEST(PaihangReaderTest, FullAnswerFillsEveryFieldAndLogsIt) {
    PaihangInfo info;
    LogCapture log;
    // The pieces are neighbouring string literals, which the compiler joins into one JSON text.
    ASSERT_TRUE(PaihangReader::readJson(
        R"({"ret":0,"next":{"rank":4,"score":900,"add":11,"over":7},"title":"周赛","timer":3600,)"
        R"("my":{"name":"泡泡12","score":889,"rank":5},)"
        R"("top":[{"name":"A","score":3000,"rank":1},{"name":"B","score":2000,"rank":2},)"
        R"({"name":"C","score":1000,"rank":3}],)"
        R"("range":[{"name":"D","score":900,"rank":4},{"name":"泡泡12","score":889,"rank":5},)"
        R"({"name":"E","score":10,"rank":6}]})",
        "P  ", info));
    EXPECT_EQ(info.nextRank, 4);
    EXPECT_EQ(info.nextScore, 900);
    EXPECT_EQ(info.nextAdd, 11);
    EXPECT_EQ(info.nextOver, 7);
    EXPECT_EQ(info.title, "周赛");
    EXPECT_EQ(info.timer, 3600);
    EXPECT_TRUE(sameRow(info.my, {"泡泡12", 889, 5}));
    EXPECT_TRUE(sameRow(info.top[0], {"A", 3000, 1}));
    EXPECT_TRUE(sameRow(info.top[2], {"C", 1000, 3}));
    EXPECT_TRUE(sameRow(info.range[1], {"泡泡12", 889, 5}));
    EXPECT_TRUE(sameRow(info.range[2], {"E", 10, 6}));
    // Rows are numbered from 1 in the log, so top[0] appears as top_name_1. The player's own row
    // has no such prefix: "P  rank = 5" is his, and "P  rank = 4" belongs to the next place.
    for (const char* line :
         {"P  ret = 0", "P  rank = 4", "P  score = 900", "P  add = 11", "P  over = 7",
          "P  title = 周赛", "P  timer = 3600", "P  name = 泡泡12", "P  score = 889", "P  rank = 5",
          "P  top_name_1 = A", "P  top_score_1 = 3000", "P  top_rank_1 = 1", "P  top_name_3 = C",
          "P  range_name_2 = 泡泡12", "P  range_rank_3 = 6"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

// Each answer is read into the defaults; `change` states what must differ.
struct PartialCase {
    // Becomes the name of the test, so it must be unique and hold only letters and digits.
    const char* name;
    const char* answer;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    void (*change)(PaihangInfo&);
};

class PaihangReaderPartialTest : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PaihangReaderPartialTest, StoresExactlyWhatTheAnswerCarries) {
    PaihangInfo info;
    ASSERT_TRUE(PaihangReader::readJson(GetParam().answer, "", info));
    // Starts from the same defaults as info, so change() has to list only the differences.
    PaihangInfo expected;
    GetParam().change(expected);
    EXPECT_TRUE(sameInfo(info, expected));
}

// A value of the wrong kind counts as absent: a number in quotes, 2.5 for a rank, or an array
// where an object belongs. So does an integer that an int cannot hold, such as 4294967296 (2^32),
// and 1e3, although it equals 1000, because it is not written as an integer. -2147483648 is the
// lowest int and is stored; the expected value is written as -2147483647 - 1 because 2147483648
// alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Answers, PaihangReaderPartialTest,
    ::testing::Values(
        PartialCase{"RetOnly", R"({"ret":3})", [](PaihangInfo&) {}},
        PartialCase{"ZeroNextRankIsStored", R"({"next":{"rank":0,"add":5}})",
                    [](PaihangInfo& i) { i.nextAdd = 5; }},
        PartialCase{"FiveTopElementsFillThree",
                    R"({"top":[{"name":"a","score":1,"rank":1},{"name":"b","score":2,"rank":2},)"
                    R"({"name":"c","score":3,"rank":3},{"name":"d","score":4,"rank":4},)"
                    R"({"name":"e","score":5,"rank":5}]})",
                    [](PaihangInfo& i) {
                        // Only the first three elements have a place; the fourth and fifth are
                        // dropped.
                        i.top[0] = {"a", 1, 1};
                        i.top[1] = {"b", 2, 2};
                        i.top[2] = {"c", 3, 3};
                    }},
        PartialCase{"OneTopElementLeavesTheThirdName", R"({"top":[{"name":"a","score":9}]})",
                    [](PaihangInfo& i) {
                        // The element has no rank, so the default 0 stays, and the other two rows
                        // keep their defaults.
                        i.top[0] = {"a", 9, 0};
                    }},
        PartialCase{"ZeroScoreAndRankChangeOnlyTheName",
                    R"({"range":[{"name":"A","score":0,"rank":0}]})",
                    [](PaihangInfo& i) { i.range[0].name = "A"; }},
        PartialCase{"EmptyNameIsStored", R"({"range":[{},{"name":""}]})",
                    [](PaihangInfo& i) { i.range[1].name = ""; }},
        PartialCase{"WrongKindsAreAbsent",
                    R"({"ret":"0","next":[1],"title":5,"timer":"9","my":"me",)"
                    R"("top":{"name":"A"},"range":[1,"x",{"name":7,"score":"3","rank":2.5}]})",
                    [](PaihangInfo&) {}},
        PartialCase{"NonObjectElementKeepsItsIndex", R"({"top":[null,{"name":"second","rank":2}]})",
                    [](PaihangInfo& i) {
                        // The null stores nothing but still takes index 0, so the second element
                        // lands in top[1]. It has no score, which therefore stays 0.
                        i.top[1] = {"second", 0, 2};
                    }},
        PartialCase{"IntegersOutsideIntAreAbsent",
                    R"({"timer":4294967296,"my":{"score":-2147483648,"rank":1e3}})",
                    [](PaihangInfo& i) { i.my.score = -2147483647 - 1; }}),
    [](const ::testing::TestParamInfo<PartialCase>& info) { return info.param.name; });

TEST(PaihangReaderTest, LaterAnswerKeepsWhatItLeavesOut) {
    PaihangInfo info;
    ASSERT_TRUE(PaihangReader::readJson(
        R"({"my":{"name":"me","score":5,"rank":2},"top":[{"name":"a","score":1,"rank":1},)"
        R"({"name":"b","score":2,"rank":2},{"name":"c","score":3,"rank":3}]})",
        "", info));
    ASSERT_TRUE(PaihangReader::readJson(R"({"top":[{"name":"z","score":0,"rank":0}]})", "", info));
    // In a row, a zero score or rank leaves the old value, so the new name z stands beside the 1
    // and 1 of the earlier answer. The other rows are untouched because the second answer has only
    // one element.
    EXPECT_TRUE(sameRow(info.top[0], {"z", 1, 1}));
    EXPECT_TRUE(sameRow(info.top[2], {"c", 3, 3}));
    EXPECT_TRUE(sameRow(info.my, {"me", 5, 2}));
    // Unlike the rows, the player's own zeros are stored.
    ASSERT_TRUE(PaihangReader::readJson(R"({"my":{"score":0,"rank":0}})", "", info));
    EXPECT_TRUE(sameRow(info.my, {"me", 0, 0}));
}

TEST(PaihangReaderTest, BadAnswersStoreNothingAndSaySo) {
    // Empty text, JSON that is not an object, a cut-off object, text after the end, bytes that are
    // not UTF-8, a raw NUL inside a key and arrays nested 100000 deep. The text with the NUL is
    // given an explicit length because a string built from the pointer alone would end at that
    // character.
    const std::string cases[] = {
        "",
        "[]",
        "\"text\"",
        "42",
        R"({"my":{"name":"cut)",
        R"({"my":{"name":"x"}} trailing)",
        std::string(R"({"my":{"name":")") + "\xff\xfe" + R"("}})",
        std::string("{\"my\":{\"na\0me\":\"a\"}}", 21),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& text : cases) {
        PaihangInfo info;
        // A value set beforehand, so that a reader which stored or cleared the name before failing
        // would be noticed.
        info.my.name = "kept";
        LogCapture log;
        // Only the first 40 characters go into the failure message, since the last case is 200000
        // characters long.
        EXPECT_FALSE(PaihangReader::readJson(text, "", info)) << text.substr(0, 40);
        EXPECT_EQ(info.my.name, "kept");
        EXPECT_TRUE(log.containsSubstring("leaderboard answer")) << text.substr(0, 40);
    }
}

TEST(PaihangReaderTest, EscapedLoneSurrogateIsNotStored) {
    PaihangInfo info;
    LogCapture log;
    ASSERT_TRUE(
        PaihangReader::readJson(R"({"title":"\udc00","my":{"name":"ok","score":3}})", "", info));
    EXPECT_EQ(info.title, "");
    EXPECT_EQ(info.my.name, "ok");
    EXPECT_EQ(info.my.score, 3);
    EXPECT_TRUE(log.containsSubstring("title is not valid UTF-8"));
}

TEST(PaihangReaderTest, EscapedNulInANameIsKeptWhole) {
    PaihangInfo info;
    ASSERT_TRUE(PaihangReader::readJson(R"({"my":{"name":"a\u0000b"}})", "", info));
    // The length 3 is needed on this side too: without it the expected string would end at the NUL
    // and be just "a".
    EXPECT_EQ(info.my.name, std::string("a\0b", 3));
}

}  // namespace
