// The hammer: the highlight under the finger, the release and the smash at
// the hammer animation's frame event.

#include <climits>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/ScaleTo.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr int CHUIZI_POINTS = 50;
constexpr int CHUIZI_SOUND = 16;
constexpr int HEIDONG_BOMB_SOUND = 39;
constexpr float HIGHLIGHT_SECONDS = 0.2f;
constexpr float HIGHLIGHT_SCALE = 1.2f;
// The hammer's bird path puts the finale's explosion here, not at the middle.
constexpr float CHUIZI_FINALE_X = 400;

}  // namespace

// Moves the highlight to the cell under the finger. While the finger stays within half a cell of
// the remembered cell's centre nothing is done, so the scale action is not restarted on each move.
void GameLayer::checkChuiZi(engine::Vec2 point) {
    const float radius = cellDiameter() / 2;
    // Despite the letters, chuiziX holds the row and chuiziY the column. Both index the board
    // directly below, so they must remain a valid cell.
    const engine::Vec2 remembered = getActuralPoint(chuiziX, chuiziY);
    if (Tool::isPointInCircle(point.x, point.y, remembered.x, remembered.y, radius)) return;
    BoardCell found;
    // Between or outside cells the last highlight simply stays.
    if (!findCellUnderPoint(point, found)) return;
    if (PaopaoBig* old = m_paopaoBoard[chuiziX][chuiziY]) {
        old->runAction(engine::ScaleTo::create(HIGHLIGHT_SECONDS, 1.0f));
    }
    PaopaoBig* bubble = m_paopaoBoard[found.row][found.col];
    if (bubble && bubble->getType() != Paopao_Cat) {
        bubble->runAction(engine::ScaleTo::create(HIGHLIGHT_SECONDS, HIGHLIGHT_SCALE));
    }
    // The cell is remembered even if it is empty or holds the cat, so the next move compares
    // against it and not against the previously enlarged bubble.
    chuiziX = found.row;
    chuiziY = found.col;
}

// Handles the release, but does not smash anything itself: the board changes in
// actionChuizi_frame, when the animation reaches its marked frame.
void GameLayer::playChuiZiAction(engine::Vec2 point) {
    BoardCell cell;
    if (!findCellUnderPoint(point, cell)) return;
    chuiziX = cell.row;
    chuiziY = cell.col;
    PaopaoBig* bubble = m_paopaoBoard[cell.row][cell.col];
    if (!bubble || bubble->getType() == Paopao_Cat) {
        // Nothing to smash: the hammer goes back to stock.
        if (!m_gameUI) return;
        GameData* data = GameData::shareGameData();
        const int stock = data->getPropNum_ChuiZi();
        // The count stops at INT_MAX because adding one more would overflow a signed int; a stock
        // of 3 becomes 4.
        data->setPropNum_ChuiZi(stock == INT_MAX ? INT_MAX : stock + 1);
        m_gameUI->refreshView();
        return;
    }
    Music::sharedMusic()->soundPlay(CHUIZI_SOUND, false);
    engine::Armature* hammer = engine::Armature::create("pangding");
    if (!hammer) {
        engine::log("GameLayer: the hammer animation could not be made");
        // Without an animation no frame event would arrive, so the handler is called directly with
        // the one frame name it accepts. The hammer still does its work, only unseen.
        actionChuizi_frame(nullptr, "num9", 0, 0, cell);
        return;
    }
    addGameDarkLayer(false);
    hammer->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType event,
               const std::string& name) { removeChuiZiAction(armature, event, name); });
    // The cell is captured by value, so a later change of chuiziX or chuiziY cannot move a blow
    // already under way.
    hammer->getAnimation()->setFrameEventCallFunc(
        [this, cell](engine::Bone* bone, const std::string& name, int origin, int current) {
            actionChuizi_frame(bone, name, origin, current, cell);
        });
    hammer->getAnimation()->play("sin");
    hammer->setPosition(getActuralPoint(cell.row, cell.col));
    addChild(hammer, GAME_LAYER_CHUIZI_Z);
    // isGameOver asks about this list through isChuiziAtWork, so the level is not judged while the
    // hammer is swinging. The entries are weak and do not keep the node alive.
    m_chuiziAtWork.emplace_back(hammer);
}

void GameLayer::actionChuizi_frame(engine::Bone*, const std::string& name, int, int,
                                   BoardCell cell) {
    if (name != "num9") return;
    const int row = cell.row;
    const int col = cell.col;
    // The board is read again because it may have changed since the release. An emptied cell ends
    // the blow here.
    PaopaoBig* bubble = m_paopaoBoard[row][col];
    if (!bubble) return;
    const int mode = GameData::shareGameData()->getGameMode();
    // In star mode row 0 is where the goal stars are earned, one call for the smashed bubble's
    // column.
    const bool starTop = mode == GAME_MODE_STAR && row == 0;

    switch (bubble->getType()) {
    case Paopao_Cat:
        // The cat is never smashed, also when it took the cell meanwhile.
        return;
    case Paopao_Heidong:
        // Scoring comes before the removal because it still needs the bubble, which the layer lets
        // go of when it is taken off.
        scoreBoardPaopao(bubble, CHUIZI_POINTS);
        if (starTop) addXingxing(col);
        removePaopaoFromPaopaoLayer(row, col);
        addEffectArmature(HEIDONG_FILE, "heidong", "heidongbaozhadonghua",
                          getActuralPoint(row, col), GAME_LAYER_EXPLOSION_Z);
        // These three calls belong together in this order: clear the old marks, mark what still
        // hangs, drop the rest. A stale mark would leave a loose bubble in the air.
        resetAllPass();
        checkDownPaopao();
        downPaopao();
        Music::sharedMusic()->soundPlay(HEIDONG_BOMB_SOUND, false);
        return;
    case Paopao_Shandian:
        // The lightning bubble is handed over whole; this path neither scores it nor starts a drop
        // pass.
        playPaopaoShandian_collide(row, col);
        return;
    case Paopao_Niao:
        freeNiaoInPlace(row, col, CHUIZI_FINALE_X);
        return;
    default:
        break;
    }
    scoreBoardPaopao(bubble, CHUIZI_POINTS);
    engine::log("gameMode ==== %d", mode);
    engine::log("chuiziY ===== %d", col);
    engine::log("chuiziX ===== %d", row);
    if (starTop) addXingxing(col);
    removePaopaoFromPaopaoLayer(row, col);
    engine::Armature* burst = addEffectArmature(BURST_FILE, "paopaobaozha", "paopaobaozha",
                                                getActuralPoint(row, col), GAME_LAYER_EXPLOSION_Z);
    // The drop pass normally waits for the burst to finish. With no burst there is no such event,
    // so it runs at once.
    if (!burst) {
        resetAllPass();
        checkDownPaopao();
        downPaopao();
        return;
    }
    burst->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType event,
               const std::string& movement) { removeChuiZiBaoZha(armature, event, movement); });
    // Keeps isGameOver waiting until the burst is gone, since its end may still drop bubbles.
    m_chuiziAtWork.emplace_back(burst);
}

// Prunes the list before answering, so a call also changes m_chuiziAtWork. Nothing else has to
// unregister a finished animation.
bool GameLayer::isChuiziAtWork() {
    // An animation taken off the layer, by its own end or otherwise, is done.
    std::erase_if(m_chuiziAtWork, [](const engine::WeakPtr<engine::Node>& node) {
        return !node || !node.get()->getParent();
    });
    return !m_chuiziAtWork.empty();
}

void GameLayer::removeChuiZiAction(engine::Armature* armature, engine::MovementEventType event,
                                   const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    // Takes away the dark layer that playChuiZiAction put up; the path without an animation does
    // not add one.
    removeChildIfShown(GAME_LAYER_DARK_TAG);
}

void GameLayer::removeChuiZiBaoZha(engine::Armature* armature, engine::MovementEventType event,
                                   const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
    // The smashed cell is already empty by now, so this pass finds the bubbles that lost their
    // hold through it.
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}
