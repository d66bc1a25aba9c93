#include "tools/levelgen/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "shell/LevelTables.h"

namespace {

constexpr int COLOURS_MIN = 3;
constexpr int COLOURS_MAX = 5;
constexpr int CLUSTER_MIN = 25;
constexpr int CLUSTER_MAX = 95;
constexpr int CLUSTER_STEP = 10;
// Seeds of the first, quick look at a design: a design the strong bot
// loses more than once in them is not worth the full measure (one loss in
// eight may still be nine wins in ten over all the seeds).
constexpr int QUICK_SEEDS = 8;
constexpr double QUICK_WIN_MIN = 0.85;
constexpr int SHAPES = 9;
// A star level kept over 40 rows, so the longest board is.
constexpr int LONGEST_LEVEL = 48;

int mode(int level) { return m_stage_mode[level - 1]; }

int rowStep(int level) { return mode(level) == GAME_MODE_WHEEL ? 1 : 3; }

bool moveRows(int level, int by, LevelDesign* design) {
    int low = 0, high = 0;
    LevelSearch::rowBounds(level, &low, &high);
    const int rows = std::clamp(design->rows + by, low, high);
    if (rows == design->rows) return false;
    design->rows = rows;
    return true;
}

bool moveColours(int by, LevelDesign* design) {
    const int colours = std::clamp(design->colours + by, COLOURS_MIN, COLOURS_MAX);
    if (colours == design->colours) return false;
    design->colours = colours;
    return true;
}

bool moveCluster(int by, LevelDesign* design) {
    const int cluster = std::clamp(design->cluster + by, CLUSTER_MIN, CLUSTER_MAX);
    if (cluster == design->cluster) return false;
    design->cluster = cluster;
    return true;
}

// Deeper hides the goal further (pet and wheel levels) or, on star levels,
// fills the board's holes: either way, more shots.
bool moveDepth(int level, bool deeper, LevelDesign* design) {
    const bool star = mode(level) == GAME_MODE_STAR;
    const int high = star ? 3 : mode(level) == GAME_MODE_PET ? 2 : 3;
    const int depth = std::clamp(design->depth + ((deeper != star) ? 1 : -1), 0, high);
    if (depth == design->depth) return false;
    design->depth = depth;
    return true;
}

// Easier: a smaller board, fewer colours, bigger groups, the goal nearer.
bool easier(int level, LevelDesign* design) {
    return moveRows(level, -rowStep(level), design) || moveColours(-1, design) ||
           moveCluster(CLUSTER_STEP, design) || moveDepth(level, false, design);
}

// More shots: pet and wheel levels hide their goal deeper first, star levels
// grow first.
bool longer(int level, LevelDesign* design) {
    if (mode(level) != GAME_MODE_STAR && moveDepth(level, true, design)) return true;
    return moveRows(level, rowStep(level), design) || moveColours(1, design) ||
           moveCluster(-CLUSTER_STEP, design) || moveDepth(level, true, design);
}

// How far above its cap a human rate counts as near.
constexpr double NEAR_HUMAN = 0.15;

// The highest human rate the level may take: its band's top, or the step
// rule's bound over the known levels before it when that is lower.
double humanCap(const LevelStats& stats, const std::vector<LevelStats>& others, double high) {
    double sum = 0;
    int count = 0;
    const int first = std::max(1, stats.level - LevelMeasure::STEP_WINDOW);
    for (int level = first; level < stats.level; ++level) {
        if (level > static_cast<int>(others.size()) || others[level - 1].level == 0) continue;
        sum += others[level - 1].humanWin;
        ++count;
    }
    return count ? std::min(high, sum / count + LevelMeasure::HUMAN_STEP_MAX) : high;
}

double shortfall(double value, double low, double high) {
    if (value < low) return low - value;
    if (value > high) return value - high;
    return 0;
}

}  // namespace

void LevelSearch::humanBand(int level, double* low, double* high) {
    if (level <= 5) {
        // The first levels' average must reach its mark; one of them may
        // lie a little below.
        *low = LevelMeasure::HUMAN_EARLY_MIN - 0.05;
        *high = 1;
    } else if (level <= 40) {
        *low = 0.25;
        *high = 0.95;
    } else {
        // Inside the late levels' average, so it holds with room.
        *low = LevelMeasure::HUMAN_LATE_MIN + 0.05;
        *high = LevelMeasure::HUMAN_LATE_MAX - 0.05;
    }
}

void LevelSearch::rowBounds(int level, int* low, int* high) {
    switch (mode(level)) {
    case GAME_MODE_WHEEL:
        *low = level == 4 ? 1 : 2;
        *high = 4;
        return;
    case GAME_MODE_PET:
        // Level 12's tutorial cell (14, 5) must stay in view after the intro.
        *low = level == 12 ? 15 : 10;
        *high = level == 12 ? 23 : 40;
        return;
    default:
        if (level < 6) {
            // Short enough for a first level's few shots; taller ones give
            // the strong bot more to dig without more colours.
            *low = 6;
            *high = 23;
        } else if (level == 7) {
            // Its tutorial cell (8, 5) stays in view after the intro only
            // while the board scrolls by at most nine rows.
            *low = 18;
            *high = 18;
        } else if (level == LONGEST_LEVEL) {
            *low = 42;
            *high = 70;
        } else {
            *low = 18;
            *high = 60;
        }
        return;
    }
}

LevelDesign LevelSearch::baseDesign(int level) {
    LevelDesign design;
    design.colours = level <= 5 ? 3 : level <= 20 ? 4 : 5;
    design.cluster = level <= 10 ? 65 : level <= 30 ? 55 : 45;
    design.shape = level % SHAPES;
    design.variant = 0;
    const int bubbles = level_fashePaopaoNum[level - 1];
    switch (mode(level)) {
    case GAME_MODE_WHEEL:
        design.rows = bubbles < 12 ? 2 : bubbles < 25 ? 3 : 4;
        break;
    case GAME_MODE_PET:
        design.rows = std::clamp(10 + bubbles / 4, 12, 30);
        break;
    default:
        design.rows = level < 6 ? 8 + level : std::clamp(14 + bubbles / 2, 18, 45);
        break;
    }
    int low = 0, high = 0;
    rowBounds(level, &low, &high);
    design.rows = std::clamp(design.rows, low, high);
    return design;
}

double LevelSearch::penalty(const LevelStats& stats, const std::vector<LevelStats>& others) {
    const int level = stats.level;
    double sum = 0;
    sum += 10 * shortfall(stats.strongWin, LevelMeasure::STRONG_WIN_MIN, 1);
    if (!stats.firstSeedWon) sum += 5;
    // A missed shots target costs a step at least, so no near miss of it
    // trades for a level's human band, which is a guide only.
    const double shotsOff =
        shortfall(stats.shotsPerBubble, LevelMeasure::SHOTS_MIN, LevelMeasure::SHOTS_MAX);
    if (shotsOff > 0) sum += 1 + 10 * shotsOff;
    const double low = LevelMeasure::lowMark(level);
    const double high = LevelMeasure::highMark(level);
    if (stats.medianScore < low) sum += 2 * (low - stats.medianScore) / low;
    if (stats.bestScore < high) sum += (high - stats.bestScore) / high;
    double humanLow = 0, humanHigh = 1;
    humanBand(level, &humanLow, &humanHigh);
    // A level's own band is a guide: the targets hold the curve's averages.
    sum += 2 * shortfall(stats.humanWin, humanLow, humanHigh);
    if (!keepsStep(stats, others)) sum += 3;
    if (!keepsLaterSteps(stats, others)) sum += 3;
    return sum;
}

bool LevelSearch::keepsStep(const LevelStats& stats, const std::vector<LevelStats>& others) {
    std::vector<LevelStats> curve = others;
    curve.resize(stats.level - 1);
    curve.push_back(stats);
    return LevelMeasure::keepsStep(curve, curve.size() - 1);
}

bool LevelSearch::keepsLaterSteps(const LevelStats& stats, const std::vector<LevelStats>& others) {
    std::vector<LevelStats> curve = others;
    const std::size_t at = static_cast<std::size_t>(stats.level) - 1;
    curve.resize(std::max(curve.size(), at + 1));
    curve[at] = stats;
    const std::size_t end =
        std::min(curve.size(), at + 1 + static_cast<std::size_t>(LevelMeasure::STEP_WINDOW));
    for (std::size_t k = at + 1; k < end; ++k) {
        if (curve[k].level != 0 && !LevelMeasure::keepsStep(curve, k)) return false;
    }
    return true;
}

void LevelSearch::nextDesign(int level, const LevelStats& stats,
                             const std::vector<LevelStats>& others, LevelDesign* design) {
    const LevelDesign was = *design;
    double humanLow = 0, humanHigh = 1;
    humanBand(level, &humanLow, &humanHigh);
    const bool tooHard = stats.strongWin < LevelMeasure::STRONG_WIN_MIN || !stats.firstSeedWon ||
                         stats.shotsPerBubble > LevelMeasure::SHOTS_MAX;
    if (tooHard) {
        easier(level, design);
    } else if (stats.shotsPerBubble < LevelMeasure::SHOTS_MIN) {
        longer(level, design);
    } else if (stats.humanWin > humanHigh || !keepsStep(stats, others)) {
        // A colour more moves the human bot's rate most: kept for a rate
        // far above where it may lie; smaller groups mend a near one.
        const bool near = stats.humanWin <= humanCap(stats, others, humanHigh) + NEAR_HUMAN;
        const bool moved = near ? moveCluster(-CLUSTER_STEP, design) || moveColours(1, design)
                                : moveColours(1, design) || moveCluster(-CLUSTER_STEP, design);
        if (!moved && !moveDepth(level, true, design)) moveRows(level, rowStep(level), design);
    } else if (stats.humanWin < humanLow || !keepsLaterSteps(stats, others)) {
        // Too hard for the human bot, or so hard the levels after it step
        // above it.
        if (!moveCluster(CLUSTER_STEP, design) && !moveColours(-1, design) &&
            !moveDepth(level, false, design)) {
            moveRows(level, -rowStep(level), design);
        }
    } else if (stats.medianScore < LevelMeasure::lowMark(level) ||
               stats.bestScore < LevelMeasure::highMark(level)) {
        // More to drop, while the shots leave room.
        if (stats.shotsPerBubble > LevelMeasure::SHOTS_MAX - 0.1 ||
            !moveRows(level, rowStep(level), design)) {
            design->shape = (design->shape + 1) % SHAPES;
        }
    }
    if (*design == was) ++design->variant;
}

LevelStats LevelSearch::measure(int level, const LevelDesign& design, bool quick) const {
    const std::string folder = work_ + "/" + std::to_string(level);
    std::filesystem::create_directories(folder);
    const std::vector<std::vector<int>> board = LevelGenerator::generateBoard(level, design);
    LevelGenerator::writeFile(folder + "/" + LevelGenerator::fileName(level),
                              LevelGenerator::fileText(board));
    const int seeds = quick ? QUICK_SEEDS : seeds_;
    std::vector<LevelRuns::Plan> plans = LevelMeasure::plans(level, seeds, folder);
    if (quick) plans.resize(seeds);  // the strong bot's runs only
    std::vector<LevelRuns::Result> results = runs_.run(plans);
    if (quick) results.resize(2 * static_cast<std::size_t>(seeds));  // the human's counted as lost
    return LevelMeasure::summarise(level, board, results);
}

LevelDesign LevelSearch::search(int level, const LevelDesign& start,
                                const std::vector<LevelStats>& others, LevelStats* stats) const {
    LevelDesign design = start;
    LevelDesign best = design;
    double bestPenalty = 1e9;
    std::vector<LevelDesign> tried;
    for (int step = 0; step < steps_; ++step) {
        while (std::find(tried.begin(), tried.end(), design) != tried.end()) ++design.variant;
        tried.push_back(design);
        LevelStats measured = measure(level, design, true);
        const bool worthIt = measured.strongWin >= QUICK_WIN_MIN && measured.firstSeedWon &&
                             measured.shotsPerBubble <= LevelMeasure::SHOTS_MAX;
        if (worthIt) measured = measure(level, design, false);
        const double cost = penalty(measured, others) + (worthIt ? 0 : 20);
        std::fprintf(stderr,
                     "levelgen: level %d step %d: colours %d cluster %d rows %d shape %d "
                     "variant %d depth %d: strong %.2f human %.2f shots %.2f score %d/%d -> %.3f\n",
                     level, step, design.colours, design.cluster, design.rows, design.shape,
                     design.variant, design.depth, measured.strongWin, measured.humanWin,
                     measured.shotsPerBubble, measured.medianScore, measured.bestScore, cost);
        if (cost < bestPenalty) {
            bestPenalty = cost;
            best = design;
            *stats = measured;
        }
        if (cost == 0) break;
        nextDesign(level, measured, others, &design);
    }
    return best;
}

bool LevelSearch::readDesign(const std::string& text, int* level, LevelDesign* design) {
    // The level, then the knobs in LevelDesign's order, each within what the
    // generator builds from.
    constexpr std::size_t FIELDS = 7;
    const long low[FIELDS] = {1, 1, 0, 1, 0, 0, 0};
    const long high[FIELDS] = {
        LevelGenerator::LEVEL_COUNT, COLOURS_MAX, 100, LevelGenerator::ROWS_MAX, 1000, 1000000, 3};
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    std::vector<std::string> fields{text.substr(0, equals)};
    for (std::size_t at = equals + 1;;) {
        const std::size_t comma = text.find(',', at);
        fields.push_back(text.substr(at, comma == std::string::npos ? comma : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (fields.size() != FIELDS) return false;
    int values[FIELDS] = {};
    for (std::size_t i = 0; i < FIELDS; ++i) {
        char* end = nullptr;
        const long value = std::strtol(fields[i].c_str(), &end, 10);
        if (fields[i].empty() || *end != '\0' || value < low[i] || value > high[i]) return false;
        values[i] = static_cast<int>(value);
    }
    *level = values[0];
    *design = {values[1], values[2], values[3], values[4], values[5], values[6]};
    return true;
}

std::string LevelSearch::picksSource(const std::vector<LevelDesign>& designs) {
    std::string text =
        "// Written by levelgen --search: the design it chose for each level\n"
        "// (colours, cluster, rows, shape, variant, depth).\n\n"
        "#include \"tools/levelgen/LevelGenerator.h\"\n\n"
        "const LevelDesign LEVEL_PICKS[LevelGenerator::LEVEL_COUNT] = {\n";
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const LevelDesign& d = designs[i];
        text += "    {" + std::to_string(d.colours) + ", " + std::to_string(d.cluster) + ", " +
                std::to_string(d.rows) + ", " + std::to_string(d.shape) + ", " +
                std::to_string(d.variant) + ", " + std::to_string(d.depth) + "},  // level " +
                std::to_string(i + 1) + "\n";
    }
    text += "};\n";
    return text;
}
