// Start-up to the title: the start hook, the launch, the splash with its
// start-up requests (answered by the in-process stand-in) and the fade, until
// the title scene runs. Reports the frames it took beside the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/EngineEntry.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "map/CoverScene.h"
#include "shell/ServiceUrls.h"
#include "tools/webstub/WebStub.h"

namespace {

constexpr int FRAME_LIMIT = 600;

void BM_StartupToTitle(benchmark::State& state) {
    engine::LogSinks::setConsoleEnabled(false);
    char folder[] = "/tmp/bubble-bench-start-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::KeyValueStore::setDirectory(folder);
    WebStub stub;
    if (!stub.start()) {
        state.SkipWithError("no web stand-in");
        return;
    }
    ServiceUrls::setRankServerUrl(stub.rankBaseUrl());
    ServiceUrls::setDataServerUrl(stub.rankBaseUrl());
    ServiceUrls::setArgvServerUrl(stub.argvBaseUrl());

    int frames = 0;
    for (auto _ : state) {
        engineStart(480, 800);
        frames = 0;
        while (frames < FRAME_LIMIT &&
               !dynamic_cast<CoverScene*>(engine::Director::getInstance()->getRunningScene())) {
            engineStep(1);
            ++frames;
        }
        engineStop();
        engine::MainThreadQueue::instance().drain();
    }
    state.counters["frames_to_title"] = frames;
    engine::HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    stub.stop();
    std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond);

}  // namespace
