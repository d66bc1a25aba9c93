/*
 * Wraps one loading layer in a scene; a layer that cannot be made fails init, and createLoadScene
 * hands that result to finishCreate.
 */
#include "shell/LoadScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "shell/Loading.h"

LoadScene* LoadScene::createLoadScene() {
    LoadScene* scene = new LoadScene();
    return engine::finishCreate(scene, scene->init());
}

bool LoadScene::init() {
    if (!engine::Scene::init()) return false;
    Loading* loading = Loading::createLoading();
    if (!loading) {
        engine::log("LoadScene: the loading layer could not be made");
        return false;
    }
    addChild(loading, 0);
    return true;
}
