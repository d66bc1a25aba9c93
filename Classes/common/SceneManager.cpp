/*
 * Switches the running scene by number, either through the loading screen or straight with a fade.
 * prepaireScene stores the target id and shows LoadScene; changeScene later builds the target and
 * fades to it. fadeToScene skips the loading step. Both fading paths get their scene from
 * buildScene, and whenever a scene cannot be made the running one is left in place.
 */
#include "common/SceneManager.h"

#include "board/GameLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "map/BigMapScene.h"
#include "map/CoverScene.h"
#include "shell/LoadScene.h"

SceneManager* SceneManager::shareSceneManager() {
    static SceneManager* manager = new SceneManager();
    return manager;
}

void SceneManager::reportUnknownScene(int id, int line) {
    engine::log("Assert failed: %s (scene id %d) at %s:%d", "没有该图层", id,
                "Classes/common/SceneManager.cpp", line);
}

void SceneManager::prepaireScene(int id) {
    if (!isLoadableScene(id)) {
        reportUnknownScene(id, __LINE__);
        return;
    }
    // Stored before the loading scene is created, so code run during that creation already finds
    // the new target.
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
    // Stricter than buildScene: the cover (4) can be built but is refused here, which leaves
    // fadeToScene as its way in.
    if (!isLoadableScene(id)) {
        reportUnknownScene(id, __LINE__);
        return;
    }
    engine::Scene* scene = buildScene(id);
    if (!scene) {
        engine::log("SceneManager: scene %d could not be built; staying on the loading screen", id);
        return;
    }
    engine::log("场景转换");
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, scene));
    engine::log("场景转换完成");
}

engine::Scene* SceneManager::buildScene(int id) {
    switch (id) {
    case SCENE_ID_COVER:
        return CoverScene::createScene();
    case SCENE_ID_BIGMAP:
        return BigMapScene::createScene();
    case SCENE_ID_GAME:
        return GameLayer::scene();
    default:
        return nullptr;
    }
}

bool SceneManager::fadeToScene(int id, float seconds, const char* who) {
    engine::Scene* scene = buildScene(id);
    // No separate id check is needed, since buildScene gives null for an unknown id as well as for
    // a failed build.
    if (!scene) {
        engine::log("%s: scene %d could not be built; this scene stays", who, id);
        return false;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
    return true;
}
