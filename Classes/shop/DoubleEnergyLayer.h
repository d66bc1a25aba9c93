#pragma once

#include "shop/OfferWindow.h"

// The energy offer (offers 13 to 15): the energy cap raised to 10 and the
// energy filled; with the network also three each of the rainbow, lightning
// and fire props and 1500 gems. The network answer of its opening chooses
// both the layout and the goods, so it grants what it showed.
class DoubleEnergyLayer : public OfferWindow {
public:
    static constexpr const char* LAYOUT_ONLINE = "hp001.json";
    static constexpr const char* LAYOUT_OFFLINE = "hp00.json";
    static constexpr int ENERGY_MAX = 10;
    static constexpr int STOCK = 3;
    static constexpr int GEMS = 1500;

    static DoubleEnergyLayer* createDoubleEnergy(int offer);
    static DoubleEnergyLayer* shareDoubleEnergy() { return s_instance; }

    // Asks the host for the network and stores the answer, then builds.
    bool init() override;
    // The grant: the energy (and, online, the props and gems), then the close.
    void getEnergy();
    bool isOnline() const { return online_; }

private:
    friend class PopupLayer;
    DoubleEnergyLayer() : OfferWindow("DoubleEnergyLayer") {}

    void setView() override;

    bool online_ = false;

    static DoubleEnergyLayer* s_instance;
};
