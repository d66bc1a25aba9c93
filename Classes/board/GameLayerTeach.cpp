// The spotlight of the prop tutorials: the screen darkens except for a small
// circle over the spot the player has to tap, and a hand points at it.

#include <cmath>
#include <vector>

#include "board/GameLayer.h"
#include "engine/actions/ScaleTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "shell/GameData.h"

namespace {

// Spotlight steps run from this number to TEACH_STEP_LAST, and TEACH_SPOTS holds one entry for
// each. Adding a step means changing the limits and the table together.
constexpr int TEACH_STEP_FIRST = 7;
constexpr int TEACH_STEP_LAST = 12;
constexpr int SPOTLIGHT_CLIP_TAG = 1;
constexpr std::uint8_t SPOTLIGHT_DARK_OPACITY = 180;
constexpr float SPOTLIGHT_RADIUS = 30;
constexpr int SPOTLIGHT_POINTS = 1000;
// The hole opens at 5 times its radius, 150 instead of 30, and closes in on the spot within
// SPOTLIGHT_SHRINK_SECONDS.
constexpr float SPOTLIGHT_START_SCALE = 5;
constexpr float SPOTLIGHT_SHRINK_SECONDS = 0.3f;
constexpr float HAND_OFFSET = 30;

// Where step `step` puts its spot: a HUD button or a board cell.
struct TeachSpot {
    bool onBoard;
    float x;  // a screen point, or the cell's row
    float y;  // or the cell's column
};

// Indexed by step minus TEACH_STEP_FIRST. Step 7 is the screen point (123, 42); step 8 is the cell
// in row 4, column 6. Button and board steps alternate.
constexpr TeachSpot TEACH_SPOTS[TEACH_STEP_LAST - TEACH_STEP_FIRST + 1] = {
    {false, 123, 42}, {true, 4, 6}, {false, 197, 42}, {true, 8, 5}, {false, 354, 42}, {true, 14, 5},
};

// The unit circle of the stencil, computed once for every step.
const std::vector<engine::Vec2>& spotlightCircle() {
    static const std::vector<engine::Vec2> points = [] {
        std::vector<engine::Vec2> circle;
        circle.reserve(SPOTLIGHT_POINTS);
        for (int k = 0; k < SPOTLIGHT_POINTS; ++k) {
            // The points go once around the origin at SPOTLIGHT_RADIUS: k 0 gives (30, 0) and k
            // 250, a quarter turn, gives (0, 30).
            const double angle = k * 2 * M_PI / SPOTLIGHT_POINTS;
            circle.emplace_back(static_cast<float>(SPOTLIGHT_RADIUS * std::cos(angle)),
                                static_cast<float>(SPOTLIGHT_RADIUS * std::sin(angle)));
        }
        return circle;
    }();
    return points;
}

}  // namespace

// Shows one tutorial step, replacing the step before it. The dark layer and the hand hang under
// one node with a tag, so removing that node, here or in initTeach, takes the whole spotlight
// away.
void GameLayer::addTeachLayer(int step) {
    if (step < TEACH_STEP_FIRST || step > TEACH_STEP_LAST) {
        engine::log("GameLayer: no spotlight step %d", step);
        return;
    }
    m_isTeach = true;
    GameData::shareGameData()->setTeachIndex(step);
    if (engine::Node* child = getChildByTag(GAME_LAYER_SPOTLIGHT_TAG)) child->removeFromParent();

    const TeachSpot& spot = TEACH_SPOTS[step - TEACH_STEP_FIRST];
    // For a board spot x is the row and y the column, so they go to getActuralPoint in that order
    // and come back as a point on screen.
    const engine::Vec2 point =
        spot.onBoard ? getActuralPoint(static_cast<int>(spot.x), static_cast<int>(spot.y))
                     : engine::Vec2(spot.x, spot.y);

    engine::Node* spotlight = engine::Node::create();
    if (!spotlight) return;
    addChild(spotlight, GAME_LAYER_TEACH_Z, GAME_LAYER_SPOTLIGHT_TAG);

    engine::DrawNode* stencil = engine::DrawNode::create();
    engine::ClippingNode* clip = engine::ClippingNode::create();
    if (stencil && clip) {
        stencil->drawPolygon(spotlightCircle(), engine::Color4F(1, 1, 1, 1), 0,
                             engine::Color4F(1, 1, 1, 1));
        // The circle is drawn around the stencil's own origin and the stencil is moved to the
        // spot, so the scaling shrinks it towards the spot and not towards a corner of the screen.
        stencil->setPosition(point);
        stencil->setScale(SPOTLIGHT_START_SCALE);
        clip->setStencil(stencil);
        // Inverted, the clip draws its child everywhere except inside the stencil, which leaves
        // the circle bright.
        clip->setInverted(true);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        if (engine::LayerColor* dark = engine::LayerColor::create(
                engine::Color4B(0, 0, 0, SPOTLIGHT_DARK_OPACITY), visible.width, visible.height)) {
            clip->addChild(dark);
        }
        spotlight->addChild(clip, 0, SPOTLIGHT_CLIP_TAG);
        stencil->runAction(engine::ScaleTo::create(SPOTLIGHT_SHRINK_SECONDS, 1.0f));
    }

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(BUBBLE_FILE);
    if (engine::Armature* hand = engine::Armature::create("bubble")) {
        // Up and to the right of the spot, so the hand does not cover it: for step 7 it stands at
        // (153, 72).
        hand->setPosition(point.x + HAND_OFFSET, point.y + HAND_OFFSET);
        hand->getAnimation()->play("hand");
        // Added to the spotlight and not to the clip, so the hand is neither cut by the circle nor
        // missing when the clip could not be made.
        spotlight->addChild(hand);
    }
}

// Ends the tutorial by undoing what addTeachLayer set: the picture, the flag and the shared step
// index. It can be called when no spotlight is shown.
void GameLayer::initTeach() {
    if (engine::Node* child = getChildByTag(GAME_LAYER_SPOTLIGHT_TAG)) child->removeFromParent();
    m_isTeach = false;
    GameData::shareGameData()->setTeachIndex(0);
}
