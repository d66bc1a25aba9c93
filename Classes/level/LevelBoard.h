#pragma once

#include "board/GameLayer.h"
#include "engine/base/Log.h"

// The level layer as the HUD and the level windows reach it: the open layer
// and the few operations they call on it. The level layer grows while these
// windows are built, so each call is resolved at compile time and logs
// instead of calling while the layer lacks the operation.
class LevelBoard {
public:
    LevelBoard() = delete;

    // The open level layer, or null.
    template <typename L = GameLayer>
    static L* layer() {
        if constexpr (requires { L::shareGameLayer(); }) {
            return L::shareGameLayer();
        } else {
            return nullptr;
        }
    }

    template <typename L = GameLayer>
    static void startGame() {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->startGame(); }) {
            board->startGame();
        } else {
            missing("startGame");
        }
    }

    template <typename L = GameLayer>
    static void startTeach() {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->startTeach(); }) {
            board->startTeach();
        } else {
            missing("startTeach");
        }
    }

    template <typename L = GameLayer>
    static void addTeachLayer(int step) {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->addTeachLayer(step); }) {
            board->addTeachLayer(step);
        } else {
            missing("addTeachLayer");
        }
    }

    template <typename L = GameLayer>
    static void addFivePaopao() {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->addFivePaopao(); }) {
            board->addFivePaopao();
        } else {
            missing("addFivePaopao");
        }
    }

    template <typename L = GameLayer>
    static void gameOverFaile() {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->gameOverFaile(); }) {
            board->gameOverFaile();
        } else {
            missing("gameOverFaile");
        }
    }

    // Redraws the bubbles-left counter, refills the launcher and schedules the
    // play loop on every frame again (one entry, under the layer's own key).
    template <typename L = GameLayer>
    static void resumePlay() {
        L* board = layer<L>();
        if (!board) return;
        if constexpr (requires(L * b) { b->refreshReadyPaopaoNum(0); }) {
            board->refreshReadyPaopaoNum(0);
        } else {
            missing("refreshReadyPaopaoNum");
        }
        if constexpr (requires(L * b) { b->refreshReadyAndWait(); }) {
            board->refreshReadyAndWait();
        } else {
            missing("refreshReadyAndWait");
        }
        if constexpr (requires(L * b) { b->updataAll(0.0f); }) {
            // The schedule belongs to the layer, so it cannot outlive it.
            board->schedule([board](float dt) { board->updataAll(dt); }, GameLayer::UPDATA_ALL_KEY);
        } else {
            missing("updataAll");
        }
    }

private:
    static void missing(const char* operation) {
        engine::log("LevelBoard: GameLayer has no %s yet", operation);
    }
};
