#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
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

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.path() + "/data";  // not made yet: flush creates it
        KeyValueStore::setDirectory(folder_);
    }
    void TearDown() override { KeyValueStore::setDirectory(""); }

    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    std::string storeFile() const { return "data/store.dat"; }
    std::string read(const std::string& name) const { return scratch_.read(name); }
    ino_t inode(const std::string& name) const {
        struct stat info {};
        ::stat(scratch_.file(name).c_str(), &info);
        return info.st_ino;
    }
    StoreEntries parsedFile() const {
        StoreEntries entries;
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
    store()->flush();
    store()->setIntegerForKey("gems", 999);  // never flushed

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
    store()->flush();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(store()->getIntegerForKey(c.key, 77), c.asInt) << c.key << " pass " << pass;
            EXPECT_EQ(store()->getBoolForKey(c.key, !c.asBool), c.asBool) << c.key;
        }
        KeyValueStore::reloadForTests();
    }
    // A key may change kind; the last set wins.
    store()->setBoolForKey("intFive", false);
    EXPECT_EQ(store()->getIntegerForKey("intFive", 77), 0);
    EXPECT_EQ(parsedFile().at("intFive"), (StoreEntry{StoreEntry::Kind::Integer, 5}));
}

TEST_F(KeyValueStoreTest, FlushReplacesTheFileWholeAndOnlyWhenSomethingChanged) {
    store()->setIntegerForKey("a", 1);
    store()->flush();
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    EXPECT_EQ(parsedFile(), (StoreEntries{{"a", {StoreEntry::Kind::Integer, 1}}}));
    ino_t first = inode(storeFile());

    store()->setIntegerForKey("a", 1);  // same value: nothing to write
    store()->flush();
    EXPECT_EQ(inode(storeFile()), first);

    store()->setIntegerForKey("b", 2);
    store()->flush();
    EXPECT_NE(inode(storeFile()), first) << "written beside and renamed over, not in place";
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    EXPECT_EQ(parsedFile().size(), 2u);
}

TEST_F(KeyValueStoreTest, ACrashBeforeTheRenameLosesNothingThatWasFlushed) {
    store()->setIntegerForKey("gems", 50);
    store()->setBoolForKey("MAP_LV_OPEN1", true);
    store()->flush();
    std::string good = read(storeFile());

    // The next flush died after writing half of store.tmp.
    StoreEntries next{{"gems", {StoreEntry::Kind::Integer, 10}}};
    std::string newer = StoreFormat::serialize(next);
    scratch_.write("data/store.tmp", newer.substr(0, newer.size() / 2));

    testsupport::LogCapture log;
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 50);
    EXPECT_TRUE(store()->getBoolForKey("MAP_LV_OPEN1", false));
    EXPECT_EQ(read(storeFile()), good);
    EXPECT_TRUE(log.lines().empty());

    // The leftover does not disturb the next flush.
    store()->setIntegerForKey("gems", 51);
    store()->flush();
    EXPECT_FALSE(scratch_.exists("data/store.tmp"));
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 51);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideLoggedAndDefaultsApply) {
    StoreEntries entries{{"gems", {StoreEntry::Kind::Integer, 300}},
                         {"isBuyForeverAim", {StoreEntry::Kind::Boolean, 1}}};
    std::string good = StoreFormat::serialize(entries);
    std::string flipped = good;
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
        ++n;
        scratch_.write(storeFile(), bytes);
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
    store()->setIntegerForKey("gems", 1);
    store()->flush();
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 1);
}

TEST_F(KeyValueStoreTest, AStoreFileThatCannotBeReadIsMovedAsideToo) {
    scratch_.write("data/store.dat/inside", "x");  // a folder where the file should be
    testsupport::LogCapture log;
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 7), 7);
    EXPECT_TRUE(scratch_.exists("data/store.dat.corrupt-1/inside"));
    EXPECT_TRUE(log.containsSubstring("is unreadable (not a regular file); moved it to"));
    store()->setIntegerForKey("gems", 2);
    store()->flush();
    EXPECT_EQ(parsedFile().at("gems").value, 2);
}

TEST_F(KeyValueStoreTest, AFailedFlushKeepsTheOldFileAndTheValuesInMemory) {
    store()->setIntegerForKey("gems", 5);
    store()->flush();
    std::string good = read(storeFile());
    // store.tmp cannot be created while a folder holds its name.
    scratch_.write("data/store.tmp/block", "x");
    store()->setIntegerForKey("gems", 6);
    testsupport::LogCapture log;
    store()->flush();
    EXPECT_TRUE(log.containsSubstring("KeyValueStore: flush failed, cannot open"));
    EXPECT_EQ(read(storeFile()), good);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 6);

    std::filesystem::remove_all(scratch_.file("data/store.tmp"));
    store()->flush();  // still dirty, so this one writes
    KeyValueStore::reloadForTests();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 6);
}

TEST_F(KeyValueStoreTest, ManyKeysWithArbitraryBytesRoundTrip) {
    std::vector<std::string> keys;
    for (int i = 0; i < 1500; ++i) {
        std::string key = "MAP_LV_BEST_RECORD" + std::to_string(i);
        if (i % 3 == 1) key = "caf\xc3\xa9 \xff\x01 key " + std::to_string(i);
        if (i % 50 == 0) key += std::string(400, 'k');
        keys.push_back(key);
        if (i % 2) {
            store()->setBoolForKey(key.c_str(), i % 4 == 1);
        } else {
            store()->setIntegerForKey(key.c_str(), i * 1000 - 700000);
        }
    }
    store()->setIntegerForKey("", 42);  // the empty key is a key too
    store()->flush();
    KeyValueStore::reloadForTests();
    for (int i = 0; i < 1500; ++i) {
        const char* key = keys[static_cast<std::size_t>(i)].c_str();
        if (i % 2) {
            ASSERT_EQ(store()->getBoolForKey(key, i % 4 != 1), i % 4 == 1) << i;
        } else {
            ASSERT_EQ(store()->getIntegerForKey(key, 0), i * 1000 - 700000) << i;
        }
    }
    EXPECT_EQ(store()->getIntegerForKey("", 0), 42);
    EXPECT_EQ(parsedFile().size(), 1501u);
}

TEST_F(KeyValueStoreTest, TheFolderIsASettingAndChangingItDropsTheLoadedState) {
    store()->setIntegerForKey("gems", 9);
    store()->flush();
    std::string other = scratch_.path() + "/other";
    KeyValueStore::setDirectory(other);
    EXPECT_EQ(KeyValueStore::getDirectory(), other);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 0);
    store()->setIntegerForKey("gems", 1);
    store()->flush();
    EXPECT_TRUE(scratch_.exists("other/store.dat"));

    KeyValueStore::setDirectory(folder_);
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 9);
}

TEST_F(KeyValueStoreTest, NullKeysAreLoggedAndIgnored) {
    testsupport::LogCapture log;
    store()->setIntegerForKey(nullptr, 1);
    store()->setBoolForKey(nullptr, true);
    EXPECT_EQ(store()->getIntegerForKey(nullptr, 3), 3);
    EXPECT_TRUE(store()->getBoolForKey(nullptr, true));
    EXPECT_EQ(log.lines().size(), 4u);
    store()->flush();
    EXPECT_FALSE(scratch_.exists(storeFile()));
}

}  // namespace
