#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The notice window of the title, shown once when the configuration asks
// for it; its gift button opens gift pack 41 over it.
class GameNotice : public engine::Layer {
public:
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int BUTTON_GIFT_TAG = 4;

    static GameNotice* createGameNotice();
    bool init() override;

private:
    GameNotice() = default;

    void setView();
    void uiIn();
    void buttonShow();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeWindow();

    bool closing_ = false;
};
