#pragma once

#include "common/PopupLayer.h"

// The window that ends a lost level: score and best score, a gift pack on
// top at once, and the ways out (close, retry), each costing one energy
// point; its buttons act from 1.2 s after it opens.
class GameFailLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "fail.json";
    static constexpr int BUTTON_CLOSE_TAG = 14;
    static constexpr int BUTTON_RETRY_TAG = 15;
    static constexpr int BUTTON_SPREE_TAG = 17;
    static constexpr int BUTTON_CRYSTAL_TAG = 18;
    static constexpr int BUTTON_OPEN_ALL_TAG = 19;
    static constexpr int SPREE_TAG = 3;
    static constexpr int OPEN_ALL_TAG = 4;
    static constexpr int CRYSTAL_TAG = 5;
    static constexpr int ENERGY_TAG = 6;
    static constexpr float WIRING_DELAY = 1.2f;
    static constexpr float CLOSE_FADE_SECONDS = 1.0f;
    static constexpr float RETRY_FADE_SECONDS = 0.5f;

    static GameFailLayer* createGameFail();
    static GameFailLayer* shareGameFailLayer() { return s_instance; }

    void setResult(int score);
    void setBestsResult(int best);

private:
    friend class PopupLayer;
    GameFailLayer() : PopupLayer("GameFailLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    // Opens the gift pack unless it is open and wires the buttons 1.2 s later.
    void getGift();
    void buyCrystal();
    void openAllLevel();
    void closeWindow();
    void againGame();
    void setLabel(const char* name, int value);
    // Replaces the level by the world map with a fade of `seconds`.
    static void goToMap(float seconds);

    bool allLevelsOpen_ = false;

    static GameFailLayer* s_instance;
};
