// bubble-webstub: the local stand-in of the game's web services, on loopback.
//   bubble-webstub [--rank-port N] [--argv-port N] [--mode PATH=MODE ...]
//                  [--version TEXT] [--pop-notice N] [--pop-other N] [--up-level-url URL]
//                  [--help]
// Ports default to 8080 and 8090 (0 takes a free port). Modes: ok, fail,
// garbage, wrongtype, slow, hang; PATH may be empty ("=fail") for every path.
// Runs until interrupted; modes can also be changed with POST /_control
// {"mode":"fail","path":"/qzt_rank/1/EventInfo"}.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/webstub/WebStub.h"
#include "tools/webstub/WebStubOptions.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    WebStubOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "bubble-webstub: %s\n%s", error.c_str(), WebStubOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(WebStubOptions::usage(), stdout);
        return 0;
    }
    WebStub stub;
    for (const auto& [path, mode] : options.modes) stub.setMode(path, mode);
    stub.setConfig(options.config);
    const int rankPort = options.rankPort;
    const int argvPort = options.argvPort;
    if (!stub.start(rankPort, argvPort)) {
        std::fprintf(stderr, "bubble-webstub: cannot listen on 127.0.0.1:%d and :%d\n", rankPort,
                     argvPort);
        return 1;
    }
    std::printf("bubble-webstub: leaderboard and reports on %s, configuration on %s\n",
                stub.rankBaseUrl().c_str(), stub.argvBaseUrl().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stub.stop();
    return 0;
}
