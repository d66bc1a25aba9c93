#pragma once

#include "common/PopupLayer.h"

// The gift pack: one fixed pack of gems and all seven props, offered under
// the offer numbers 16 to 43. The number tells what follows the goods and
// what the window's going sets off.
class SpreeLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_ONLINE = "sell_12.json";
    static constexpr const char* LAYOUT_OFFLINE = "sell_1.json";
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int BUTTON_CONFIRM_TAG = 4;
    static constexpr int GEMS_ONLINE = 2000;
    static constexpr int GEMS_OFFLINE = 500;
    static constexpr int STOCK_ONLINE = 5;
    static constexpr int STOCK_OFFLINE = 2;

    static SpreeLayer* createSpree(int offer);
    static SpreeLayer* shareSpree() { return s_instance; }

    // The grant of offer n: the pack, the window's going, the top bar's
    // gems, then what follows offer n.
    void getProp(int offer);
    int getOffer() const { return offer_; }

private:
    friend class PopupLayer;
    SpreeLayer() : PopupLayer("SpreeLayer") {}

    // Asks the host for the network and stores the answer; the layout
    // follows it.
    void beforeView() override;
    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    // Writes the pack into the game state, then closes the window.
    void getPropContent();
    // The close step of the offer number, then the removal.
    void closeWindow();
    static void buttonCloseBack(int offer);
    static void followUp(int offer);
    // Offers 16 and 19 to 26: the open pre-level window fills its slots.
    static void fillSlots(int offer);
    // Offers 27 to 32: the HUD uses the prop that was asked for at once.
    static void useHudProp(int offer);

    int offer_ = 0;
    // The host's network answer when the window opened: its layout and goods.
    bool online_ = false;

    static SpreeLayer* s_instance;
};
