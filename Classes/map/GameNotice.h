#pragma once

#include "common/PopupLayer.h"

// The notice window of the title, shown once when the configuration asks
// for it; its gift button opens gift pack 41 over it.
class GameNotice : public PopupLayer {
public:
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int BUTTON_GIFT_TAG = 4;
    // Tag and z of gift pack 41 on the notice.
    static constexpr int GIFT_PACK_TAG = 2;

    static GameNotice* createGameNotice();

private:
    friend class PopupLayer;
    GameNotice() : PopupLayer("GameNotice") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void closeWindow();
};
