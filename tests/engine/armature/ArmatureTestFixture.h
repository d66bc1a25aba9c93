#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace armaturetest {

// The headless engine with a running scene, the armature fixtures on the
// search path and an empty armature store. frame() is the number of the
// engine frame being run (or last run).
class ArmatureFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(sourceFolder() +
                                                        "/tests/fixtures/armatures");
        engine::ArmatureDataManager::getInstance()->clear();
        scene_ = engine::Scene::create();
        runScene(scene_);
    }

    void TearDown() override {
        engine::ArmatureDataManager::getInstance()->clear();
        EngineFixture::TearDown();
    }

    // Loads hero.ExportJson and adds a new armature to the running scene.
    engine::Armature* addHero(const std::string& name = "hero") {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("hero.ExportJson");
        engine::Armature* armature = engine::Armature::create(name);
        if (armature) scene_->addChild(armature);
        return armature;
    }

    static int frame() { return static_cast<int>(director()->getTotalFrames()); }
    engine::Scene* scene() const { return scene_; }

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace armaturetest
