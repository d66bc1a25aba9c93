#pragma once

#include "board/GameLayer.h"

// The level layer as the HUD and the level windows reach it: the open layer
// and the few operations they call on it. Each does nothing while no level
// layer is open (a window may outlive it).
class LevelBoard {
public:
    LevelBoard() = delete;

    // The open level layer, or null.
    static GameLayer* layer() { return GameLayer::shareGameLayer(); }

    static void startGame() {
        if (GameLayer* board = layer()) board->startGame();
    }

    static void startTeach() {
        if (GameLayer* board = layer()) board->startTeach();
    }

    static void addTeachLayer(int step) {
        if (GameLayer* board = layer()) board->addTeachLayer(step);
    }

    static void addFivePaopao() {
        if (GameLayer* board = layer()) board->addFivePaopao();
    }

    static void gameOverFaile() {
        if (GameLayer* board = layer()) board->gameOverFaile();
    }

    // Redraws the bubbles-left counter, refills the launcher and schedules the
    // play loop on every frame again (one entry, under the layer's own key).
    static void resumePlay() {
        GameLayer* board = layer();
        if (!board) return;
        board->refreshReadyPaopaoNum(0);
        board->refreshReadyAndWait();
        // The schedule belongs to the layer, so it cannot outlive it.
        board->schedule([board](float dt) { board->updataAll(dt); }, GameLayer::UPDATA_ALL_KEY);
    }
};
