// Clouds and lightning bubbles: what a landing, a burst or a prop sets off
// beside it. A lightning bubble flashes, then its bolt clears its whole row.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/Lightning.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

constexpr int SHANDIAN_FLASH_SOUND = 4;
// Passed to scoreBoardPaopao for the lightning bubble and for each other bubble its bolt removes;
// clouds blown away and birds freed do not use it.
constexpr int SHANDIAN_POINTS = 50;

// A clouded bubble's type is its plain type plus CLOUD_TYPE_OFFSET, so CLOUD_TYPE_OFFSET + 3
// becomes 3. Call it only for a clouded bubble: on a plain one the subtraction would give a type
// that does not exist.
void blowCloudAway(PaopaoBig* bubble) {
    bubble->setType(static_cast<Paopao_Type>(bubble->getType() - CLOUD_TYPE_OFFSET));
    bubble->removeYun();
}

}  // namespace

void GameLayer::checkPaopaoYunwu(int row, int col) {
    // The cells are used without a null check, so the model has to list only cells that hold a
    // bubble. The loop keeps to that, since losing its cloud does not take a bubble out of its
    // cell.
    for (const BoardEffect& cloud : Lightning::cloudsBeside(boardGrid(), {row, col})) {
        blowCloudAway(m_paopaoBoard[cloud.cell.row][cloud.cell.col]);
    }
}

void GameLayer::checkPaopaoShandian(int row, int col) {
    // The list is made once, before the first bolt. A strike can follow at once when its flash
    // cannot be made, and then it changes the board while this loop is still running.
    for (const BoardEffect& lightning : Lightning::setOffBeside(boardGrid(), {row, col})) {
        // A bolt set off before it may have taken this one already.
        if (m_paopaoBoard[lightning.cell.row][lightning.cell.col]) {
            playPaopaoShandian_collide(lightning.cell.row, lightning.cell.col);
        }
    }
}

// First half of a lightning bubble's end: it marks the bubble, holds the board still and plays the
// flash. The flash's end leads through playPaopaoShandian_collide_Back to playPaopaoShandian_bomb,
// which clears the row. Empty cells and cells off the board are ignored.
void GameLayer::playPaopaoShandian_collide(int row, int col) {
    if (!isBoardCell(row, col)) return;
    PaopaoBig* bubble = m_paopaoBoard[row][col];
    if (!bubble || bubble->getIsShandianBomb()) return;
    // Set before anything else happens, so that a second neighbour setting off the same bubble
    // during its flash starts neither another bolt nor another blocker.
    bubble->setIsShandianBomb(true);
    // One blocker per lightning bubble, taken away again in playPaopaoShandian_bomb. Every way out
    // of this method from here on has to reach that call, or the board would stay held.
    m_movePaopaoLayerCondition.emplace_back(engine::Node::create());

    engine::Armature* flash = engine::Armature::create("bubble");
    if (!flash) {
        // Without its flash the bolt strikes at once, so the blocker goes.
        engine::log("GameLayer: the lightning flash could not be made");
        Music::sharedMusic()->soundPlay(SHANDIAN_FLASH_SOUND, false);
        playPaopaoShandian_bomb(row, col);
        return;
    }
    // The callback keeps the cell and not the bubble, because the bubble may have been removed by
    // the time the flash ends.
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
    // Other movement events, such as the start of the animation, also arrive here; only the end
    // may strike, or the row would be cleared too early.
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    playPaopaoShandian_bomb(cell.row, cell.col);
}

void GameLayer::playPaopaoShandian_bomb(int row, int col) {
    // Blockers are interchangeable and only their number counts, so removing the first is enough
    // even if another lightning bubble added it. With two flashes running there are two blockers,
    // and each strike takes one. This comes before the row check so that a strike outside the
    // board still gives its blocker back.
    if (!m_movePaopaoLayerCondition.empty()) {
        m_movePaopaoLayerCondition.erase(m_movePaopaoLayerCondition.begin());
    }
    if (row < 0 || row >= PAOPAO_ROW_MAX) return;

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(SHANDIAN_FILE);
    // The bolt is only the picture. If it cannot be made, the row is still cleared below.
    if (engine::Armature* bolt = engine::Armature::create("shandian")) {
        // The screen is darkened only when there is a bolt, because the bolt's end callback is
        // what takes the dark layer away.
        addGameDarkLayer(false);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        bolt->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Centred across the screen at the row's height; the column plays no part in where the
        // bolt is drawn.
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
    const float finaleX = engine::Director::getInstance()->getVisibleSize().width / 2;
    // Any other bubble that took the lightning bubble's cell goes with its
    // row, so a bird there is freed rather than lost.
    for (const BoardEffect& effect : Lightning::strike(boardGrid(), {row, col})) {
        const int r = effect.cell.row;
        const int c = effect.cell.col;
        PaopaoBig* bubble = m_paopaoBoard[r][c];
        // A bird freed before may have ended the level and taken it.
        if (!bubble) continue;
        // A bubble under a cloud loses only the cloud and stays on the board as its plain type; it
        // scores nothing here.
        if (effect.kind == BoardEffect::Kind::BLOWS_CLOUD) {
            blowCloudAway(bubble);
        } else if (effect.kind == BoardEffect::Kind::FREES_BIRD) {
            // Birds are freed from their cell instead of being burst. The x passed along is the
            // middle of the screen.
            freeNiaoInPlace(r, c, finaleX);
        } else if (r == row && c == col && effect.type == Paopao_Shandian) {
            // Scoring uses the bubble, so it comes before the removal that takes it off the board.
            // The lightning bubble itself gets no burst picture, unlike the others in the row.
            scoreBoardPaopao(bubble, SHANDIAN_POINTS);
            removePaopaoFromPaopaoLayer(r, c);
            // Its cell is empty now, so the star above it is free.
            if (starMode && r == 0) addXingxing(c);
        } else {
            addEffectArmature(BURST_FILE, "paopaobaozha", "paopaobaozha", getActuralPoint(r, c),
                              GAME_LAYER_EXPLOSION_Z);
            scoreBoardPaopao(bubble, SHANDIAN_POINTS);
            removePaopaoFromPaopaoLayer(r, c);
            // In star mode, emptying a cell of row 0 releases the star of that column, whichever
            // bubble was in it.
            if (starMode && r == 0) addXingxing(c);
        }
    }
    // Done once after the loop, when the whole row has gone, so that the search for bubbles to
    // drop sees the final board and not a half-cleared row.
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

// Ends the show only: the row was cleared when the bolt started, so nothing on the board waits for
// this callback.
void GameLayer::playPaopaoShandian_bomb_Back(engine::Armature* armature,
                                             engine::MovementEventType event, const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    removeChildIfShown(GAME_LAYER_DARK_TAG);
}
