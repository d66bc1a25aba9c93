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
    // `others` holds the other levels (level i + 1 at i, level 0 where not
    // known) for the human curve's step rule: the levels before it bound it,
    // and it must not break the rule for the known levels after it.
    static double penalty(const LevelStats& stats, const std::vector<LevelStats>& others);
    // Whether stats keep the human curve's step rule after the levels before
    // them in `others`.
    static bool keepsStep(const LevelStats& stats, const std::vector<LevelStats>& others);
    // Whether the known levels after stats' level in `others` still keep the
    // step rule with stats standing in for their level.
    static bool keepsLaterSteps(const LevelStats& stats, const std::vector<LevelStats>& others);
    // The next design to try after `design` measured `stats`, `others`
    // holding the other levels.
    static void nextDesign(int level, const LevelStats& stats,
                           const std::vector<LevelStats>& others, LevelDesign* design);

    LevelSearch(const LevelRuns& runs, std::string workFolder, int seeds, int steps)
        : runs_(runs), work_(std::move(workFolder)), seeds_(seeds), steps_(steps) {}

    // Searches `level` from `start`; `others` are the stats of the other
    // levels (as chosen or measured; level 0 where not known).
    LevelDesign search(int level, const LevelDesign& start, const std::vector<LevelStats>& others,
                       LevelStats* stats) const;
    // Measures `design` for `level` (the file written into the work folder).
    LevelStats measure(int level, const LevelDesign& design, bool quick) const;

    // Reads "L=COLOURS,CLUSTER,ROWS,SHAPE,VARIANT,DEPTH", level L's design;
    // false when a field is missing, extra, not a number or out of the range
    // the generator takes.
    static bool readDesign(const std::string& text, int* level, LevelDesign* design);
    // The source of LevelPicks.cpp for `designs` (level 1 first).
    static std::string picksSource(const std::vector<LevelDesign>& designs);

private:
    const LevelRuns& runs_;
    std::string work_;
    int seeds_;
    int steps_;
};
