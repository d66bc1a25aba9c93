#pragma once

#include <gtest/gtest.h>

#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/SoftKeyboard.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/QuanJuSchedule.h"
#include "tests/Classes/shell/WebFixture.h"

namespace testsupport {

// The headless game: the engine, the web stand-in, and the game's one-per-run
// objects back at their start-of-run state (the energy clock stopped, both
// sound switches on, the in-memory flags cleared, the host's defaults).
class GameFixture : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        QuanJuSchedule::resetForTests();
        engine::ui::SoftKeyboard::reset();
        GameData* data = GameData::shareGameData();
        data->setGameMusic(true);
        data->setSimType(1);
        data->setIsGameStart(false);
        data->setIsPassStage(false);
        data->setIsAgainGame(false);
        data->setGameMode(0);
        data->setInterLotterylayerType(0);
        Music::sharedMusic()->initData();
        director()->setDepthTest(false);
    }

    void TearDown() override {
        QuanJuSchedule::resetForTests();
        engine::ui::SoftKeyboard::reset();
        WebFixture::TearDown();
    }

    static GameData* data() { return GameData::shareGameData(); }

    // Runs a new scene holding `node` (at z 0).
    engine::Scene* runWith(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        if (node) scene->addChild(node);
        runScene(scene);
        return scene;
    }

    // The running scene, or the scene a running transition leads to.
    static engine::Scene* targetScene() {
        engine::Scene* running = director()->getRunningScene();
        if (running && running->asTransition()) return running->asTransition()->getInScene();
        return running;
    }

    static bool inTransition() {
        engine::Scene* running = director()->getRunningScene();
        return running && running->asTransition();
    }

    // The middle of a node's content in world points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // A tap on the middle of a node.
    void tapOn(const engine::Node* node, int id = 0) { tap(centreOf(node), id); }
};

}  // namespace testsupport
