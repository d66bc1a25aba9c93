#include "board/Score.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "shell/Tool.h"

Score* Score::create() {
    auto* score = new Score();
    if (!score->init()) {
        score->release();
        return nullptr;
    }
    score->autorelease();
    return score;
}

void Score::addScoreFly(int n) {
    if (m_scoreNumber != nullptr) {
        // A second call replaces the number instead of stacking a stray one.
        m_scoreNumber->removeFromParent();
        m_scoreNumber = nullptr;
    }
    m_isFlyBack = false;
    // The number may outlive this label when it is taken off without clean-up.
    engine::WeakPtr<Score> self(this);
    auto* back = engine::CallFunc::create([self]() {
        if (Score* score = self.get()) score->addScoreFly_back();
    });

    m_scoreNumber = Tool::getNumber(n, DIGITS_PICTURE);
    if (m_scoreNumber == nullptr) {
        // Without digits the label still ends on time, so it is taken away.
        engine::log("Score::addScoreFly  no number for %d; the label waits out the rise", n);
        runAction(engine::Sequence::create(engine::DelayTime::create(RISE_SECONDS), back, nullptr));
        return;
    }
    m_scoreNumber->setScale(START_SCALE);
    m_scoreNumber->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(m_scoreNumber);

    engine::Vec2 top = m_scoreNumber->getPosition() + engine::Vec2(0, RISE_HEIGHT);
    auto* rise = engine::MoveTo::create(RISE_SECONDS, top);
    auto* pulse = engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.7f), engine::ScaleTo::create(0.2f, 0.7f),
        engine::ScaleTo::create(0.1f, 0.85f), engine::ScaleTo::create(0.1f, 0.7f), nullptr);
    m_scoreNumber->runAction(
        engine::Sequence::create(engine::Spawn::create(rise, pulse), back, nullptr));
}

void Score::addScoreFly_back() { m_isFlyBack = true; }
