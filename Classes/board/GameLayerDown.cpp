// The drop pass: bubbles that no longer hang from the anchor (the top row, or
// the cat of a wheel level) leave the board in one scan.

#include <vector>

#include "board/GameLayer.h"
#include "board/GoalItem.h"
#include "board/PaopaoBig.h"
#include "board/model/BoardSearch.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

// One unmarked bubble in EGG_CHANCE releases an egg item.
constexpr int EGG_CHANCE = 100;
// Egg items 0..7 come from falling bubbles; n = item + 1 names the animation.
constexpr int GIFT_ANIMATION_MAX = 8;
constexpr float GIFT_X = 240;
constexpr float GIFT_ABOVE_TOP = 115;
constexpr float FALL_GRAVITY = 0.2f;
constexpr float FALL_SPIN = 5;
// Type codes 21 to 29 are clouded bubbles. Subtracting CLOUD_OFFSET gives the plain code, so 23
// becomes 3.
constexpr int CLOUD_TYPE_MIN = 21;
constexpr int CLOUD_TYPE_MAX = 29;
constexpr int CLOUD_OFFSET = 20;

// A finished effect armature of the level layer takes itself away.
void removeWhenComplete(GameLayer* layer, engine::Armature* armature) {
    // The callback keeps a plain pointer to the layer, so this suits only armatures that are
    // children of that layer, as both callers make them.
    armature->getAnimation()->setMovementEventCallFunc(
        [layer](engine::Armature* played, engine::MovementEventType event,
                const std::string& name) { layer->removeArmature(played, event, name); });
}

}  // namespace

// First step of a drop pass. findTheDownPaopao stops at a marked bubble, so marks left from an
// earlier pass would hide changes made since.
void GameLayer::resetAllPass() {
    for (auto& row : m_paopaoBoard) {
        for (PaopaoBig* bubble : row) {
            if (bubble) bubble->setIsPass(false);
        }
    }
}

// Only marks the bubbles that stay. The anchor depends on the mode, and downPaopao must follow to
// remove the rest.
void GameLayer::checkDownPaopao() {
    if (GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL) {
        CheckDownPaopaoZhuanquan();
    } else {
        checkDownPaopaoCommon();
    }
}

// Each occupied cell of row 0 is an anchor. If only columns 2 and 3 are filled and touch, the
// search from 2 marks both and the call for 3 returns at once.
void GameLayer::checkDownPaopaoCommon() {
    for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
        if (m_paopaoBoard[0][col]) findTheDownPaopao(0, col);
    }
}

// The cat's cell is the single anchor. Once the cat has left, that cell is empty, nothing gets
// marked, and the next downPaopao drops all that remains.
void GameLayer::CheckDownPaopaoZhuanquan() { findTheDownPaopao(m_catRow, m_catCol); }

void GameLayer::findTheDownPaopao(int row, int col) {
    if (!isBoardCell(row, col)) return;
    PaopaoBig* start = m_paopaoBoard[row][col];
    // Marked from an earlier anchor: all that hangs from it is marked too.
    if (!start || start->getIsPass()) return;
    // The first lambda decides which cells the search may enter, the second marks them. The second
    // uses the pointer unchecked because it relies on the first having turned away empty cells.
    BoardSearch::forEachJoined(
        {row, col}, [this](int r, int c) { return m_paopaoBoard[r][c] != nullptr; },
        [this](BoardCell cell) { m_paopaoBoard[cell.row][cell.col]->setIsPass(true); });
}

std::string GameLayer::getStringByInt(int n) {
    // The name is built with a fixed zero, so it fits one digit only: 3 gives "gf03", while 0 or 9
    // falls back to "gf01".
    if (n < 1 || n > GIFT_ANIMATION_MAX) return "gf01";
    return "gf0" + std::to_string(n);
}

// Last step of the pass. It trusts the marks, so it must come after resetAllPass and
// checkDownPaopao; run right after the reset alone, it would drop the whole board.
void GameLayer::downPaopao() {
    GameData* data = GameData::shareGameData();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* armatures = engine::ArmatureDataManager::getInstance();

    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            PaopaoBig* bubble = m_paopaoBoard[row][col];
            if (!bubble || bubble->getIsPass()) continue;

            // The upper bound is open, so the draw is 0 to 99 and just one value in a hundred
            // wins.
            if (Tool::random(0, EGG_CHANCE) == 1) {
                armatures->addArmatureFileInfo(GIFT_FILE);
                const int n = Tool::random(1, GIFT_ANIMATION_MAX + 1);
                // n runs from 1 to 8 and the stored index from 0 to 7. The item is counted before
                // the animation is made, so a missing animation does not cost the player the
                // reward.
                data->setEggRewardNum(n - 1, data->getEggRewardNum(n - 1) + 1);
                if (engine::Armature* gift = engine::Armature::create("gift")) {
                    gift->getAnimation()->play(getStringByInt(n));
                    gift->setPosition(GIFT_X, visible.height + GIFT_ABOVE_TOP);
                    removeWhenComplete(this, gift);
                    addChild(gift, GAME_LAYER_EGG_ITEM_Z);
                }
            }

            // Counted before the type is looked at, so birds, lightning and Heidong bubbles
            // lengthen the run too.
            setPaopaoLianxuNum(data->getLianxuNum() + 1);

            const int type = bubble->getType();
            if (type == Paopao_Niao) {
                removePaopaoFromPaopaoLayer(row, col);
                // Has to come before isEnoughNum, which compares the size of this array with the
                // goal; the bird freed here may be the one that completes it.
                m_xingxingArray.emplace_back(GoalItem::create(0));
                if (isEnoughNum()) {
                    gameoverFaShePaopao();
                    playActionGameOver_Baozha(
                        engine::Vec2(visible.width / 2, getPointByRowAndCol(0, 0).y));
                }
                playActionNiaoFlash(row, col);
            } else if (type == Paopao_Shandian) {
                playPaopaoShandian_collide(row, col);
            } else if (type == Paopao_Heidong) {
                const engine::Vec2 point = getActuralPoint(row, col);
                removePaopaoFromPaopaoLayer(row, col);
                armatures->addArmatureFileInfo(HEIDONG_FILE);
                if (engine::Armature* blast = engine::Armature::create("heidong")) {
                    blast->getAnimation()->play("heidongbaozhadonghua");
                    blast->setPosition(point);
                    removeWhenComplete(this, blast);
                    addChild(blast, GAME_LAYER_EXPLOSION_Z);
                }
            } else {
                // Read while the bubble is still in m_paopaoLayer. The falling bubble becomes a
                // child of the level layer instead, and the world position keeps it from jumping
                // on the screen.
                const engine::Vec2 point =
                    m_paopaoLayer->convertToWorldSpace(bubble->getPosition());
                const bool clouded = type >= CLOUD_TYPE_MIN && type <= CLOUD_TYPE_MAX;
                // Removal makes the bubble layer let go of the bubble. This reference keeps it
                // alive so the same object can be reused for the fall.
                engine::RefPtr<PaopaoBig> held(bubble);
                removePaopaoFromPaopaoLayer(row, col);
                // A bubble of plain pictures falls as it is; any other is made
                // anew, as a cloud's look is drawn afresh.
                PaopaoBig* falling = !clouded && bubble->resetForFall()
                                         ? bubble
                                         : PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
                // The cell is already cleared at this point, so the bubble is gone from the board
                // even when no falling one can be made.
                if (!falling) continue;
                falling->setPosition(point);
                falling->m_angle = 0;
                falling->m_angleSpeed = FALL_SPIN;
                // The open upper bound gives whole sideways speeds from -3 to 3.
                falling->m_vx = static_cast<float>(Tool::random(-3, 4));
                falling->m_vy = 0;
                falling->m_gravity = FALL_GRAVITY;
                falling->setPaopaoState(PAOPAO_STATE_DOWN);
                // The value is stored in the bubble now, so a later change of the counter does not
                // alter this one.
                falling->setScoreLianji(data->getLianjiNum());
                addChild(falling, GAME_LAYER_PAOPAO_Z);
                // isGameOver waits for this array to empty, so the level cannot end while bubbles
                // are still falling.
                m_paopaoDownArray.emplace_back(falling);
                if (type >= CLOUD_TYPE_MIN && type <= CLOUD_TYPE_MAX) {
                    // The bubble was made with its clouded code and turns into the plain one here,
                    // 25 into 5 for example, before its cloud is taken off.
                    falling->setType(static_cast<Paopao_Type>(type - CLOUD_OFFSET));
                    falling->removeYun();
                }
            }
        }
    }
    // Comes after the scan because the drops above may have emptied cells around the cat.
    downPaopaoZhuanquan();
}

void GameLayer::downPaopaoZhuanquan() {
    if (GameData::shareGameData()->getGameMode() != GAME_MODE_WHEEL) return;
    if (!isBoardCell(m_catRow, m_catCol)) return;
    PaopaoBig* cat = m_paopaoBoard[m_catRow][m_catCol];
    // Also ends the call after the cat has been freed, so it cannot be freed twice.
    if (!cat || cat->getType() != Paopao_Cat) return;

    const int empty = BoardSearch::emptyAround(boardGrid(), {m_catRow, m_catCol});
    // The cat changes its look once, at the first empty neighbour; the flag keeps later passes
    // from starting that action again.
    if (!cat->getIsChange() && empty > 0) {
        cat->setIsChange(true);
        cat->changeActionCat_xiaolian(1);
    }
    if (empty == BoardSearch::CAT_FREE_EMPTY) {
        cat->removeFromParent();
        // The board keeps a plain pointer, so the cell is cleared as soon as the node is removed.
        // The row and column stay valid for the flight that starts next.
        m_paopaoBoard[m_catRow][m_catCol] = nullptr;
        playActionCat(m_catRow, m_catCol);
    }
}
