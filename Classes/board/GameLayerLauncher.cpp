// The launcher: the ready and the next bubble, their colours, the aim star,
// the slides between the two points and the bubbles-left number.

#include <climits>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

// Keeps two launcher points supplied, the ready one and the waiting one. A bubble that changes
// point is parked in m_readyToWaitPaopao or m_waitToReadyPaopao while it slides, and the callback
// at the end of the slide moves it into its new field. refreshReadyAndWait reads these four fields
// to choose between sliding a bubble and making one, so a pointer must leave one field when it
// enters the next. Replacement colours come from the bubbles still on the board, through the
// shared scratch list m_paopaoTypeArray.
constexpr float SLIDE_SECONDS = 0.3f;
constexpr int SLIDE_SOUND = 13;
// Board types the launcher may copy stay below the specials.
constexpr int LAUNCHER_TYPE_MAX = 39;

// Null means the type has no aiming animation; addZhunXing then leaves the star on show as it is.
const char* zhunXingAnimation(int type) {
    switch (type) {
    case Paopao_Hong:
        return "hongqiumiaozhun";
    case Paopao_Huang:
        return "huangqiumiaozhun";
    case Paopao_Lan:
        return "lanqiumiaozhun";
    case Paopao_Lv:
        return "lvqiumiaozhun";
    case Paopao_Zi:
        return "ziqiumiaozhun";
    default:
        return nullptr;
    }
}

// Move and scale run together and done is called after both, so the callback may treat the bubble
// as arrived.
engine::FiniteTimeAction* slideTo(float x, float y, float scale, std::function<void()> done) {
    return engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(x, y)),
                              engine::ScaleTo::create(SLIDE_SECONDS, scale)),
        engine::CallFunc::create(std::move(done)));
}

}  // namespace

// The list gets one entry per bubble, not per colour, so a colour with six bubbles fills six
// places in the draw and one with two fills two. An empty list falls back to Paopao_Hong.
int GameLayer::getExistingType() {
    m_paopaoTypeArray.clear();
    for (auto& row : m_paopaoBoard) {
        for (PaopaoBig* bubble : row) {
            if (!bubble) continue;
            int type = bubble->getType();
            if (type > LAUNCHER_TYPE_MAX) continue;
            // Types 21 to 29 fold onto 1 to 9: a 23 on the board is listed as a 3.
            if (type >= 21 && type <= 29) type -= 20;
            m_paopaoTypeArray.push_back(type);
        }
    }
    if (m_paopaoTypeArray.empty()) return Paopao_Hong;
    const int i = Tool::random(0, static_cast<int>(m_paopaoTypeArray.size()));
    const int type = m_paopaoTypeArray[i];
    return type > 0 ? type : Paopao_Hong;
}

PaopaoBig* GameLayer::getKnownTypePaopao(int type) {
    return PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
}

// Overwrites the list that getExistingType also fills, so its content does not survive a call to
// either. Types are compared unfolded: a 23 does not match a 3.
bool GameLayer::isPaopaoTypeExist(int type) {
    m_paopaoTypeArray.clear();
    for (auto& row : m_paopaoBoard) {
        for (PaopaoBig* bubble : row) {
            if (bubble) m_paopaoTypeArray.push_back(bubble->getType());
        }
    }
    for (int present : m_paopaoTypeArray) {
        if (present == type) return true;
    }
    return false;
}

void GameLayer::addZhunXing(int type) {
    const char* animation = zhunXingAnimation(type);
    if (!animation) return;
    // The old star goes only once the type is known to have an animation.
    if (engine::Node* old = getChildByTag(GAME_LAYER_ZHUNXING_TAG)) old->removeFromParent();
    engine::Armature* star = engine::Armature::create("bubble");
    if (!star) return;
    star->getAnimation()->play(animation);
    star->setPosition(READY_PAOPAO_X, READY_PAOPAO_Y);
    addChild(star, GAME_LAYER_ZHUNXING_Z, GAME_LAYER_ZHUNXING_TAG);
}

void GameLayer::changeReadyToWait() {
    if (!m_readyPaopao) return;
    m_readyToWaitPaopao = m_readyPaopao;
    // From here until the callback the bubble is in the transit field alone, which
    // refreshReadyAndWait counts as the waiting point being taken.
    m_readyPaopao = nullptr;
    m_readyToWaitPaopao->runAction(slideTo(WAIT_PAOPAO_X, WAIT_PAOPAO_Y, WAIT_PAOPAO_SCALE,
                                           [this]() { changeReadyToWait_back(); }));
    Music::sharedMusic()->soundPlay(SLIDE_SOUND, false);
}

void GameLayer::changeReadyToWait_back() {
    m_waitPaopao = m_readyToWaitPaopao;
    m_readyToWaitPaopao = nullptr;
}

void GameLayer::changeWaitToReady() { slideWaitToReady(); }

void GameLayer::slideWaitToReady() {
    if (!m_waitPaopao) return;
    m_waitToReadyPaopao = m_waitPaopao;
    m_waitPaopao = nullptr;
    m_waitToReadyPaopao->runAction(
        slideTo(READY_PAOPAO_X, READY_PAOPAO_Y, 1.0f, [this]() { changeWaitToReady_back(); }));
}

// End of the slide to the ready point. The board may have changed since this bubble was made, so
// its colour is checked again before it can be aimed.
void GameLayer::changeWaitToReady_back() {
    m_readyPaopao = m_waitToReadyPaopao;
    m_waitToReadyPaopao = nullptr;
    if (m_readyPaopao) {
        const int type = m_readyPaopao->getType();
        if (isPaopaoTypeExist(type)) {
            addZhunXing(type);
        } else {
            // The colour left the board while the bubble waited.
            m_readyPaopao->removeFromParent();
            const int fresh = getExistingType();
            addZhunXing(fresh);
            m_readyPaopao =
                addLauncherPaopao(fresh, READY_PAOPAO_X, READY_PAOPAO_Y, 1, PAOPAO_STATE_READY);
        }
    }
    // The slide left the waiting point empty, so the next bubble is requested here.
    refreshReadyAndWait();
}

void GameLayer::refreshReadyAndWait() {
    const int left = GameData::shareGameData()->getReadyPaopaoNum();
    // A bubble sliding to a point already fills it, so a refill during a
    // slide never makes a second bubble for the same point.
    const bool hasReady = m_readyPaopao || m_waitToReadyPaopao;
    const bool hasNext = m_waitPaopao || m_readyToWaitPaopao;
    if (!hasReady && m_waitPaopao) {
        slideWaitToReady();
        return;
    }
    // An empty launcher takes a bubble in as long as one is left to shoot.
    if (!hasReady && !hasNext && left >= 1) {
        initWaitPaoPao();
        // Goes one level deep: with a waiting bubble and no ready one, the second call takes the
        // slide branch above and returns. When that slide ends, changeWaitToReady_back calls in
        // again for the next bubble.
        if (m_waitPaopao) refreshReadyAndWait();
        return;
    }
    // The count includes the ready bubble, so with left at 1 there is nothing to put behind it.
    if (hasReady && !hasNext && left > 1) initWaitPaoPao();
}

void GameLayer::refreshReadyPaopaoNum(int delta) {
    GameData* data = GameData::shareGameData();
    // Summed in 64 bits and clamped, so INT_MAX plus 1 stays INT_MAX instead of overflowing. A
    // delta of 0 just redraws the number.
    const long long sum = static_cast<long long>(data->getReadyPaopaoNum()) + delta;
    const int left = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    data->setReadyPaopaoNum(left);
    if (engine::Node* old = getChildByTag(GAME_LAYER_READY_NUM_TAG)) old->removeFromParent();
    engine::Sprite* number =
        Tool::getNumber_blue(left, m_fashejiaPos.x - 30, m_fashejiaPos.y - 30, 5);
    if (number) addChild(number, GAME_LAYER_READY_NUM_Z, GAME_LAYER_READY_NUM_TAG);
}
