/*
 * Builds a translucent black layer the size of the window, puts an animation and a line of text on
 * it, and registers a touch listener that answers true to each touch. Only a failure of the colour
 * layer makes the creation fail; the animation and the text are optional, so the overlay still
 * blocks input without them.
 */
#include "shell/WaitingLayer.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

WaitingLayer* WaitingLayer::create() {
    auto* layer = new WaitingLayer();
    if (!layer->init()) {
        // The new object starts with one reference, so releasing it here frees a layer whose init
        // failed. On success autorelease hands that reference to the pool, and the caller must add
        // the layer to a parent or retain it to keep it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

WaitingLayer::~WaitingLayer() = default;

bool WaitingLayer::init() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size window = director->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 150), window.width, window.height)) return false;
    engine::Vec2 centre(window.width / 2, window.height / 2);

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE);
    if (engine::Armature* mascot = engine::Armature::create(ARMATURE_NAME)) {
        mascot->getAnimation()->play(MOVEMENT_NAME);
        mascot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        mascot->setPosition(centre);
        addChild(mascot);
    } else {
        engine::log("WaitingLayer: the armature %s is missing; shown without it", ARMATURE_NAME);
    }

    if (engine::Label* text = engine::Label::createWithSystemFont(TEXT, "Arial", FONT_SIZE)) {
        text->setPosition(centre.x, centre.y - TEXT_BELOW_CENTRE);
        addChild(text);
    }

    // Claims and swallows every touch while the overlay is shown.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    engine::log("添加：WaitingLayer");
    return true;
}
