// Clouds and lightning bubbles: what a landing, a burst or a prop sets off
// beside it. A lightning bubble flashes, then its bolt clears its whole row.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

constexpr const char* SHANDIAN_FILE = "shandian.ExportJson";
constexpr const char* BAOZHA_FILE = "paopaobaozha.ExportJson";
constexpr int SHANDIAN_FLASH_SOUND = 4;
constexpr int SHANDIAN_POINTS = 50;

bool isClouded(int type) { return type > 20 && type < 30; }

void blowCloudAway(PaopaoBig* bubble) {
    bubble->setType(static_cast<Paopao_Type>(bubble->getType() - 20));
    bubble->removeYun();
}

}  // namespace

void GameLayer::checkPaopaoYunwu(int row, int col) {
    BoardCell neighbours[6];
    const int count = getNeighbourCellsUpFirst(row, col, neighbours);
    for (int i = 0; i < count; ++i) {
        PaopaoBig* bubble = m_paopaoBoard[neighbours[i].row][neighbours[i].col];
        if (bubble && isClouded(bubble->getType())) blowCloudAway(bubble);
    }
}

void GameLayer::checkPaopaoShandian(int row, int col) {
    BoardCell neighbours[6];
    const int count = getNeighbourCellsUpFirst(row, col, neighbours);
    for (int i = 0; i < count; ++i) {
        PaopaoBig* bubble = m_paopaoBoard[neighbours[i].row][neighbours[i].col];
        if (bubble && bubble->getType() == Paopao_Shandian) {
            playPaopaoShandian_collide(neighbours[i].row, neighbours[i].col);
        }
    }
}

void GameLayer::playPaopaoShandian_collide(int row, int col) {
    if (!isBoardCell(row, col)) return;
    PaopaoBig* bubble = m_paopaoBoard[row][col];
    if (!bubble || bubble->getIsShandianBomb()) return;
    bubble->setIsShandianBomb(true);
    m_movePaopaoLayerCondition.emplace_back(engine::Node::create());

    engine::Armature* flash = engine::Armature::create("bubble");
    if (!flash) {
        // Without its flash the bolt strikes at once, so the blocker goes.
        engine::log("GameLayer: the lightning flash could not be made");
        Music::sharedMusic()->soundPlay(SHANDIAN_FLASH_SOUND, false);
        playPaopaoShandian_bomb(row, col);
        return;
    }
    const BoardCell cell{row, col};
    flash->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    flash->setPosition(getActuralPoint(row, col));
    flash->getAnimation()->setMovementEventCallFunc([this, cell](engine::Armature* armature,
                                                                 engine::MovementEventType event,
                                                                 const std::string& name) {
        playPaopaoShandian_collide_Back(armature, event, name, cell);
    });
    flash->getAnimation()->play("flash_ball");
    addChild(flash, GAME_LAYER_SHANDIAN_Z);
    Music::sharedMusic()->soundPlay(SHANDIAN_FLASH_SOUND, false);
}

void GameLayer::playPaopaoShandian_collide_Back(engine::Armature* armature,
                                                engine::MovementEventType event, const std::string&,
                                                BoardCell cell) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    playPaopaoShandian_bomb(cell.row, cell.col);
}

void GameLayer::playPaopaoShandian_bomb(int row, int col) {
    if (!m_movePaopaoLayerCondition.empty()) {
        m_movePaopaoLayerCondition.erase(m_movePaopaoLayerCondition.begin());
    }
    if (row < 0 || row >= PAOPAO_ROW_MAX) return;

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(SHANDIAN_FILE);
    if (engine::Armature* bolt = engine::Armature::create("shandian")) {
        addGameDarkLayer(false);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        bolt->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        bolt->setPosition(visible.width / 2, getActuralPoint(row, col).y);
        bolt->getAnimation()->setMovementEventCallFunc([this](engine::Armature* armature,
                                                              engine::MovementEventType event,
                                                              const std::string& name) {
            playPaopaoShandian_bomb_Back(armature, event, name);
        });
        bolt->getAnimation()->play("shandian");
        addChild(bolt, GAME_LAYER_SHANDIAN_Z);
    } else {
        engine::log("GameLayer: the lightning bolt could not be made");
    }

    const bool starMode = GameData::shareGameData()->getGameMode() == GAME_MODE_STAR;
    if (isBoardCell(row, col)) {
        // Any other bubble that took the cell is handled with its row below,
        // so a bird there is freed rather than lost.
        PaopaoBig* self = m_paopaoBoard[row][col];
        if (self && self->getType() == Paopao_Shandian) {
            scoreBoardPaopao(self, SHANDIAN_POINTS);
            removePaopaoFromPaopaoLayer(row, col);
            // Its cell is empty now, so the star above it is free.
            if (starMode && row == 0) addXingxing(col);
        }
    }
    const float finaleX = engine::Director::getInstance()->getVisibleSize().width / 2;
    for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
        PaopaoBig* bubble = m_paopaoBoard[row][c];
        if (!bubble) continue;
        const int type = bubble->getType();
        if (type == Paopao_Niao) {
            freeNiaoInPlace(row, c, finaleX);
        } else if (type == Paopao_Cat) {
            // The cat stays: freed only by the cat watch, never burst.
            continue;
        } else {
            addEffectArmature(BAOZHA_FILE, "paopaobaozha", "paopaobaozha", getActuralPoint(row, c),
                              GAME_LAYER_EXPLOSION_Z);
            scoreBoardPaopao(bubble, SHANDIAN_POINTS);
            removePaopaoFromPaopaoLayer(row, c);
            if (starMode && row == 0) addXingxing(c);
        }
    }
    if (row > 0) {
        for (int c = 0; c < PAOPAO_COL_MAX; ++c) {
            PaopaoBig* bubble = m_paopaoBoard[row - 1][c];
            if (bubble && isClouded(bubble->getType())) blowCloudAway(bubble);
        }
    }
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

void GameLayer::playPaopaoShandian_bomb_Back(engine::Armature* armature,
                                             engine::MovementEventType event, const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    removeChildIfShown(GAME_LAYER_DARK_TAG);
}
