// Stand-ins for the board's steps that are not built yet. Each keeps the
// level playable in its simplest form (mostly: nothing happens) and is
// deleted from here when its real definition is written in its own source.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"

// The intro: scrolls until the lowest rows are in view, then play starts.
// A wheel level cannot scroll, so it never waits on its rows.
void GameLayer::actionMovePaopaoLayer() {
    setPaopaoLayerPos();
    schedule([this](float dt) { actionMovePaopaoLayerCycle(dt); }, INTRO_CYCLE_KEY);
}

void GameLayer::actionMovePaopaoLayerCycle(float) {
    const bool wheel = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL;
    if (!wheel && getPaopaoRow() - m_moveRowNum >= 10) return;
    unschedule(INTRO_CYCLE_KEY);
    startGame();
}

void GameLayer::setHuolongAction(int) {}

void GameLayer::checkPaopaoDown() {}

void GameLayer::checkGameOver() {}

bool GameLayer::checkCollidePaopao(PaopaoBig*) { return false; }

void GameLayer::collideMove(int, int) {}

void GameLayer::checkRemovePaopao() {}

bool GameLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GameLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
