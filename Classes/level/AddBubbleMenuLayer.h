#pragma once

#include "common/PopupLayer.h"

// The small side window shown during play while few bubbles are left: one
// button buys five bubbles and a rainbow bubble for 100 gems, or opens the
// gift pack with fewer gems. Play goes on beneath it.
class AddBubbleMenuLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "add02_1.json";
    static constexpr int BUTTON_BUY_TAG = 1;
    static constexpr int PRICE_GEMS = 100;
    static constexpr float SLIDE_DISTANCE = 200;
    static constexpr float SLIDE_SECONDS = 0.8f;
    static constexpr int SPREE_Z = 5;

    static AddBubbleMenuLayer* createAddBubbleMenu();
    static AddBubbleMenuLayer* shareAddBubbleMenu() { return s_instance; }

private:
    friend class PopupLayer;
    AddBubbleMenuLayer() : PopupLayer("AddBubbleMenuLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void getProp();
    void closeAction();

    static AddBubbleMenuLayer* s_instance;
};
