/*
 * Puts up the tutorial card that stands between entering a level and playing it. Setup picks one
 * panel by the current stage in GameData; a tap on the close button, or a layout that fails to
 * load, leads to startPlay. That function reaches the board only through LevelBoard, first
 * starting the game and then adding a spotlight step on a few stages that have no stars yet.
 */
#include "level/TeachLayer.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "level/LevelBoard.h"
#include "shell/GameData.h"

TeachLayer* TeachLayer::createTeachLayer() { return createWindow<TeachLayer>(); }

// Levels 17 and 25 take the panels after 15, and the remaining levels share Panel_18: 16 and 30
// both give it.
std::string TeachLayer::getStringByStage(int level) {
    if (level >= 1 && level <= 15) return "Panel_" + std::to_string(level);
    if (level == 17) return "Panel_16";
    if (level == 25) return "Panel_17";
    return "Panel_18";
}

void TeachLayer::setView() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MASCOT_FILE);
    engine::ui::Widget* ui = addBareView(LAYOUT_FILE, OWN_Z, UI_TAG);
    if (!ui) {
        // Play must not wait on a card that cannot show.
        removeSelfLater([] { startPlay(); });
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Armature* mascot = engine::Armature::create("pangding")) {
        mascot->setScale(0.5f);
        mascot->setPosition(visible.width / 2 - 170, visible.height / 2 + 105);
        ui->addChild(mascot);
        mascot->getAnimation()->play("wait");
    }
    if (engine::ui::Widget* panel =
            findWidget(getStringByStage(GameData::shareGameData()->getGameStage()))) {
        panel->setVisible(true);
    }
    uiIn();
}

void TeachLayer::uiIn() { popIn(); }

void TeachLayer::buttonShow() { wireButton("Button_0"); }

void TeachLayer::onButton(engine::ui::Widget* button) {
    if (button->getTag() != BUTTON_CLOSE_TAG) return;
    closeWithAnimation([this] { closeWindow(); });
}

// startPlay is static, so it needs nothing of the window that has just been removed.
void TeachLayer::closeWindow() {
    removeWindow();
    startPlay();
}

void TeachLayer::startPlay() {
    LevelBoard::startGame();
    GameData* data = GameData::shareGameData();
    int stage = data->getGameStage();
    // Stars are stored from index 0, so stage 5 reads index 4; a stage below 1 reads index 0.
    int stars = data->getMapLvStarNum(stage < 1 ? 0 : stage - 1);
    if (stars > 0) return;
    if (stage == 5) {
        LevelBoard::addTeachLayer(7);
    } else if (stage == 7) {
        LevelBoard::addTeachLayer(9);
    } else if (stage == 12) {
        LevelBoard::addTeachLayer(11);
    }
}
