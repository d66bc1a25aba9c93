/*
 * Answers where a shot would end by flying it through the board's own flight and landing rules on
 * a stored grid. A touch becomes an aim angle, the angle a velocity, and launch() adds the start
 * point and the walls that suit the bubble's picture. Both predictions go through launch() and
 * then hand the flight to the model code, with cellPoint() supplying screen points on demand.
 */
#include "app/runner/ShotPredictor.h"

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/FireBall.h"
#include "board/model/ShotFlight.h"
#include "board/model/ShotLanding.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// Tool::getRotate's own half turn.
constexpr float ROTATE_HALF_TURN = 3.14f;

BoardPoint boardPoint(engine::Vec2 point) { return BoardPoint{point.x, point.y}; }

}  // namespace

float ShotPredictor::aimAngleOf(engine::Vec2 touch) {
    float angle = Tool::getRotate(touch.x - READY_PAOPAO_X, touch.y - READY_PAOPAO_Y);
    if (angle < 0) angle += 180;
    return angle;
}

engine::Vec2 ShotPredictor::touchPointForAngle(float angle, float distance) {
    // The half turn has to match the one getRotate uses, so that aimAngleOf() reads back the angle
    // asked for. With an exact pi here, 90 degrees would come back as about 90.05.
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

// The caller must keep row and col inside the board, as nothing is checked here. Although const,
// it fills the cache, so one predictor should not be used from two threads at once.
BoardPoint ShotPredictor::cellPoint(int row, int col) const {
    if (!cellPointKnown_[row][col]) {
        cellPoints_[row][col] = boardPoint(layer_.getActuralPoint(row, col));
        cellPointKnown_[row][col] = true;
    }
    return cellPoints_[row][col];
}

// The probe bubble is kept between calls and remade only when the type changes, so trying many
// angles with one type makes one bubble. On false the two outputs are left untouched.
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
    // An angle outside the valid range gives the default Landing: LOST after 0 frames.
    if (!isValidAimAngle(aimAngleOf(touch))) return landing;
    ShotFlight shot;
    ShotFlight::Bounds bounds;
    if (!launch(type, touch, &shot, &bounds)) return landing;
    const ShotLanding::Flown flown = ShotLanding::fly(
        grid_, [this](int row, int col) { return cellPoint(row, col); }, shot, bounds, reach_,
        wheel_, FLIGHT_FRAMES_MAX);
    landing.frames = flown.frames;
    switch (flown.landing.outcome) {
    case ShotLanding::Outcome::LANDS:
        landing.outcome = Outcome::LANDS;
        landing.row = flown.landing.cell.row;
        landing.col = flown.landing.cell.col;
        break;
    case ShotLanding::Outcome::SWALLOWED:
        landing.outcome = Outcome::SWALLOWED;
        landing.row = flown.landing.hit.row;
        landing.col = flown.landing.hit.col;
        break;
    // A shot still flying at the frame limit counts as lost too. Row and col then stay 0 and mean
    // nothing, but frames is filled in.
    case ShotLanding::Outcome::FLIES:
    case ShotLanding::Outcome::LOST:
        break;
    }
    return landing;
}

std::vector<BoardCell> ShotPredictor::predictBurn(engine::Vec2 touch) const {
    if (!isValidAimAngle(aimAngleOf(touch))) return {};
    ShotFlight ball;
    ShotFlight::Bounds bounds;
    if (!launch(Paopao_Huoyan, touch, &ball, &bounds)) return {};
    const float top = engine::Director::getInstance()->getWinSize().height;
    // A wheel level's cat ends the flight.
    const BoardCell cat{layer_.m_catRow, layer_.m_catCol};
    // The layer's cat cell counts only if the stored grid has a cat there; otherwise a null
    // pointer tells the flight that no cat can end it.
    const bool catOnBoard = wheel_ && grid_.typeAt(cat.row, cat.col) == Paopao_Cat;
    const BoardPoint catPoint = catOnBoard ? cellPoint(cat.row, cat.col) : BoardPoint{};
    return FireBall::burnedOnFlight(
        grid_, [this](int row, int col) { return cellPoint(row, col); }, ball, bounds,
        probe_->m_radius, top, catOnBoard ? &catPoint : nullptr, FLIGHT_FRAMES_MAX);
}
