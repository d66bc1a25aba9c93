/*
 * Exercises the bookkeeping for files read ahead of use: started() announces a read, finished()
 * delivers its content with the number of the search paths it was made under, and take() hands it
 * out. The calls are made directly on one thread, so each test fixes the order in which they
 * happen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/ReadAheadStore.h"

namespace {

using Store = engine::ReadAheadStore<std::string>;

TEST(ReadAheadStore, AReadIsUsedOnceUnderTheSearchPathsItWasMadeWith) {
    Store store;
    store.started("a.json");
    store.finished("a.json", 3, "first");
    EXPECT_TRUE(store.holds("a.json"));
    EXPECT_EQ(store.take("a.json", 3), std::optional<std::string>("first"));
    EXPECT_EQ(store.take("a.json", 3), std::nullopt) << "used once";

    store.started("b.json");
    store.finished("b.json", 3, "old paths");
    EXPECT_EQ(store.take("b.json", 4), std::nullopt) << "made under other search paths";
    EXPECT_FALSE(store.holds("b.json")) << "and dropped";
}

TEST(ReadAheadStore, AReadNotWantedAnyMoreIsDropped) {
    struct Case {
        const char* what;
        bool takenBeforeItCame;
        bool failed;
    };
    const Case cases[] = {
        {"used before the read came back", true, false},
        {"the read failed", false, true},
    };
    // Both cases end in the same late finished(). An early take() finds nothing and also withdraws
    // the read, and failed() ends it, so the content that comes afterwards must be discarded.
    for (const Case& c : cases) {
        Store store;
        store.started("c.csv");
        if (c.takenBeforeItCame) {
            EXPECT_EQ(store.take("c.csv", 1), std::nullopt);
        }
        if (c.failed) store.failed("c.csv");
        store.finished("c.csv", 1, "late");
        EXPECT_FALSE(store.holds("c.csv")) << c.what;
        EXPECT_EQ(store.take("c.csv", 1), std::nullopt) << c.what;
    }
    // Content for a name that was never started is not kept either.
    Store never;
    never.finished("d.csv", 1, "never asked for");
    EXPECT_FALSE(never.holds("d.csv"));
}

TEST(ReadAheadStore, ALaterReadReplacesAnUnusedOne) {
    Store store;
    store.started("e.json");
    store.finished("e.json", 1, "first");
    store.started("e.json");
    store.finished("e.json", 1, "second");
    EXPECT_EQ(store.take("e.json", 1), std::optional<std::string>("second"));
}

}  // namespace
