// The level's score: a bubble's points, the floating numbers, the HUD's score
// and bar, and the three stars that fly to their marks on the bar.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Score.h"
#include "board/model/ScoreMath.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "shell/Music.h"

namespace {

// Adds points to the level score, shows them as a flying number, and fills the HUD bar as a
// percentage of the total score. When the score passes a star's mark, three animations follow one
// another: the star appears, flies to its place on the bar, and ends there. The star's number
// travels through these callbacks in the armature's tag, so the tag ranges must stay apart.
constexpr float PROGRESS_MAX = 100.0f;
// Both the appearing star and the flying one use this point, so the change between them does not
// jump.
const engine::Vec2 STAR_REACHED_POINT(240, 400);
constexpr float STAR_FLY_SECONDS = 0.6f;
// Star n: "nstar" tag 27 + n, "nstaring" tag 30 + n, effect 19 + n.
constexpr int STAR_REACHED_TAG_BASE = 27;
constexpr int STAR_FLYING_TAG_BASE = 30;
constexpr int STAR_SOUND_BASE = 19;
constexpr int STAR_COUNT = 3;

// The star is returned without a parent; the caller adds it to the layer and chooses the tag. Null
// means it could not be made.
engine::Armature* makeStarArmature(const char* animation, const engine::Vec2& at) {
    engine::Armature* star = engine::Armature::create("bubble");
    if (!star) return nullptr;
    star->getAnimation()->play(animation);
    star->setPosition(at);
    return star;
}

}  // namespace

// A bubble carries the combo values stored when its wave was formed, so a later shot does not
// change what it is worth. Without a bubble the base points apply.
int GameLayer::getPaopaoScoreBase(PaopaoBig* bubble) {
    if (!bubble) return ComboPoints::BASE;
    return ComboPoints::of(bubble->getScoreLianji(), bubble->getScoreLianji_kuangre(),
                           GameData::shareGameData()->getIsKuangre());
}

void GameLayer::updataGameScore(int points, engine::Vec2 point) {
    // Without the HUD the points are not counted at all.
    if (!m_gameUI) return;
    GameData* data = GameData::shareGameData();
    // Frenzy doubles the points, 50 becoming 100, and the sum saturates instead of overflowing.
    const int value = data->getIsKuangre() ? saturatingAdd(points, points) : points;

    // The number is decoration: if it cannot be made, the score below still counts.
    if (Score* label = Score::create()) {
        label->setPosition(point);
        label->addScoreFly(value);
        m_scroeArray.emplace_back(label);
        addChild(label, GAME_LAYER_SCORE_Z);
    }

    const int score = saturatingAdd(data->getGameScore(), value);
    data->setGameScore(score);
    m_gameUI->setScoreCur(score);

    const int total = data->getTotalScore();
    // Without a three-star score there is no bar to fill and no mark to pass.
    if (total <= 0) return;
    // Widened first, because an int would overflow once the score exceeds 21,474,836. The fraction
    // is cut off: 1999 of 3000 gives 66.
    const std::int64_t percent = static_cast<std::int64_t>(score) * 100 / total;
    m_gameUI->setProgerssBar(std::min(static_cast<float>(percent), PROGRESS_MAX));

    // Turns a star's percentage into points, rounded down: 30 percent of 3000 is 900.
    auto mark = [total](int starPercent) {
        return static_cast<std::int64_t>(starPercent) * total / 100;
    };
    // Every mark the score has passed lights its star now, in order, each
    // with its own animation.
    const bool reached[STAR_COUNT] = {data->getIsXing1(), data->getIsXing2(), data->getIsXing3()};
    const int percents[STAR_COUNT] = {data->getPerXing1(), data->getPerXing2(),
                                      data->getPerXing3()};
    for (int star = 1; star <= STAR_COUNT; ++star) {
        if (reached[star - 1]) continue;
        // Stops at the first mark not reached, so stars light in order. With a total of 1000 and
        // marks at 30, 60 and 100 percent, a jump from 250 to 650 lights stars 1 and 2 in one call
        // and leaves 3.
        if (score < mark(percents[star - 1])) break;
        // The flag is stored at once, so the next score change does not light the same star again.
        if (star == 1) data->setIsXing1(true);
        if (star == 2) data->setIsXing2(true);
        if (star == 3) data->setIsXing3(true);
        data->setXingNum(star);
        playStarReached(star);
    }
}

// The tags run from 28 to 30 here and from 31 to 33 for the flying stars, so the two ranges do not
// meet.
void GameLayer::playStarReached(int star) {
    if (engine::Armature* reached = makeStarArmature("nstar", STAR_REACHED_POINT)) {
        reached->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removePerXingArmature(armature, event, name); });
        addChild(reached, GAME_LAYER_SCORE_STAR_Z, STAR_REACHED_TAG_BASE + star);
    }
    Music::sharedMusic()->soundPlay(STAR_SOUND_BASE + star, false);
}

void GameLayer::removePerXingArmature(engine::Armature* armature, engine::MovementEventType event,
                                      const std::string&) {
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    // The star number is read back from the tag, 29 giving star 2, before the armature is removed.
    const int star = armature->getTag() - STAR_REACHED_TAG_BASE;
    if (star < 1 || star > STAR_COUNT) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();

    engine::Armature* flying = makeStarArmature("nstaring", STAR_REACHED_POINT);
    if (!flying) return;
    addChild(flying, GAME_LAYER_SCORE_STAR_Z, STAR_FLYING_TAG_BASE + star);
    // Without a HUD the star flies to the layer's origin.
    const engine::Vec2 target = m_gameUI ? m_gameUI->getXingxingPos(star) : engine::Vec2(0, 0);
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(STAR_FLY_SECONDS, target),
        engine::CallFuncN::create([this](engine::Node* node) { actionBack_perXing(node); })));
}

void GameLayer::actionBack_perXing(engine::Node* node) {
    if (!node) return;
    // Read before the removal below, after which the node may no longer exist.
    const int star = node->getTag() - STAR_FLYING_TAG_BASE;
    if (star < 1 || star > STAR_COUNT) return;
    removeChildByTag(node->getTag());
    engine::Vec2 target(0, 0);
    if (m_gameUI) {
        // The HUD is told to show its star only now, when the flying one has reached its place.
        m_gameUI->setXingXingShowIndex(star);
        target = m_gameUI->getXingxingPos(star);
    }
    if (engine::Armature* arrived = makeStarArmature("nstarend", target)) {
        arrived->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removeArmature(armature, event, name); });
        addChild(arrived, GAME_LAYER_SCORE_STAR_Z);
    }
}
