#pragma once

#include "common/PopupLayer.h"

// The pause window of a level: resume, restart (back to the world map, which
// reopens the level's pre-level window) and leave, with an offer pushed on
// top each time it opens. It stops nothing of the level by itself.
class GamePauseLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "suspend0.json";
    static constexpr int BUTTON_RESUME_TAG = 3;
    static constexpr int BUTTON_RESTART_TAG = 4;
    static constexpr int BUTTON_RESUME_OTHER_TAG = 5;
    static constexpr int BUTTON_LEAVE_TAG = 6;
    static constexpr int OFFER_Z = 3;
    static constexpr float BUTTON_SCALE = 0.7f;
    static constexpr float MAP_FADE_SECONDS = 0.5f;

    static GamePauseLayer* createGamePause();

private:
    friend class PopupLayer;
    GamePauseLayer() : PopupLayer("GamePauseLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    // The gift pack 37 or the 200-gem window 2, by the host's SIM type.
    void pushOffer();
    void closeWindow();
    void continueGame();
    void againGame();
    void exitGame();
};
