#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Children of the top bar by tag (z in brackets where it differs). Most
// windows of the map live here.
constexpr int ADD_MENU_LAYER_UI_TAG = 1;
constexpr int ADD_MENU_LAYER_ENERGY_OFFER_TAG = 2;
constexpr int ADD_MENU_LAYER_GEM_SHOP_TAG = 3;
constexpr int ADD_MENU_LAYER_GEM_SHOP_Z = 11;
constexpr int ADD_MENU_LAYER_EGG_TAG = 6;
constexpr int ADD_MENU_LAYER_EXCHANGE_TAG = 7;
constexpr int ADD_MENU_LAYER_SPREE_TAG = 8;
constexpr int ADD_MENU_LAYER_FOREVER_AIM_TAG = 9;
constexpr int ADD_MENU_LAYER_LOTTERY_TAG = 10;
constexpr int ADD_MENU_LAYER_RANK_TAG = 11;
constexpr int ADD_MENU_LAYER_PLAYER_NAME_TAG = 13;
constexpr int ADD_MENU_LAYER_NET_TIP_TAG = 15;
constexpr int ADD_MENU_LAYER_WAITING_TAG = 20;

// The world map's top bar: energy, gems and the time to the next energy
// point, the energy and gem buttons, and the parent of most map windows.
class AddMenuLayer : public engine::Layer {
public:
    static constexpr int BUTTON_ENERGY_TAG = 4;
    static constexpr int BUTTON_GEMS_TAG = 9;

    // Registered before it builds; null when building fails.
    static AddMenuLayer* createAddMenu();
    // The bar while a world map exists, else null.
    static AddMenuLayer* shareAddMenu();
    ~AddMenuLayer() override;
    bool init() override;

    // Redraw the counters; nothing without the layout.
    void setEnergy();
    void setGem();
    // Redraws the energy timer (minutes and seconds); the argument is unused.
    void updataTime(float dt);

    // The gem shop at z 11, tag 3, unless it is open already (the gem button
    // and the side menu's shop button).
    void openGemShop();

    // A window the map's back key must wait for is open on the bar.
    bool hasOpenWindow() const;

    // "%d" above 9, else "0" followed by the number.
    static std::string twoDigits(int value);

private:
    AddMenuLayer() = default;

    void setView();
    void uiIn();
    void updataButton();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The energy offer (offer 13) at z and tag 2, unless it is open already.
    void openEnergyOffer();
    void writeLabel(const char* name, const std::string& text);

    bool badTimeReported_ = false;

    static AddMenuLayer* s_addMenu;
};
