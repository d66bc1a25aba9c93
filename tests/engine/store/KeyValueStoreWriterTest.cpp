// The store's writer thread: the order of writes, one state replacing another
// that waits, and a process killed while it writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFormat.h"
#include "tests/engine/platform/ScratchFolder.h"

extern char** environ;

namespace {

using engine::KeyValueStore;
using engine::StoreEntries;
using engine::StoreEntry;
using engine::StoreFormat;

constexpr const char* WRITER_FOLDER_VARIABLE = "BUBBLE_TEST_STORE_WRITER_FOLDER";
constexpr int KEYS = 64;

std::string keyName(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "k%02d", i);
    return name;
}

// Run as the child of the kill test (the variable names its folder): goes on
// from the state it finds (every key made equal to the first), then sets
// every key to n, one key and one flush at a time, for n = first + 1, ...
// until it is killed. Runs before main, so the child never starts the tests.
const bool runAsWriterChild = [] {
    const char* folder = std::getenv(WRITER_FOLDER_VARIABLE);
    if (!folder) return false;
    KeyValueStore::setDirectory(folder);
    KeyValueStore* store = KeyValueStore::getInstance();
    const int first = store->getIntegerForKey(keyName(0).c_str(), 0);
    for (int i = 0; i < KEYS; ++i) store->setIntegerForKey(keyName(i).c_str(), first);
    store->flush();
    for (int n = first + 1;; ++n) {
        for (int i = 0; i < KEYS; ++i) {
            store->setIntegerForKey(keyName(i).c_str(), n);
            store->flush();
        }
    }
}();

class KeyValueStoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::setDirectory(scratch_.path()); }
    void TearDown() override {
        KeyValueStore::setBeforeWriteHookForTests({});
        KeyValueStore::setDirectory("");
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    StoreEntries onDisk() const {
        StoreEntries entries;
        EXPECT_TRUE(KeyValueStore::parse(scratch_.read("store.dat"), &entries));
        return entries;
    }

    testsupport::ScratchFolder scratch_;
};

StoreEntry integer(int value) { return {StoreEntry::Kind::Integer, value}; }

// Holds the writer inside its first write until released; records what each
// write was about to put on disk.
class HeldWriter {
public:
    HeldWriter() {
        KeyValueStore::setBeforeWriteHookForTests([this](const std::string& bytes) {
            std::unique_lock<std::mutex> lock(mutex_);
            writes_.push_back(bytes);
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        });
    }
    ~HeldWriter() {
        release();
        KeyValueStore::setBeforeWriteHookForTests({});
    }
    void waitForWrites(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return writes_.size() >= count; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> writes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> writes_;
    bool released_ = false;
};

TEST_F(KeyValueStoreWriterTest, FlushesDuringAWriteAreWrittenNextAsOneLatestState) {
    HeldWriter writer;
    store()->setIntegerForKey("gems", 1);
    store()->flush();
    writer.waitForWrites(1);  // the first write is under way and held

    // The frame goes on: reads see every set at once, flushes do not wait.
    store()->setIntegerForKey("gems", 2);
    store()->flush();
    store()->setIntegerForKey("energy", 3);
    store()->flush();
    store()->setIntegerForKey("gems", 4);
    store()->flush();
    EXPECT_EQ(store()->getIntegerForKey("gems", 0), 4);
    EXPECT_EQ(store()->getIntegerForKey("energy", 0), 3);
    EXPECT_FALSE(scratch_.exists("store.dat"));

    writer.release();
    store()->waitForWrites();
    const std::vector<std::string> writes = writer.writes();
    ASSERT_EQ(writes.size(), 2u) << "the three later flushes make one write";
    EXPECT_EQ(writes[0], StoreFormat::serialize({{"gems", integer(1)}}));
    const StoreEntries latest{{"energy", integer(3)}, {"gems", integer(4)}};
    EXPECT_EQ(writes[1], StoreFormat::serialize(latest));
    EXPECT_EQ(onDisk(), latest);

    store()->flush();  // nothing changed since
    store()->waitForWrites();
    EXPECT_EQ(writer.writes().size(), 2u);
}

TEST_F(KeyValueStoreWriterTest, WaitingReturnsOnlyOnceTheLastFlushIsOnDisk) {
    KeyValueStore::setBeforeWriteHookForTests(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    for (int n = 1; n <= 5; ++n) {
        store()->setIntegerForKey("gems", n);
        store()->flush();
        store()->waitForWrites();
        EXPECT_EQ(onDisk(), (StoreEntries{{"gems", integer(n)}}));
    }
}

// Every file a killed writer leaves is one whole state the game had: the
// keys are set in order, so a state has a first run of keys at n and the
// rest at n - 1.
TEST_F(KeyValueStoreWriterTest, AProcessKilledWhileWritingLeavesTheLastCompleteState) {
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    variables.push_back(std::string(WRITER_FOLDER_VARIABLE) + "=" + scratch_.path());
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);

    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, exe, nullptr, nullptr, argv, env.data()), 0);
        // Killed at a different moment of its writing each round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string before = scratch_.read("store.dat");
        while (scratch_.read("store.dat") == before &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        StoreEntries entries;
        ASSERT_TRUE(KeyValueStore::parse(scratch_.read("store.dat"), &entries)) << "torn";
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(KEYS));
        const int n = entries.at(keyName(0)).value;
        int i = 0;
        while (i < KEYS && entries.at(keyName(i)).value == n) ++i;
        while (i < KEYS && entries.at(keyName(i)).value == n - 1) ++i;
        EXPECT_EQ(i, KEYS) << "a mix of states: key " << keyName(i);
        EXPECT_GE(n, previous) << "an older state came back";
        previous = n;
    }
    EXPECT_GT(previous, 0);
}

}  // namespace
