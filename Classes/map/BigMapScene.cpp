/*
 * Builds the world-map scene around a single map layer. The scene fails along with that layer, so
 * a caller gets null and not a scene without a map.
 */
#include "map/BigMapScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "map/BigMapLayer.h"

BigMapScene* BigMapScene::createScene() {
    BigMapScene* scene = new BigMapScene();
    return engine::finishCreate(scene, scene->init());
}

bool BigMapScene::init() {
    if (!engine::Scene::init()) return false;
    BigMapLayer* map = BigMapLayer::createBigMap();
    if (!map) {
        engine::log("BigMapScene: the world map could not be built");
        return false;
    }
    addChild(map, 0);
    return true;
}
