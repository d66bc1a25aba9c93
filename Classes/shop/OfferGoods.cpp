#include "shop/OfferGoods.h"

#include "engine/base/Log.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "shell/GameData.h"
#include "shop/Buy200Ges.h"
#include "shop/GoodsMath.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

constexpr int ALL_ENERGY_MAX = 10;
constexpr int ALL_ENERGY_STOCK = 3;
constexpr int ALL_ENERGY_GEMS = 1500;

void refreshTopBarGems() {
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
}

void refreshTopBarEnergy() {
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setEnergy();
}

}  // namespace

OfferGoods* OfferGoods::shareOfferGoods() {
    // Never released: the object lives for the whole run.
    static OfferGoods* goods = [] {
        auto* made = new OfferGoods();
        made->init();
        return made;
    }();
    return goods;
}

void OfferGoods::grantOffer(int offer) {
    if (offer < OFFER_ID_MIN || offer > OFFER_ID_MAX) return;
    grantByWindow(offer);
    afterGrant(offer);
}

void OfferGoods::grantByWindow(int offer) {
    if (offer == OFFER_ALL_ENERGY) {
        grantAllEnergy();
    } else if (offer >= OFFER_BUY200GES_PAUSE && offer <= OFFER_BUY200GES_MAP) {
        if (Buy200Ges* window = Buy200Ges::shareBuy200Ges()) window->get200Ges();
    } else if (offer >= OFFER_SPREE_MENU && offer <= OFFER_SPREE_EXCHANGE) {
        if (SpreeLayer* window = SpreeLayer::shareSpree()) window->getProp(offer);
    } else {
        // The gem shop, the permanent aim, the unlock-all, the energy and the
        // crystal windows do not exist yet, so none of them can be open.
        engine::log("OfferGoods: no window grants offer %d", offer);
    }
}

void OfferGoods::grantAllEnergy() {
    GameData* data = GameData::shareGameData();
    data->setEnergyMax(ALL_ENERGY_MAX);
    data->setEnergy(data->getEnergyMax());
    data->setPropNum_PaopaoCaiHong(
        GoodsMath::add(data->getPropNum_PaopaoCaiHong(), ALL_ENERGY_STOCK));
    data->setPropNum_PaopaoShanDian(
        GoodsMath::add(data->getPropNum_PaopaoShanDian(), ALL_ENERGY_STOCK));
    data->setPropNum_PaopaoHuoYan(
        GoodsMath::add(data->getPropNum_PaopaoHuoYan(), ALL_ENERGY_STOCK));
    data->setGems(GoodsMath::add(data->getGems(), ALL_ENERGY_GEMS));
}

void OfferGoods::afterGrant(int offer) {
    switch (offer) {
    case OFFER_BUY200GES_PAUSE:
    case OFFER_BUY200GES_EXIT:
    case OFFER_BUY200GES_TEACH:
    case OFFER_BUY200GES_MAP:
    case OFFER_FOREVER_AIM:
        refreshTopBarGems();
        break;
    case OFFER_OPEN_ALL_MAP:
    case OFFER_OPEN_ALL_FAIL:
        if (BigMapLayer* map = BigMapLayer::shareBigMap()) {
            map->updateMapLv();
            map->resetRole();
        }
        break;
    case OFFER_ALL_ENERGY:
    case OFFER_ENERGY_MAP:
    case OFFER_ENERGY_FAIL:
    case OFFER_ENERGY_READY:
        refreshTopBarEnergy();
        refreshTopBarGems();
        // Starting the level from the pre-level window waits for that window.
        break;
    default:
        break;
    }
}
