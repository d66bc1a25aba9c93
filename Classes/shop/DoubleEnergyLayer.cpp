#include "shop/DoubleEnergyLayer.h"

#include "engine/base/Log.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"
#include "shop/GoodsMath.h"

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
    data->setEnergyMax(ENERGY_MAX);
    data->setEnergy(data->getEnergyMax());
    if (online_) {
        engine::log("彩虹x3,闪电x3,火焰x3");
        data->setPropNum_PaopaoCaiHong(GoodsMath::add(data->getPropNum_PaopaoCaiHong(), STOCK));
        data->setPropNum_PaopaoShanDian(GoodsMath::add(data->getPropNum_PaopaoShanDian(), STOCK));
        data->setPropNum_PaopaoHuoYan(GoodsMath::add(data->getPropNum_PaopaoHuoYan(), STOCK));
        data->setGems(GoodsMath::add(data->getGems(), GEMS));
    }
    closeAnimated();
}
