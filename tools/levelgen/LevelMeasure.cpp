/*
 * Measures how levels play and checks the figures against targets. The runs listed by plans come
 * back as results in the same order, summarise boils one level's board and results down to a
 * LevelStats, and unmet and curveUnmet name the targets missed by a level and by the series of
 * levels. table prints the stats as Markdown rows and readTable parses such rows back, so the
 * column order and the "seed 1 lost" wording tie the two together. Lists of stats hold level n at
 * index n - 1, and an entry whose level is 0 counts as not measured.
 */
#include "tools/levelgen/LevelMeasure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "shell/LevelTables.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

// Takes its own copy, so the sort leaves the caller's order alone. An even count averages the
// middle two, so 2 and 5 give 3.5; an empty list gives 0.
template <typename T>
double median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

const char* modeName(int mode) {
    if (mode == GAME_MODE_STAR) return "star";
    if (mode == GAME_MODE_PET) return "pet";
    return "wheel";
}

// Rounds a share of 0 or more to the nearest whole percent: 0.125 becomes 12.5 + 0.5, cut to "13
// %".
std::string percent(double share) {
    return std::to_string(static_cast<int>(share * 100 + 0.5)) + " %";
}

std::string fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

// The first mark serves unless it lies above the third, when the second takes its place: marks of
// 500, 200 and 300 give 200. Levels count from 1, so level 0 would read before the tables.
int LevelMeasure::lowMark(int level) {
    const int i = level - 1;
    return static_cast<int>(m_stage_xing1[i] > m_stage_xing3[i] ? m_stage_xing2[i]
                                                                : m_stage_xing1[i]);
}

int LevelMeasure::highMark(int level) { return static_cast<int>(m_stage_xing3[level - 1]); }

// The order matters: all runs with the human flag off come first, seeds 1 to `seeds`, then the
// same seeds with it on. summarise splits the results by position alone.
std::vector<LevelRuns::Plan> LevelMeasure::plans(int level, int seeds, const std::string& folder) {
    std::vector<LevelRuns::Plan> out;
    for (int human = 0; human <= 1; ++human) {
        for (int seed = 1; seed <= seeds; ++seed) out.push_back({level, human == 1, seed, folder});
    }
    return out;
}

// Expects the results in the order of plans. The first half gives the strong win rate, scores and
// shots; the second half gives only the human win rate.
LevelStats LevelMeasure::summarise(int level, const std::vector<std::vector<int>>& board,
                                   const std::vector<LevelRuns::Result>& results) {
    LevelStats stats;
    stats.level = level;
    std::set<int> slots;
    int randomColours = 0;
    bool random = false, cloud = false, lightning = false, hole = false;
    for (const std::vector<int>& row : board) {
        bool occupied = false;
        for (int code : row) {
            occupied = occupied || code != 0;
            if (code >= 1 && code <= 5) slots.insert(code);
            if (code >= 21 && code <= 25) slots.insert(code - 20);
            // A code of 10 + k or 30 + k may turn out as any of the first k colours, so it counts
            // as k colours at once: 14 gives 4.
            if (code >= 11 && code <= 15) randomColours = std::max(randomColours, code - 10);
            if (code >= 31 && code <= 35) randomColours = std::max(randomColours, code - 30);
            random = random || (code >= 11 && code <= 15) || (code >= 31 && code <= 35);
            // The range takes in the random clouds at 31 to 35, so such a code sets both `random`
            // and `cloud`.
            cloud = cloud || (code >= 21 && code <= 35);
            lightning = lightning || code == 43;
            hole = hole || code == 42;
        }
        if (occupied) ++stats.rows;
    }
    // The larger count wins, not the sum, since random codes draw from the same slots: slots 1 and
    // 2 beside a code 14 make 4 colours.
    stats.colours = std::max(static_cast<int>(slots.size()), randomColours);
    std::string specials;
    for (const char* name : {random ? "random" : "", cloud ? "clouds" : "",
                             lightning ? "lightning" : "", hole ? "black hole" : ""}) {
        if (*name == '\0') continue;
        if (!specials.empty()) specials += ", ";
        specials += name;
    }
    stats.specials = specials.empty() ? std::string(1, '-') : specials;

    const std::size_t seeds = results.size() / 2;
    std::vector<int> shots, scores;
    int strongWins = 0, humanWins = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const LevelRuns::Result& run = results[i];
        if (i >= seeds) {
            humanWins += run.won ? 1 : 0;
            continue;
        }
        scores.push_back(run.score);
        stats.bestScore = std::max(stats.bestScore, run.score);
        // Lost runs still count towards the scores above, but only wins tell how many shots a
        // clear takes.
        if (!run.won) continue;
        ++strongWins;
        shots.push_back(run.shots);
    }
    stats.firstSeedWon = seeds > 0 && results[0].won;
    stats.strongWin = seeds ? static_cast<double>(strongWins) / static_cast<double>(seeds) : 0;
    stats.humanWin = seeds ? static_cast<double>(humanWins) / static_cast<double>(seeds) : 0;
    // With no strong win the median is 0, and so is the ratio.
    stats.shotsPerBubble = median(shots) / level_fashePaopaoNum[level - 1];
    stats.medianScore = static_cast<int>(median(scores));
    return stats;
}

std::vector<std::string> LevelMeasure::unmet(const LevelStats& stats) {
    std::vector<std::string> out;
    if (stats.strongWin < STRONG_WIN_MIN) out.push_back("strong win " + percent(stats.strongWin));
    if (!stats.firstSeedWon) out.push_back("seed 1 lost");
    if (stats.shotsPerBubble < SHOTS_MIN || stats.shotsPerBubble > SHOTS_MAX) {
        out.push_back("shots " + fixed(stats.shotsPerBubble, 2) + " B");
    }
    if (stats.medianScore < lowMark(stats.level)) {
        out.push_back("median score " + std::to_string(stats.medianScore) + " < " +
                      std::to_string(lowMark(stats.level)));
    }
    if (stats.bestScore < highMark(stats.level)) {
        out.push_back("best score " + std::to_string(stats.bestScore) + " < " +
                      std::to_string(highMark(stats.level)));
    }
    return out;
}

// Compares a level's human win rate with the mean of the measured levels among the STEP_WINDOW
// before it. Only a rise can fail; a drop of any size passes, and so does a level with nothing
// measured before it.
bool LevelMeasure::keepsStep(const std::vector<LevelStats>& stats, std::size_t index) {
    double sum = 0;
    int count = 0;
    // Near the start the window shrinks to what exists, and the test before subtracting keeps the
    // unsigned index from wrapping round.
    for (std::size_t k = index >= STEP_WINDOW ? index - STEP_WINDOW : 0; k < index; ++k) {
        if (stats[k].level == 0) continue;
        sum += stats[k].humanWin;
        ++count;
    }
    // The tiny margin keeps floating-point error from failing a level that sits exactly on the
    // limit.
    return count == 0 || stats[index].humanWin <= sum / count + HUMAN_STEP_MAX + 1e-9;
}

std::vector<std::string> LevelMeasure::curveUnmet(const std::vector<LevelStats>& stats) {
    std::vector<std::string> out;
    // Averages the human win rate over the measured levels of a range. `complete` turns true only
    // if every level in it was measured, so a partial run is not judged on a partial mean.
    auto average = [&](int first, int last, bool* complete) {
        double sum = 0;
        int count = 0;
        for (int level = first; level <= last; ++level) {
            if (level > static_cast<int>(stats.size()) || stats[level - 1].level == 0) continue;
            sum += stats[level - 1].humanWin;
            ++count;
        }
        *complete = count == last - first + 1;
        return count ? sum / count : 0.0;
    };
    bool complete = false;
    const double early = average(1, 5, &complete);
    if (complete && early < HUMAN_EARLY_MIN)
        out.push_back("human win over levels 1-5 " + percent(early));
    const double late = average(41, 55, &complete);
    if (complete && (late < HUMAN_LATE_MIN || late > HUMAN_LATE_MAX)) {
        out.push_back("human win over levels 41-55 " + percent(late));
    }
    for (std::size_t i = 0; i < stats.size(); ++i) {
        if (stats[i].level != 0 && !keepsStep(stats, i)) {
            out.push_back("level " + std::to_string(stats[i].level) + ": human win " +
                          percent(stats[i].humanWin) + " steps above the ten before");
        }
    }
    return out;
}

std::string LevelMeasure::table(const std::vector<LevelStats>& stats) {
    std::ostringstream out;
    out << "| Level | Mode | Rows | Colours | Specials | Strong win | Human win | Shots / B | "
           "Median score | Best score | Marks (low / three-star) | Unmet |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelStats& s : stats) {
        if (s.level == 0) continue;
        std::string unmetText;
        for (const std::string& item : unmet(s))
            unmetText += (unmetText.empty() ? "" : "; ") + item;
        out << "| " << s.level << " | " << modeName(m_stage_mode[s.level - 1]) << " | " << s.rows
            << " | " << s.colours << " | " << s.specials << " | " << percent(s.strongWin) << " | "
            << percent(s.humanWin) << " | " << fixed(s.shotsPerBubble, 2) << " | " << s.medianScore
            << " | " << s.bestScore << " | " << lowMark(s.level) << " / " << highMark(s.level)
            << " | " << (unmetText.empty() ? "-" : unmetText) << " |\n";
    }
    return out.str();
}

// Returns one entry for each level, and those without a row keep their default values. Mode and
// marks are not read, as table takes them from the level tables again.
std::vector<LevelStats> LevelMeasure::readTable(const std::string& text, int seeds) {
    std::vector<LevelStats> stats(LevelGenerator::LEVEL_COUNT);
    // The table holds whole percents, so the share is snapped back to a count of wins: with 3
    // seeds, "67 %" gives 2.01, rounded to 2, hence 2/3. This needs the seed count of the original
    // measurement, and fewer than 100 seeds to be exact.
    auto rate = [seeds](const std::string& cell) {
        const double share = std::atof(cell.c_str()) / 100;
        return seeds > 0 ? std::round(share * seeds) / seeds : share;
    };
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A digit after the bar marks a level's row; the heading and the dashes fail here.
        if (line.size() < 3 || line.compare(0, 2, "| ") != 0 || !std::isdigit(line[2])) continue;
        std::vector<std::string> cells;
        std::size_t start = 2;
        while (start < line.size()) {
            // A cell ends at " |" and the next starts three characters on: in "| 7 | pet |" the
            // first cell is at 2, its end at 3 and the next cell at 6. After the last bar `start`
            // passes the end of the line and the loop stops.
            const std::size_t end = std::min(line.find(" |", start), line.size());
            cells.push_back(line.substr(start, end - start));
            start = end + 3;
        }
        if (cells.size() < 12) continue;
        const int level = std::atoi(cells[0].c_str());
        if (level < 1 || level > LevelGenerator::LEVEL_COUNT) continue;
        LevelStats& s = stats[level - 1];
        s.level = level;
        s.rows = std::atoi(cells[2].c_str());
        s.colours = std::atoi(cells[3].c_str());
        s.specials = cells[4];
        s.strongWin = rate(cells[5]);
        s.humanWin = rate(cells[6]);
        s.shotsPerBubble = std::atof(cells[7].c_str());
        s.medianScore = std::atoi(cells[8].c_str());
        s.bestScore = std::atoi(cells[9].c_str());
        // Looks for the exact text that unmet writes; any other wording there would read back as a
        // won seed.
        s.firstSeedWon = cells[11].find("seed 1 lost") == std::string::npos;
    }
    return stats;
}

// Reads the format that LevelGenerator::fileText writes. A file that cannot be opened gives an
// empty board.
std::vector<std::vector<int>> LevelMeasure::readBoard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<int>> board;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        // The last row may lack its carriage return; if it has one, `start` lands on the end of
        // the text and no empty row is added.
        if (end == std::string::npos) end = text.size();
        std::vector<int> row;
        std::istringstream fields(text.substr(start, end - start));
        std::string field;
        while (std::getline(fields, field, ',')) row.push_back(std::atoi(field.c_str()));
        board.push_back(row);
        start = end + 1;
    }
    return board;
}
