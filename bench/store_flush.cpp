// One store set followed by a flush (write to a temporary file, sync, rename),
// the cost every persistent setter of the game pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

void BM_StoreSetAndFlush(benchmark::State& state) {
    engine::LogSinks::setConsoleEnabled(false);
    char folder[] = "/tmp/bubble-bench-store-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::KeyValueStore::setDirectory(folder);
    auto* store = engine::KeyValueStore::getInstance();
    // A store the size of a played-through game: per-level keys of 55 levels.
    for (int i = 0; i < 55; ++i) {
        store->setIntegerForKey(("MAP_LV_BEST_RECORD" + std::to_string(i)).c_str(), i * 1000);
        store->setBoolForKey(("MAP_LV_OPEN" + std::to_string(i)).c_str(), true);
    }
    store->flush();
    int value = 0;
    for (auto _ : state) {
        store->setIntegerForKey("gems", ++value);
        store->flush();
    }
    std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(BM_StoreSetAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
