#pragma once

#include <string>

#include "common/PopupLayer.h"
#include "engine/armature/MovementEventType.h"

namespace engine {
class Armature;
}

// The prize egg: a single draw for 10 gems (or free once), five draws for 50
// gems giving one prize times five. The prize is drawn and written together
// with the cost at the press; the egg's opening animation and the result
// panel only show it. Nothing outside refers to an open egg; its openers find
// it by their tag.
class EggLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "stinger00.json";
    static constexpr const char* RESULT_LAYOUT_FILE = "stinger_end_1.json";
    static constexpr const char* EGG_FILE = "bubble.ExportJson";
    static constexpr int EGG_LAYER_RESULT_TAG = 4;
    static constexpr int EGG_LAYER_SPREE_TAG = 6;
    static constexpr int EGG_LAYER_SHADE_TAG = 400;
    static constexpr int EGG_LAYER_EGG_TAG = 401;
    static constexpr int SINGLE_COST = 10;
    static constexpr int FIVE_COST = 50;
    static constexpr int GEM_PRIZE = 18;
    static constexpr int PRIZE_COUNT = 19;
    // Past this the result opens even when the egg's opening never ends.
    static constexpr float RESULT_TIMEOUT_SECONDS = 5.0f;
    static constexpr const char* TIMEOUT_KEY = "EggLayer::resultTimeout";

    static constexpr int m_egg_probability[PRIZE_COUNT] = {630,  1260, 1890, 2520, 3150, 3780, 4410,
                                                           5040, 5970, 6900, 7830, 8760, 8865, 8970,
                                                           9075, 9180, 9285, 9390, 10000};

    static EggLayer* createEgg(bool free, bool fromWin);

    void setGems10Free(bool free) { isGems10Free = free; }
    bool getGems10Free() const { return isGems10Free; }
    bool getIsDrawing() const { return isDrawing; }
    int getPrizeIndex() const { return prizeIndex; }
    // The prize a draw of r (0 to 9999) gives.
    static int prizeOf(int r);

private:
    friend class PopupLayer;
    EggLayer() : PopupLayer("EggLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void touchEvent(engine::Ref* sender, TouchEventType type) override;
    void onButton(engine::ui::Widget* button) override;
    void setButton();
    void setGems10FreeView();
    void Lottery1();
    void Lottery1Free();
    void Lottery5();
    // Draws and writes the prize (the caller has taken the cost in the same
    // store write), then plays the egg's opening.
    void startDraw(int count, const char* movement);
    void drawPrize();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                        const std::string& movementId);
    void showOpenedEgg();
    void openGetPrizes();
    void initGetPrizes(int n);
    void resePrizestButton();
    void getPrizesTouchEvent(engine::Ref* sender, TouchEventType type);
    void getPrizesClose();
    void openSpree(int offer);
    // Opened by the won window: its way on to the world map.
    void backToWin();
    void closeWindow();
    engine::Armature* egg() const;
    void placeEgg(engine::Armature* egg);
    void setVisibleByName(const char* name, bool visible);

    bool isGems10Free = false;
    bool isFromWin = false;
    bool isDrawing = false;
    // A drawn prize waits for its panel.
    bool drawPending_ = false;
    int drawCount = 1;
    int prizeIndex = -1;
    int drawnPrize_ = -1;
    int drawnAmount_ = 0;
};
