#pragma once

#include "shop/OfferWindow.h"

// The crystal pack (offer 44): 2100 gems and the energy filled to its cap.
class BuyCrystal : public OfferWindow {
public:
    static constexpr const char* LAYOUT_FILE = "money.json";
    static constexpr int GEMS = 2100;

    static BuyCrystal* createBuyCrystal(int offer);
    static BuyCrystal* shareButCrystal() { return s_instance; }

    // The grant: the gems and the energy, the top bar, then the close.
    void buyCrystal();

private:
    friend class PopupLayer;
    BuyCrystal() : OfferWindow("BuyCrystal") {}

    void setView() override;
    void buttonShow() override;
    bool squashOnClose() const override { return false; }

    static BuyCrystal* s_instance;
};
