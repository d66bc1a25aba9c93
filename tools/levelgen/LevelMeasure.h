#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/LevelRuns.h"

// How a level plays: both bots over many seeds, the board's make-up, and
// the targets the designer holds each level to.
struct LevelStats {
    int level = 0;
    int rows = 0;     // occupied rows of the board
    int colours = 0;  // colour slots its codes can give
    std::string specials;
    double strongWin = 0;  // share of the seeds won, 0 to 1
    double humanWin = 0;
    bool firstSeedWon = false;  // the strong bot wins seed 1 (the CTest seed)
    double shotsPerBubble = 0;  // the strong bot's median shots on a win / the level's bubbles
    int medianScore = 0;        // the strong bot's, over every seed
    int bestScore = 0;
};

class LevelMeasure {
public:
    // Targets.
    static constexpr double STRONG_WIN_MIN = 0.9;
    static constexpr double SHOTS_MIN = 0.5;
    static constexpr double SHOTS_MAX = 0.95;
    static constexpr double HUMAN_EARLY_MIN = 0.85;  // averaged over levels 1-5
    static constexpr double HUMAN_LATE_MIN = 0.40;   // averaged over levels 41-55
    static constexpr double HUMAN_LATE_MAX = 0.75;
    static constexpr double HUMAN_STEP_MAX = 0.25;  // above the ten levels before
    static constexpr int STEP_WINDOW = 10;

    // The score marks a level is held to: the one-star and three-star marks
    // (level 40, whose one-star mark lies above its three-star mark: the
    // two-star mark stands in for the one-star one).
    static int lowMark(int level);
    static int highMark(int level);

    // The plans of one level's measure: `seeds` seeds (1, 2, ...) for each
    // bot, strong first.
    static std::vector<LevelRuns::Plan> plans(int level, int seeds, const std::string& folder);
    // Sums up a level's runs made from `plans` (strong then human).
    static LevelStats summarise(int level, const std::vector<std::vector<int>>& board,
                                const std::vector<LevelRuns::Result>& results);
    // What the level misses of its own targets (empty when it meets them).
    static std::vector<std::string> unmet(const LevelStats& stats);
    // What the human bot's win rates miss of the curve over the levels
    // (stats[i] is level i + 1; levels not measured are skipped).
    static std::vector<std::string> curveUnmet(const std::vector<LevelStats>& stats);
    // Whether level stats[index] keeps within the curve's step rule.
    static bool keepsStep(const std::vector<LevelStats>& stats, std::size_t index);

    // The measured table, a Markdown table of one row per level.
    static std::string table(const std::vector<LevelStats>& stats);
    // The stats of a table as `table` writes it (alone or in a page), level
    // i + 1 at i, level 0 where it has no row. Its rates are rounded to whole
    // per cent: they are snapped back to the `seeds` they were measured over.
    static std::vector<LevelStats> readTable(const std::string& text, int seeds);
    // A level file's codes, row by row (empty when it cannot be read).
    static std::vector<std::vector<int>> readBoard(const std::string& path);
};
