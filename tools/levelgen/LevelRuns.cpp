/*
 * Plays a batch of plans by starting the runner program once per plan through the shell and
 * reading its summary line back. run() shares the plans out over worker threads; each worker
 * builds a shell line with command(), collects the program's output and hands it to parse(). A run
 * that cannot be started or prints no summary leaves a default Result, with ran false.
 */
#include "tools/levelgen/LevelRuns.h"

#include <atomic>
#include <cstdio>
#include <regex>
#include <thread>

LevelRuns::LevelRuns(std::string runner, std::vector<std::string> resources, int jobs)
    : runner_(std::move(runner)), resources_(std::move(resources)), jobs_(jobs < 1 ? 1 : jobs) {}

std::string LevelRuns::command(const Plan& plan) const {
    // Every word is ours (a build path, numbers, a temporary folder), quoted
    // all the same.
    std::string paths = plan.folder;
    for (const std::string& path : resources_) {
        if (!paths.empty()) paths += ':';
        paths += path;
    }
    return "BUBBLE_RESOURCE_PATHS='" + paths + "' '" + runner_ + "' --level " +
           std::to_string(plan.level) + " --bot " + (plan.human ? "human" : "strong") + " --seed " +
           std::to_string(plan.seed) + " --frames " + std::to_string(FRAMES_MAX) + " 2>/dev/null";
}

LevelRuns::Result LevelRuns::parse(const std::string& output) {
    // The greedy .* takes the last "shots N," on the line, since a dot does not cross a line
    // break.
    static const std::regex line(
        R"(level \d+ \([a-z]+ mode\): ([a-z ]+), score (-?\d+), stars (\d+), .*shots (\d+),)");
    Result result;
    std::smatch match;
    if (!std::regex_search(output, match, line)) return result;
    result.ran = true;
    result.won = match[1] == "won";
    result.score = std::stoi(match[2]);
    result.stars = std::stoi(match[3]);
    result.shots = std::stoi(match[4]);
    return result;
}

std::vector<LevelRuns::Result> LevelRuns::run(const std::vector<Plan>& plans) const {
    std::vector<Result> results(plans.size());
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        // next++ gives each index to one worker, so no two threads write the same element and
        // results needs no lock. The vector has its full size before the threads start, so it does
        // not move under them.
        for (std::size_t i = next++; i < plans.size(); i = next++) {
            std::string output;
            if (std::FILE* pipe = popen(command(plans[i]).c_str(), "r")) {
                char buffer[4096];
                std::size_t got = 0;
                while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
                    output.append(buffer, got);
                }
                pclose(pipe);
            }
            results[i] = parse(output);
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < jobs_; ++k) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return results;
}
