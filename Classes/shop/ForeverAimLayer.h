#pragma once

#include "shop/OfferWindow.h"

// The permanent aim line and 1000 gems (offer 9), offered by the side menu
// until it is bought.
class ForeverAimLayer : public OfferWindow {
public:
    static constexpr const char* LAYOUT_FILE = "aim.json";
    static constexpr int GEMS = 1000;

    static ForeverAimLayer* createForeverAim();
    static ForeverAimLayer* shareForeverAim() { return s_instance; }

    // The grant: the flag, the gems, the side menu's button hidden, the top
    // bar, then the close.
    void getForeverAim();

private:
    friend class PopupLayer;
    ForeverAimLayer() : OfferWindow("ForeverAimLayer") {}

    void setView() override;

    static ForeverAimLayer* s_instance;
};
