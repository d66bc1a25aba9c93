/*
 * Turns a confirmed offer number into goods: grantOffer checks the range, takes a snapshot of the
 * game state, has grantByWindow call the grant method of a matching window, logs the difference
 * and then runs afterGrant. The windows write their goods themselves, except for OFFER_ALL_ENERGY,
 * whose goods are written here without a window. afterGrant redraws the top bar or the map and
 * calls startGame on an open pre-level window; gift packs have no case there because
 * SpreeLayer::getProp runs their follow-up.
 */
#include "shop/OfferGoods.h"

#include <string>

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "level/ChooseLevelLayer.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shop/AddGemLayer.h"
#include "shop/Buy200Ges.h"
#include "shop/BuyCrystal.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/ForeverAimLayer.h"
#include "shop/OfferId.h"
#include "shop/OpenAllLevelLayer.h"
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

// The confirming window when it is a T, else T's open window.
template <typename T>
T* windowOf(engine::Node* confirming, T* open) {
    // A null `confirming`, or a window of another class, makes the cast yield null, so the open
    // window is used instead; that may be null too.
    if (T* pressed = dynamic_cast<T*>(confirming)) return pressed;
    return open;
}

// What the game state holds of goods, to log what a grant changed.
struct Goods {
    static constexpr int COUNT = 13;
    int values[COUNT];

    static Goods read() {
        GameData* d = GameData::shareGameData();
        // The order here must match NAMES in changes(), which pairs values with names by index; a
        // new entry also needs COUNT raised. The three purchase flags are stored as 0 or 1.
        return {{d->getGems(), d->getEnergy(), d->getEnergyMax(), d->getPropNum_MiaoZhun(),
                 d->getPropNum_ChuiZi(), d->getPropNum_MoBang(), d->getPropNum_PaopaoCaiHong(),
                 d->getPropNum_PaopaoShanDian(), d->getPropNum_PaopaoHuoYan(),
                 d->getPropNum_fivePaopao(), d->getIsBuy200Ges() ? 1 : 0,
                 d->getIsBuyForeverAim() ? 1 : 0, d->getopenAllMapLv() ? 1 : 0}};
    }

    // "gems +200, isBuy200Ges 0->1", or "nothing".
    static std::string changes(const Goods& before, const Goods& after) {
        static constexpr const char* NAMES[COUNT] = {
            "gems",        "energy",          "energyMax",      "MiaoZhun",     "ChuiZi",
            "MoBang",      "PaopaoCaiHong",   "PaopaoShanDian", "PaopaoHuoYan", "fivePaopao",
            "isBuy200Ges", "isBuyForeverAim", "s_openAllMapLv"};
        std::string text;
        for (int i = 0; i < COUNT; ++i) {
            if (before.values[i] == after.values[i]) continue;
            if (!text.empty()) text += ", ";
            text += NAMES[i];
            text += ' ';
            // Gems going from 100 to 300 with all else unchanged give "gems 100->300".
            text += std::to_string(before.values[i]) + "->" + std::to_string(after.values[i]);
        }
        return text.empty() ? "nothing" : text;
    }
};

}  // namespace

OfferGoods* OfferGoods::shareOfferGoods() {
    // Never released: the object lives for the whole run.
    static OfferGoods* goods = [] {
        // The lambda runs on the first call only, so init() runs once and later calls return the
        // same object.
        auto* made = new OfferGoods();
        made->init();
        return made;
    }();
    return goods;
}

bool OfferGoods::grantOffer(int offer, engine::Node* confirming) {
    // A number out of range leaves before the log and before afterGrant, so it changes nothing.
    if (offer < OFFER_ID_MIN || offer > OFFER_ID_MAX) return false;
    // A billing step would go here, before anything is granted.
    Goods before = Goods::read();
    bool granted = grantByWindow(offer, confirming);
    if (granted) {
        // The second read comes before afterGrant, so whatever startGame changes there is not
        // logged as part of the grant. A gift pack's follow-up runs inside getProp, so its changes
        // do show up in this line.
        engine::log("OfferGoods: offer %d granted: %s", offer,
                    Goods::changes(before, Goods::read()).c_str());
    } else {
        engine::log("OfferGoods: no window grants offer %d", offer);
    }
    afterGrant(offer);
    return granted;
}

bool OfferGoods::grantByWindow(int offer, engine::Node* confirming) {
    switch (offer) {
    case OFFER_GEM_PACK_1:
    case OFFER_GEM_PACK_2:
    case OFFER_GEM_PACK_3:
    case OFFER_GEM_PACK_4: {
        AddGemLayer* shop = windowOf(confirming, AddGemLayer::shareAddGem());
        if (!shop) return false;
        if (offer == OFFER_GEM_PACK_1) shop->getpropShopButton1();
        if (offer == OFFER_GEM_PACK_2) shop->getpropShopButton2();
        if (offer == OFFER_GEM_PACK_3) shop->getpropShopButton3();
        if (offer == OFFER_GEM_PACK_4) shop->getpropShopButton4();
        return true;
    }
    case OFFER_FOREVER_AIM:
        if (ForeverAimLayer* w = windowOf(confirming, ForeverAimLayer::shareForeverAim())) {
            w->getForeverAim();
            return true;
        }
        return false;
    case OFFER_OPEN_ALL_MAP:
    case OFFER_OPEN_ALL_FAIL:
        if (OpenAllLevelLayer* w = windowOf(confirming, OpenAllLevelLayer::shareOpenAllLevel())) {
            w->OpenAllLv();
            return true;
        }
        return false;
    case OFFER_ALL_ENERGY:
        grantAllEnergy();
        return true;
    case OFFER_ENERGY_MAP:
    case OFFER_ENERGY_FAIL:
    case OFFER_ENERGY_READY:
        if (DoubleEnergyLayer* w = windowOf(confirming, DoubleEnergyLayer::shareDoubleEnergy())) {
            w->getEnergy();
            return true;
        }
        return false;
    case OFFER_CRYSTAL_PACK:
        if (BuyCrystal* w = windowOf(confirming, BuyCrystal::shareButCrystal())) {
            w->buyCrystal();
            return true;
        }
        return false;
    default:
        break;
    }
    // The range test needs the four OFFER_BUY200GES numbers to stay consecutive, with PAUSE the
    // lowest and MAP the highest.
    if (offer >= OFFER_BUY200GES_PAUSE && offer <= OFFER_BUY200GES_MAP) {
        if (Buy200Ges* w = windowOf(confirming, Buy200Ges::shareBuy200Ges())) {
            w->get200Ges();
            return true;
        }
        return false;
    }
    // Every number not handled above ends here, so a new offer without its own case would be
    // granted as a gift pack. getProp uses the number passed in for the follow-up, while the
    // window's close step uses the number it was created with.
    if (SpreeLayer* w = windowOf(confirming, SpreeLayer::shareSpree())) {
        w->getProp(offer);
        return true;
    }
    return false;
}

void OfferGoods::grantAllEnergy() {
    GameData* data = GameData::shareGameData();
    // The maximum is raised first because the next line reads it back to fill the energy; in the
    // other order energy would only reach the old maximum.
    data->setEnergyMax(ALL_ENERGY_MAX);
    data->setEnergy(data->getEnergyMax());
    for (int prop : {PROP_CAIHONG, PROP_SHANDIAN, PROP_HUOYAN}) {
        Purse::addStock(prop, ALL_ENERGY_STOCK);
    }
    Purse::addGems(ALL_ENERGY_GEMS);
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
        // The level starts only after the energy has been written and the top bar redrawn; without
        // an open pre-level window the offer ends here.
        if (ChooseLevelLayer* ready = ChooseLevelLayer::shareChooseLevelLayer()) ready->startGame();
        break;
    default:
        break;
    }
}
