#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelRuns.h"

// The designer's search: for each level in turn, builds a board from a
// design, plays it with both bots over the seeds, and moves the design's
// knobs towards the targets it misses, until a design meets them all or the
// steps run out (then the design that missed least is kept). Every step is
// decided by the measured results alone, so the same command finds the same
// designs.
class LevelSearch {
public:
    // The human bot's win rates a level is steered into: the curve's ends
    // (levels 1-5 and 41-55) as the targets hold them; between, wide, as
    // the step rule bounds it from above.
    static void humanBand(int level, double* low, double* high);

    // Where a fresh search of a level starts.
    static LevelDesign baseDesign(int level);
    // The rows (wheel levels: ring radius) a level's design may take.
    static void rowBounds(int level, int* low, int* high);
    // How far stats are from every target of their level; 0 when all are met.
    // `before` holds the levels before it (for the human curve's step rule).
    static double penalty(const LevelStats& stats, const std::vector<LevelStats>& before);
    // Whether stats keep the human curve's step rule after `before`.
    static bool keepsStep(const LevelStats& stats, const std::vector<LevelStats>& before);
    // The next design to try after `design` measured `stats`, `before`
    // holding the levels before it.
    static void nextDesign(int level, const LevelStats& stats,
                           const std::vector<LevelStats>& before, LevelDesign* design);

    LevelSearch(const LevelRuns& runs, std::string workFolder, int seeds, int steps)
        : runs_(runs), work_(std::move(workFolder)), seeds_(seeds), steps_(steps) {}

    // Searches `level` from `start`; `before` are the stats of levels
    // 1..level-1 (as chosen).
    LevelDesign search(int level, const LevelDesign& start, const std::vector<LevelStats>& before,
                       LevelStats* stats) const;
    // Measures `design` for `level` (the file written into the work folder).
    LevelStats measure(int level, const LevelDesign& design, bool quick) const;

    // The source of LevelPicks.cpp for `designs` (level 1 first).
    static std::string picksSource(const std::vector<LevelDesign>& designs);

private:
    const LevelRuns& runs_;
    std::string work_;
    int seeds_;
    int steps_;
};
