// The per-frame play loop and the flight of the shots.

#include <algorithm>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Score.h"
#include "board/model/FireBall.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"

namespace {

// A trail flame every this many frames of fire-ball flight.
constexpr int HUOYAN_TRAIL_FRAMES = 10;

}  // namespace

// The elapsed time is ignored, so shots advance by one step per call, not per second. Shots move
// and land first, so the later checks of the same pass already see the board and the scroll blocks
// they leave behind.
void GameLayer::updataAll(float) {
    checkPaopaoFashe();
    checkHuoyanNearPaopao();
    checkPaopaoDown();
    checkGameScore();
    checkPaopaoLayer();
    checkGameOver();
}

// Walks the list by index, since the landing steps and the branches below erase from it while the
// loop runs and an iterator would not survive that. Each branch that erases also corrects i.
void GameLayer::checkPaopaoFashe() {
    for (int i = 0; i < static_cast<int>(m_paopaoRoleArray.size()); ++i) {
        // Held for the whole step: the landing steps may take it off the list.
        engine::RefPtr<PaopaoBig> shot = m_paopaoRoleArray[i];
        shot->cycle();
        const engine::Vec2 position = shot->getPosition();

        if (shot->getType() == Paopao_Huoyan) {
            // The top of the window, so a tall screen's upper rows burn too.
            const float top = engine::Director::getInstance()->getWinSize().height;
            // The cat can end a fire ball's flight only in wheel mode and while its cell really
            // holds a Paopao_Cat. isBoardCell comes first because the two tests after it index the
            // board with the same row and column.
            const bool catStops = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL &&
                                  isBoardCell(m_catRow, m_catCol) &&
                                  m_paopaoBoard[m_catRow][m_catCol] &&
                                  m_paopaoBoard[m_catRow][m_catCol]->getType() == Paopao_Cat;
            const BoardPoint cat = catStops ? actualBoardPoint(m_catRow, m_catCol) : BoardPoint{};
            const bool ends = FireBall::ends(shot->m_bounceNum, BoardPoint{position.x, position.y},
                                             shot->m_radius, top, catStops ? &cat : nullptr);
            if (!ends) {
                m_huoyanFrame += 1;
                // The counter is a member shared by the fire balls in flight, so two of them
                // advance it twice per pass. Counting from 0, one ball leaves a flame on its
                // frames 10, 20, 30 and so on.
                if (m_huoyanFrame % HUOYAN_TRAIL_FRAMES == 0) {
                    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(HUOYAN_FILE);
                    if (engine::Armature* flame = engine::Armature::create("huoyan")) {
                        flame->getAnimation()->play("fire_end");
                        flame->setPosition(position);
                        addChild(flame, GAME_LAYER_HUOYAN_TRAIL_Z);
                        m_paopaoHuoyanArray.emplace_back(flame);
                    }
                }
                checkHuoyan(shot.get());
                // A fire ball in flight never reaches the collision and landing code below;
                // checkHuoyan deals with it at its new position instead.
                continue;
            }
            // Only one entry goes, if there is one. checkPaopaoLayer waits for this list to be
            // empty, so entries added for other reasons keep holding the bubble layer.
            if (!m_movePaopaoLayerCondition.empty()) {
                m_movePaopaoLayerCondition.erase(m_movePaopaoLayerCondition.begin());
            }
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(HUOYAN_FILE);
            if (engine::Armature* bomb = engine::Armature::create("huoyan")) {
                bomb->getAnimation()->play("fire_bomb");
                bomb->getAnimation()->setMovementEventCallFunc(
                    [this](engine::Armature* armature, engine::MovementEventType event,
                           const std::string& name) { removeArmature(armature, event, name); });
                bomb->setPosition(position);
                addChild(bomb, GAME_LAYER_HUOYAN_BOMB_Z);
            }
            // The next shot slides into slot i, so i steps back and the loop's increment visits
            // that slot again. Without it, erasing entry 1 of three would skip the former entry 2
            // for this frame. The local reference keeps the shot alive for removeFromParent.
            m_paopaoRoleArray.erase(m_paopaoRoleArray.begin() + i);
            shot->removeFromParent();
            --i;
            continue;
        }

        if (position.y < 0) {
            // Reflected down from the ceiling and out at the bottom: lost.
            m_paopaoRoleArray.erase(m_paopaoRoleArray.begin() + i);
            shot->removeFromParent();
            --i;
            continue;
        }
        if (!checkCollidePaopao(shot.get())) continue;

        collideMove(rowGoal, colGoal);
        if (shot->getType() == Paopao_Caihong) {
            checkCaihongAll(rowGoal, colGoal);
        } else {
            checkPaopaoYunwu(rowGoal, colGoal);
            checkPaopaoShandian(rowGoal, colGoal);
            checkRemovePaopao();
        }
        // The shot stays on the board as the landed bubble.
        auto listed = std::find_if(m_paopaoRoleArray.begin(), m_paopaoRoleArray.end(),
                                   [&](const auto& entry) { return entry.get() == shot.get(); });
        if (listed != m_paopaoRoleArray.end()) {
            if (listed - m_paopaoRoleArray.begin() <= i) --i;
            m_paopaoRoleArray.erase(listed);
        }
    }
}

void GameLayer::checkGameScore() {
    for (std::size_t i = 0; i < m_scroeArray.size();) {
        Score* score = m_scroeArray[i].get();
        // The pointer is borrowed from the list, so the score leaves its parent before the erase
        // drops the list's reference. The index advances only when nothing was erased.
        if (score->m_isFlyBack) {
            score->removeFromParent();
            m_scroeArray.erase(m_scroeArray.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void GameLayer::checkPaopaoLayer() {
    // The layer is repositioned only when nothing blocks it, m_paopaoTheSameArray is empty and no
    // layer move is under way. One leftover block entry is enough to hold it for good, so whoever
    // adds one must also take it off.
    if (m_movePaopaoLayerCondition.empty() && m_paopaoTheSameArray.empty() &&
        !m_isMovePaopaoLayer) {
        setPaopaoLayerPos();
    }
}

void GameLayer::removeArmature(engine::Armature* armature, engine::MovementEventType event,
                               const std::string&) {
    // An armature also reports events other than its end, such as the start of a movement; acting
    // on those would take the effect off before it had played.
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
}
