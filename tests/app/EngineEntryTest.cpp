// The host's entry points that must leave every setting on disk when they
// return: the pause (the app goes to the background), the end request the
// host reads before closing, and the stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EngineEntry.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SlowStoreWriter.h"

namespace {

using testsupport::SlowStoreWriter;

class EngineEntryTest : public testsupport::EngineFixture {};

TEST_F(EngineEntryTest, PauseEndAndStopReturnOnlyOnceTheStoreIsOnDisk) {
    struct Case {
        const char* entry;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"enginePause", [] { enginePause(); }},
        {"engineIsEndRequested",
         [] {
             director()->end();
             EXPECT_EQ(engineIsEndRequested(), 1);
         }},
        {"engineStop", [] { engineStop(); }},
    };
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    int gems = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SlowStoreWriter slow;
        store->setIntegerForKey("gems", ++gems);
        store->flush();
        EXPECT_NE(SlowStoreWriter::onDisk(dataFolder(), "gems", -1), gems) << "written behind";
        c.call();
        EXPECT_EQ(SlowStoreWriter::onDisk(dataFolder(), "gems", -1), gems);
    }
}

}  // namespace
