#pragma once

#include "common/PopupLayer.h"

// The last chance of a level whose bubbles ran out before its goal: five
// bubbles and a rainbow bubble for 100 gems, with a countdown from 5 that
// takes the offer by itself at 0. Buying resumes play; closing loses the
// level.
class AddBubbleLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "add01_1.json";
    static constexpr int BUTTON_CLOSE_TAG = 2;
    static constexpr int BUTTON_BUY_TAG = 5;
    static constexpr int COUNTDOWN_LABEL_TAG = 1001;
    static constexpr int SPREE_TAG = 100;
    static constexpr int SPREE_Z = 6;
    static constexpr int COUNTDOWN_START = 5;
    static constexpr int PRICE_GEMS = 100;
    static constexpr int BUBBLES = 5;

    static AddBubbleLayer* createAddBubble();
    static AddBubbleLayer* shareAddBubbleLayer() { return s_instance; }

    bool init() override;

    // Removes the window, spends 100 gems, grants the goods and resumes play.
    void getPropBy100ges();
    int getCountdown() const { return countdown_; }

private:
    friend class PopupLayer;
    AddBubbleLayer() : PopupLayer("AddBubbleLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void updataTime(float dt);
    void stopCountdown();
    void openSpree();
    void button_get_back();
    void closeWindowClose();

    int countdown_ = COUNTDOWN_START;

    static AddBubbleLayer* s_instance;
};
