#pragma once

#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// A running scene holding a stand-in level layer, with the in-memory game
// state the HUD and the level windows read put back to its start values.
class LevelFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetPlayState();
        Music::sharedMusic()->soundOn = true;
        scene_ = engine::Scene::create();
        runScene(scene_);
        level_ = engine::Layer::create();
        scene_->addChild(level_);
    }

    void TearDown() override {
        resetPlayState();
        EngineFixture::TearDown();
    }

    static GameData* data() { return GameData::shareGameData(); }

    static void resetPlayState() {
        GameData* d = data();
        d->setTeachIndex(0);
        d->setReadyPaopaoNum(0);
        d->setIsUseProp_MiaoZhun(false);
        d->setIsUseProp_fivePaopao(false);
        d->setIsUseProp_ChuiZi(false);
        d->setIsUseProp_MoBang(false);
        d->setIsUseProp_PaopaoCaiHong(false);
        d->setIsUseProp_PaopaoShanDian(false);
        d->setIsUseProp_PaopaoHuoYan(false);
        d->setIsAgainGame(false);
        d->setIsNetWork(false);
    }

    static engine::ui::Widget* seek(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }

    // The world point in the middle of a widget.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    void tapWidget(const engine::Node* node) { tap(centreOf(node)); }

    // How many times sound effect `file` was played since the last clear.
    static int effectPlays(const std::string& file) {
        int plays = 0;
        for (const auto& call : engine::AudioPlayer::getInstance()->calls()) {
            if (call.op == "playEffect" && call.path.find(file) != std::string::npos) ++plays;
        }
        return plays;
    }

    engine::Scene* scene_ = nullptr;
    engine::Layer* level_ = nullptr;
};

}  // namespace testsupport
