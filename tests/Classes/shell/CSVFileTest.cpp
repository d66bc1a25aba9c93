/*
 * Pins down how CSVFile turns text into rows and fields, first from strings through parseText,
 * then from disk through openFile and preloadAsync. Text is cut into rows at carriage returns and
 * into fields at any separator character, and new rows are added behind those the table already
 * has. The file tests work in a temporary folder made for each test. A read-ahead must be
 * delivered before openFile can take it, and it serves one openFile with the same separators.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/textures/TextureCache.h"
#include "shell/CSVFile.h"
#include "tests/support/LogCapture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The first fieldsPerRow[r] fields of each row r, read back through getData.
Rows rowsOf(const CSVFile& csv, const std::vector<int>& fieldsPerRow) {
    // getData answers an empty string outside the table, so the caller names how many fields to
    // read per row; asking for too many would give empty strings that look like real fields. A row
    // without an entry in fieldsPerRow comes back as an empty list.
    Rows rows;
    for (int r = 0; r < csv.getRows(); ++r) {
        std::vector<std::string> fields;
        const int count = r < static_cast<int>(fieldsPerRow.size()) ? fieldsPerRow[r] : 0;
        for (int c = 0; c < count; ++c) fields.emplace_back(csv.getData(r, c));
        rows.push_back(fields);
    }
    return rows;
}

Rows parse(const std::string& text, const std::vector<int>& fieldsPerRow,
           const std::string& separator = ",") {
    CSVFile csv(separator);
    csv.parseText(text);
    return rowsOf(csv, fieldsPerRow);
}

TEST(CSVFile, CarriageReturnEndsLines) {
    CSVFile csv(",");
    // The separator before the last carriage return opens a third, empty field, while that
    // carriage return itself opens no third row.
    csv.parseText("1,2,3\r4,5,\r");
    EXPECT_EQ(csv.getRows(), 2);
    EXPECT_EQ(csv.getCols(), 3);
    EXPECT_EQ(rowsOf(csv, {3, 3}), (Rows{{"1", "2", "3"}, {"4", "5", ""}}));
    EXPECT_STREQ(csv.getData(1, 2), "");
    // Any index outside the table, negative ones included, reads as an empty string, just as the
    // real empty field at (1, 2) does.
    EXPECT_STREQ(csv.getData(2, 0), "");
    EXPECT_STREQ(csv.getData(-1, 0), "");
    EXPECT_STREQ(csv.getData(0, -1), "");
    EXPECT_STREQ(csv.getData(0, 3), "");
}

TEST(CSVFile, LineFeedsStayInTheText) {
    CSVFile crlf(",");
    // The cut falls after each carriage return, so the line feed becomes the first character of
    // the next row. The last one stands alone and makes a third row with the single field "\n".
    crlf.parseText("1,2\r\n3,4\r\n");
    EXPECT_EQ(crlf.getRows(), 3);
    EXPECT_EQ(crlf.getCols(), 2);
    EXPECT_EQ(rowsOf(crlf, {2, 2, 1}), (Rows{{"1", "2"}, {"\n3", "4"}, {"\n"}}));

    CSVFile lfOnly(",");
    // Without a carriage return all of it is one row: the line feed stays inside the middle field,
    // giving 1, then 2 and 3 joined by the line feed, then 4.
    lfOnly.parseText("1,2\n3,4");
    EXPECT_EQ(lfOnly.getRows(), 1);
    EXPECT_EQ(lfOnly.getCols(), 3);
    EXPECT_EQ(rowsOf(lfOnly, {3}), (Rows{{"1", "2\n3", "4"}}));
}

TEST(CSVFile, RunsOfCarriageReturnsGiveNoEmptyRows) {
    CSVFile csv(",");
    csv.parseText("\r\r5\r\r");
    EXPECT_EQ(csv.getRows(), 1);
    EXPECT_EQ(csv.getCols(), 1);
    EXPECT_STREQ(csv.getData(0, 0), "5");

    CSVFile blank(",");
    blank.parseText("\r\r\r");
    EXPECT_EQ(blank.getRows(), 0);
    EXPECT_EQ(blank.getCols(), 0);

    CSVFile empty(",");
    empty.parseText("");
    EXPECT_EQ(empty.getRows(), 0);
}

TEST(CSVFile, FieldSplitting) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    // A quote has a meaning just at the start of a field. From there separators are text and a
    // doubled quote stands for one; after the closing quote, characters are added to the same
    // field until the next separator. A separator at the end of the line leaves an empty field
    // behind it.
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {"1,,3", {"1", "", "3"}},
        {"1,2,", {"1", "2", ""}},
        {",", {"", ""}},
        {"a\"b,c", {"a\"b", "c"}},        // a quote inside a plain field
        {"\"a,b\",c", {"a,b", "c"}},      // separator inside quotes
        {"\"x\"\"y\",z", {"x\"y", "z"}},  // doubled quote
        {"\"ab\"cd,e", {"abcd", "e"}},    // text after the closing quote
        {"\"open", {"open"}},             // line ends inside the quotes
        {"\"\"", {""}},                   // empty quoted field
        {"\"a\"", {"a"}},                 // closing quote stands last
        {"\"\"\"\",1", {"\"", "1"}},      // only a doubled quote
        {"\n", {"\n"}},
    };
    for (const Case& c : cases) {
        CSVFile csv(",");
        csv.parseText(c.line);
        ASSERT_EQ(csv.getRows(), 1) << c.line;
        EXPECT_EQ(csv.getCols(), static_cast<int>(c.fields.size())) << c.line;
        EXPECT_EQ(rowsOf(csv, {static_cast<int>(c.fields.size())})[0], c.fields) << c.line;
    }
}

TEST(CSVFile, AnyCharacterOfTheSeparatorEndsAField) {
    // The separator is a set of characters, not a sequence: with ",;" the text 1;2,3 gives three
    // fields. An empty set splits nothing.
    EXPECT_EQ(parse("1;2,3", {3}, ",;"), (Rows{{"1", "2", "3"}}));
    EXPECT_EQ(parse("1,2", {1}, ""), (Rows{{"1,2"}}));
}

TEST(CSVFile, ColsIsTheWidestRowAndRowsAppend) {
    CSVFile csv(",");
    csv.parseText("1\r1,2,3,4\r1,2\r");
    EXPECT_EQ(csv.getRows(), 3);
    EXPECT_EQ(csv.getCols(), 4);
    // The widest row sets getCols to 4, but the third row holds two fields, so column 2 of it
    // reads as empty.
    EXPECT_STREQ(csv.getData(2, 2), "");
    // A second parse keeps the three rows, and the new one gets index 3.
    csv.parseText("9\r");
    EXPECT_EQ(csv.getRows(), 4);
    EXPECT_STREQ(csv.getData(3, 0), "9");
}

TEST(CSVFile, TextEndsAtANulByte) {
    CSVFile csv(",");
    // The length is given because a string built from a plain literal would stop at the NUL: 8
    // bytes up to and including it, then 4, make 12. The literal is split since "\05" would be
    // read as one octal character.
    csv.parseText(
        std::string("1,2\r3,4\0"
                    "5,6\r",
                    12));
    EXPECT_EQ(csv.getRows(), 2);
    EXPECT_STREQ(csv.getData(1, 1), "4");
    EXPECT_STREQ(csv.getData(2, 0), "");

    CSVFile leading(",");
    leading.parseText(
        std::string("\0"
                    "1,2\r",
                    5));
    EXPECT_EQ(leading.getRows(), 0);
}

TEST(CSVFile, VeryLongLinesAndFields) {
    std::string line;
    // 100000 short fields and one of 1 MiB give 100001 columns, so the last 7 is at index 99999
    // and the long field at 100000.
    for (int i = 0; i < 100000; ++i) line += "7,";
    line += std::string(1 << 20, 'x');
    CSVFile csv(",");
    // The second row is one quoted field that is not closed before the text ends; its full 1 MiB
    // must still come back.
    csv.parseText(line + "\r\"" + std::string(1 << 20, 'q'));
    EXPECT_EQ(csv.getRows(), 2);
    EXPECT_EQ(csv.getCols(), 100001);
    EXPECT_STREQ(csv.getData(0, 99999), "7");
    EXPECT_EQ(std::string(csv.getData(0, 100000)).size(), std::size_t(1) << 20);
    EXPECT_EQ(std::string(csv.getData(1, 0)).size(), std::size_t(1) << 20);
}

class CSVFileOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/game-shell-csv-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        directory_ = made;
    }
    void TearDown() override {
        // With an error code remove_all reports trouble without throwing, so a failed clean-up
        // cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = directory_ + "/" + name;
        // Binary mode keeps "\r\n" as written on every platform, and the temporary stream closes
        // at the end of the statement, so the bytes are in the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string directory_;
};

TEST_F(CSVFileOpenTest, ReadsTheFileBytesAsTheyAre) {
    const std::string path = write("3.csv", "1,2\r\n3,4\r\n");
    CSVFile csv(",");
    EXPECT_TRUE(csv.openFile(path.c_str()));
    EXPECT_EQ(csv.getRows(), 3);
    EXPECT_STREQ(csv.getData(1, 0), "\n3");
}

TEST_F(CSVFileOpenTest, MissingFileIsLoggedAndLeavesTheTableEmpty) {
    const std::string path = directory_ + "/77.csv";
    CSVFile csv(",");
    testsupport::LogCapture log;
    EXPECT_FALSE(csv.openFile(path.c_str()));
    EXPECT_TRUE(log.contains("CSVFile::openFile  file not found: " + path));
    // A bare relative name is reported with the name as it was given; a null name has its own
    // message.
    EXPECT_FALSE(csv.openFile("no-such-level-77.csv"));
    EXPECT_TRUE(log.contains("CSVFile::openFile  file not found: no-such-level-77.csv"));
    EXPECT_FALSE(csv.openFile(nullptr));
    EXPECT_TRUE(log.contains("CSVFile::openFile  no file name"));
    EXPECT_EQ(csv.getRows(), 0);
    EXPECT_EQ(csv.getCols(), 0);
}

TEST_F(CSVFileOpenTest, UnreadableFileIsLoggedAndLeavesTheTableEmpty) {
    // Permissions do not stop root; reading this process's memory from
    // offset 0 fails for every user.
    std::string path = "/proc/self/mem";
    if (geteuid() != 0) {
        path = write("5.csv", "1,2\r");
        // The file can still be deleted in TearDown, since that depends on the folder's
        // permissions and not on the file's.
        std::filesystem::permissions(path, std::filesystem::perms::none);
    }
    CSVFile csv(",");
    testsupport::LogCapture log;
    EXPECT_FALSE(csv.openFile(path.c_str()));
    EXPECT_TRUE(log.contains("CSVFile::openFile  cannot read file: " + path));
    EXPECT_EQ(csv.getRows(), 0);
}

void deliverReadAheads() {
    // The loader must be idle before the queue is drained; draining earlier could miss a result
    // that the background thread has yet to post.
    engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
    engine::MainThreadQueue::instance().drain();
}

// The level's loading screen has its board file read and parsed in the
// background; the level's first frame then takes those rows.
TEST_F(CSVFileOpenTest, AFileReadAheadIsTakenOnceWithoutTheDisk) {
    const std::string path = write("9.csv", "1,2\r3,4\r");
    CSVFile::preloadAsync(path, ",");
    CSVFile::preloadAsync(directory_ + "/absent.csv", ",");
    deliverReadAheads();
    // With the file gone from disk, a successful openFile can have its rows from the read-ahead
    // alone.
    std::filesystem::remove(path);
    // The capture starts after the delivery, so the empty log below speaks for openFile and not
    // for the failed read of absent.csv.
    testsupport::LogCapture log;
    CSVFile ahead(",");
    ahead.parseText("a,b,c\r");
    EXPECT_TRUE(ahead.openFile(path.c_str()));
    EXPECT_EQ(rowsOf(ahead, {3, 2, 2}), (Rows{{"a", "b", "c"}, {"1", "2"}, {"3", "4"}}))
        << "appended to the rows it had";
    EXPECT_EQ(ahead.getCols(), 3);
    EXPECT_TRUE(log.lines().empty());

    CSVFile again(",");
    // The first openFile used up the rows, so this one goes to the disk and finds nothing.
    EXPECT_FALSE(again.openFile(path.c_str())) << "used once";
    EXPECT_TRUE(log.contains("CSVFile::openFile  file not found: " + path));
    const std::string absent = directory_ + "/absent.csv";
    EXPECT_FALSE(again.openFile(absent.c_str())) << "a failed read is left to openFile";
    EXPECT_TRUE(log.contains("CSVFile::openFile  file not found: " + absent));
}

TEST_F(CSVFileOpenTest, AFileReadAheadWithOtherSeparatorsIsReadAgain) {
    const std::string path = write("10.csv", "1,2;3\r");
    // Split at semicolons the line would be "1,2" and "3". The table wants commas, so those rows
    // do not fit and the file, still on disk, is parsed anew into "1" and "2;3".
    CSVFile::preloadAsync(path, ";");
    deliverReadAheads();
    CSVFile table(",");
    EXPECT_TRUE(table.openFile(path.c_str()));
    EXPECT_EQ(rowsOf(table, {2}), (Rows{{"1", "2;3"}}));
}

TEST_F(CSVFileOpenTest, AFolderIsNotAFile) {
    CSVFile csv(",");
    testsupport::LogCapture log;
    EXPECT_FALSE(csv.openFile(directory_.c_str()));
    // A folder gets the message for a missing file, not the one for a file that cannot be read.
    EXPECT_TRUE(log.contains("CSVFile::openFile  file not found: " + directory_));
    EXPECT_EQ(csv.getRows(), 0);
}

}  // namespace
