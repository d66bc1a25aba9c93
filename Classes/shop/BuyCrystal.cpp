/*
 * Sells gems together with a full energy refill: the grant updates the stored values, refreshes
 * the menu bar if there is one, and then closes the window.
 */
#include "shop/BuyCrystal.h"

#include "common/Purse.h"
#include "map/AddMenuLayer.h"
#include "shell/GameData.h"

BuyCrystal* BuyCrystal::s_instance = nullptr;

BuyCrystal* BuyCrystal::createBuyCrystal(int offer) {
    BuyCrystal* window = createWindow(s_instance);
    if (window) window->offer_ = offer;
    return window;
}

void BuyCrystal::setView() { buildView(LAYOUT_FILE); }

void BuyCrystal::buttonShow() {
    wireButton("Button_0");
    // The confirm button keeps the pressed effect its layout gives.
    wireButton("Button_1", false);
}

void BuyCrystal::buyCrystal() {
    GameData* data = GameData::shareGameData();
    Purse::addGems(GEMS);
    // Sets energy to the maximum rather than adding to it: 2 of 5 becomes 5.
    data->setEnergy(data->getEnergyMax());
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) {
        bar->setGem();
        bar->setEnergy();
    }
    closeAnimated();
}
