// Reading a leaderboard answer into the leaderboard block: a typical answer
// (three top rows, three neighbours, the next target) and one whose arrays
// carry many more rows than the three that are kept.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "shell/PaihangInfo.h"
#include "shell/PaihangReader.h"

namespace {

std::string row(const std::string& name, int score, int rank) {
    return "{\"name\":\"" + name + "\",\"score\":" + std::to_string(score) +
           ",\"rank\":" + std::to_string(rank) + "}";
}

std::string answer(int rowsPerArray) {
    std::string top;
    std::string range;
    for (int i = 0; i < rowsPerArray; ++i) {
        if (i) top += ",", range += ",";
        top += row("泡泡" + std::to_string(i), 100000 - i, i + 1);
        range += row("player" + std::to_string(i), 5000 - i, 40 + i);
    }
    return "{\"ret\":0,\"next\":{\"rank\":41,\"score\":5001,\"add\":2,\"over\":1000},"
           "\"title\":\"weekly\",\"timer\":86400,\"my\":" +
           row("泡泡7", 4999, 42) + ",\"top\":[" + top + "],\"range\":[" + range + "]}";
}

void readAnswer(benchmark::State& state) {
    engine::LogSinks::setConsoleEnabled(false);
    const std::string text = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PaihangInfo info;
        bool read = PaihangReader::readJson(text, "", info);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(info.my.rank);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    engine::LogSinks::setConsoleEnabled(true);
}

}  // namespace

BENCHMARK(readAnswer)->Arg(3)->Arg(1000);
