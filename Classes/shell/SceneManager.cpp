/*
 * Switches scenes in two steps: prepaireScene records the target and replaces the running scene
 * with the loading screen, and changeScene builds the real scene and fades to it. Both refuse ids
 * other than the world map and the level, and both leave the running scene in place when the new
 * one cannot be made.
 */
#include "shell/SceneManager.h"

#include "board/GameLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "map/BigMapScene.h"
#include "shell/LoadScene.h"

SceneManager* SceneManager::shareSceneManager() {
    static SceneManager* manager = new SceneManager();
    return manager;
}

void SceneManager::reportUnknownScene(int id, int line) {
    // Only writes a log line and returns, so the callers must leave by themselves.
    engine::log("Assert failed: %s (scene id %d) at %s:%d", "没有该图层", id,
                "Classes/shell/SceneManager.cpp", line);
}

void SceneManager::prepaireScene(int id) {
    if (!isLoadableScene(id)) {
        reportUnknownScene(id, __LINE__);
        return;
    }
    // Set before the loading scene is built, so code that reads it during that build sees the new
    // target.
    targetSceneID = id;
    LoadScene* loading = LoadScene::createLoadScene();
    if (!loading) {
        engine::log("SceneManager: the loading scene could not be made; staying on this scene");
        return;
    }
    engine::Director::getInstance()->replaceScene(loading);
}

void SceneManager::changeScene(int id) {
    engine::log("===============SceneManager::showSceneID================%d", id);
    engine::Scene* scene = nullptr;
    if (id == SCENE_ID_BIGMAP) {
        scene = BigMapScene::createScene();
    } else if (id == SCENE_ID_GAME) {
        scene = GameLayer::scene();
    } else {
        reportUnknownScene(id, __LINE__);
        return;
    }
    if (!scene) {
        engine::log("SceneManager: scene %d could not be built; staying on the loading screen", id);
        return;
    }
    engine::log("场景转换");
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, scene));
    engine::log("场景转换完成");
}
