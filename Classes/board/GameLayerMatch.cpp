// The match test of a landed shot, the burst wave that pops a matched group
// ring by ring, and the run of removed bubbles that switches frenzy.

#include <algorithm>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/BoardSearch.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

// Resolves a landed shot: the same-type group around the goal cell is collected, and three or more
// bubbles become a BurstWave while fewer reset the combos. The group leaves the board array at
// once, but its bubbles stay visible and pop in steps of 0.05 seconds, ordered by distance from
// the shot. A marker node times each step and carries the step number in its tag. Waves have their
// own ids, so a new match can start while an older one is still popping. Finished pops feed the
// run counter that turns frenzy on.
constexpr int MATCH_SIZE = 3;
constexpr float WAVE_STEP_SECONDS = 0.05f;
// The run value at which frenzy starts: 20 turns it on, 19 or less turns it off.
constexpr int KUANGRE_RUN = 20;
constexpr int SOUND_POP = 6;
constexpr int SOUND_KUANGRE = 2;
// Praise effects: group of 4 -> 31 ... 10 or more -> 37.
constexpr int PRAISE_SIZE_MIN = 4;
constexpr int PRAISE_SIZE_MAX = 10;
constexpr int PRAISE_SOUND_BASE = 27;
constexpr int HUOLONG_WIN = 2;
constexpr int HUOLONG_HURT = 3;
constexpr int CAT_HAPPY = 0;
constexpr int CAT_CRY = 1;
constexpr const char* BURST_NAME = "paopaobaozha";

void playPraise(int sameNum) {
    if (sameNum < PRAISE_SIZE_MIN) return;
    Music::sharedMusic()->soundPlay(PRAISE_SOUND_BASE + std::min(sameNum, PRAISE_SIZE_MAX), false);
}

// Matches by address, not by value, and removes the first hit only. The array's reference goes
// with the entry, so a caller that still needs the object must hold its own.
template <typename T>
bool eraseEntry(RefArray<T>& array, const engine::Ref* entry) {
    auto found = std::find_if(array.begin(), array.end(),
                              [entry](const auto& listed) { return listed.get() == entry; });
    if (found == array.end()) return false;
    array.erase(found);
    return true;
}

}  // namespace

// The order matters. The count is cleared first because the search only adds to it,
// removeTheSamePaopao sets the wave id that step 0 looks up, and the matched cells are already
// empty when checkDownPaopao runs.
void GameLayer::checkRemovePaopao() {
    m_sameNum = 0;
    if (isBoardCell(rowGoal, colGoal) && m_paopaoBoard[rowGoal][colGoal]) {
        findTheSamePaopao(rowGoal, colGoal, m_paopaoBoard[rowGoal][colGoal]->getType());
    }
    removeTheSamePaopao();
    paopaoRemoveArray(0);
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

// Adds to m_sameNum and m_paopaoTheSameArray without clearing either. An empty start cell, or one
// of another type, adds nothing.
void GameLayer::findTheSamePaopao(int row, int col, Paopao_Type type) {
    const BoardGrid grid = boardGrid();
    if (!grid.isOccupied(row, col) || grid.typeAt(row, col) != type) return;
    for (const BoardCell& cell : BoardSearch::sameGroup(grid, {row, col})) {
        PaopaoBig* bubble = m_paopaoBoard[cell.row][cell.col];
        m_sameNum += 1;
        bubble->setIsSame(true);
        m_paopaoTheSameArray.emplace_back(bubble);
    }
}

void GameLayer::removeTheSamePaopao() {
    // The group is what the search added: bubbles of earlier waves still
    // waiting to pop are off the board and belong to their own wave.
    RefArray<PaopaoBig> group;
    for (const auto& bubble : m_paopaoTheSameArray) {
        const bool inWave =
            std::any_of(m_burstWaves.begin(), m_burstWaves.end(), [&](const BurstWave& wave) {
                return std::any_of(
                    wave.bubbles.begin(), wave.bubbles.end(),
                    [&](const auto& listed) { return listed.get() == bubble.get(); });
            });
        if (!inWave) group.push_back(bubble);
    }
    GameData* data = GameData::shareGameData();
    const bool wheel = data->getGameMode() == GAME_MODE_WHEEL;
    PaopaoBig* cat = isBoardCell(m_catRow, m_catCol) ? m_paopaoBoard[m_catRow][m_catCol] : nullptr;
    // From here on a non-null cat means the remembered cell really holds one; another bubble may
    // have taken that place.
    if (cat && cat->getType() != Paopao_Cat) cat = nullptr;

    if (m_sameNum < MATCH_SIZE) {
        // Id 0 stands for no wave. The step 0 call that follows then has nothing to pop, and its
        // praise stays silent because a miss is below the praise size.
        m_lastBurstWaveId = 0;
        if (!isGameOver()) setHuolongAction(HUOLONG_HURT);
        for (const auto& bubble : group) {
            bubble->setIsSame(false);
            bubble->setScoreLianji(0);
            bubble->setScoreLianji_kuangre(0);
            // Safe to erase while looping, because the loop walks the separate group list. Without
            // this the missed bubbles would still be listed at the next search.
            eraseEntry(m_paopaoTheSameArray, bubble.get());
        }
        if (wheel && cat) cat->changeActionCat_biaoqing(CAT_CRY);
        deleteHudie();
        setPaopaoLianxuNum(0);
        data->setLianjiNum(0);
        data->setLianjiNum_kuangre(0);
        return;
    }

    if (!isGameOver()) setHuolongAction(HUOLONG_WIN);
    const int combo = data->getLianjiNum() + 1;
    data->setLianjiNum(combo);
    // The frenzy combo only grows once it has started, so it stays 0.
    int kuangreCombo = data->getLianjiNum_kuangre();
    if (kuangreCombo > 0) kuangreCombo += 1;
    data->setLianjiNum_kuangre(kuangreCombo);

    const engine::Vec2 origin = getPointByRowAndCol(rowGoal, colGoal);
    const float ring = cellDiameter() / 2;
    BurstWave wave;
    wave.id = m_burstWaveNextId++;
    m_lastBurstWaveId = wave.id;
    wave.sameNum = m_sameNum;
    for (const auto& bubble : group) {
        const engine::Vec2 p = getPointByRowAndCol(bubble->m_row, bubble->m_col);
        const float distance = Tool::getDistance(origin.x, origin.y, p.x, p.y);
        // Rings are half a cell wide and the fraction is cut off: with a ring of 20, a bubble 45
        // away gets 45 / 20 = 2 and the landed bubble gets 0. The index is the step at which the
        // bubble pops.
        bubble->setRemoveIndex(ring > 0 ? static_cast<int>(distance / ring) : 0);
        bubble->setScoreLianji(combo);
        bubble->setScoreLianji_kuangre(kuangreCombo);
        // The cell is cleared only if it still holds this very bubble, so another one placed there
        // is not lost. Clearing it now, before the pop, keeps later searches from counting a
        // bubble that is about to vanish.
        if (isBoardCell(bubble->m_row, bubble->m_col) &&
            m_paopaoBoard[bubble->m_row][bubble->m_col] == bubble.get()) {
            m_paopaoBoard[bubble->m_row][bubble->m_col] = nullptr;
        }
        wave.bubbles.push_back(bubble);
    }
    m_burstWaves.push_back(std::move(wave));
    addHudie(getActuralPoint(rowGoal, colGoal));
    if (wheel && cat) cat->changeActionCat_biaoqing(CAT_HAPPY);
}

// Starts or continues the latest wave; the timed steps use the overload with an explicit id.
void GameLayer::paopaoRemoveArray(int step) { paopaoRemoveArray(step, m_lastBurstWaveId); }

// Pops the bubbles whose index equals step, then schedules the next step. The chain ends when the
// wave's list is empty, not at a fixed step. With indexes 0 and 2, step 1 pops nothing but still
// passes the chain on to step 2.
void GameLayer::paopaoRemoveArray(int step, int waveId) {
    auto wave = std::find_if(m_burstWaves.begin(), m_burstWaves.end(),
                             [waveId](const BurstWave& w) { return w.id == waveId; });
    if (wave == m_burstWaves.end()) {
        // No wave under way: the last search was a miss.
        playPraise(m_sameNum);
        return;
    }
    if (wave->bubbles.empty()) {
        playPraise(wave->sameNum);
        m_burstWaves.erase(wave);
        return;
    }
    // A copy: the pops below are later callbacks, but nothing may shift the walk.
    const RefArray<PaopaoBig> bubbles = wave->bubbles;
    for (const auto& bubble : bubbles) {
        if (bubble->getRemoveIndex() != step) continue;
        // Popping now: no later step of any chain pops it again.
        bubble->setRemoveIndex(-1);
        const int row = bubble->m_row;
        const int col = bubble->m_col;
        checkPaopaoYunwu(row, col);
        const engine::Vec2 local = bubble->getPosition();
        // Scored while the bubble is still in its layer, since its position has to be converted
        // from that layer's space.
        updataGameScore(getPaopaoScoreBase(bubble.get()),
                        m_paopaoLayer ? m_paopaoLayer->convertToWorldSpace(local) : local);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(BURST_FILE);
        if (engine::Armature* burst = engine::Armature::create(BURST_NAME)) {
            burst->getAnimation()->setMovementEventCallFunc(
                [this](engine::Armature* armature, engine::MovementEventType event,
                       const std::string& name) { removeArmature(armature, event, name); });
            burst->getAnimation()->play(BURST_NAME);
            // The effect is a child of this layer, so it uses getActuralPoint; bubbles inside
            // m_paopaoLayer are placed with getPointByRowAndCol.
            burst->setPosition(getActuralPoint(row, col));
            addChild(burst, GAME_LAYER_EXPLOSION_Z, GAME_LAYER_BURST_TAG);
        }
        // The bubble is removed at the end of this action, which also takes it out of the wave's
        // list.
        bubble->runAction(
            engine::Sequence::create(engine::ScaleTo::create(WAVE_STEP_SECONDS, 1.0f),
                                     engine::CallFuncN::create([this](engine::Node* node) {
                                         removePaopaoActionBack(node);
                                     })));
    }
    Music::sharedMusic()->soundPlay(SOUND_POP, false);
    engine::Node* marker = engine::Node::create();
    if (!marker) return;
    addChild(marker, 0, GAME_LAYER_BURST_RING_TAG_BASE + step);
    // Scaling an empty node to 1 shows nothing; the action serves as a timer for the next step.
    marker->runAction(
        engine::Sequence::create(engine::ScaleTo::create(WAVE_STEP_SECONDS, 1.0f),
                                 engine::CallFuncN::create([this, waveId](engine::Node* node) {
                                     removePaopaoPerTime(node, waveId);
                                 })));
}

void GameLayer::removePaopaoPerTime(engine::Node* marker) {
    removePaopaoPerTime(marker, m_lastBurstWaveId);
}

// The tag is the base plus the step, so subtracting base - 1 gives the step after it: base + 2
// yields 3. The id comes from the callback, so a newer match does not divert this chain.
void GameLayer::removePaopaoPerTime(engine::Node* marker, int waveId) {
    if (!marker) return;
    // Keeps the marker alive until this method has finished with it.
    engine::RefPtr<engine::Node> held(marker);
    paopaoRemoveArray(marker->getTag() - (GAME_LAYER_BURST_RING_TAG_BASE - 1), waveId);
    marker->removeFromParent();
}

// The final step of one pop. The bubble's m_row and m_col are still read here although its board
// cell was emptied when the wave began.
void GameLayer::removePaopaoActionBack(engine::Node* node) {
    auto* bubble = dynamic_cast<PaopaoBig*>(node);
    if (!bubble) return;
    // The parent and both lists let go of the bubble below, so this reference keeps it valid until
    // the end.
    engine::RefPtr<PaopaoBig> held(bubble);
    if (GameData::shareGameData()->getGameMode() == GAME_MODE_STAR && bubble->m_row == 0) {
        addXingxing(bubble->m_col);
    }
    bubble->removeFromParent();
    eraseEntry(m_paopaoTheSameArray, bubble);
    for (BurstWave& wave : m_burstWaves) {
        // One hit is enough: removeTheSamePaopao leaves bubbles of earlier waves out of a new one.
        if (eraseEntry(wave.bubbles, bubble)) break;
    }
    setPaopaoLianxuNum(GameData::shareGameData()->getLianxuNum() + 1);
}

// Frenzy changes only when the run crosses the limit. Going from 19 to 20 starts it with its
// sound, 21 leaves it running, and the 0 set by a miss stops it.
void GameLayer::setPaopaoLianxuNum(int n) {
    GameData* data = GameData::shareGameData();
    if (n < KUANGRE_RUN) {
        if (data->getIsKuangre()) {
            stopActionKuangre();
            data->setisKuangre(false);
        }
    } else if (!data->getIsKuangre()) {
        playActionKuangre();
        data->setisKuangre(true);
        Music::sharedMusic()->soundPlay(SOUND_KUANGRE, false);
    }
    data->setLianxuNum(n);
}

void GameLayer::removePaopaoFromPaopaoLayer(int row, int col) {
    if (!isBoardCell(row, col)) return;
    PaopaoBig* bubble = m_paopaoBoard[row][col];
    if (!bubble) return;
    // The slot is emptied before the bubble leaves the layer, so the board does not keep a pointer
    // to a bubble that may be released.
    m_paopaoBoard[row][col] = nullptr;
    bubble->removeFromParent();
}
