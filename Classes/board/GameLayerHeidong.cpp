// The black hole: each swallowed shot circles it once while it shrinks; from
// the third swallowed shot on (a rainbow bubble counts three) it explodes.

#include <algorithm>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/YuanAction.h"
#include "board/YuanConfig.h"
#include "board/model/BlackHole.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "shell/Music.h"

namespace {

// Handles a shot that meets a black hole. actionHeidong replaces the shot with a circling copy,
// raises the hole's count at once and starts a delay on the hole; when it ends, actionHeidong_Back
// either shows the new count or blows the hole up and drops what it held. m_heidongSwallowArray
// has one entry per running delay, which is what isHeidongSwallowing looks at.
constexpr int SOUND_SWALLOW = 38;
constexpr int SOUND_EXPLODE = 39;
constexpr float ORBIT_SECONDS = 1.0f;
constexpr float ORBIT_END_SCALE = 0.1f;
// Slightly longer than the orbit, so the copy is gone before the hole reacts.
constexpr float SWALLOW_SECONDS = 1.05f;

}  // namespace

void GameLayer::actionHeidong(PaopaoBig* shot, int row, int col, float radius) {
    if (!shot) return;
    // Keeps the shot alive to the end of the method: removing it from its parent and from the role
    // list could otherwise free it while it is still compared.
    engine::RefPtr<PaopaoBig> heldShot(shot);
    Music::sharedMusic()->soundPlay(SOUND_SWALLOW, false);
    const engine::Vec2 centre = getPointByRowAndCol(row, col);

    if (PaopaoBig* copy = PaopaoBig::initWithType(shot->getType())) {
        copy->setPosition(centre);
        copy->setPaopaoRowAndCol(row, col);
        copy->setPaopaoState(PAOPAO_STATE_LANDED);
        m_paopaoLayer->addChild(copy);
        YuanConfig orbit;
        orbit.center = centre;
        orbit.radiusX = radius / 2;
        orbit.radiusY = radius / 2;
        orbit.isCounterClockwise = true;
        orbit.zOrders = {0, 0};
        // Written as endless, but yuanAction_Back removes the copy after the first round, which
        // ends it.
        copy->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(YuanAction::create(ORBIT_SECONDS, orbit),
                                  engine::ScaleTo::create(ORBIT_SECONDS, ORBIT_END_SCALE)),
            engine::CallFuncN::create([this](engine::Node* node) { yuanAction_Back(node); }),
            nullptr)));
    }

    PaopaoBig* blackHole = isBoardCell(row, col) ? m_paopaoBoard[row][col] : nullptr;
    if (blackHole) {
        // Counted now, not after the delay. Three ordinary shots in quick succession bring the
        // count to 3 before the first delay ends, so that first end already explodes the hole.
        blackHole->m_heidongNum =
            BlackHole::afterSwallowing(blackHole->m_heidongNum, shot->getType());
        // Holes taken off the board meanwhile never end their delays.
        std::erase_if(m_heidongSwallowArray, [](const engine::RefPtr<PaopaoBig>& hole) {
            return hole->getParent() == nullptr;
        });
        // The same hole may be listed several times, once for each swallow.
        m_heidongSwallowArray.emplace_back(blackHole);
        blackHole->runAction(engine::Sequence::create(
            engine::ScaleTo::create(SWALLOW_SECONDS, 1.0f),
            engine::CallFuncN::create([this](engine::Node* node) { actionHeidong_Back(node); }),
            nullptr));
    }

    shot->removeFromParent();
    for (auto entry = m_paopaoRoleArray.begin(); entry != m_paopaoRoleArray.end(); ++entry) {
        if (entry->get() == shot) {
            m_paopaoRoleArray.erase(entry);
            break;
        }
    }
}

void GameLayer::actionHeidong_Back(engine::Node* node) {
    auto* blackHole = dynamic_cast<PaopaoBig*>(node);
    if (!blackHole) return;
    // The hole leaves the list and its parent below, yet its members are still read.
    engine::RefPtr<PaopaoBig> held(blackHole);
    auto isThisHole = [blackHole](const engine::RefPtr<PaopaoBig>& hole) {
        return hole.get() == blackHole;
    };
    const auto swallow =
        std::find_if(m_heidongSwallowArray.begin(), m_heidongSwallowArray.end(), isThisHole);
    // Takes out one entry only, as the hole's other delays are still running.
    if (swallow != m_heidongSwallowArray.end()) m_heidongSwallowArray.erase(swallow);
    if (!BlackHole::explodes(blackHole->m_heidongNum)) {
        blackHole->setHeidongAction(blackHole->m_heidongNum);
        return;
    }
    // Its other swallows end with it.
    std::erase_if(m_heidongSwallowArray, isThisHole);
    // Converted while the hole still has its place, because the blast is added to this layer.
    const engine::Vec2 point = m_paopaoLayer->convertToWorldSpace(blackHole->getPosition());
    const int row = blackHole->m_row;
    const int col = blackHole->m_col;
    // Cleared only if the cell still holds this hole, so another bubble there is not lost.
    if (isBoardCell(row, col) && m_paopaoBoard[row][col] == blackHole) {
        m_paopaoBoard[row][col] = nullptr;
    }
    blackHole->removeFromParent();

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(HEIDONG_FILE);
    if (engine::Armature* blast = engine::Armature::create("heidong")) {
        blast->getAnimation()->play("heidongbaozhadonghua");
        blast->setPosition(point);
        blast->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removeArmature(armature, event, name); });
        addChild(blast, GAME_LAYER_EXPLOSION_Z);
    }
    Music::sharedMusic()->soundPlay(SOUND_EXPLODE, false);
    // What hung only from the black hole must not stay stuck in the air.
    resetAllPass();
    checkDownPaopao();
    downPaopao();
}

bool GameLayer::isHeidongSwallowing() const {
    for (const auto& hole : m_heidongSwallowArray) {
        // A listed hole without a parent has left the board and no longer counts as busy.
        if (hole->getParent()) return true;
    }
    return false;
}

void GameLayer::yuanAction_Back(engine::Node* node) {
    if (node) node->removeFromParent();
}
