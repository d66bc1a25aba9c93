/*
 * Builds the energy popup and grants its goods. init asks for the network once and keeps the
 * answer in online_ before setView reads it to pick a layout; getEnergy later reads the same
 * field, so a connection lost or gained in between changes nothing.
 */
#include "shop/DoubleEnergyLayer.h"

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"

DoubleEnergyLayer* DoubleEnergyLayer::s_instance = nullptr;

DoubleEnergyLayer* DoubleEnergyLayer::createDoubleEnergy(int offer) {
    DoubleEnergyLayer* window = createWindow(s_instance);
    if (window) window->offer_ = offer;
    return window;
}

bool DoubleEnergyLayer::init() {
    if (!engine::Layer::init()) return false;
    online_ = JavaJNI::checkIsNetwork();
    GameData::shareGameData()->setIsNetWork(online_);
    setView();
    return true;
}

void DoubleEnergyLayer::setView() {
    setClickOnRelease(true);
    buildView(online_ ? LAYOUT_ONLINE : LAYOUT_OFFLINE);
}

void DoubleEnergyLayer::getEnergy() {
    GameData* data = GameData::shareGameData();
    engine::log("获得:体力->10/10");
    // The cap goes first because the fill on the next line reads it back; in the other order the
    // energy would stop at the old cap.
    data->setEnergyMax(ENERGY_MAX);
    data->setEnergy(data->getEnergyMax());
    if (online_) {
        engine::log("彩虹x3,闪电x3,火焰x3");
        Purse::addStock(PROP_CAIHONG, STOCK);
        Purse::addStock(PROP_SHANDIAN, STOCK);
        Purse::addStock(PROP_HUOYAN, STOCK);
        Purse::addGems(GEMS);
    }
    closeAnimated();
}
