// levelgen: the level designer.
//
//   levelgen --out DIR       writes 1.csv to 55.csv from the committed designs
//   levelgen --measure       plays the level files (default: the committed
//                            ones) with both bots and prints the table
//   levelgen --search        searches a design for every level, then writes
//                            the designs, the files and the table
//
// The committed files in Resources/ are its output; a test checks they agree.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelMeasure.h"
#include "tools/levelgen/LevelRuns.h"
#include "tools/levelgen/LevelSearch.h"

namespace {

// The defaults named here repeat those in Options and in main (30 seeds, twice the cores), so a
// change there has to be made here too.
const char* const USAGE =
    "usage: levelgen --out DIR\n"
    "       levelgen --measure [--dir DIR] [options]\n"
    "       levelgen --search [--fresh] [--steps N] [--work DIR] [--picks FILE] [--files DIR]\n"
    "                [--table FILE] [options]   (from the committed designs; --fresh: from\n"
    "                the base ones; --table: a levels page measured over as many seeds,\n"
    "                whose rows stand for the levels not searched in the curve's steps)\n"
    "options: --levels A-B[,C...] (default 1-55), --seeds N (default 30), --jobs N (default:\n"
    "         twice the cores; a run waits on its services much of the time),\n"
    "         --runner PATH (default: this build's bubble-run), --doc FILE (write the\n"
    "         table into a levels page), --design L=COLOURS,CLUSTER,ROWS,SHAPE,VARIANT,DEPTH\n"
    "         (level L's design in place of the committed one, for --out and --search)\n";

// The command line as parse() leaves it. An empty string means the option was not given: main then
// falls back on a default (dir, work) or leaves that input or output out (table, picks, files,
// doc).
struct Options {
    // Doubles as the mode switch: a folder here selects writing the files, as measure and search
    // select the other two modes.
    std::string out;
    bool measure = false;
    bool search = false;
    bool fresh = false;
    std::string dir;
    // Strictly rising, as parse() sees to it: no level is played twice, and a search already has
    // the earlier levels' stats when it comes to a later one.
    std::vector<int> levels;  // in order
    int seeds = 30;
    // 0 asks main to choose from the number of cores; --jobs itself accepts 1 to 256, so 0 cannot
    // come from the user.
    int jobs = 0;
    int steps = 14;
    std::string runner = LEVELGEN_RUNNER;
    std::string work;
    std::string picks;
    std::string files;
    std::string table;
    std::string doc;
    // Level L's design is at L - 1. The two pointers make this a copy of the committed table, so
    // --design can replace entries without touching LEVEL_PICKS.
    std::vector<LevelDesign> designs{LEVEL_PICKS, LEVEL_PICKS + LevelGenerator::LEVEL_COUNT};
};

// Accepts text only if all of it is a decimal number within low to high, and leaves *out alone
// otherwise. "12x" fails because end stops at the x. A number too big for a long comes back from
// strtol as the largest long, which the range check then refuses.
bool number(const char* text, int low, int high, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

// Reads the words from left to right into *o and returns false at the first unknown option,
// missing value or bad value, which main answers with the usage text. --design may be given
// several times, once for each level to replace.
bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The options without a value must be dealt with before the next word is consumed below,
        // or they would swallow the option after them.
        if (arg == "--measure" || arg == "--search") {
            (arg == "--measure" ? o->measure : o->search) = true;
            continue;
        }
        if (arg == "--fresh") {
            o->fresh = true;
            continue;
        }
        // From here on each option takes a value, so one standing last on the line is refused. The
        // next word is taken as the value whatever it looks like, even if it starts with dashes.
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--out") {
            o->out = value;
        } else if (arg == "--dir") {
            o->dir = value;
        } else if (arg == "--runner") {
            o->runner = value;
        } else if (arg == "--work") {
            o->work = value;
        } else if (arg == "--picks") {
            o->picks = value;
        } else if (arg == "--files") {
            o->files = value;
        } else if (arg == "--doc") {
            o->doc = value;
        } else if (arg == "--table") {
            o->table = value;
        } else if (arg == "--design") {
            int level = 0;
            LevelDesign design;
            if (!LevelSearch::readDesign(value, &level, &design)) return false;
            // readDesign() has already held level within 1 to LEVEL_COUNT, so the index is in
            // range.
            o->designs[level - 1] = design;
        } else if (arg == "--seeds") {
            if (!number(value, 1, 1000, &o->seeds)) return false;
        } else if (arg == "--jobs") {
            if (!number(value, 1, 256, &o->jobs)) return false;
        } else if (arg == "--steps") {
            if (!number(value, 1, 1000, &o->steps)) return false;
        } else if (arg == "--levels") {
            std::istringstream ranges(value);
            std::string range;
            // A second --levels replaces the first list instead of adding to it. As an example,
            // "2-4,9" gives 2, 3, 4, 9.
            o->levels.clear();
            while (std::getline(ranges, range, ',')) {
                const std::size_t dash = range.find('-');
                // Without a dash, substr with npos takes the whole word and b repeats it, so "7"
                // is read as the range 7-7.
                const std::string a = range.substr(0, dash);
                const std::string b = dash == std::string::npos ? a : range.substr(dash + 1);
                // A range has to begin above the last level taken, which keeps the list rising and
                // free of duplicates: in "5-8,8" after is 8, so the second range must start at 9
                // or more and the option is refused.
                const int after = o->levels.empty() ? 0 : o->levels.back();
                int first = 0, last = 0;
                // The order matters: first is filled by the left call and is then the lower limit
                // for last, so a backward range such as "8-5" fails.
                if (!number(a.c_str(), after + 1, LevelGenerator::LEVEL_COUNT, &first) ||
                    !number(b.c_str(), first, LevelGenerator::LEVEL_COUNT, &last)) {
                    return false;
                }
                for (int level = first; level <= last; ++level) o->levels.push_back(level);
            }
            // An empty value yields no range at all, so the loop does not run and the list is
            // still empty. It is refused here, or the default below would turn it into every
            // level.
            if (o->levels.empty()) return false;
        } else {
            return false;
        }
    }
    if (o->levels.empty()) {
        for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level)
            o->levels.push_back(level);
    }
    // Each mode counts as 1 when chosen, so the sum is 1 for exactly one mode. No mode gives 0 and
    // --measure with --search gives 2; both are refused.
    return (!o->out.empty()) + o->measure + o->search == 1;
}

// Opened as binary so the text arrives byte for byte. On failure *text is left as it was.
bool readText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::string> resourcePaths() {
    std::vector<std::string> paths;
    std::string all = LEVELGEN_RESOURCES;
    std::size_t start = 0;
    // The <= lets the last piece through and still ends the loop. For "a:b" (size 3) the pieces
    // end at 1 and 3, then start becomes 4 and the loop stops. The body runs at least once, so the
    // list has a first entry, which main's front() relies on.
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find(':', start), all.size());
        paths.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

// Writes the files of all the levels, whatever --levels says, so designs must hold LEVEL_COUNT
// entries. It stops at the first file that fails; the ones before it stay written.
bool writeFiles(const std::string& folder, const std::vector<LevelDesign>& designs) {
    for (int level = 1; level <= LevelGenerator::LEVEL_COUNT; ++level) {
        const std::string text =
            LevelGenerator::fileText(LevelGenerator::generateBoard(level, designs[level - 1]));
        if (!LevelGenerator::writeFile(folder + "/" + LevelGenerator::fileName(level), text))
            return false;
    }
    return true;
}

// The human bot's average win rate over the measured levels of first..last,
// to a tenth of a per cent.
std::string averagePercent(const std::vector<LevelStats>& stats, int first, int last) {
    double sum = 0;
    int count = 0;
    for (int level = first; level <= last; ++level) {
        // Level 0 marks a slot without a measurement. Counting it would pull the average down as
        // if the bot had lost every seed. With only two levels known, at 0.9 and 0.8, the result
        // is "85.0 %".
        if (stats[level - 1].level == 0) continue;
        sum += stats[level - 1].humanWin;
        ++count;
    }
    if (count == 0) return "(not measured)";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * sum / count);
    return text;
}

// The page that holds the table: how it was made, the table, what is unmet.
bool writeDoc(const std::string& path, const std::vector<LevelStats>& stats, int seeds) {
    // Only the seed count, the table and the closing lines on the curve come from the arguments;
    // the rest is fixed prose. It repeats the targets held as constants in LevelMeasure and the
    // steering rules of LevelSearch, so a change to those must be carried over here by hand.
    // LevelMeasure::readTable can read the table back out of the page, which lets it serve as
    // --table for a later search.
    std::string text =
        "# Levels\n\n"
        "The 55 level files in Resources/ are written by the level designer, tools/levelgen.\n"
        "Each level's board is built from a design (colours, how often a cell repeats a\n"
        "neighbour's colour, rows or ring radius, shape variant, seed variant, depth) by the\n"
        "rules of its game mode:\n\n"
        "- star levels hang pillars joined by bridge rows from a full top row, with holes, and\n"
        "  a full body at the bottom; from level 6 on they are 18 rows or more, so the board\n"
        "  scrolls while it is dug out; depth makes the board hollower (more holes);\n"
        "- pet levels hide their birds behind the rows below them: in the middle band, or\n"
        "  higher up the board the deeper the design;\n"
        "- wheel levels are rings around the cat (at most 9 rows), outer rings with gaps; the\n"
        "  rings up to the depth take any colour, so the cat is not freed by a lucky group.\n\n"
        "Random colours (11-15) come in at level 2, clouds (21-25) at 8, lightning (43) at 12,\n"
        "random clouds (31-35) at 16 and black holes (42) at 20, and recur after. Levels 5, 7\n"
        "and 12 keep a bubble on their prop tutorial's cell: (4,6), (8,5) and (14,5).\n\n"
        "## The designer\n\n"
        "`levelgen --search` takes the levels in order. For each it starts from the committed\n"
        "design (`--fresh`: from a base design) and plays it with both bots of bubble-run\n"
        "(`--bot strong` and `--bot human`) over the seeds, in parallel; then it moves one\n"
        "knob towards the target that is missed most (a smaller board, fewer colours or\n"
        "bigger groups when the strong bot loses or needs too many shots; the goal hidden\n"
        "deeper or a taller board when it needs too few; more or fewer colours and smaller or\n"
        "bigger groups for the human bot's win rate and its curve's steps; a taller board or\n"
        "another shape for the scores) and plays again, until a design meets every target or\n"
        "the steps run out; then the design that missed least is kept. Every step depends\n"
        "only on the measured results, so the same command on the same designs finds the\n"
        "same new ones. It writes the designs into tools/levelgen/LevelPicks.cpp, the files\n"
        "into Resources/ and this page.\n\n"
        "Targets per level (B = the level's bubbles): the strong bot wins at least 90 % of\n"
        "the seeds and seed 1 (the CTest seed); its median shots on a win lie between\n"
        "0.5 B and 0.95 B; its median score reaches the one-star mark (level 40: the\n"
        "two-star mark, its one-star mark lying above its three-star mark) and its best\n"
        "score the three-star mark; the human bot's win rate averages at least 85 % over\n"
        "levels 1-5 and 40 % to 75 % over levels 41-55, and no level lies more than 25\n"
        "points above the average of the ten before it. Where no design the search tried\n"
        "reaches a target, the level keeps the best one found and the table below names\n"
        "what it misses; the marks are the level table's own and are not changed.\n\n"
        "## Regenerating and measuring\n\n"
        "```\n"
        "build/tools/levelgen/levelgen --out Resources        # the files from the designs\n"
        "build/tools/levelgen/levelgen --measure              # the table for the files\n"
        "build/tools/levelgen/levelgen --search --levels 2-10 --seeds 20 --steps 5 \\\n"
        "    --picks tools/levelgen/LevelPicks.cpp --files Resources   # a search\n"
        "build/tools/levelgen/levelgen --search --levels 22,28,41,43 --table docs/levels.md \\\n"
        "    --picks tools/levelgen/LevelPicks.cpp --files Resources --doc docs/levels.md\n"
        "build/tools/levelgen/levelgen --out /tmp/try --design 4=3,75,2,4,18,1   # one design\n"
        "build/tools/levelgen/levelgen --measure --dir /tmp/try --levels 4       # measured\n"
        "```\n\n"
        "A search writes the designs of the levels it searched and keeps the committed ones\n"
        "of the others; `--out` then writes every file from the designs. The committed designs\n"
        "came from rounds of searches of 12 to 30 seeds and 5 to 10 steps a level, each round\n"
        "run over the levels in ranges at once (each range starts its human curve afresh),\n"
        "then 22, 28, 41 and 43 alone over 30 seeds, 14 steps, with `--table docs/levels.md`:\n"
        "the table's rows stand for the levels not searched, so a design keeps within 25\n"
        "points of the ten levels before it and does not push the known levels after it\n"
        "above theirs. The last round mended the seven levels that still missed one target\n"
        "(2, 4, 5, 11, 30: too few shots; 20: the strong bot's wins, its marks then thought\n"
        "out of reach; 51: its scores) and level 3, for room in the human bot's early\n"
        "average, by a sweep rather than a search: for each, 20 to 60 designs (level 20:\n"
        "some 150) around the committed one (seed variants 0 to 19, cluster 55 to 95, rows\n"
        "or ring radius one or two steps up, depth, shape), each written with `--design`\n"
        "and measured over 30 seeds a bot; the design kept meets every target and keeps\n"
        "the human curve's averages and steps (on levels 1-5, one the human bot wins\n"
        "often). Levels 2 and 3 grew to 20 rows, level 11 to 12 and level 51 to a third\n"
        "ring; the others but level 20 kept their size and took another seed variant,\n"
        "cluster or depth.\n"
        "\n"
        "Level 20 has 13 bubbles and marks of 144000 and 192000. No board of 18 to 24 rows\n"
        "reached them (the best score seen over 42 of them was 117795); boards of 30 to 55\n"
        "rows did, a few shots dropping most of a tall board, but the strong bot loses most\n"
        "of those. The search's cluster knob now reaches 95 (groups nearly a colour to a\n"
        "pillar): of 53 such boards of 30 to 48 rows, the 48-row one kept meets every\n"
        "target.\n\n"
        "The search keeps each level's best design, even when it misses a target; the table\n"
        "says what is missed. Use a Release build (`cmake -B build-release\n"
        "-DCMAKE_BUILD_TYPE=Release`; `--jobs` bounds the runs at once).\n\n"
        "`--measure` plays every level " +
        std::to_string(seeds) +
        " times with each bot and prints the table below. Columns: occupied rows, colours\n"
        "the codes can give, special codes, both bots' share of seeds won, the strong bot's\n"
        "median shots on a win over B, its median and best score, the marks they are held\n"
        "to, and what the level misses.\n\n"
        "## Measured\n\n" +
        LevelMeasure::table(stats);
    const std::vector<std::string> curve = LevelMeasure::curveUnmet(stats);
    text += "\nThe human bot's win rate averages " + averagePercent(stats, 1, 5) +
            " over levels 1-5 and " + averagePercent(stats, 41, 55) +
            " over levels 41-55. The human bot's curve: ";
    if (curve.empty()) {
        text += "met.\n";
    } else {
        // Joins the items with "; " between them and none before the first, so two items read "a;
        // b." in the page.
        for (std::size_t i = 0; i < curve.size(); ++i) text += (i ? "; " : "") + curve[i];
        text += ".\n";
    }
    return LevelGenerator::writeFile(path, text);
}

}  // namespace

// Runs one of the three modes. The exit status is 2 for a bad command line, 1 when a file cannot
// be read or written, and 0 otherwise: a level that misses its targets shows in the output but
// does not change the status.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Writing the files plays nothing, so this mode ends before any runner or job count is set up.
    if (!o.out.empty()) return writeFiles(o.out, o.designs) ? 0 : 1;
    // hardware_concurrency() may return 0 when the count is unknown; the max with 1 then still
    // gives two jobs. Eight cores give 16.
    if (o.jobs == 0)
        o.jobs = 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const LevelRuns runs(o.runner, resourcePaths(), o.jobs);
    // One slot per level, level L at L - 1. Slots that stay at level 0 count as not measured, and
    // the curve and the averages pass over them.
    std::vector<LevelStats> stats(LevelGenerator::LEVEL_COUNT);

    if (o.measure) {
        // The boards are read here only to describe them in the table. Without --dir they come
        // from the first resource path, which is also where a run looks first when its plan has no
        // folder, so the plans below get the empty o.dir and not this folder.
        const std::string folder = o.dir.empty() ? resourcePaths().front() : o.dir;
        // The plans of all the levels go into one batch, so the workers move straight on to the
        // next level instead of waiting for the slowest run of each.
        std::vector<LevelRuns::Plan> plans;
        for (int level : o.levels) {
            const std::vector<LevelRuns::Plan> some = LevelMeasure::plans(level, o.seeds, o.dir);
            plans.insert(plans.end(), some.begin(), some.end());
        }
        const std::vector<LevelRuns::Result> results = runs.run(plans);
        // Results come back in the order of the plans, so each level owns one block: its strong
        // runs, then its human ones. With 30 seeds a block is 60 long, and the third level chosen
        // has results 120 to 179.
        const std::size_t per = 2 * static_cast<std::size_t>(o.seeds);
        for (std::size_t i = 0; i < o.levels.size(); ++i) {
            const int level = o.levels[i];
            const std::size_t at = i * per;
            const std::vector<LevelRuns::Result> mine(results.begin() + at,
                                                      results.begin() + at + per);
            stats[level - 1] = LevelMeasure::summarise(
                level, LevelMeasure::readBoard(folder + "/" + LevelGenerator::fileName(level)),
                mine);
        }
    } else {
        std::string work = o.work;
        if (work.empty())
            work = (std::filesystem::temp_directory_path() / "levelgen-search").string();
        // The search keeps a reference to runs, not a copy, so runs has to outlive it.
        const LevelSearch search(runs, work, o.seeds, o.steps);
        // The search replaces entries in this copy only for the levels it goes through; the others
        // keep their designs, so the picks and the files written below still cover every level.
        std::vector<LevelDesign> designs = o.designs;
        if (!o.table.empty()) {
            std::string text;
            if (!readText(o.table, &text)) {
                std::fprintf(stderr, "levelgen: cannot read the table %s\n", o.table.c_str());
                return 1;
            }
            // The page's rates are whole per cents, which readTable snaps back to wins out of
            // o.seeds: 73 % over 30 seeds becomes 22 wins. So --seeds must be the number the page
            // was measured with.
            stats = LevelMeasure::readTable(text, o.seeds);
            // The levels still to be searched are not known yet.
            for (int level : o.levels) stats[level - 1] = LevelStats{};
        }
        // The levels are searched in rising order because the step rule compares each with the ten
        // before it: the stats stored for one level bound the human win rate of the next ones.
        for (int level : o.levels) {
            // With --fresh the committed design of a searched level is set aside, and so is one
            // given by --design.
            const LevelDesign start = o.fresh ? LevelSearch::baseDesign(level) : designs[level - 1];
            // stats is passed both as the other levels and, through its own slot, as the output,
            // so that slot changes while the search runs. This works because the step checks put
            // the stats under test in place of the level's own slot and do not read it; a new use
            // of others in LevelSearch has to keep to that.
            designs[level - 1] = search.search(level, start, stats, &stats[level - 1]);
            std::fprintf(stderr, "levelgen: level %d chosen\n", level);
        }
        // Written only on request. Without --picks the chosen designs appear only in the step
        // lines on stderr.
        if (!o.picks.empty() &&
            !LevelGenerator::writeFile(o.picks, LevelSearch::picksSource(designs)))
            return 1;
        if (!o.files.empty() && !writeFiles(o.files, designs)) return 1;
    }
    // The results go to stdout and the progress lines to stderr, so the table can be redirected
    // into a file by itself.
    std::fputs(LevelMeasure::table(stats).c_str(), stdout);
    for (const std::string& item : LevelMeasure::curveUnmet(stats))
        std::printf("curve: %s\n", item.c_str());
    // Reached after measuring and after searching alike, so either can write the page.
    if (!o.doc.empty() && !writeDoc(o.doc, stats, o.seeds)) return 1;
    return 0;
}
