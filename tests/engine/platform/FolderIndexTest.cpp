#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/platform/FolderIndex.h"
#include "tests/engine/platform/ScratchFolder.h"

namespace {

TEST(FolderIndex, ListsTheRegularFilesOfTheTreeByRelativeName) {
    testsupport::ScratchFolder scratch;
    scratch.write("top.png", "x");
    scratch.write("fonts/deep/label.fnt", "x");
    scratch.write("empty/folder/.keep", "");
    ASSERT_EQ(::symlink(scratch.file("top.png").c_str(), scratch.file("link.png").c_str()), 0);
    // A link back up the tree must not be walked round for ever.
    ASSERT_EQ(::symlink(scratch.path().c_str(), scratch.file("loop").c_str()), 0);
    ASSERT_EQ(::symlink(scratch.file("none").c_str(), scratch.file("dangling.png").c_str()), 0);

    engine::FolderIndex index(scratch.path());
    struct Case {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"top.png", true},
        {"fonts/deep/label.fnt", true},
        {"empty/folder/.keep", true},
        {"link.png", true},
        {"fonts", false},
        {"fonts/deep", false},
        {"loop/top.png", false},
        {"dangling.png", false},
        {"label.fnt", false},
        {"./top.png", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(index.contains(c.name), c.listed) << c.name;

    EXPECT_TRUE(index.forget("top.png"));
    EXPECT_FALSE(index.contains("top.png"));
    EXPECT_FALSE(index.forget("top.png"));
}

TEST(FolderIndex, AFolderThatCannotBeReadListsNothing) {
    testsupport::ScratchFolder scratch;
    scratch.write("file.txt", "x");
    EXPECT_FALSE(engine::FolderIndex(scratch.file("missing")).contains("file.txt"));
    EXPECT_FALSE(engine::FolderIndex(scratch.file("file.txt")).contains("file.txt"));
    EXPECT_FALSE(engine::FolderIndex("").contains("file.txt"));
}

}  // namespace
