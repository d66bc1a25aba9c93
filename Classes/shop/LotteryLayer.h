#pragma once

#include "common/PopupLayer.h"

namespace engine {
class Armature;
}

// The prize wheel: eight slots drawn by fixed chances. A spin costs 280 gems
// or nothing when the window was opened with a free spin. The slot is drawn
// and its prize written together with the cost at the press; the wheel then
// turns with a speed profile onto the drawn slot, which only shows it. Nothing
// outside refers to an open wheel; its openers find it by their tag.
class LotteryLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "ui_lottery00.json";
    static constexpr const char* SPIN_LAYOUT_FILE = "lottery_button_1.json";
    static constexpr const char* COVER_LAYOUT_FILE = "ui_lottery1.json";
    static constexpr const char* WHEEL_FILE = "lottery.ExportJson";
    static constexpr const char* PRIZE_FILE = "bubble.ExportJson";
    static constexpr const char* DISMISS_PICTURE = "lottery_08.png";
    static constexpr int LOTTERY_LAYER_SPREE_TAG = 8;
    static constexpr int LOTTERY_LAYER_SPIN_PANEL_TAG = 100;
    static constexpr int LOTTERY_LAYER_WHEEL_TAG = 101;
    static constexpr int LOTTERY_LAYER_STATE_ANIMATION_TAG = 102;
    static constexpr int LOTTERY_LAYER_COVER_TAG = 103;
    static constexpr int LOTTERY_LAYER_PRIZE_GLOW_TAG = 104;
    static constexpr int LOTTERY_LAYER_PRIZE_TAG = 105;
    static constexpr int LOTTERY_LAYER_DISMISS_TAG = 106;
    static constexpr int SPIN_COST = 280;
    static constexpr float TICK_SECONDS = 0.02f;
    static constexpr float WHEEL_Y = 350;
    static constexpr const char* TICK_KEY = "LotteryLayer::updateRotation";

    static constexpr int m_probability[8] = {0, 35, 36, 46, 48, 50, 60, 100};
    static constexpr int m_rotation[5] = {1, 4, 8, 15, 45};
    static constexpr int m_id_action[8] = {0, 7, 6, 5, 4, 3, 2, 1};

    // `free`: the first spin costs nothing. The second argument has no effect.
    static LotteryLayer* createLottery(bool free, bool unused);

    void setFree(bool free) { isFree = free; }
    bool getFree() const { return isFree; }
    bool getIsDrawing() const { return isDrawing; }
    int getPrizeIndex() const { return prizeIndex; }

    // One tick of a spin.
    void updateRotation(float dt);

private:
    friend class PopupLayer;
    LotteryLayer() : PopupLayer("LotteryLayer") {}

    void setView() override;
    void addWheelParts(engine::ui::Widget* ui);
    void uiIn() override;
    void buttonShow() override;
    void touchEvent(engine::Ref* sender, TouchEventType type) override;
    void onButton(engine::ui::Widget* button) override;
    void setButton();
    void setFreeView();
    // The spin press: the cost and the drawn slot's prize in one store write.
    void spin(engine::ui::Widget* button);
    int drawSlot();
    void statrLottery();
    void resePrizestButton();
    void openGetPrizes();
    // Writes the prize of `slot`.
    static void getRewards(int slot);
    void closeWindow();
    void closeFollowUp();
    engine::Armature* armatureAt(int tag) const;
    void setVisibleByName(const char* name, bool visible);

    bool isFree = false;
    bool isDrawing = false;
    int prizeIndex = -1;
    int drawnSlot_ = -1;
    int rotationLeft = 0;
    int rotationDone = 0;

    static int rotationState;
};
