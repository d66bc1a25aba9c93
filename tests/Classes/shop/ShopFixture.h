#pragma once

#include <cstdint>
#include <string>

#include "common/PopupShape.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "map/BigMapScene.h"
#include "tests/Classes/shell/GameFixture.h"

namespace testsupport {

// The shop's windows where the game opens them: on the world map's top bar
// (the map built as a player reaches it), or on the window that opens them.
class ShopFixture : public GameFixture {
protected:
    static constexpr int POP_IN_FRAMES = 67;
    static constexpr int CLOSE_FRAMES = 18;

    void SetUp() override {
        GameFixture::SetUp();
        host()->setIntAnswer("jniCheckIsNetwork", 0);
        data()->setIsNetWork(false);
    }

    static engine::InProcessHost* host() { return engine::InProcessHost::getInstance(); }

    // The world map with its bars, running.
    BigMapLayer* buildMap() {
        BigMapScene* scene = BigMapScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        runScene(scene);
        step();
        return BigMapLayer::shareBigMap();
    }
    static AddMenuLayer* bar() { return AddMenuLayer::shareAddMenu(); }

    // Adds `window` to `parent` at z and tag `tag`, as its opener does.
    template <typename T>
    static T* openOn(engine::Node* parent, T* window, int z, int tag) {
        EXPECT_NE(window, nullptr);
        if (window && parent) parent->addChild(window, z, tag);
        return window;
    }

    // The first button under `root` whose layout tag is `tag`.
    static engine::ui::Widget* buttonTagged(engine::Node* root, int tag) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && button->getTag() == tag) return button;
            if (engine::ui::Widget* found = buttonTagged(child, tag)) return found;
        }
        return nullptr;
    }
    static engine::ui::Widget* ui(engine::Node* window, int tag = POPUP_UI_TAG) {
        return window ? dynamic_cast<engine::ui::Widget*>(window->getChildByTag(tag)) : nullptr;
    }
    static engine::ui::Widget* seek(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }
    static std::string atlasText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(seek(root, name));
        return label ? label->getString() : std::string("<none>");
    }
    // A tap on the button of `window` that carries `tag`.
    void press(engine::Node* window, int tag) {
        engine::ui::Widget* button = buttonTagged(ui(window), tag);
        ASSERT_NE(button, nullptr) << "no button tagged " << tag;
        tapOn(button);
    }
    static int effectPlays(const std::string& file) {
        int plays = 0;
        for (const auto& call : engine::AudioPlayer::getInstance()->calls()) {
            if (call.op == "playEffect" && call.path.find(file) != std::string::npos) ++plays;
        }
        return plays;
    }
    // Draws the map's touch sparkle takes from the random source before a
    // window's: one for each of `touchEvents` presses and releases while a
    // map with its sparkle is up.
    static int sparkleDraws(int touchEvents) {
        BigMapLayer* map = BigMapLayer::shareBigMap();
        return map && map->getChildByTag(BIG_MAP_LAYER_SLIDING_TAG) ? touchEvents : 0;
    }
    // Seeds the random source so that `wanted()` holds for the draws that
    // follow the first `skipped`.
    template <typename Wanted>
    static void seedFor(int skipped, Wanted wanted) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            for (int i = 0; i < skipped; ++i) engine::Random::next();
            if (!wanted()) continue;
            engine::Random::seed(seed);
            return;
        }
    }
    static void setStocks(int value) {
        GameData* d = data();
        d->setPropNum_MiaoZhun(value);
        d->setPropNum_ChuiZi(value);
        d->setPropNum_MoBang(value);
        d->setPropNum_PaopaoCaiHong(value);
        d->setPropNum_PaopaoShanDian(value);
        d->setPropNum_PaopaoHuoYan(value);
        d->setPropNum_fivePaopao(value);
    }
};

}  // namespace testsupport
