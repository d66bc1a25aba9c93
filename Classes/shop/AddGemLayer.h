#pragma once

#include "common/PopupLayer.h"
#include "engine/base/Vec2.h"

// The gem shop: four packs of gems (offers 1, 6, 7, 8) on a 2 x 2 grid. The
// first pack can be taken once in the game's life; after that it is hidden
// and the other three move up. Every press of a pack is one grant and the
// shop stays open; only its close is final.
class AddGemLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "shop.json";
    static constexpr int BUTTON_PACK_1_TAG = 2;
    static constexpr int BUTTON_PACK_4_TAG = 5;
    static constexpr int BUTTON_CLOSE_TAG = 6;
    static constexpr int gem_value[4] = {200, 900, 2000, 3600};
    // The four places of the pack buttons, in their parent's coordinates.
    static constexpr engine::Vec2 PLACES[4] = {{135, 403}, {354, 403}, {135, 262}, {354, 262}};

    static AddGemLayer* createAddGem();
    static AddGemLayer* shareAddGem() { return s_instance; }

    // The grants of packs 1 to 4.
    void getpropShopButton1();
    void getpropShopButton2();
    void getpropShopButton3();
    void getpropShopButton4();
    // The shop's gem counter from the game state.
    void setGem();

private:
    friend class PopupLayer;
    AddGemLayer() : PopupLayer("AddGemLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void placePacks();
    // Adds pack n's gems (0-based) and redraws both counters.
    void addPackGems(int pack);
    void closeWindow();

    static AddGemLayer* s_instance;
};
