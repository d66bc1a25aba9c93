// The win finale: a flash where the last goal item was freed, a dark screen
// with a lightning strike across the top row, then every bubble still on the
// board drops into the jars.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

// Runs the win finale as a chain in which the end of one animation starts the next step. The flash
// ends in a callback that darkens the screen and starts the strike; the strike's callback removes
// the darkness and lets the board fall. If an armature can't be made, its callback is called
// directly with a null armature, so the chain still reaches downPaopao.
constexpr float FLASH_RAISE = 20;
constexpr int SOUND_LIGHTNING = 4;
constexpr std::uint8_t FINALE_DARK_OPACITY = 150;

// A "shandian" armature anchored at its middle, or null (logged).
engine::Armature* makeShandian(const char* animation, engine::MovementEventCallback callback) {
    // The file is registered before create asks for an armature from it by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(SHANDIAN_FILE);
    engine::Armature* armature = engine::Armature::create("shandian");
    if (!armature) {
        engine::log("GameLayer: the finale's \"%s\" cannot be made", animation);
        return nullptr;
    }
    armature->getAnimation()->play(animation);
    // The callback is moved out of the parameter, so it must not be used after this line.
    armature->getAnimation()->setMovementEventCallFunc(std::move(callback));
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return armature;
}

}  // namespace

void GameLayer::playActionGameOver_Baozha(engine::Vec2 point) {
    // Several goal items may be freed close together; the flag lets the first call start the
    // finale and turns later ones into no-ops.
    if (m_isGameOverBaozha) return;
    m_isGameOverBaozha = true;
    engine::Armature* flash = makeShandian(
        "flash", [this](engine::Armature* a, engine::MovementEventType event,
                        const std::string& n) { playActionGameOver_Baozha_CallBack(a, event, n); });
    // Played before the null check, so the sound is heard even without the flash.
    Music::sharedMusic()->soundPlay(SOUND_LIGHTNING, false);
    if (!flash) {
        // The board still has to drop, or the level could not end well.
        playActionGameOver_Baozha_CallBack(nullptr, engine::MovementEventType::COMPLETE, "flash");
        return;
    }
    flash->setPosition(point.x, point.y + FLASH_RAISE);
    addChild(flash, GAME_LAYER_EXPLOSION_Z, GAME_LAYER_FINALE_BOMB_TAG);
}

void GameLayer::playActionGameOver_Baozha_CallBack(engine::Armature* armature,
                                                   engine::MovementEventType event,
                                                   const std::string&) {
    // Movement events other than COMPLETE are ignored, otherwise the next step could start early
    // or more than once.
    if (event != engine::MovementEventType::COMPLETE) return;
    // Null when the flash could not be made; there is nothing to remove then.
    if (armature) {
        armature->getAnimation()->stop();
        armature->removeFromParent();
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The dark layer is only decoration: if it can't be made, the strike follows all the same. Its
    // tag is how the strike's callback finds it again.
    if (engine::LayerColor* dark = engine::LayerColor::create(
            engine::Color4B(0, 0, 0, FINALE_DARK_OPACITY), visible.width, visible.height)) {
        addChild(dark, GAME_LAYER_DARK_Z, GAME_LAYER_DARK_TAG);
    }
    // Centred across the screen, at the height of the top row's cells.
    playActionGameOver_Shandian(engine::Vec2(visible.width / 2, getPointByRowAndCol(0, 0).y));
}

// Must end in playActionGameOver_Shandian_CallBack on both paths, since that is where the bubbles
// are released.
void GameLayer::playActionGameOver_Shandian(engine::Vec2 point) {
    engine::Armature* strike = makeShandian(
        "shandian",
        [this](engine::Armature* a, engine::MovementEventType event, const std::string& n) {
            playActionGameOver_Shandian_CallBack(a, event, n);
        });
    if (!strike) {
        playActionGameOver_Shandian_CallBack(nullptr, engine::MovementEventType::COMPLETE,
                                             "shandian");
        return;
    }
    strike->setPosition(point);
    addChild(strike, GAME_LAYER_FINALE_LIGHTNING_Z, GAME_LAYER_FINALE_LIGHTNING_TAG);
}

void GameLayer::playActionGameOver_Shandian_CallBack(engine::Armature* armature,
                                                     engine::MovementEventType event,
                                                     const std::string&) {
    if (event != engine::MovementEventType::COMPLETE) return;
    if (armature) {
        armature->getAnimation()->stop();
        armature->removeFromParent();
    }
    // The lookup gives null when no dark layer was added.
    if (engine::Node* child = getChildByTag(GAME_LAYER_DARK_TAG)) child->removeFromParent();
    if (GameData::shareGameData()->getGameMode() == GAME_MODE_STAR) {
        for (const auto& item : m_xingxingArray) {
            // The list can also hold plain sprites, as playActionCatFly_Back adds one, so the cast
            // picks out the real stars. They are hidden, not removed, and the list keeps its size.
            if (auto* star = dynamic_cast<Xingxing*>(item.get())) star->setVisible(false);
        }
    }
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            // With the pass mark cleared on every bubble and no checkDownPaopao afterwards to set
            // it again, downPaopao treats none of them as still attached and drops the whole
            // board.
            if (m_paopaoBoard[row][col]) m_paopaoBoard[row][col]->setIsPass(false);
        }
    }
    downPaopao();
}
