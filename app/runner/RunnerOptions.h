#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The command line of bubble-run.
class RunnerOptions {
public:
    static constexpr int DEFAULT_FRAMES = 180;  // the title is up after 111
    static constexpr int DEFAULT_HEIGHT = 800;

    // With --level: frames after the level was entered.
    static constexpr int DEFAULT_LEVEL_FRAMES = 600;
    // Far past any level; keeps a typo from running for days.
    static constexpr int MAX_FRAMES = 10'000'000;
    // With --road: frames per level to win.
    static constexpr int DEFAULT_ROAD_LEVEL_FRAMES = 100000;

    int frames = DEFAULT_FRAMES;
    bool framesGiven = false;
    int level = 0;           // 0: no level, the run stays where the game goes
    bool autoplay = false;   // the bot plays the level
    bool humanBot = false;   // ... like a person (--bot human), else the strong bot
    int road = 0;            // play from the title through this many won levels
    bool slots = false;      // --road: choose the pre-level window's slots
    bool buy = false;        // --road: buy from the offers instead of closing them
    bool strict = false;     // an error line in the log makes the exit code 1
    std::string scriptFile;  // timed input to replay
    std::string golden;      // with --autoplay: the trace file to compare
    bool board = false;      // print the board at the end
    std::string dataFolder;  // empty: a fresh temporary folder, removed at the end
    std::string rankUrl;     // empty: the in-process stand-in
    std::string dataUrl;
    std::string argvUrl;
    std::uint64_t seed = 1;
    int height = DEFAULT_HEIGHT;
    bool network = true;
    // Frames to write as PNG pictures (counted as --frames counts), and where.
    std::vector<int> snapshotFrames;
    std::string snapshotFolder;
    bool trace = false;
    bool frameTimes = false;  // print the median and the slowest frames' wall times
    bool help = false;

    // False with `error` set when the arguments cannot be used.
    bool parse(int argc, char** argv, std::string* error);
    static const char* usage();
    // Whether every service address was given, so no stand-in is needed.
    bool hasAllUrls() const { return !rankUrl.empty() && !dataUrl.empty() && !argvUrl.empty(); }
};
