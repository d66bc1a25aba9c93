// bubble-run: starts the game as the engine would (start hook, launch,
// frames) with the in-process host and the local stand-in of the web
// services, then prints a short summary of where the run got to.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/EngineEntry.h"
#include "app/runner/AutoPlayer.h"
#include "app/runner/BoardPicture.h"
#include "app/runner/EngineInput.h"
#include "app/runner/FrameStepper.h"
#include "app/runner/FrameTimes.h"
#include "app/runner/LevelEntry.h"
#include "app/runner/LevelTrace.h"
#include "app/runner/LevelWatch.h"
#include "app/runner/LogNotes.h"
#include "app/runner/RequestRecorder.h"
#include "app/runner/RoadPlayer.h"
#include "app/runner/RunSummary.h"
#include "app/runner/RunnerOptions.h"
#include "app/runner/Snapshots.h"
#include "app/runner/TouchScript.h"
#include "board/GameLayer.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Random.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameData.h"
#include "shell/ServiceUrls.h"
#include "tools/webstub/WebStub.h"

namespace {

// Long enough for the client's own time-out, so every request ends.
constexpr auto SETTLE_LIMIT = std::chrono::seconds(35);
// An autoplayed run goes on this long after the level is decided, so the
// level's end shows in the summary.
constexpr int DECIDED_FRAMES = 180;
// The road's clock starts at a fixed moment (2026-01-05 10:00 UTC), so what
// the game decides by the date and the time (daily offers, energy) is the
// same on every run.
constexpr std::int64_t ROAD_CLOCK_START_MS = 1767607200000;

// The stored game state, read after a restart of the game on the same data
// folder: what a player finds when they come back.
std::string storedState(int height) {
    // The game is stopped before the store is reloaded and started again after it, so the values
    // below come from a fresh start. This second game is left running; the engineStop() at the end
    // of main ends it.
    engineStop();
    engine::KeyValueStore::reloadForTests();
    engineStart(480, height);
    GameData* data = GameData::shareGameData();
    int stars = 0;
    for (int level = 0; level < MAP_LV_MAX; ++level) stars += data->getMapLvStarNum(level);
    char text[512];
    // Twelve ints of at most 11 characters each and the fixed words fit well within the 512 bytes;
    // snprintf would cut a longer text rather than overrun it.
    std::snprintf(text, sizeof text,
                  "  stored, after a restart: open level %d, stars %d, gems %d, energy %d/%d, "
                  "props %d %d %d %d %d %d %d\n",
                  data->getOpenStage(), stars, data->getGems(), data->getEnergy(),
                  data->getEnergyMax(), data->getPropNum_MiaoZhun(), data->getPropNum_fivePaopao(),
                  data->getPropNum_ChuiZi(), data->getPropNum_MoBang(),
                  data->getPropNum_PaopaoCaiHong(), data->getPropNum_PaopaoShanDian(),
                  data->getPropNum_PaopaoHuoYan());
    return text;
}
// --frame-times lists this many of the slowest frames.
constexpr std::size_t SLOWEST_FRAMES_SHOWN = 10;

// Returns an empty string when the folder cannot be made, which main reports as an unusable data
// folder.
std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bubble-run-XXXXXX").string();
    // mkdtemp writes the chosen letters over the six X in place, so it needs a writable copy with
    // its own terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();
    return std::string(buffer.data());
}

// Lets the requests still in flight after the last frame end and delivers
// their completions, without running more frames.
void settleRequests() {
    // Measured on the steady clock of the standard library, since a road run holds the engine's
    // clock at a fixed moment and a deadline on that one would not come.
    auto deadline = std::chrono::steady_clock::now() + SETTLE_LIMIT;
    engine::HttpClient* client = engine::HttpClient::getInstance();
    while (true) {
        // Drained before the count is read: a completion that starts a further request has then
        // done so, and the wait goes on for that one too. Past the deadline the wait ends even
        // with requests pending.
        engine::MainThreadQueue::instance().drain();
        if (client->pendingCount() == 0 || std::chrono::steady_clock::now() > deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// Exit codes: 2 when the options or the script cannot be used, 1 when the setup, a snapshot, the
// level entry, a strict check or the golden fails, 0 otherwise. Once the engine has started,
// failures set exitCode instead of returning, so the summary and the shutdown steps still run.
int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "bubble-run: %s\n%s", error.c_str(), RunnerOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(RunnerOptions::usage(), stdout);
        return 0;
    }

    // Loaded before any folder or local server is made, so a bad script ends the run with nothing
    // to clean up.
    TouchScript script;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, &error)) {
        std::fprintf(stderr, "bubble-run: %s\n", error.c_str());
        return 2;
    }

    engine::LogSinks::setConsoleEnabled(false);
    LogNotes notes;
    // The sink and the after-frame hook both hold `notes` by reference, so they are taken off
    // further down while it still exists.
    const int notesSink =
        engine::LogSinks::add([&notes](const std::string& line) { notes.keep(line); });
    FrameStepper::setAfterFrame([&notes] { notes.sortLines(); });
    // Zero stands for no trace sink; the removal after the frames tests for it.
    int traceSink = 0;
    if (options.trace) {
        traceSink = engine::LogSinks::add(
            [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }

    std::string dataFolder = options.dataFolder;
    // Remembered before the name is filled in, because afterwards a folder made here looks like a
    // given one. The end of main deletes the folder in this case and leaves a given one alone.
    bool temporaryData = dataFolder.empty();
    if (temporaryData) dataFolder = makeTemporaryFolder();
    if (dataFolder.empty() || !engine::FileUtils::createDirectories(dataFolder)) {
        std::fprintf(stderr, "bubble-run: cannot use the data folder %s\n", dataFolder.c_str());
        return 1;
    }
    // The folder, the store and the random seed are all set before engineStart(), so the game's
    // first reads and draws already use them.
    engine::FileUtils::getInstance()->setWritablePath(dataFolder);
    engine::KeyValueStore::setDirectory(dataFolder);
    engine::Random::seed(options.seed);

    WebStub stub;
    // The local server is needed as soon as one address is not given. With just rankUrl set, for
    // example, rank requests go there while data and argv requests go to the stub.
    if (!options.hasAllUrls() && !stub.start()) {
        std::fprintf(stderr, "bubble-run: cannot start the local web stand-in\n");
        return 1;
    }
    ServiceUrls::setRankServerUrl(options.rankUrl.empty() ? stub.rankBaseUrl() : options.rankUrl);
    // Data requests share the stub's rank address; the stub has no separate one for them here.
    ServiceUrls::setDataServerUrl(options.dataUrl.empty() ? stub.rankBaseUrl() : options.dataUrl);
    ServiceUrls::setArgvServerUrl(options.argvUrl.empty() ? stub.argvBaseUrl() : options.argvUrl);
    engine::InProcessHost::getInstance()->setIntAnswer("jniCheckIsNetwork",
                                                       options.network ? 1 : 0);

    int framesRun = 0;
    int exitCode = 0;
    {
        // These helpers live in a block of their own so that they are destroyed before the engine,
        // the HTTP client and the stub are stopped below.
        RequestRecorder requests;
        EngineInput input;
        AutoPlayer bot(input);
        if (options.humanBot) bot.playLikeHuman(options.seed);
        LevelWatch watch;
        LevelTrace trace;
        RoadPlayer road(input, {options.road, options.slots, options.buy});
        // A level's run is timed by its frames only.
        if (options.level != 0 || options.road != 0) FrameStepper::useFrameClock();
        // Set before engineStart(), so that what the game works out from the date while starting
        // already sees the fixed moment.
        if (options.road != 0) engine::Clock::setFixed(ROAD_CLOCK_START_MS);
        engineStart(480, options.height);
        // Cleared when the setup fails: the frame loop is then skipped, but the steps after it
        // still run.
        bool playing = true;
        Snapshots snapshots;
        const bool drawing = !options.snapshotFrames.empty();
        if (drawing && !snapshots.start(options.snapshotFrames, options.snapshotFolder, &error)) {
            std::fprintf(stderr, "bubble-run: %s\n", error.c_str());
            playing = false;
            exitCode = 1;
        }
        if (playing && options.level != 0) {
            // This text stands when the title is not reached, because the && below then keeps
            // LevelEntry::enter() from running and giving its own reason.
            std::string entryError = "the title screen never came up";
            playing = FrameStepper::reachTitle(&framesRun) &&
                      LevelEntry::enter(options.level, &entryError);
            if (!playing) {
                std::fprintf(stderr, "bubble-run: %s\n", entryError.c_str());
                exitCode = 1;
            }
        }
        // Frame at which the level was first seen won or lost; -1 until then.
        int decidedAt = -1;
        FrameTimes frameTimes;
        // The level a frame ended with: a new one was built in that frame.
        const GameLayer* levelSeen = GameLayer::shareGameLayer();
        // The index starts at 0 after the title and level entry, so script frame 0 is the first
        // frame of this loop, not the first since the game started.
        for (int frame = 0; playing && frame < options.frames && !engineIsEndRequested(); ++frame) {
            // Input goes in before the step, so the frame about to run is the one that handles it.
            if (!options.scriptFile.empty()) script.beforeFrame(frame, input);
            if (options.autoplay) bot.beforeFrame();
            if (options.road != 0) road.beforeFrame();
            FrameStepper::step();
            if (options.frameTimes) {
                frameTimes.add(FrameStepper::lastFrameNanoseconds(),
                               FrameStepper::lastFrameCpuNanoseconds());
                // A changed pointer to a level marks this frame as a level entry. A change to null
                // is remembered without a mark, so the next level built counts as new again.
                if (GameLayer* level = GameLayer::shareGameLayer(); level != levelSeen) {
                    if (level) frameTimes.markLevelEntry();
                    levelSeen = level;
                }
            }
            ++framesRun;
            // Snapshots count from 1 and the loop from 0, so loop index 0 is written as
            // frame-1.png.
            if (drawing && !snapshots.afterFrame(frame + 1, &error)) {
                std::fprintf(stderr, "bubble-run: %s\n", error.c_str());
                exitCode = 1;
                break;
            }
            // A road run ends by road.done() or by the frame limit; the watch, the trace and the
            // decided countdown below are skipped for it.
            if (options.road != 0) {
                road.afterFrame(frame);
                if (road.done()) break;
                continue;
            }
            watch.afterFrame();
            // Without the autoplayer a decided level does not end the run; it goes on for the
            // frames asked for.
            if (!options.autoplay) continue;
            const LevelWatch::State state = LevelWatch::state();
            const bool decided =
                state == LevelWatch::State::WON || state == LevelWatch::State::LOST;
            trace.afterFrame(decided ? LevelWatch::stateName(state) : nullptr, watch.shots(),
                             watch.frames());
            if (!decided) continue;
            // Keeps the first decided frame. Decided at index 1000, the run stops after index 1180
            // has been stepped and traced.
            if (decidedAt < 0) decidedAt = frame;
            if (frame - decidedAt >= DECIDED_FRAMES) break;
        }
        // Skipped after an earlier failure, which has already been reported and would make the
        // frames not reached mere follow-ups.
        if (drawing && exitCode == 0) {
            for (int missed : snapshots.missing()) {
                std::fprintf(stderr, "bubble-run: frame %d was not reached; no snapshot\n", missed);
                exitCode = 1;
            }
        }
        snapshots.stop();
        // Marked before the wait, so that the recorder is told where the frames ended before late
        // completions are delivered.
        requests.markFramesDone();
        settleRequests();
        // The summary reads the game state, whose getters log.
        if (traceSink) engine::LogSinks::remove(traceSink);
        RunSummary::print(stdout, framesRun, requests);
        if (engineIsEndRequested()) std::printf("  the game asked to end\n");
        if (options.autoplay) {
            std::printf("  autoplay: %d shots, %d swaps\n", bot.shotsFired(), bot.swaps());
        }
        if (!options.scriptFile.empty()) {
            std::printf("  script: %zu of %zu events sent\n", script.sent(),
                        script.events().size());
        }
        // The road prints the board of its last level itself.
        if (options.level != 0 || (options.board && options.road == 0)) {
            watch.print(stdout, options.board);
        }
        if (options.autoplay) std::printf("  trace: %s\n", trace.line().c_str());
        // The road's report (the golden of a road run), then the error lines.
        std::string report;
        if (options.road != 0) {
            if (options.board && !road.lastBoard().empty()) {
                std::printf("  board of the last level played:\n");
                BoardPicture::print(stdout, road.lastBoard());
            }
            // storedState() stops the game that was played, so this comes after the summary and
            // the watch have read it.
            report = road.report() + storedState(options.height);
        }
        // Removed after the restart in storedState(), so error lines logged there are kept as
        // well.
        engine::LogSinks::remove(notesSink);
        FrameStepper::setAfterFrame(nullptr);
        if (options.road != 0) {
            const std::vector<std::string> grants = notes.grants();
            report += "  grants: " + std::to_string(grants.size()) + "\n";
            for (const std::string& line : grants) report += "    " + line + "\n";
        }
        const std::vector<std::string> errors = notes.errors();
        // A road report lists the errors even without strict, so a changed number of them also
        // shows against the golden; strict makes them fail the run by themselves.
        if (options.road != 0 || options.strict) {
            report += "  error lines: " + std::to_string(errors.size()) + "\n";
            for (const std::string& line : errors) report += "    " + line + "\n";
        }
        if (options.strict && !errors.empty()) exitCode = 1;
        std::fputs(report.c_str(), stdout);
        // A road run is compared by its whole report, other runs by the single trace line.
        const std::string golden = options.road != 0 ? report : trace.line() + "\n";
        if (!options.golden.empty()) {
            // BUBBLE_REWRITE_GOLDENS=1 writes the played trace as the new golden.
            const char* rewrite = std::getenv("BUBBLE_REWRITE_GOLDENS");
            std::string goldenError;
            // The pointer is tested first because a std::string cannot be built from null; a value
            // other than exactly "1" compares without rewriting.
            if (!LevelTrace::matchText(options.golden, golden,
                                       rewrite && std::string(rewrite) == "1", &goldenError)) {
                std::printf("  golden: %s\n", goldenError.c_str());
                exitCode = 1;
            }
        }
        // Printed apart from the report, since timings differ between runs and could not match a
        // golden.
        if (options.frameTimes) frameTimes.print(stdout, SLOWEST_FRAMES_SHOWN);
    }
    // The client is shut down before the stub that may be serving it, and the drain between them
    // delivers the completions already queued.
    engineStop();
    engine::HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    stub.stop();
    if (temporaryData) {
        // With an error code, remove_all reports a failed delete without throwing, and the run's
        // exit code stays as it is.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    return exitCode;
}
