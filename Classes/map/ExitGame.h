#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The in-game exit confirmation of the title (when the host does not close
// the game itself): cancel keeps the title, quit ends the game.
class ExitGame : public engine::Layer {
public:
    static constexpr int BUTTON_CANCEL_TAG = 6;
    static constexpr int BUTTON_QUIT_TAG = 7;

    static ExitGame* createExitGame();
    bool init() override;

private:
    ExitGame() = default;

    void setView();
    void uiIn();
    void buttonShow();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeWindow();
    void closeWindowAndEnd();

    bool closing_ = false;
};
