/*
 * Checks that kept log lines are split into errors and grants, each returned in the order it was
 * kept. keep takes a line in, sortLines sorts what has gathered, and the two readers hand back the
 * results. The second test fills one object from two threads while one of them also sorts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/runner/LogNotes.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LogNotes, KeepsErrorsAndGrantsInTheirOrderAndDropsTheRest) {
    LogNotes notes;
    notes.keep("TextureCache: cannot load a.png: file not found");
    notes.keep("GameData: gems granted: 10 (shop)");
    notes.keep("读取文件charStage = 6.csv");
    notes.sortLines();
    notes.keep("Shop: purchase failed; nothing granted: 0");  // an error first
    notes.keep("GameData: energy granted: 1 (clock)");
    // Read without a sort between frames: what was kept since is sorted too.
    EXPECT_EQ(notes.errors(), (Lines{"TextureCache: cannot load a.png: file not found",
                                     "Shop: purchase failed; nothing granted: 0"}));
    EXPECT_EQ(notes.grants(),
              (Lines{"GameData: gems granted: 10 (shop)", "GameData: energy granted: 1 (clock)"}));
}

TEST(LogNotes, LinesMayComeFromAnyThread) {
    LogNotes notes;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) notes.keep("worker: request failed");
    });
    for (int i = 0; i < 1000; ++i) {
        notes.keep("main: a line");
        if (i % 100 == 0) notes.sortLines();
    }
    // The join comes before the reads, so all 1000 worker lines are in; the main thread's lines
    // are neither errors nor grants.
    worker.join();
    EXPECT_EQ(notes.errors().size(), 1000u);
    EXPECT_TRUE(notes.grants().empty());
}

}  // namespace
