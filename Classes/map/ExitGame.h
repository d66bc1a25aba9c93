#pragma once

#include "common/PopupLayer.h"

// The in-game exit confirmation of the title (when the host does not close
// the game itself): cancel keeps the title, quit ends the game.
class ExitGame : public PopupLayer {
public:
    static constexpr int BUTTON_CANCEL_TAG = 6;
    static constexpr int BUTTON_QUIT_TAG = 7;

    static ExitGame* createExitGame();

private:
    friend class PopupLayer;
    ExitGame() : PopupLayer("ExitGame") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void closeWindow();
    void closeWindowAndEnd();
};
