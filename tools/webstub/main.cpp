// bubble-webstub: the local stand-in of the game's web services, on loopback.
//   bubble-webstub [--rank-port N] [--argv-port N] [--mode PATH=MODE ...]
//                  [--version TEXT] [--pop-notice N] [--pop-other N] [--up-level-url URL]
// Ports default to 8080 and 8090 (0 takes a free port). Modes: ok, fail,
// garbage, wrongtype, slow, hang; PATH may be empty ("=fail") for every path.
// Runs until interrupted; modes can also be changed with POST /_control
// {"mode":"fail","path":"/qzt_rank/1/EventInfo"}.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/webstub/WebStub.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

bool parseInt(const char* text, int* value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (!*text || *end || parsed < 0 || parsed > 65535) return false;
    *value = static_cast<int>(parsed);
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bubble-webstub [--rank-port N] [--argv-port N] [--mode PATH=MODE]...\n"
                 "                      [--version TEXT] [--pop-notice N] [--pop-other N]\n"
                 "                      [--up-level-url URL]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rankPort = 8080;
    int argvPort = 8090;
    WebStub stub;
    WebStub::Config config;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (option == "--rank-port") {
            if (!parseInt(value, &rankPort)) return usage();
        } else if (option == "--argv-port") {
            if (!parseInt(value, &argvPort)) return usage();
        } else if (option == "--mode") {
            std::string setting = value;
            std::size_t equals = setting.rfind('=');
            WebStub::Mode mode;
            if (equals == std::string::npos ||
                !WebStub::parseMode(setting.substr(equals + 1), &mode)) {
                return usage();
            }
            stub.setMode(setting.substr(0, equals), mode);
        } else if (option == "--version") {
            config.version = value;
        } else if (option == "--pop-notice") {
            config.popNotice = std::atoi(value);
        } else if (option == "--pop-other") {
            config.popOther = std::atoi(value);
        } else if (option == "--up-level-url") {
            config.upLevelUrl = value;
        } else {
            return usage();
        }
    }
    stub.setConfig(config);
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
