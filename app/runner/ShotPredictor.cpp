#include "app/runner/ShotPredictor.h"

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// The board's degrees-to-radians factor for a shot.
constexpr double SHOT_RADIANS_PER_DEGREE = 0.017453292;
constexpr float SHOT_SPEED = 20;
// Tool::getRotate's own half turn.
constexpr float ROTATE_HALF_TURN = 3.14f;
// The landing radius is this much smaller than half a bubble.
constexpr float LANDING_RADIUS_INSET = 4;
// A fire ball burns what lies within its radius less this.
constexpr float FIRE_BALL_RADIUS_INSET = 4;

float squaredDistance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Rank of a neighbour in the landing order: up-left, up-right, left, right,
// down-left, down-right.
int landingOrder(int row, int col, const BoardCell& neighbour) {
    if (neighbour.row == row) return neighbour.col > col ? 3 : 2;
    // The right one of the two diagonal cells of an even row shares its column.
    const int rightCol = row % 2 == 0 ? col : col + 1;
    const int band = neighbour.row < row ? 0 : 4;
    return band + (neighbour.col == rightCol ? 1 : 0);
}

}  // namespace

float ShotPredictor::aimAngleOf(engine::Vec2 touch) {
    float angle = Tool::getRotate(touch.x - READY_PAOPAO_X, touch.y - READY_PAOPAO_Y);
    if (angle < 0) angle += 180;
    return angle;
}

engine::Vec2 ShotPredictor::touchPointForAngle(float angle) {
    const double radians = angle * ROTATE_HALF_TURN / 180.0;
    return engine::Vec2(
        READY_PAOPAO_X + AIM_TOUCH_DISTANCE * static_cast<float>(std::cos(radians)),
        READY_PAOPAO_Y + AIM_TOUCH_DISTANCE * static_cast<float>(std::sin(radians)));
}

engine::Vec2 ShotPredictor::shotVelocity(float angle) {
    const double radians = angle * SHOT_RADIANS_PER_DEGREE;
    return engine::Vec2(static_cast<float>(std::cos(radians) * SHOT_SPEED),
                        static_cast<float>(std::fabs(std::sin(radians) * SHOT_SPEED)));
}

ShotPredictor::ShotPredictor(GameLayer& layer) : layer_(layer) {
    reach_ = GameLayer::getPaopaoDiameter() / 2 - LANDING_RADIUS_INSET;
    wheel_ = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL;
    for (int row = PAOPAO_ROW_MAX - 1; row >= 0; --row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (layer_.m_paopaoBoard[row][col]) {
                occupied_.push_back({row, col, cellPoint(row, col)});
            }
        }
    }
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) topRow_[col] = cellPoint(0, col);
}

engine::Vec2 ShotPredictor::cellPoint(int row, int col) const {
    if (!cellPointKnown_[row][col]) {
        cellPoints_[row][col] = layer_.getActuralPoint(row, col);
        cellPointKnown_[row][col] = true;
    }
    return cellPoints_[row][col];
}

bool ShotPredictor::isEmpty(int row, int col) const {
    return GameLayer::isBoardCell(row, col) && !layer_.m_paopaoBoard[row][col];
}

bool ShotPredictor::nearestEmptyNeighbour(int row, int col, engine::Vec2 position,
                                          Landing* landing) const {
    BoardCell neighbours[6];
    const int count = GameLayer::getNeighbourCells(row, col, neighbours);
    float best = 0;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const BoardCell& cell = neighbours[i];
        if (!isEmpty(cell.row, cell.col)) continue;
        const float distance = squaredDistance(cellPoint(cell.row, cell.col), position);
        if (!found || distance < best) {
            best = distance;
            landing->row = cell.row;
            landing->col = cell.col;
            found = true;
        }
    }
    return found;
}

bool ShotPredictor::landingCell(engine::Vec2 position, engine::Vec2 velocity,
                                Landing* landing) const {
    landing->outcome = Outcome::LANDS;
    if (!wheel_ && position.y >= topRow_[0].y) {
        int best = 0;
        for (int col = 1; col < PAOPAO_COL_MAX; ++col) {
            if (squaredDistance(position, topRow_[col]) <
                squaredDistance(position, topRow_[best])) {
                best = col;
            }
        }
        landing->row = 0;
        landing->col = best;
        if (isEmpty(0, best)) return true;
        return nearestEmptyNeighbour(0, best, position, landing);
    }

    const engine::Vec2 probe(position.x + velocity.x, position.y + velocity.y);
    const OccupiedCell* hit = nullptr;
    const float box = 2 * reach_ + 1;
    for (const OccupiedCell& cell : occupied_) {
        // Cells clearly out of reach are passed over before the board's test.
        if (std::fabs(cell.point.x - probe.x) > box || std::fabs(cell.point.y - probe.y) > box) {
            continue;
        }
        if (Tool::isCircleCollision(probe, reach_, cell.point, reach_)) {
            hit = &cell;
            break;
        }
    }
    if (!hit) return false;
    landing->row = hit->row;
    landing->col = hit->col;
    PaopaoBig* target = layer_.m_paopaoBoard[hit->row][hit->col];
    if (target->getType() == Paopao_Heidong) {
        landing->outcome = Outcome::SWALLOWED;
        return true;
    }

    BoardCell neighbours[6];
    const int count = GameLayer::getNeighbourCells(hit->row, hit->col, neighbours);
    int chosenOrder = -1;
    for (int i = 0; i < count; ++i) {
        const BoardCell& cell = neighbours[i];
        if (!isEmpty(cell.row, cell.col)) continue;
        const engine::Vec2 point = cellPoint(cell.row, cell.col);
        if (Tool::getDistance(point.x, point.y, position.x, position.y) > 2 * reach_) continue;
        const int order = landingOrder(hit->row, hit->col, cell);
        if (order > chosenOrder) {
            chosenOrder = order;
            landing->row = cell.row;
            landing->col = cell.col;
        }
    }
    if (chosenOrder >= 0) return true;
    // No neighbour within reach: the cell the board starts from, unless taken.
    landing->row = 0;
    landing->col = 0;
    if (isEmpty(0, 0)) return true;
    if (nearestEmptyNeighbour(hit->row, hit->col, position, landing)) return true;
    landing->outcome = Outcome::LOST;
    return true;
}

PaopaoBig* ShotPredictor::launchProbe(Paopao_Type type, engine::Vec2 touch) const {
    if (!probe_ || probe_->getType() != type) probe_ = PaopaoBig::initWithType(type);
    PaopaoBig* shot = probe_.get();
    if (!shot) return nullptr;
    const engine::Vec2 velocity = shotVelocity(aimAngleOf(touch));
    shot->m_bounceNum = 0;
    shot->setPosition(READY_PAOPAO_X, READY_PAOPAO_Y);
    shot->m_vx = velocity.x;
    shot->m_vy = velocity.y;
    shot->setPaopaoState(PAOPAO_STATE_FASHE);
    return shot;
}

ShotPredictor::Landing ShotPredictor::predict(Paopao_Type type, engine::Vec2 touch) const {
    Landing landing;
    if (!isValidAimAngle(aimAngleOf(touch))) return landing;
    PaopaoBig* shot = launchProbe(type, touch);
    if (!shot) return landing;
    for (int frame = 1; frame <= FLIGHT_FRAMES_MAX; ++frame) {
        shot->cycle();
        const engine::Vec2 position = shot->getPosition();
        if (position.y < 0) break;
        if (landingCell(position, engine::Vec2(shot->m_vx, shot->m_vy), &landing)) {
            landing.frames = frame;
            return landing;
        }
    }
    landing.outcome = Outcome::LOST;
    return landing;
}

std::vector<BoardCell> ShotPredictor::predictBurn(engine::Vec2 touch) const {
    std::vector<BoardCell> burned;
    if (!isValidAimAngle(aimAngleOf(touch))) return burned;
    PaopaoBig* ball = launchProbe(Paopao_Huoyan, touch);
    if (!ball) return burned;
    bool seen[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    const float radius = ball->m_radius - FIRE_BALL_RADIUS_INSET;
    const float top = engine::Director::getInstance()->getWinSize().height;
    const int catRow = layer_.m_catRow;
    const int catCol = layer_.m_catCol;
    const bool catOnBoard = wheel_ && GameLayer::isBoardCell(catRow, catCol) &&
                            layer_.m_paopaoBoard[catRow][catCol] &&
                            layer_.m_paopaoBoard[catRow][catCol]->getType() == Paopao_Cat;
    for (int frame = 1; frame <= FLIGHT_FRAMES_MAX; ++frame) {
        ball->cycle();
        const engine::Vec2 position = ball->getPosition();
        // The flight's end as the board's per-frame loop decides it.
        if (ball->m_bounceNum >= 2 || position.y >= top - ball->m_radius) break;
        if (catOnBoard &&
            Tool::isCircleCollision(position, radius, cellPoint(catRow, catCol), radius)) {
            break;
        }
        for (const OccupiedCell& cell : occupied_) {
            if (seen[cell.row][cell.col]) continue;
            if (!Tool::isCircleCollision(position, radius, cell.point, radius)) continue;
            if (layer_.m_paopaoBoard[cell.row][cell.col]->getType() == Paopao_Cat) continue;
            seen[cell.row][cell.col] = true;
            burned.push_back({cell.row, cell.col});
        }
    }
    return burned;
}
