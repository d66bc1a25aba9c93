// The level's end: the goal test, the end bonus that throws every remaining
// shot into the jars, the game-over test, the one-second pause and the
// hand-off to the won window, the add-bubbles offer or the lost window.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "level/AddBubbleLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameUI.h"
#include "level/GameWinLayer.h"
#include "shell/GameData.h"
#include "shell/HttpCommit.h"
#include "shell/Tool.h"

namespace {

constexpr int HUOLONG_WIN = 5;
constexpr int HUOLONG_DEAD = 6;
constexpr float BONUS_STEP_SECONDS = 0.2f;
constexpr float THROW_SPIN = 5;
constexpr float THROW_RISE = 16;
constexpr float THROW_GRAVITY = 0.2f;
constexpr float RESULT_PAUSE_SECONDS = 1.0f;

// The per-level record index of the stored level, or -1 (logged) when the
// stored level has none.
int recordIndex(const char* step) {
    const int index = GameData::shareGameData()->getGameStage() - 1;
    if (index < 0 || index >= MAP_LV_MAX) {
        engine::log("GameLayer: %s stores nothing for level index %d", step, index);
        return -1;
    }
    return index;
}

}  // namespace

bool GameLayer::isEnoughNum() {
    if (static_cast<int>(m_xingxingArray.size()) < GameData::shareGameData()->getStageGoal()) {
        return false;
    }
    if (engine::Node* child = getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG))
        child->removeFromParent();
    if (m_gameUI) m_gameUI->setIsTouch(false);
    setHuolongAction(HUOLONG_WIN);
    engine::log("满足通关条件  isEnoughNum() = true");
    return true;
}

void GameLayer::gameoverFaShePaopao() {
    // Several goal items may reach the goal; the remaining shots go once.
    if (m_isGameOverFashe) return;
    m_isGameOverFashe = true;
    gameoverFaShePaopaoStep();
}

void GameLayer::gameoverFaShePaopaoStep() {
    if (m_readyPaopao) {
        gameoverReadyToDown();
    } else if (m_readyToWaitPaopao || m_waitToReadyPaopao) {
        // Wait for the slide between the launcher points to end.
        runAction(engine::Sequence::create(
            engine::ScaleTo::create(BONUS_STEP_SECONDS, 1.0f),
            engine::CallFunc::create([this]() { gameoverFaShePaopaoStep(); }), nullptr));
    } else if (m_waitPaopao) {
        gameoverWaitToReady();
    } else if (GameData::shareGameData()->getReadyPaopaoNum() > 0) {
        gameoverAddWait();
    }
}

void GameLayer::gameoverReadyToDown() {
    if (engine::Node* child = getChildByTag(GAME_LAYER_ZHUNXING_TAG)) child->removeFromParent();
    if (m_readyPaopao) {
        PaopaoBig* shot = m_readyPaopao;
        shot->m_angle = 0;
        shot->m_angleSpeed = THROW_SPIN;
        shot->m_vx = static_cast<float>(Tool::random(0, 10)) * 6 / 10;
        shot->m_vy = THROW_RISE;
        shot->m_gravity = THROW_GRAVITY;
        shot->setPaopaoState(PAOPAO_STATE_DOWN);
        m_paopaoDownArray.emplace_back(shot);
        m_readyPaopao = nullptr;
    }
    gameoverFaShePaopaoStep();
}

void GameLayer::gameoverWaitToReady() {
    if (!m_waitPaopao) {
        gameoverFaShePaopaoStep();
        return;
    }
    m_waitPaopao->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(BONUS_STEP_SECONDS,
                                                     engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y)),
                              engine::ScaleTo::create(BONUS_STEP_SECONDS, 1.0f), nullptr),
        engine::CallFunc::create([this]() { gameoverWaitToReady_back(); }), nullptr));
}

void GameLayer::gameoverWaitToReady_back() {
    if (m_waitPaopao) {
        addZhunXing(m_waitPaopao->getType());
        m_readyPaopao = m_waitPaopao;
        m_readyPaopao->setPosition(READY_PAOPAO_X, READY_PAOPAO_Y);
        m_waitPaopao = nullptr;
    }
    gameoverFaShePaopaoStep();
}

void GameLayer::gameoverAddWait() {
    if (GameData::shareGameData()->getReadyPaopaoNum() > 0) {
        refreshReadyPaopaoNum(-1);
        // Tool::random's upper bound is open: red, yellow, blue or green.
        PaopaoBig* next = PaopaoBig::initWithType(static_cast<Paopao_Type>(Tool::random(1, 5)));
        if (next) {
            next->setScale(WAIT_PAOPAO_SCALE);
            next->setPosition(WAIT_PAOPAO_X, WAIT_PAOPAO_Y);
            addChild(next, GAME_LAYER_PAOPAO_Z);
            m_waitPaopao = next;
        } else {
            engine::log("GameLayer: an end-bonus bubble cannot be made");
        }
    }
    gameoverFaShePaopaoStep();
}

bool GameLayer::isGameOver() {
    if (m_readyPaopao || m_waitPaopao || m_readyToWaitPaopao || m_waitToReadyPaopao) return false;
    if (GameData::shareGameData()->getReadyPaopaoNum() > 0) return false;
    if (!m_paopaoRoleArray.empty() || !m_paopaoTheSameArray.empty() || !m_paopaoDownArray.empty() ||
        !m_scroeArray.empty()) {
        return false;
    }
    // Scroll blockers, the detonator's queue and the effects still at work
    // may yet free goal items or drop bubbles.
    if (!m_movePaopaoLayerCondition.empty() || m_isMovePaopaoLayer ||
        !m_paopaoShandianArray.empty() || m_yinbaoqiScrollBlocks > 0 ||
        !m_paopaoCaihongArray.empty() || !m_paopaoRemoveArray.empty() || !m_burstWaves.empty() ||
        m_zhuanquanSpeed != 0 || m_isTouchLock || isHeidongSwallowing() || isChuiziAtWork()) {
        return false;
    }
    // Last, in one walk over what may be many children: the windows and
    // flights that have to go first.
    for (engine::Node* child : getChildren()) {
        switch (child->getTag()) {
        case GAME_LAYER_ADD_BUBBLE_TAG:
        case GAME_LAYER_FINALE_BOMB_TAG:
        case GAME_LAYER_FINALE_LIGHTNING_TAG:
        case GAME_LAYER_XING_FLY_TAG:
        case GAME_LAYER_BIRD_FLY_TAG:
        case GAME_LAYER_CAT_FLY_TAG:
            return false;
        default:
            break;
        }
    }
    return true;
}

void GameLayer::checkGameOver() {
    // A goal already met when play starts still throws the remaining shots.
    if (!m_isGameOverFashe &&
        static_cast<int>(m_xingxingArray.size()) >= GameData::shareGameData()->getStageGoal() &&
        isEnoughNum()) {
        gameoverFaShePaopao();
    }
    if (m_isGameOverHandOff || !isGameOver()) return;
    engine::Node* pause = engine::Node::create();
    if (!pause) return;
    m_isGameOverHandOff = true;
    addChild(pause, 0);
    pause->runAction(engine::Sequence::create(
        engine::MoveTo::create(RESULT_PAUSE_SECONDS, engine::Vec2(0, 0)),
        engine::CallFunc::create([this]() { gameoverActionBack(); }), nullptr));
    unschedule(UPDATA_ALL_KEY);
}

void GameLayer::gameoverActionBack() {
    m_isGameOverHandOff = false;
    engine::log("游戏结束");
    const bool won =
        static_cast<int>(m_xingxingArray.size()) >= GameData::shareGameData()->getStageGoal();
    if (!won && getChildByTag(GAME_LAYER_ADD_BUBBLE_TAG)) return;
    if (!isGameOver()) {
        // Something set off during the pause is still at work (a goal reached
        // then has its end bonus and finale to run, and their bubbles to
        // score): play on, and judge again once it has settled.
        schedule([this](float dt) { updataAll(dt); }, UPDATA_ALL_KEY);
        return;
    }
    if (won) {
        gameOverSuccess();
        return;
    }
    AddBubbleLayer* offer = AddBubbleLayer::createAddBubble();
    if (!offer) {
        engine::log("GameLayer: the add-bubbles offer cannot be made");
        gameOverFaile();
        return;
    }
    addChild(offer, GAME_LAYER_ADD_BUBBLE_Z, GAME_LAYER_ADD_BUBBLE_TAG);
}

void GameLayer::gameOverSuccess() {
    GameData* data = GameData::shareGameData();
    const int stars = data->getXingNum();
    const int score = data->getGameScore();
    int best = score;
    const int index = recordIndex("gameOverSuccess");
    if (index >= 0) {
        if (data->getMapLvStarNum(index) < stars) data->setMapLvStarNum(index, stars);
        if (data->getMapLvRecord(index) < score) data->setMapLvRecord(index, score);
        best = data->getMapLvRecord(index);
    }
    GameWinLayer* window = GameWinLayer::createGameWin();
    if (!window) {
        engine::log("GameLayer: the won-level window cannot be made");
        return;
    }
    window->setStarNum(stars);
    window->setResult(score);
    window->setBestsResult(best);
    addChild(window, GAME_LAYER_RESULT_Z);
}

void GameLayer::gameOverFaile() {
    setHuolongAction(HUOLONG_DEAD);
    GameData* data = GameData::shareGameData();
    const int score = data->getGameScore();
    int best = score;
    const int index = recordIndex("gameOverFaile");
    if (index >= 0) {
        if (data->getMapLvRecord(index) < score) data->setMapLvRecord(index, score);
        best = data->getMapLvRecord(index);
    }
    if (HttpCommit* commit = HttpCommit::shareHttpCommit()) commit->commitData({});
    GameFailLayer* window = GameFailLayer::createGameFail();
    if (!window) {
        engine::log("GameLayer: the lost-level window cannot be made");
        return;
    }
    window->setResult(score);
    window->setBestsResult(best);
    addChild(window, GAME_LAYER_RESULT_Z);
}
