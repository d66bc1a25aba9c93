/*
 * Tests engine::KeyValueStore by what its getters return, what it logs and which files it leaves
 * in a scratch folder. The usual path is to set values in memory, push them out with flushAndWait,
 * then either parse the file or call reloadForTests, which stands for a new start of the program.
 * Other tests put something in the way of that path, such as a damaged file, a folder in place of
 * a file or a lack of descriptors, and check that flushed data survives or is kept aside. The
 * store is one instance shared by all tests, so the fixture points it at a fresh folder before
 * each test and away from it afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFormat.h"
#include "tests/engine/platform/ScratchFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::KeyValueStore;
using engine::StoreEntries;
using engine::StoreEntry;
using engine::StoreFormat;

// Opens descriptors until the process has no free one; closes them again.
class FileDescriptorsExhausted {
public:
    // Until the object is destroyed, nothing in the process can open a file, so code in its scope
    // must not need to open one itself.
    FileDescriptorsExhausted() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // Only the soft limit is lowered, to 256 at most, so the loop ends after few opens. The
        // hard limit stays, which lets the destructor raise the soft limit again without
        // privileges.
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (;;) {
            int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                // EMFILE means the limit of this process was hit. Any other error leaves ok_
                // false, so a test can tell that the shortage it needs did not come about.
                ok_ = errno == EMFILE;
                break;
            }
            open_.push_back(fd);
        }
    }
    // Gives the descriptors back before the test goes on, so later loads and flushes can open
    // files again.
    ~FileDescriptorsExhausted() {
        for (int fd : open_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    std::vector<int> open_;
    bool ok_ = false;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.path() + "/data";  // not made yet: flush creates it
        // Setting a directory also drops what the shared instance had loaded, so values from an
        // earlier test do not leak into this one.
        KeyValueStore::setDirectory(folder_);
    }
    void TearDown() override { KeyValueStore::setDirectory(""); }

    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // The file is written behind: tests that look at it wait for the writer.
    static void flushAndWait() {
        // The flush only hands the state to the writer. Without the wait, a test could look at the
        // file before it has been replaced.
        store()->flush();
        store()->waitForWrites();
    }
    std::string storeFile() const { return "data/store.dat"; }
    std::string read(const std::string& name) const { return scratch_.read(name); }
    // Tells a replaced file from one written in place: a rename brings in another inode, while
    // writing into the existing file keeps its number.
    ino_t inode(const std::string& name) const {
        struct stat info {};
        ::stat(scratch_.file(name).c_str(), &info);
        return info.st_ino;
    }
    StoreEntries parsedFile() const {
        StoreEntries entries;
        // A file that does not parse is reported here, but the test goes on with whatever entries
        // holds.
        EXPECT_TRUE(KeyValueStore::parse(read(storeFile()), &entries));
        return entries;
    }

    testsupport::ScratchFolder scratch_;
    std::string folder_;
};

TEST_F(KeyValueStoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    store()->setIntegerForKey("gems", 120);
    store()->setBoolForKey("s_openAllMapLv", true);
    store()->setIntegerForKey("energy", 0);
    EXPECT_FALSE(scratch_.exists(storeFile())) << "a set changes memory only";
    flushAndWait();
    store()->setIntegerForKey("gems", 999);  // never flushed

    // Throws away the state in memory without saving it, so the 999 set above must be gone and the
    // flushed 120 must come back.
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", -1), 120);
    EXPECT_TRUE(store()->getBoolForKey("s_openAllMapLv", false));
    EXPECT_EQ(store()->getIntegerForKey("energy", 5), 0) << "a stored 0 is not the default";
    EXPECT_EQ(store()->getIntegerForKey("m_gameStage", 1), 1);
    EXPECT_FALSE(store()->getBoolForKey("MAP_LV_PASS3", false));
}

TEST_F(KeyValueStoreTest, KindsConvertOnReadAndExtremesRoundTrip) {
    struct Case {
        const char* key;
        bool storeAsBool;
        int stored;
        int asInt;
        bool asBool;
    };
    std::vector<Case> cases = {
        {"intFive", false, 5, 5, true},
        {"intZero", false, 0, 0, false},
        {"intNegative", false, -3, -3, true},
        {"intMax", false, INT_MAX, INT_MAX, true},
        {"intMin", false, INT_MIN, INT_MIN, true},
        {"boolTrue", true, 1, 1, true},
        {"boolFalse", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        if (c.storeAsBool) {
            store()->setBoolForKey(c.key, c.stored != 0);
        } else {
            store()->setIntegerForKey(c.key, c.stored);
        }
    }
    flushAndWait();
    // The first pass reads the values still in memory, the second reads them after a reload from
    // the file. Both must convert in the same way.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            // The defaults are chosen to differ from the right answers (77, and the opposite
            // bool), so a lost key cannot pass by falling back to its default.
            EXPECT_EQ(store()->getIntegerForKey(c.key, 77), c.asInt) << c.key << " pass " << pass;
            EXPECT_EQ(store()->getBoolForKey(c.key, !c.asBool), c.asBool) << c.key;
        }
        KeyValueStore::reloadForTests();
    }
    // A key may change kind; the last set wins.
    store()->setBoolForKey("intFive", false);
    EXPECT_EQ(store()->getIntegerForKey("intFive", 77), 0);
    // The change to false was not flushed, so the file still holds the integer 5.
    EXPECT_EQ(parsedFile().at("intFive"), (StoreEntry{StoreEntry::Kind::Integer, 5}));
}

TEST_F(KeyValueStoreTest, FlushReplacesTheFileWholeAndOnlyWhenSomethingChanged) {
    store()->setIntegerForKey("a", 1);
    flushAndWait();
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    EXPECT_EQ(parsedFile(), (StoreEntries{{"a", {StoreEntry::Kind::Integer, 1}}}));
    ino_t first = inode(storeFile());

    store()->setIntegerForKey("a", 1);  // same value: nothing to write
    flushAndWait();
    EXPECT_EQ(inode(storeFile()), first);

    // The old file still exists while store.tmp is written, so the two cannot share an inode
    // number. A changed number after the flush therefore proves the rename.
    store()->setIntegerForKey("b", 2);
    flushAndWait();
    EXPECT_NE(inode(storeFile()), first) << "written beside and renamed over, not in place";
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    EXPECT_EQ(parsedFile().size(), 2u);
}

TEST_F(KeyValueStoreTest, ACrashBeforeTheRenameLosesNothingThatWasFlushed) {
    store()->setIntegerForKey("gems", 50);
    store()->setBoolForKey("MAP_LV_OPEN1", true);
    flushAndWait();
    std::string good = read(storeFile());

    // The next flush died after writing half of store.tmp.
    StoreEntries next{{"gems", {StoreEntry::Kind::Integer, 10}}};
    std::string newer = StoreFormat::serialize(next);
    scratch_.write("data/store.tmp", newer.substr(0, newer.size() / 2));

    testsupport::LogCapture log;
    // The load goes by store.dat alone: a half-written store.tmp must neither replace it nor cause
    // a log line.
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 50);
    EXPECT_TRUE(store()->getBoolForKey("MAP_LV_OPEN1", false));
    EXPECT_EQ(read(storeFile()), good);
    EXPECT_TRUE(log.lines().empty());

    // The leftover does not disturb the next flush.
    store()->setIntegerForKey("gems", 51);
    flushAndWait();
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 51);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideLoggedAndDefaultsApply) {
    StoreEntries entries{{"gems", {StoreEntry::Kind::Integer, 300}},
                         {"isBuyForeverAim", {StoreEntry::Kind::Boolean, 1}}};
    std::string good = StoreFormat::serialize(entries);
    std::string flipped = good;
    // Byte 14 lies in the header, after 8 bytes of magic and 4 of version: it is the third byte of
    // the little-endian count. Flipping 0x40 there turns the count from 2 into 4194306, and the
    // checksum no longer matches either.
    flipped[14] = static_cast<char>(flipped[14] ^ 0x40);
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated to half", good.substr(0, good.size() / 2)},
        {"checksum cut off", good.substr(0, good.size() - 4)},
        {"one bit flipped", flipped},
        {"trailing byte", good + "x"},
        {"empty", ""},
        {"text", "gems=300\n"},
    };
    int n = 0;
    for (const auto& [what, bytes] : damaged) {
        // Copies set aside in earlier rounds stay in the folder and a new one takes the next free
        // number, so round n must end in the suffix n.
        ++n;
        scratch_.write(storeFile(), bytes);
        // Created anew in each round and before the reload, so that it holds just the lines of
        // this load. Two getters follow, yet one line is expected: the damage is reported once per
        // load, not once per read.
        testsupport::LogCapture log;
        KeyValueStore::reloadForTests();
        EXPECT_EQ(store()->getIntegerForKey("gems", 7), 7) << what;
        EXPECT_FALSE(store()->getBoolForKey("isBuyForeverAim", false)) << what;
        std::string aside = "data/store.dat.corrupt-" + std::to_string(n);
        EXPECT_FALSE(scratch_.exists(storeFile())) << what;
        EXPECT_EQ(read(aside), bytes) << what << ": kept, byte for byte";
        ASSERT_EQ(log.lines().size(), 1u) << what;
        EXPECT_EQ(log.lines()[0], "KeyValueStore: store file " + folder_ +
                                      "/store.dat is unreadable (damaged or truncated); moved "
                                      "it to " +
                                      folder_ + "/store.dat.corrupt-" + std::to_string(n) +
                                      " and using defaults")
            << what;
    }
    // Earlier copies stay; the store works again from defaults.
    for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(scratch_.exists("data/store.dat.corrupt-" + std::to_string(i)));
    }
    // With the damaged file out of the way, a flush can create a new store.dat, and the reload
    // shows that it is valid.
    store()->setIntegerForKey("gems", 1);
    flushAndWait();
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 1);
}

// Things that can never be a store are looked at, not read: a FIFO would
// block the first read for ever and a huge file would be read whole.
TEST_F(KeyValueStoreTest, WhatCannotBeAStoreIsMovedAsideUnreadAndDefaultsApply) {
    struct Case {
        const char* what;
        // Called when nothing exists at path but its parent folder does, so it can create any kind
        // of file there.
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a folder", [this](const std::string&) { scratch_.write("data/store.dat/inside", "x"); },
         "not a regular file"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "not a regular file"},
        {"1 GiB",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary).close();
             // Only the size is set and no data is written, so where the file system supports
             // sparse files this takes hardly any disk space.
             std::filesystem::resize_file(path, 1ULL << 30);
         },
         "too large, 1073741824 bytes"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string path = scratch_.file(storeFile());
        // Writing and then removing the file makes sure that the data folder exists, and it clears
        // the store.dat flushed by the round before.
        scratch_.write(storeFile(), "");
        std::filesystem::remove(path);
        c.make(path);
        testsupport::LogCapture log;
        KeyValueStore::reloadForTests();
        EXPECT_EQ(store()->getIntegerForKey("gems", 7), 7);
        const std::string aside = "data/store.dat.corrupt-" + std::to_string(i + 1);
        EXPECT_TRUE(scratch_.exists(aside));
        EXPECT_TRUE(log.containsSubstring(std::string("is unreadable (") + c.reason +
                                          "); moved it to " + folder_ + "/store.dat.corrupt-"));
        // After each odd file has been moved aside, the store must be able to write an ordinary
        // one in its place.
        store()->setIntegerForKey("gems", static_cast<int>(i));
        flushAndWait();
        EXPECT_EQ(parsedFile().at("gems").value, static_cast<int>(i));
    }
    // The folder was moved with its contents, not emptied or created again.
    EXPECT_TRUE(scratch_.exists("data/store.dat.corrupt-1/inside"));
    EXPECT_EQ(std::filesystem::file_size(scratch_.file("data/store.dat.corrupt-3")), 1ULL << 30)
        << "kept untouched";
}

// Too many open files: the file is fine, it just cannot be opened now.
TEST_F(KeyValueStoreTest, AFileThatCannotBeReadNowIsLeftAloneAndTheRunKeepsToMemory) {
    store()->setIntegerForKey("gems", 300);
    flushAndWait();
    const std::string good = read(storeFile());

    testsupport::LogCapture log;
    {
        FileDescriptorsExhausted exhausted;
        ASSERT_TRUE(exhausted.ok());
        // The load has to be tried inside this scope, because the descriptors are free again by
        // the time the getter below runs.
        KeyValueStore::reloadForTests();
    }
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 7) << "defaults for this run";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "KeyValueStore: cannot read store file " + folder_ +
                                  "/store.dat (Too many open files); using defaults in memory "
                                  "for this run and leaving the file as it is");
    // This flush must not write. The store never saw the 300 in the file, so writing its own state
    // would destroy good data.
    store()->setIntegerForKey("gems", 1);
    flushAndWait();
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 1) << "sets still work in memory";
    EXPECT_EQ(read(storeFile()), good) << "not written over";
    EXPECT_FALSE(scratch_.exists("data/store.dat.corrupt-1"));

    // The memory-only mode lasts until the next load. This one succeeds, so the old value is back
    // and flushes write again.
    KeyValueStore::reloadForTests();  // the next start
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 300);
    store()->setIntegerForKey("gems", 2);
    flushAndWait();
    EXPECT_EQ(parsedFile().at("gems").value, 2);
}

TEST_F(KeyValueStoreTest, AFailedFlushKeepsTheOldFileAndTheValuesInMemory) {
    store()->setIntegerForKey("gems", 5);
    flushAndWait();
    std::string good = read(storeFile());
    // store.tmp cannot be created while a folder holds its name.
    scratch_.write("data/store.tmp/block", "x");
    store()->setIntegerForKey("gems", 6);
    testsupport::LogCapture log;
    // A failed flush does not throw or return an error here: the log line is the sign of it, and
    // the old store.dat stays because the rename never takes place.
    flushAndWait();
    EXPECT_TRUE(log.containsSubstring("KeyValueStore: flush failed, cannot open"));
    EXPECT_EQ(read(storeFile()), good);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 6);

    std::filesystem::remove_all(scratch_.file("data/store.tmp"));
    flushAndWait();  // still dirty, so this one writes
    // Reloading makes sure that the 6 comes from the file and not from memory.
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 6);
}

TEST_F(KeyValueStoreTest, ManyKeysWithArbitraryBytesRoundTrip) {
    std::vector<std::string> keys;
    for (int i = 0; i < 1500; ++i) {
        std::string key = "MAP_LV_BEST_RECORD" + std::to_string(i);
        // Mixes UTF-8, a byte that is never valid in UTF-8, a control byte and spaces. Keys are
        // plain bytes to the store, and only NUL cannot be part of one, as it ends the C string.
        if (i % 3 == 1) key = "caf\xc3\xa9 \xff\x01 key " + std::to_string(i);
        // Gives some keys more than 400 bytes, to show that they are not cut short.
        if (i % 50 == 0) key += std::string(400, 'k');
        keys.push_back(key);
        if (i % 2) {
            // Only odd i come here, so i % 4 is 1 or 3 and the stored values alternate between
            // true and false.
            store()->setBoolForKey(key.c_str(), i % 4 == 1);
        } else {
            // Runs from -700000 at i = 0 to 798000 at i = 1498, so both signs are covered.
            store()->setIntegerForKey(key.c_str(), i * 1000 - 700000);
        }
    }
    store()->setIntegerForKey("", 42);  // the empty key is a key too
    flushAndWait();
    KeyValueStore::reloadForTests();
    for (int i = 0; i < 1500; ++i) {
        const char* key = keys[static_cast<std::size_t>(i)].c_str();
        if (i % 2) {
            // The default is the opposite of the expected value, so a missing key fails.
            ASSERT_EQ(store()->getBoolForKey(key, i % 4 != 1), i % 4 == 1) << i;
        } else {
            ASSERT_EQ(store()->getIntegerForKey(key, 0), i * 1000 - 700000) << i;
        }
    }
    EXPECT_EQ(store()->getIntegerForKey("", 0), 42);
    // Each of the 1500 keys contains its own number and so is distinct; the empty key makes one
    // more.
    EXPECT_EQ(parsedFile().size(), 1501u);
}

TEST_F(KeyValueStoreTest, TheFolderIsASettingAndChangingItDropsTheLoadedState) {
    store()->setIntegerForKey("gems", 9);
    flushAndWait();
    std::string other = scratch_.path() + "/other";
    // The 9 loaded from the first folder must not show through in the new one, where no file
    // exists yet.
    KeyValueStore::setDirectory(other);
    EXPECT_EQ(KeyValueStore::getDirectory(), other);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 0);
    store()->setIntegerForKey("gems", 1);
    flushAndWait();
    EXPECT_TRUE(scratch_.exists("other/store.dat"));

    // Going back reads the first folder's file again. The 9 shows that the write to the other
    // folder did not touch it.
    KeyValueStore::setDirectory(folder_);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 9);
}

TEST_F(KeyValueStoreTest, NullKeysAreLoggedAndIgnored) {
    testsupport::LogCapture log;
    store()->setIntegerForKey(nullptr, 1);
    store()->setBoolForKey(nullptr, true);
    EXPECT_EQ(store()->getIntegerForKey(nullptr, 3), 3);
    EXPECT_TRUE(store()->getBoolForKey(nullptr, true));
    // One line for each of the four calls, getters included; the getters return the default they
    // were given.
    EXPECT_EQ(log.lines().size(), 4u);
    // The ignored sets must not mark the store as changed, so this flush creates no file.
    flushAndWait();
    EXPECT_FALSE(scratch_.exists(storeFile()));
}

}  // namespace
