#include "map/SlidingLayer.h"

#include <cstdint>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "map/SlidingEffect.h"

namespace {

constexpr const char* CLEANUP_KEY = "SlidingLayer::removeFinished";

// Every second movement event makes a sparkle, counted over all touches and
// every sparkle layer of the run. Only the parity matters, so the counter
// stays 0 or 1 and never overflows.
unsigned int g_moveParity = 0;

}  // namespace

SlidingLayer* SlidingLayer::createSliding() {
    auto* layer = new SlidingLayer();
    return engine::finishCreate(layer, layer->init());
}

bool SlidingLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

int SlidingLayer::getRandom(int low, int high) {
    if (high < low) return low;
    std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low + 1);  // 0: all 2^32
    std::uint32_t r = engine::Random::next();
    std::uint32_t offset = span == 0 ? r : r % span;
    return static_cast<int>(static_cast<std::int64_t>(low) + offset);
}

void SlidingLayer::setView() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_PICTURE,
                                                                    ARMATURE_SHEET, ARMATURE_FILE);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return touchBegan(touch);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    schedule([this](float dt) { removeFinished(dt); }, CLEANUP_KEY);
}

// Claims every touch, so its movements and end come here too; not swallowing
// it leaves it to everything beneath.
bool SlidingLayer::touchBegan(engine::Touch* touch) {
    addSparkle(touch, 1.0f);
    return true;
}

void SlidingLayer::touchMoved(engine::Touch* touch) {
    if (g_moveParity == 1) {
        g_moveParity = 0;
        return;
    }
    g_moveParity = 1;
    addSparkle(touch, MOVE_SPARKLE_SCALE);
}

void SlidingLayer::touchEnded(engine::Touch* touch) { addSparkle(touch, 1.0f); }

void SlidingLayer::addSparkle(engine::Touch* touch, float scale) {
    if (!engine::ArmatureDataManager::getInstance()->getArmatureData(
            SlidingEffect::ARMATURE_NAME)) {
        if (!missingReported_) {
            engine::log("SlidingLayer: armature %s is missing (%s); touches make no sparkles",
                        SlidingEffect::ARMATURE_NAME, ARMATURE_FILE);
            missingReported_ = true;
        }
        return;
    }
    SlidingEffect* sparkle = SlidingEffect::createSlidingEffect(SLIDING_EFFECT_FLA);
    if (!sparkle) return;
    sparkle->setScale(scale);
    sparkle->setPosition(convertToNodeSpace(touch->getLocation()));
    sparkle->setRotation(static_cast<float>(getRandom(0, 360)));
    addChild(sparkle, SPARKLE_TAG, SPARKLE_TAG);
}

// The first hidden sparkle goes wherever it stands, so one whose animation
// never ends holds back no others.
void SlidingLayer::removeFinished(float) {
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == SPARKLE_TAG && !child->isVisible()) {
            removeChild(child, true);
            return;
        }
    }
}
