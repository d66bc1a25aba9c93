#pragma once

#include <string>
#include <vector>

// Plays levels with bubble-run, many runs at once, and reads each run's
// summary line.
class LevelRuns {
public:
    // Frames a run may last: far more than any level takes.
    static constexpr int FRAMES_MAX = 20000;

    // One run of the runner: a level, a bot and a seed.
    struct Plan {
        int level = 0;
        bool human = false;  // the human-like bot, else the strong one
        int seed = 1;
        // Level files to read before the committed ones ("" for none).
        std::string folder;
    };
    struct Result {
        bool ran = false;  // the summary line was found
        bool won = false;
        int score = 0;
        int stars = 0;
        int shots = 0;
    };

    // `runner` is the bubble-run program, `resources` the search paths a run
    // falls back on after a plan's folder.
    LevelRuns(std::string runner, std::vector<std::string> resources, int jobs);

    // Runs every plan; results in the order of `plans`.
    std::vector<Result> run(const std::vector<Plan>& plans) const;
    // Reads a run's output; `ran` is false when no level line is in it.
    static Result parse(const std::string& output);

private:
    std::string command(const Plan& plan) const;

    std::string runner_;
    std::vector<std::string> resources_;
    int jobs_;
};
