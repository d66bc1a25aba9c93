/*
 * Makes the level scene and its one layer, and sets that layer up. The scene asks for a layer,
 * which is published through a static pointer before init() runs. Init then fixes the level
 * number, starts the mode's music, adds the bubble layer and runs the set-up steps in order.
 */
#include "board/GameLayer.h"

#include "board/PaopaoBig.h"
#include "board/Score.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

GameLayer* s_sharedGameLayer = nullptr;

}  // namespace

engine::Scene* GameLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameLayer* layer = GameLayer::createGameLayer()) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::createGameLayer() {
    auto* layer = new GameLayer();
    // Code reached from the set-up already finds the layer.
    s_sharedGameLayer = layer;
    if (!layer->init()) {
        layer->release();
        // Covers the case where something still holds a reference, so that release() did not run
        // the destructor.
        s_sharedGameLayer = nullptr;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayer* GameLayer::shareGameLayer() { return s_sharedGameLayer; }

GameLayer::~GameLayer() {
    // A layer destroyed after a newer one was published leaves the newer pointer in place.
    if (s_sharedGameLayer == this) s_sharedGameLayer = nullptr;
}

int GameLayer::readStageNum() {
    const int stored = GameData::shareGameData()->getGameStage();
    if (stored >= 1 && stored <= MAP_LV_MAX) return stored;
    // A stored 0 plays level 1; the stored value itself is not rewritten here.
    const int clamped = stored < 1 ? 1 : MAP_LV_MAX;
    engine::log("GameLayer: the stored level %d is outside 1 to %d; playing level %d", stored,
                MAP_LV_MAX, clamped);
    return clamped;
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    m_stageNum = readStageNum();

    const int mode = GameData::shareGameData()->getGameMode();
    // Any mode other than star or pet keeps this track.
    int track = Music::MUSIC_TRACK_WHEEL;
    if (mode == GAME_MODE_STAR) {
        track = Music::MUSIC_TRACK_STAR;
    } else if (mode == GAME_MODE_PET) {
        track = Music::MUSIC_TRACK_PET;
    }
    Music::sharedMusic()->musicPlay(track);

    m_paopaoLayer = engine::Layer::create();
    if (m_paopaoLayer) {
        m_paopaoLayer->setPosition(0, 0);
        addChild(m_paopaoLayer, GAME_LAYER_PAOPAO_Z);
    } else {
        // Set-up carries on with m_paopaoLayer null.
        engine::log("GameLayer: the bubble layer could not be made");
    }

    loadRes();
    initData();
    addMap();
    addMapKuangre();
    addUI();
    initTheBoard();
    addFaSheJia();
    actionMovePaopaoLayer();
    return true;
}
