#include "app/runner/ShotPredictor.h"

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/ShotFlight.h"
#include "board/model/ShotLanding.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// Tool::getRotate's own half turn.
constexpr float ROTATE_HALF_TURN = 3.14f;
// A fire ball burns what lies within its radius less this.
constexpr float FIRE_BALL_RADIUS_INSET = 4;

BoardPoint boardPoint(engine::Vec2 point) { return BoardPoint{point.x, point.y}; }

}  // namespace

float ShotPredictor::aimAngleOf(engine::Vec2 touch) {
    float angle = Tool::getRotate(touch.x - READY_PAOPAO_X, touch.y - READY_PAOPAO_Y);
    if (angle < 0) angle += 180;
    return angle;
}

engine::Vec2 ShotPredictor::touchPointForAngle(float angle, float distance) {
    const double radians = angle * ROTATE_HALF_TURN / 180.0;
    return engine::Vec2(READY_PAOPAO_X + distance * static_cast<float>(std::cos(radians)),
                        READY_PAOPAO_Y + distance * static_cast<float>(std::sin(radians)));
}

engine::Vec2 ShotPredictor::shotVelocity(float angle) {
    const BoardPoint velocity = ShotFlight::velocityAt(angle);
    return engine::Vec2(velocity.x, velocity.y);
}

ShotPredictor::ShotPredictor(GameLayer& layer) : layer_(layer) {
    reach_ = ShotLanding::reachOf(GameLayer::getPaopaoDiameter());
    wheel_ = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL;
    grid_ = layer_.boardGrid();
}

BoardPoint ShotPredictor::cellPoint(int row, int col) const {
    if (!cellPointKnown_[row][col]) {
        cellPoints_[row][col] = boardPoint(layer_.getActuralPoint(row, col));
        cellPointKnown_[row][col] = true;
    }
    return cellPoints_[row][col];
}

bool ShotPredictor::landingCell(engine::Vec2 position, engine::Vec2 velocity,
                                Landing* landing) const {
    const ShotLanding found = ShotLanding::find(
        grid_, [this](int row, int col) { return cellPoint(row, col); }, boardPoint(position),
        boardPoint(velocity), reach_, wheel_);
    switch (found.outcome) {
    case ShotLanding::Outcome::FLIES:
        return false;
    case ShotLanding::Outcome::LANDS:
        landing->outcome = Outcome::LANDS;
        landing->row = found.cell.row;
        landing->col = found.cell.col;
        return true;
    case ShotLanding::Outcome::SWALLOWED:
        landing->outcome = Outcome::SWALLOWED;
        landing->row = found.hit.row;
        landing->col = found.hit.col;
        return true;
    case ShotLanding::Outcome::LOST:
        break;
    }
    landing->outcome = Outcome::LOST;
    return true;
}

bool ShotPredictor::launch(Paopao_Type type, engine::Vec2 touch, ShotFlight* flight,
                           ShotFlight::Bounds* bounds) const {
    // The bubble's picture sets how near the walls it flies.
    if (!probe_ || probe_->getType() != type) probe_ = PaopaoBig::initWithType(type);
    if (!probe_) return false;
    const engine::Size size = probe_->getContentSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    *bounds = ShotFlight::boundsFor(size.width, size.height, window.width, window.height, wheel_);
    *flight = ShotFlight{BoardPoint{READY_PAOPAO_X, READY_PAOPAO_Y},
                         ShotFlight::velocityAt(aimAngleOf(touch))};
    return true;
}

ShotPredictor::Landing ShotPredictor::predict(Paopao_Type type, engine::Vec2 touch) const {
    Landing landing;
    if (!isValidAimAngle(aimAngleOf(touch))) return landing;
    ShotFlight shot;
    ShotFlight::Bounds bounds;
    if (!launch(type, touch, &shot, &bounds)) return landing;
    for (int frame = 1; frame <= FLIGHT_FRAMES_MAX; ++frame) {
        shot.step(bounds);
        if (shot.position.y < 0) break;
        const engine::Vec2 position(shot.position.x, shot.position.y);
        if (landingCell(position, engine::Vec2(shot.velocity.x, shot.velocity.y), &landing)) {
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
    ShotFlight ball;
    ShotFlight::Bounds bounds;
    if (!launch(Paopao_Huoyan, touch, &ball, &bounds)) return burned;
    bool seen[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    const float radius = probe_->m_radius - FIRE_BALL_RADIUS_INSET;
    const float top = engine::Director::getInstance()->getWinSize().height;
    const int catRow = layer_.m_catRow;
    const int catCol = layer_.m_catCol;
    const bool catOnBoard = wheel_ && grid_.typeAt(catRow, catCol) == Paopao_Cat;
    for (int frame = 1; frame <= FLIGHT_FRAMES_MAX; ++frame) {
        ball.step(bounds);
        // The flight's end as the board's per-frame loop decides it.
        if (ball.bounces >= 2 || ball.position.y >= top - probe_->m_radius) break;
        if (catOnBoard &&
            ShotLanding::circlesTouch(ball.position, radius, cellPoint(catRow, catCol), radius)) {
            break;
        }
        for (int row = PAOPAO_ROW_MAX - 1; row >= 0; --row) {
            for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
                const int type = grid_.typeAt(row, col);
                if (type == Paopao_Kong || type == Paopao_Cat || seen[row][col]) continue;
                if (!ShotLanding::circlesTouch(ball.position, radius, cellPoint(row, col),
                                               radius)) {
                    continue;
                }
                seen[row][col] = true;
                burned.push_back({row, col});
            }
        }
    }
    return burned;
}
