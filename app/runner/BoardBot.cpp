/*
 * Turns aim angles into scored shots on copies of the board, without firing anything. rank() sends
 * each angle through ShotPredictor, gets a landing cell or a list of burned cells, and has it
 * valued by evaluateOn() or evaluateBurn(), both of which use scoreLeaving() for what bursts and
 * falls. choose() is the head of that ranking. Values depend on the game mode and the cat's cell,
 * so a ranking holds only while the board stays unchanged; isReadyToShoot() is the separate check
 * for that rest.
 */
#include "app/runner/BoardBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/BoardSearch.h"
#include "level/AddBubbleLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameWinLayer.h"
#include "shell/GameData.h"

namespace {

// Weights of a shot's value.
constexpr float BURST_POINTS = 100;
constexpr float DROP_POINTS = 150;
constexpr float NEIGHBOUR_POINTS = 10;
constexpr float GOAL_POINTS = 300;
constexpr float LIGHTNING_POINTS = 250;
// Freeing the cat wins a wheel level; burying it deeper costs.
constexpr float CAT_FREED_POINTS = 5000;
constexpr float CAT_COVERED_POINTS = -150;
constexpr float SWALLOWED_POINTS = -50;
constexpr float FED_HOLE_POINTS = 100;
constexpr float LOST_POINTS = -1000;
// A small pull towards the top keeps a miss from hanging the board low.
constexpr float ROW_PENALTY = 0.5f;
constexpr int MATCH_MIN = 3;

using Grid = BoardGrid;

bool touchesType(const Grid& grid, int row, int col, int type) {
    BoardCell neighbours[6];
    const int count = BoardGeometry::neighbours(row, col, neighbours);
    for (int n = 0; n < count; ++n) {
        if (grid.typeAt(neighbours[n].row, neighbours[n].col) == type) return true;
    }
    return false;
}

// Whether every neighbour cell of the cat is empty once `falling` has gone.
bool catFreed(const Grid& after, const std::vector<BoardCell>& falling, int catRow, int catCol) {
    if (!after.isOccupied(catRow, catCol)) return false;
    Grid gone = after;
    for (const BoardCell& cell : falling) gone.take(cell.row, cell.col);
    return BoardSearch::emptyAround(gone, {catRow, catCol}) == BoardSearch::CAT_FREE_EMPTY;
}

// Goal progress of the cells that leave the board: top-row cells in star
// levels, birds in pet levels, the cat's neighbours in wheel levels.
float goalValue(const Grid& grid, int mode, const std::vector<BoardCell>& leaving) {
    // Types and neighbours are read with the leaving cells still in place. In a pet level a
    // leaving bird gives 300, a cell beside a bird 75, and a bird beside another bird both, 375.
    float value = 0;
    for (const BoardCell& cell : leaving) {
        const int type = grid.typeAt(cell.row, cell.col);
        if (mode == GAME_MODE_STAR && cell.row == 0) value += GOAL_POINTS;
        if (mode == GAME_MODE_PET && type == Paopao_Niao) value += GOAL_POINTS;
        if (mode == GAME_MODE_PET && touchesType(grid, cell.row, cell.col, Paopao_Niao)) {
            value += GOAL_POINTS / 4;
        }
        if (mode == GAME_MODE_WHEEL && touchesType(grid, cell.row, cell.col, Paopao_Cat)) {
            value += GOAL_POINTS;
        }
    }
    return value;
}

// Adds what the cells leaving the board are worth: themselves, what falls
// after them and the goal progress of both.
void scoreLeaving(const Grid& grid, GameLayer& layer, int mode,
                  const std::vector<BoardCell>& leaving, BoardBot::Choice* choice) {
    choice->burst = static_cast<int>(leaving.size());
    const float goal = goalValue(grid, mode, leaving);
    // The burst is cut out first, since what falls depends on what still hangs once it has gone.
    // `grid` stays whole so that goalValue() can still read the falling cells' types.
    Grid after = grid;
    for (const BoardCell& cell : leaving) after.take(cell.row, cell.col);
    const std::vector<BoardCell> falling =
        BoardSearch::unanchored(after, mode == GAME_MODE_WHEEL, {layer.m_catRow, layer.m_catCol});
    choice->dropped = static_cast<int>(falling.size());
    // Added, not assigned, so lightning points given earlier are kept. Three burst and two dropped
    // with no goal give 100 * 3 + 150 * 2 = 600; landing in row 4 later takes off 0.5 * 4, leaving
    // 598.
    choice->score += BURST_POINTS * static_cast<float>(choice->burst) +
                     DROP_POINTS * static_cast<float>(choice->dropped) + goal +
                     goalValue(grid, mode, falling);
    if (mode == GAME_MODE_WHEEL && catFreed(after, falling, layer.m_catRow, layer.m_catCol)) {
        choice->score += CAT_FREED_POINTS;
    }
}

// Values one landing on a copy of `board`. Lost and swallowed shots return early; any other is
// placed in the copy and the cells it removes are gathered in `leaving`. `found` stays false only
// for a lost shot, which makes rank() drop it.
BoardBot::Choice evaluateOn(const Grid& board, GameLayer& layer, Paopao_Type type,
                            const ShotPredictor::Landing& landing) {
    BoardBot::Choice choice;
    choice.landing = landing;
    if (landing.outcome == ShotPredictor::Outcome::LOST) {
        choice.score = LOST_POINTS;
        return choice;
    }
    Grid grid = board;
    const int mode = GameData::shareGameData()->getGameMode();
    if (landing.outcome == ShotPredictor::Outcome::SWALLOWED) {
        // A black hole explodes once fed three shots; beside the cat that
        // opens the cat's cage.
        choice.score = SWALLOWED_POINTS;
        if (mode == GAME_MODE_WHEEL && touchesType(grid, landing.row, landing.col, Paopao_Cat)) {
            // The landing must name the hole's own cell, as its bubble is read for the count. A
            // count of 2 beside the cat gives 300 + 100 * 2 = 500, against -50 away from it.
            PaopaoBig* hole = layer.m_paopaoBoard[landing.row][landing.col];
            choice.score = GOAL_POINTS + FED_HOLE_POINTS * static_cast<float>(hole->m_heidongNum);
        }
        choice.found = true;
        return choice;
    }
    const int row = landing.row;
    const int col = landing.col;
    grid.place(row, col, type);

    std::vector<BoardCell> leaving;
    if (type == Paopao_Caihong) {
        // A rainbow takes the groups of every colour it touches.
        BoardCell neighbours[6];
        const int count = BoardGeometry::neighbours(row, col, neighbours);
        for (int n = 0; n < count; ++n) {
            const BoardCell& cell = neighbours[n];
            const int neighbourType = grid.typeAt(cell.row, cell.col);
            if (!grid.isOccupied(cell.row, cell.col) || neighbourType > Paopao_Zi) continue;
            std::vector<BoardCell> group = BoardSearch::sameGroup(grid, cell);
            for (const BoardCell& member : group) {
                // Two neighbours can belong to one group; a member listed twice would be paid for
                // twice in the burst count.
                bool listed = false;
                for (const BoardCell& known : leaving) {
                    listed = listed || (known.row == member.row && known.col == member.col);
                }
                if (!listed) leaving.push_back(member);
            }
        }
        // The rainbow leaves too, so `leaving` is not empty even when it touches no colour.
        leaving.push_back({row, col});
    } else {
        std::vector<BoardCell> group = BoardSearch::sameGroup(grid, {row, col});
        if (static_cast<int>(group.size()) >= MATCH_MIN) {
            leaving = group;
        } else {
            // The landed bubble itself earns nothing: a pair gives 10, a bubble alone 0.
            choice.score = NEIGHBOUR_POINTS * static_cast<float>(group.size() - 1);
        }
    }
    if (touchesType(grid, row, col, Paopao_Shandian)) choice.score += LIGHTNING_POINTS;
    if (mode == GAME_MODE_WHEEL && leaving.empty() && touchesType(grid, row, col, Paopao_Cat)) {
        choice.score += CAT_COVERED_POINTS;
    }

    if (!leaving.empty()) scoreLeaving(grid, layer, mode, leaving, &choice);
    choice.score -= ROW_PENALTY * static_cast<float>(row);
    choice.found = true;
    return choice;
}

// Order counts: the same cells listed in another order do not match, nor do lists of different
// length.
bool sameCells(const std::vector<BoardCell>& a, const std::vector<BoardCell>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const BoardCell& x, const BoardCell& y) { return x.row == y.row && x.col == y.col; });
}

// The order of shots: the higher score, then the angle nearer to straight
// up, then the smaller angle.
bool isBetter(const BoardBot::Choice& a, const BoardBot::Choice& b) {
    // Angles within a ranking differ, so no two entries tie: 89 and 91 are both 1 from 90, and at
    // equal scores 89 comes first.
    if (a.score != b.score) return a.score > b.score;
    const float upA = std::fabs(a.angle - 90);
    const float upB = std::fabs(b.angle - 90);
    if (upA != upB) return upA < upB;
    return a.angle < b.angle;
}

}  // namespace

BoardBot::Choice BoardBot::evaluate(GameLayer& layer, Paopao_Type type,
                                    const ShotPredictor::Landing& landing) {
    return evaluateOn(layer.boardGrid(), layer, type, landing);
}

BoardBot::Choice BoardBot::evaluateBurn(GameLayer& layer, const std::vector<BoardCell>& burned) {
    const Grid grid = layer.boardGrid();
    Choice choice;
    // A burn has no landing cell, so the outcome is LOST although `found` is set below. rank()
    // therefore compares burns by their cells, and keeps an empty burn as a choice too.
    choice.landing.outcome = ShotPredictor::Outcome::LOST;
    scoreLeaving(grid, layer, GameData::shareGameData()->getGameMode(), burned, &choice);
    choice.found = true;
    return choice;
}

BoardBot::Choice BoardBot::choose(GameLayer& layer, Paopao_Type type) {
    const std::vector<Choice> ranked = rank(layer, type);
    // With no usable angle a default Choice comes back, its `found` false; check that before using
    // the angle.
    return ranked.empty() ? Choice() : ranked.front();
}

std::vector<BoardBot::Choice> BoardBot::rank(GameLayer& layer, Paopao_Type type) {
    const ShotPredictor predictor(layer);
    const Grid grid = layer.boardGrid();
    std::vector<Choice> ranked;
    // Angles that burn the same cells or land in the same cell are one
    // outcome: the rank keeps the best angle of each.
    std::vector<std::vector<BoardCell>> burns;
    // (159.5 - 20.5) / 0.5 is 278 steps, so 279 angles with both ends. Rounding guards the last
    // one against float error, and computing each angle from `i` keeps errors from adding up.
    const int steps = static_cast<int>(std::lround((ANGLE_LAST - ANGLE_FIRST) / ANGLE_STEP));
    for (int i = 0; i <= steps; ++i) {
        const float angle = ANGLE_FIRST + ANGLE_STEP * static_cast<float>(i);
        const engine::Vec2 touch = ShotPredictor::touchPointForAngle(angle);
        std::vector<BoardCell> burned;
        Choice choice;
        if (type == Paopao_Huoyan) {
            burned = predictor.predictBurn(touch);
            choice = evaluateBurn(layer, burned);
        } else {
            choice = evaluateOn(grid, layer, type, predictor.predict(type, touch));
        }
        if (!choice.found) continue;
        choice.angle = angle;
        choice.touch = touch;
        // ranked.size() stands for no match. burns[k] belongs to ranked[k] throughout this loop,
        // so the two lists must grow together.
        std::size_t same = ranked.size();
        for (std::size_t k = 0; k < ranked.size() && same == ranked.size(); ++k) {
            const ShotPredictor::Landing& known = ranked[k].landing;
            const bool alike = type == Paopao_Huoyan ? sameCells(burns[k], burned)
                                                     : known.outcome == choice.landing.outcome &&
                                                           known.row == choice.landing.row &&
                                                           known.col == choice.landing.col;
            if (alike) same = k;
        }
        if (same == ranked.size()) {
            ranked.push_back(choice);
            burns.push_back(std::move(burned));
        } else if (isBetter(choice, ranked[same])) {
            // Alike landings score the same, so the angle decides: of 88 and 92.5 into one cell,
            // 88 stays. burns[same] already holds equal cells.
            ranked[same] = choice;
        }
    }
    // Sorting breaks the pairing with `burns`, so it must follow the last comparison.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Choice& a, const Choice& b) { return isBetter(a, b); });
    return ranked;
}

bool BoardBot::isReadyToShoot(GameLayer& layer) {
    if (!layer.isRunning() || !layer.isScheduled(GameLayer::UPDATA_ALL_KEY)) return false;
    if (!layer.m_readyPaopao || layer.m_readyToWaitPaopao || layer.m_waitToReadyPaopao) {
        return false;
    }
    if (layer.m_isTeach || layer.m_isTouchLock || layer.m_isMovePaopaoLayer) return false;
    if (!layer.getPaopaoRoleArray().empty() || !layer.getPaopaoTheSameArray().empty() ||
        !layer.getPaopaoDownArray().empty() || !layer.getMovePaopaoLayerCondition().empty()) {
        return false;
    }
    if (layer.m_zhuanquanSpeed != 0) return false;
    if (layer.getChildByTag(GAME_LAYER_TEACH_TAG) || layer.getChildByTag(GAME_LAYER_PAUSE_TAG) ||
        layer.getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) {
        return false;
    }
    // These windows are found through their own accessors, not as children by tag; the add-bubble
    // one is checked both ways.
    return !GameWinLayer::shareGameWinLayer() && !GameFailLayer::shareGameFailLayer() &&
           !AddBubbleLayer::shareAddBubbleLayer();
}
