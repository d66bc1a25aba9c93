// Falling bubbles on their way down: butterflies, pegs and the five jars.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/HuDie.h"
#include "board/PaopaoBig.h"
#include "board/model/ScoreMath.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

// Where the jars armature stands; its bones are in its own space.
const engine::Vec2 JARS_POSITION(240, 80);
constexpr float HUDIE_RADIUS = 10;
constexpr float DEG_TO_RAD = 0.0174533f;
constexpr float HUDIE_ARRIVE_SECONDS = 0.8f;
constexpr float HUDIE_LEAVE_SECONDS = 1.0f;
constexpr int HUDIE_SLOT_COUNT = 6;
constexpr int HUDIE_LEAVING_AT_ONCE = 2;
constexpr float SCORE_ABOVE = 50;
constexpr int JAR_SCORES[] = {100, 500, 1000, 500, 100};
constexpr int JAR_COUNT = 5;

constexpr int SOUND_HUDIE_ARRIVE = 23;
constexpr int SOUND_HUDIE_LEAVE = 24;
constexpr int SOUND_HUDIE_HIT_FIRST = 25;
constexpr int SOUND_HUDIE_HIT_LAST = 28;
constexpr int SOUND_PEG = 40;
constexpr int SOUND_JAR = 41;

void playSound(int id) { Music::sharedMusic()->soundPlay(id, false); }

// A bounce within 5 degrees of straight up is pushed out to 5 degrees;
// exactly straight up stays.
float pushOffVertical(float degrees) {
    if (degrees > 85 && degrees < 90) return 85;
    if (degrees > 90 && degrees < 95) return 95;
    return degrees;
}

// Puts the bubble on the obstacle's rim in direction `degrees` and sends it
// off that way, `loss` slower when it moved faster than 2.
void bounceOff(PaopaoBig* bubble, const engine::Vec2& centre, float distance, float degrees,
               double loss) {
    const float radians = degrees * DEG_TO_RAD;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    bubble->setPosition(centre.x + distance * cosA, centre.y + distance * sinA);
    double speed = std::sqrt(static_cast<double>(bubble->m_vx) * bubble->m_vx +
                             static_cast<double>(bubble->m_vy) * bubble->m_vy);
    if (speed > 2) speed -= loss;
    bubble->m_vx = static_cast<float>(speed * cosA);
    bubble->m_vy = static_cast<float>(speed * sinA);
}

struct Peg {
    engine::Vec2 centre;
    float radius;
    float right;
};

Peg pegOf(engine::Bone* bone) {
    const engine::Rect box = bone->getDisplayBoundingBox();
    return {engine::Vec2(box.origin.x + box.size.width / 2 + JARS_POSITION.x,
                         box.origin.y + box.size.height / 2 + JARS_POSITION.y),
            box.size.width / 2, box.getMaxX() + JARS_POSITION.x};
}

// The pegs stand still within a frame: measured once for every falling bubble.
std::vector<Peg> pegsOf(const RefArray<engine::Bone>& bones) {
    std::vector<Peg> pegs;
    pegs.reserve(bones.size());
    for (const engine::RefPtr<engine::Bone>& bone : bones) pegs.push_back(pegOf(bone.get()));
    return pegs;
}

template <typename T>
bool eraseFrom(RefArray<T>& list, T* item) {
    auto found = std::find_if(list.begin(), list.end(), [item](const engine::RefPtr<T>& entry) {
        return entry.get() == item;
    });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Takes a falling bubble off the list and marks it, so that a walk over an
// older copy of the list skips it; false when it was not listed.
bool takeOffDownArray(RefArray<PaopaoBig>& falling, PaopaoBig* bubble) {
    if (bubble->m_isOffDownArray || !eraseFrom(falling, bubble)) return false;
    bubble->m_isOffDownArray = true;
    return true;
}

// A falling bubble against the pegs: a peg it touches sends it off, a jar
// below the pegs takes it (and scores). Only a hit changes anything, and a
// hit ends the walk.
void collideWithPegs(GameLayer& layer, PaopaoBig* bubble, const std::vector<Peg>& pegs) {
    const engine::Vec2 p = bubble->getPosition();
    const float r = layer.cellDiameter() / 2;
    for (const Peg& peg : pegs) {
        if (Tool::isCircleCollision(p, r, peg.centre, peg.radius)) {
            playSound(SOUND_PEG);
            const float a =
                pushOffVertical(Tool::getRotate(p.x - peg.centre.x, p.y - peg.centre.y));
            bounceOff(bubble, peg.centre, r + peg.radius, a, 2);
            return;
        }
        if (p.y < peg.centre.y - peg.radius) {
            playSound(SOUND_JAR);
            engine::RefPtr<PaopaoBig> held(bubble);
            takeOffDownArray(layer.getPaopaoDownArray(), bubble);
            bubble->removeFromParent();
            layer.changeActionYanwu(p);
            return;
        }
    }
}

}  // namespace

void GameLayer::checkPaopaoDown() {
    if (m_paopaoDownArray.empty()) return;
    // Each bubble held for its step; one that leaves the list costs no other its step.
    const RefArray<PaopaoBig> falling = m_paopaoDownArray;
    const std::vector<Peg> pegs = pegsOf(m_collideBoneArray);
    for (const engine::RefPtr<PaopaoBig>& bubble : falling) {
        if (bubble->m_isOffDownArray) continue;
        bubble->cycleDown();
        cycleCollideHudie(bubble.get());
        collideWithPegs(*this, bubble.get(), pegs);
        // Without a jar to catch it a bubble would fall for ever and the level
        // could never end: past the bottom of the screen it is gone.
        const float half = bubble->getContentSize().height / 2;
        if (bubble->getPositionY() < -half && takeOffDownArray(m_paopaoDownArray, bubble.get())) {
            bubble->removeFromParent();
        }
    }
}

void GameLayer::cycleCollideHudie(PaopaoBig* bubble) {
    const engine::Vec2 p = bubble->getPosition();
    const float r = cellDiameter() / 2;
    auto touches = [&p, r](HuDie* butterfly) {
        return butterfly->getIsCanCollide() &&
               Tool::isCircleCollision(p, r, butterfly->getPosition(), HUDIE_RADIUS);
    };
    // Nothing changes the list before a hit; a hit's points may, so the walk
    // goes on over a copy of the butterflies from the first one hit.
    std::size_t first = 0;
    while (first < m_hudieArray.size() && !touches(m_hudieArray[first].get())) ++first;
    if (first == m_hudieArray.size()) return;
    const RefArray<HuDie> butterflies(m_hudieArray.begin() + static_cast<std::ptrdiff_t>(first),
                                      m_hudieArray.end());
    for (const engine::RefPtr<HuDie>& butterfly : butterflies) {
        if (!touches(butterfly.get())) continue;
        const engine::Vec2 q = butterfly->getPosition();
        if (bubble->isAddCollideHudieTime()) {
            bubble->setCollideHudieTime(bubble->getCollideHudieTime() + 1);
        } else {
            bubble->setCollideHudieTime(0);
        }
        bubble->setTiemLast(PaopaoBig::getTimeNow());
        const int hits = bubble->getCollideHudieTime();
        playSound(std::min(SOUND_HUDIE_HIT_FIRST + hits, SOUND_HUDIE_HIT_LAST));
        updataGameScore(saturatingTimes(getPaopaoScoreBase(bubble), hits + 1),
                        engine::Vec2(q.x, q.y + SCORE_ABOVE));
        const float a = pushOffVertical(Tool::getRotate(p.x - q.x, p.y - q.y));
        bounceOff(bubble, q, r + HUDIE_RADIUS, a, 1);
        butterfly->setActionIndex(1);
    }
}

void GameLayer::cycleCollideBone(PaopaoBig* bubble) {
    collideWithPegs(*this, bubble, pegsOf(m_collideBoneArray));
}

void GameLayer::changeActionYanwu(engine::Vec2 point) {
    // Right of every divider is the rightmost jar.
    int jar = JAR_COUNT - 1;
    int divider = 0;
    for (int peg = 2; peg <= HUDIE_SLOT_COUNT; ++peg, ++divider) {
        const std::string name = "hit" + std::to_string(peg);
        auto found = std::find_if(
            m_collideBoneArray.begin(), m_collideBoneArray.end(),
            [&name](const engine::RefPtr<engine::Bone>& bone) { return bone->getName() == name; });
        if (found != m_collideBoneArray.end() && point.x < pegOf(found->get()).right) {
            jar = divider;
            break;
        }
    }
    engine::Vec2 scoreAt(point.x, point.y + SCORE_ABOVE);
    if (jar < static_cast<int>(m_yanwuArray.size())) {
        engine::Armature* smoke = m_yanwuArray[jar].get();
        smoke->getAnimation()->stop();
        smoke->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { actionYanwu_back(armature, event, name); });
        smoke->getAnimation()->play("yanwu1");
        scoreAt = engine::Vec2(smoke->getPositionX(), smoke->getPositionY() + SCORE_ABOVE);
    }
    updataGameScore(JAR_SCORES[jar], scoreAt);
}

void GameLayer::actionYanwu_back(engine::Armature* armature, engine::MovementEventType event,
                                 const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->getAnimation()->play("yanwu0");
}

void GameLayer::addHudie(engine::Vec2 point) {
    if (m_hudieTypeArray.empty()) return;
    const int index = Tool::random(0, static_cast<int>(m_hudieTypeArray.size()));
    const int slot = m_hudieTypeArray[index];
    m_hudieTypeArray.erase(m_hudieTypeArray.begin() + index);
    HuDie* butterfly = HuDie::create();
    if (!butterfly) {
        m_hudieTypeArray.push_back(slot);
        return;
    }
    butterfly->setIndexPos(slot);
    butterfly->setPosition(point);
    addChild(butterfly, GAME_LAYER_HUDIE_Z);

    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const float x = std::floor(width * slot / 7);
    static const engine::Vec2 SLOT_OFFSETS[HUDIE_SLOT_COUNT] = {{0, 270},  {0, 210}, {-30, 300},
                                                                {30, 290}, {0, 200}, {0, 260}};
    const int i = std::clamp(slot, 1, HUDIE_SLOT_COUNT) - 1;
    const engine::Vec2 target(x + SLOT_OFFSETS[i].x, SLOT_OFFSETS[i].y);
    butterfly->runAction(engine::Sequence::create(
        engine::MoveTo::create(HUDIE_ARRIVE_SECONDS, target),
        engine::CallFuncN::create([this](engine::Node* node) { hudieBack(node); }), nullptr));
    playSound(SOUND_HUDIE_ARRIVE);
}

void GameLayer::hudieBack(engine::Node* node) {
    auto* butterfly = dynamic_cast<HuDie*>(node);
    if (!butterfly) return;
    butterfly->setIsCanCollide(true);
    m_hudieArray.emplace_back(butterfly);
}

void GameLayer::deleteHudie() {
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    const int leaving = std::min(HUDIE_LEAVING_AT_ONCE, static_cast<int>(m_hudieArray.size()));
    for (int i = 0; i < leaving; ++i) {
        HuDie* butterfly = m_hudieArray[i].get();
        butterfly->runAction(engine::Sequence::create(
            engine::MoveTo::create(HUDIE_LEAVE_SECONDS,
                                   engine::Vec2(butterfly->getPositionX(), top)),
            engine::CallFuncN::create([this](engine::Node* node) { deleteHudie_Back(node); }),
            nullptr));
    }
    playSound(SOUND_HUDIE_LEAVE);
}

void GameLayer::deleteHudie_Back(engine::Node* node) {
    auto* butterfly = dynamic_cast<HuDie*>(node);
    if (!butterfly) return;
    engine::RefPtr<HuDie> held(butterfly);
    // A second departure of the same butterfly must not hand its slot back twice.
    if (eraseFrom(m_hudieArray, butterfly)) m_hudieTypeArray.push_back(butterfly->getIndexPos());
    butterfly->removeFromParent();
}
