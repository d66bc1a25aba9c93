/*
 * Builds the splash scene around one LogoLayer; a layer that cannot be made fails init, and
 * createLogoScene hands that result to finishCreate.
 */
#include "shell/LogoScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "shell/LogoLayer.h"

LogoScene* LogoScene::createLogoScene() {
    LogoScene* scene = new LogoScene();
    return engine::finishCreate(scene, scene->init());
}

bool LogoScene::init() {
    if (!engine::Scene::init()) return false;
    LogoLayer* layer = LogoLayer::createLogoLayer();
    if (!layer) {
        engine::log("LogoScene: the splash layer could not be made");
        return false;
    }
    addChild(layer);
    return true;
}
