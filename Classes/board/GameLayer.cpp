#include "board/GameLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

engine::Scene* GameLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    GameLayer* layer = GameLayer::create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create() {
    GameLayer* layer = new GameLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("GameLayer: the bubble board is not built yet; the level scene stays empty");
    return true;
}
