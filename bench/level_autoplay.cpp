// The bot on a level, headless, as bubble-run --level N --autoplay runs it:
// the bot's choice of one shot on the level's first board, and a level
// played by the bot up to its end (or a frame limit), in frames per wall
// second (the start of the engine and the entry to the level left out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/EngineEntry.h"
#include "app/runner/AutoPlayer.h"
#include "app/runner/BoardBot.h"
#include "app/runner/EngineInput.h"
#include "app/runner/FrameStepper.h"
#include "app/runner/LevelEntry.h"
#include "app/runner/LevelWatch.h"
#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "shell/ServiceUrls.h"
#include "tools/webstub/WebStub.h"

namespace {

constexpr int LEVEL = 1;
// A level's play is cut off here when it is not decided sooner.
constexpr int LEVEL_FRAME_LIMIT = 3600;
constexpr int READY_FRAME_LIMIT = 600;

// The game on the in-process stand-in with a fresh data folder, for the
// length of one benchmark.
class HeadlessGame {
public:
    HeadlessGame() {
        engine::LogSinks::setConsoleEnabled(false);
        char pattern[] = "/tmp/bubble-bench-level-XXXXXX";
        if (mkdtemp(pattern)) folder_ = pattern;
        engine::FileUtils::getInstance()->setWritablePath(folder_);
        engine::KeyValueStore::setDirectory(folder_);
        started_ = !folder_.empty() && stub_.start();
        ServiceUrls::setRankServerUrl(stub_.rankBaseUrl());
        ServiceUrls::setDataServerUrl(stub_.rankBaseUrl());
        ServiceUrls::setArgvServerUrl(stub_.argvBaseUrl());
    }
    ~HeadlessGame() {
        engine::HttpClient::getInstance()->shutdown();
        engine::MainThreadQueue::instance().drain();
        stub_.stop();
        if (!folder_.empty()) std::system(("rm -rf " + folder_).c_str());
    }
    bool started() const { return started_; }

    // Starts the engine and enters the level; false when it cannot.
    static bool enterLevel() {
        engine::Random::seed(1);
        FrameStepper::useFrameClock();
        engineStart(480, 800);
        int frames = 0;
        std::string error;
        return FrameStepper::reachTitle(&frames) && LevelEntry::enter(LEVEL, &error);
    }
    static void stop() {
        engineStop();
        engine::MainThreadQueue::instance().drain();
    }

private:
    std::string folder_;
    WebStub stub_;
    bool started_ = false;
};

void BM_BotChoiceOfOneShot(benchmark::State& state) {
    HeadlessGame game;
    if (!game.started() || !HeadlessGame::enterLevel()) {
        state.SkipWithError("the level could not be entered");
        return;
    }
    // The bot closes the level's tutorial card; the first shot is the one
    // measured, so the run stops as soon as the board is ready for it.
    EngineInput input;
    AutoPlayer bot(input);
    GameLayer* layer = nullptr;
    for (int frame = 0; frame < READY_FRAME_LIMIT; ++frame) {
        layer = GameLayer::shareGameLayer();
        if (layer && BoardBot::isReadyToShoot(*layer)) break;
        bot.beforeFrame();
        FrameStepper::step();
    }
    if (!layer || !BoardBot::isReadyToShoot(*layer)) {
        state.SkipWithError("the level never became ready for a shot");
        HeadlessGame::stop();
        return;
    }
    const Paopao_Type type = layer->m_readyPaopao->getType();
    for (auto _ : state) {
        BoardBot::Choice choice = BoardBot::choose(*layer, type);
        benchmark::DoNotOptimize(choice);
    }
    HeadlessGame::stop();
}
BENCHMARK(BM_BotChoiceOfOneShot)->Unit(benchmark::kMillisecond);

void BM_LevelAutoplay(benchmark::State& state) {
    HeadlessGame game;
    if (!game.started()) {
        state.SkipWithError("no web stand-in");
        return;
    }
    int frames = 0;
    int shots = 0;
    int won = 0;
    int decided = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool entered = HeadlessGame::enterLevel();
        state.ResumeTiming();
        if (!entered) {
            state.SkipWithError("the level could not be entered");
            break;
        }
        EngineInput input;
        AutoPlayer bot(input);
        LevelWatch watch;
        LevelWatch::State outcome = LevelWatch::State::PLAYING;
        for (int frame = 0; frame < LEVEL_FRAME_LIMIT; ++frame) {
            bot.beforeFrame();
            FrameStepper::step();
            watch.afterFrame();
            outcome = LevelWatch::state();
            if (outcome == LevelWatch::State::WON || outcome == LevelWatch::State::LOST) break;
        }
        frames += watch.frames();
        shots += watch.shots();
        won += outcome == LevelWatch::State::WON ? 1 : 0;
        decided += outcome == LevelWatch::State::WON || outcome == LevelWatch::State::LOST ? 1 : 0;
        state.PauseTiming();
        HeadlessGame::stop();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["shots_per_level"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["won"] =
        benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
    state.counters["decided"] =
        benchmark::Counter(static_cast<double>(decided), benchmark::Counter::kAvgIterations);
}
// Frames per wall second: the rate counter divides by the real time.
BENCHMARK(BM_LevelAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
