/*
 * Turns play into one comparable line by watching the count of bubbles in flight from frame to
 * frame. Each drop in that count folds the board and score into a running hash, so both the states
 * and their order shape the result. The first frame that brings an outcome freezes the line, which
 * can then be written to a golden file or compared with one.
 */
#include "app/runner/LevelTrace.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"

namespace {

constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

// Folds all eight bytes, lowest first, by shifting the value rather than reading memory, so the
// machine's byte order does not change the hash.
std::uint64_t foldInt(std::uint64_t hash, std::int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        hash ^= static_cast<std::uint64_t>(value >> (byte * 8)) & 0xff;
        hash *= FNV_PRIME;
    }
    return hash;
}

std::string describe(const char* outcome, std::uint64_t hash, int landings, int shots, int frames) {
    GameLayer* layer = GameLayer::shareGameLayer();
    GameData* data = GameData::shareGameData();
    char text[256];
    std::snprintf(text, sizeof text,
                  "level %d: %s, score %d, stars %d, shots %d, frames %d, landings %d, "
                  "board %016" PRIx64,
                  layer ? layer->getStageNum() : data->getGameStage(), outcome,
                  data->getGameScore(), data->getXingNum(), shots, frames, landings, hash);
    return text;
}

}  // namespace

std::uint64_t LevelTrace::foldBoard(std::uint64_t hash, const GameLayer& layer, int score) {
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            PaopaoBig* bubble = layer.m_paopaoBoard[row][col];
            // The shift by one keeps an empty cell (0) apart from a bubble of type 0 (1).
            hash = foldInt(hash, bubble ? bubble->getType() + 1 : 0);
        }
    }
    return foldInt(hash, score);
}

void LevelTrace::afterFrame(const char* decided, int shots, int frames) {
    if (!decidedLine_.empty()) return;
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!layer || !layer->isRunning()) return;
    if (layer != layer_) {
        // A new layer restarts only the flight count, as the old one would look like landings;
        // hash and landing total carry on.
        layer_ = layer;
        flying_ = 0;
    }
    const std::size_t flying = layer->getPaopaoRoleArray().size();
    if (flying < flying_) {
        // A fall from 3 in flight to 1 counts two landings and folds the same board twice.
        for (std::size_t landed = flying; landed < flying_; ++landed) {
            hash_ = foldBoard(hash_, *layer, GameData::shareGameData()->getGameScore());
            ++landings_;
        }
    }
    flying_ = flying;
    if (decided) decidedLine_ = describe(decided, hash_, landings_, shots, frames);
}

std::string LevelTrace::line() const {
    if (!decidedLine_.empty()) return decidedLine_;
    // Shots and frames reach this class only through afterFrame and are not kept, so an undecided
    // line shows both as 0.
    return describe("undecided", hash_, landings_, 0, 0);
}

bool LevelTrace::matchGolden(const std::string& path, bool rewrite, std::string* error) const {
    return matchText(path, line() + "\n", rewrite, error);
}

bool LevelTrace::matchText(const std::string& path, const std::string& text, bool rewrite,
                           std::string* error) {
    if (rewrite) {
        std::ofstream out(path, std::ios::trunc);
        out << text;
        // Flushing pushes the buffered text out now, so a failed open or write shows here.
        if (!out.flush()) {
            *error = "cannot write the golden trace " + path;
            return false;
        }
        return true;
    }
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the golden trace " + path;
        return false;
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() != text) {
        *error = "the trace differs from " + path + "\n  expected:\n" + expected.str() +
                 "  played:\n" + text;
        return false;
    }
    return true;
}
