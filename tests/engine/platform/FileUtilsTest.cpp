#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/ScratchFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files()->getSearchPaths();
        savedWritable_ = files()->getWritablePath();
        first_ = scratch_.path() + "/first";
        second_ = scratch_.path() + "/second/";  // a trailing separator must not double
        files()->setSearchPaths({first_, second_});
    }
    void TearDown() override {
        files()->setSearchPaths(saved_);
        files()->setWritablePath(savedWritable_);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    testsupport::ScratchFolder scratch_;
    std::string first_;
    std::string second_;
    std::vector<std::string> saved_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, LooksUpNamesThroughSearchPathsInOrder) {
    scratch_.write("first/both.csv", "first");
    scratch_.write("second/both.csv", "second");
    scratch_.write("second/only-second.csv", "x");
    scratch_.write("second/sub/deep.json", "x");
    // A folder with the file's name in an earlier path must not hide the file.
    scratch_.write("first/shadow.png/inside", "x");
    scratch_.write("second/shadow.png", "x");

    struct Case {
        std::string name;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"both.csv", first_ + "/both.csv"},
        {"only-second.csv", second_ + "only-second.csv"},
        {"sub/deep.json", second_ + "sub/deep.json"},
        {"shadow.png", second_ + "shadow.png"},
        {"missing.csv", ""},
        {"", ""},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_TRUE(log.lines().empty()) << "a miss in the lookup is the caller's to report";
}

TEST_F(FileUtilsTest, ReturnsAbsoluteAndExistingPathsAsTheyAre) {
    std::string existing = scratch_.write("elsewhere/level.csv", "1,2");
    EXPECT_EQ(files()->fullPathForFilename(existing), existing);
    std::string absentAbsolute = scratch_.file("nowhere/none.csv");
    EXPECT_EQ(files()->fullPathForFilename(absentAbsolute), absentAbsolute);
    EXPECT_FALSE(files()->isFileExist(absentAbsolute));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytesWithoutTranslation) {
    const char raw[] = "line\r\nnext\rlast\n\0\xff\x80 end";
    const std::string bytes(raw, sizeof raw - 1);
    scratch_.write("second/binary.dat", bytes);
    std::string read;
    ASSERT_TRUE(files()->getContents("binary.dat", &read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(files()->getStringFromFile("binary.dat"), bytes);

    std::string big(300 * 1024, 'a');
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
    scratch_.write("first/big.dat", big);
    ASSERT_TRUE(files()->getContents("big.dat", &read));
    EXPECT_EQ(read, big);

    scratch_.write("first/empty.dat", "");
    read = "stale";
    EXPECT_TRUE(files()->getContents("empty.dat", &read));
    EXPECT_EQ(read, "");
}

TEST_F(FileUtilsTest, MissingFileGivesFalseEmptyOutputAndOneLogLine) {
    scratch_.write("first/folder.json/x", "x");
    for (const std::string name : {"missing.json", "folder.json"}) {
        testsupport::LogCapture log;
        std::string read = "stale";
        EXPECT_FALSE(files()->getContents(name, &read)) << name;
        EXPECT_EQ(read, "");
        EXPECT_EQ(files()->getStringFromFile(name), "");
        ASSERT_EQ(log.lines().size(), 2u) << name;  // one per failed read
        EXPECT_EQ(log.lines()[0], "FileUtils: file not found: " + name);
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(files()->getContents("missing.json", nullptr));
    EXPECT_EQ(log.lines().size(), 1u);
}

// The folders are listed at the first look-up; the disk still decides for
// files that came or went after it.
TEST_F(FileUtilsTest, FilesAddedOrRemovedAfterTheListingAreFoundAsTheyAreNow) {
    scratch_.write("first/gone.json", "first");
    scratch_.write("second/gone.json", "second");
    scratch_.write("first/alone.json", "alone");
    scratch_.write("second/over.json", "second");
    std::string read;
    ASSERT_TRUE(files()->getContents("gone.json", &read));
    EXPECT_EQ(read, "first");

    // A copy put into an earlier folder since takes the listed name over.
    EXPECT_EQ(files()->fullPathForFilename("over.json"), second_ + "over.json");
    scratch_.write("first/over.json", "first");
    EXPECT_EQ(files()->fullPathForFilename("over.json"), first_ + "/over.json");

    scratch_.write("second/late.json", "late");
    EXPECT_EQ(files()->fullPathForFilename("late.json"), second_ + "late.json");
    ASSERT_TRUE(files()->getContents("late.json", &read));
    EXPECT_EQ(read, "late");

    std::filesystem::remove(scratch_.file("first/gone.json"));
    ASSERT_TRUE(files()->getContents("gone.json", &read));
    EXPECT_EQ(read, "second") << "the later folder's copy, as before the listing";
    EXPECT_EQ(files()->fullPathForFilename("gone.json"), second_ + "gone.json");

    std::filesystem::remove(scratch_.file("first/alone.json"));
    EXPECT_FALSE(files()->isFileExist("alone.json"));
    testsupport::LogCapture log;
    read = "stale";
    EXPECT_FALSE(files()->getContents("alone.json", &read));
    EXPECT_EQ(read, "");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"FileUtils: file not found: alone.json"});
}

TEST_F(FileUtilsTest, NewSearchPathsAreListedAfresh) {
    scratch_.write("second/moved.csv", "old");
    EXPECT_EQ(files()->fullPathForFilename("moved.csv"), second_ + "moved.csv");
    scratch_.write("third/moved.csv", "new");
    files()->setSearchPaths({scratch_.file("third"), second_});
    EXPECT_EQ(files()->fullPathForFilename("moved.csv"), scratch_.file("third/moved.csv"));
}

TEST_F(FileUtilsTest, WritesFilesAndReportsWriteFailures) {
    std::string path = scratch_.file("out.txt");
    ASSERT_TRUE(files()->writeStringToFile(std::string("a\0b\r\n", 5), path));
    EXPECT_EQ(scratch_.read("out.txt"), std::string("a\0b\r\n", 5));
    ASSERT_TRUE(files()->writeStringToFile("short", path));
    EXPECT_EQ(scratch_.read("out.txt"), "short");

    testsupport::LogCapture log;
    EXPECT_FALSE(files()->writeStringToFile("x", scratch_.file("no/such/folder/out.txt")));
    EXPECT_TRUE(log.containsSubstring("cannot write"));
}

TEST_F(FileUtilsTest, WritablePathIsASettingAndFoldersAreCreatedWithParents) {
    files()->setWritablePath(scratch_.file("data"));
    EXPECT_EQ(files()->getWritablePath(), scratch_.file("data"));

    EXPECT_TRUE(FileUtils::createDirectories(scratch_.file("a/b/c")));
    EXPECT_TRUE(scratch_.exists("a/b/c"));
    EXPECT_TRUE(FileUtils::createDirectories(scratch_.file("a/b/c/")));
    scratch_.write("plain", "x");
    testsupport::LogCapture log;
    EXPECT_FALSE(FileUtils::createDirectories(scratch_.file("plain")));
    EXPECT_FALSE(FileUtils::createDirectories(scratch_.file("plain/below")));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(FileUtilsJoin, JoinsWithExactlyOneSeparator) {
    EXPECT_EQ(FileUtils::joinPath("a", "b"), "a/b");
    EXPECT_EQ(FileUtils::joinPath("a/", "b"), "a/b");
    EXPECT_EQ(FileUtils::joinPath("", "b"), "b");
}

}  // namespace
