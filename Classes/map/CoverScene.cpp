#include "map/CoverScene.h"

#include "engine/base/Log.h"
#include "map/CoverLayer.h"

CoverScene* CoverScene::createScene() {
    CoverScene* scene = new CoverScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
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
