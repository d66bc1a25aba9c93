/*
 * Builds the title scene around one title layer. If the layer cannot be made the scene fails too,
 * so the caller gets null and not an empty screen.
 */
#include "map/CoverScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "map/CoverLayer.h"

CoverScene* CoverScene::createScene() {
    CoverScene* scene = new CoverScene();
    return engine::finishCreate(scene, scene->init());
}

bool CoverScene::init() {
    if (!engine::Scene::init()) return false;
    CoverLayer* cover = CoverLayer::createCover();
    if (!cover) {
        engine::log("CoverScene: the title layer could not be made");
        return false;
    }
    addChild(cover, 0);
    return true;
}
