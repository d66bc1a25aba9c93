/*
 * Reads and changes the gem and prop counts held by the shared GameData object and keeps no copy
 * of its own. Grants go through add, which stops at the int limits; spending compares the balance
 * first, so a refused payment writes nothing. Prop calls turn the code into a getter and setter
 * pair through stockKey, which gives null for an unknown code.
 */
#include "common/Purse.h"

#include <climits>

#include "engine/base/Log.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"

namespace {

struct StockKey {
    int (GameData::*get)();
    void (GameData::*set)(int);
};

// In PropType order.
constexpr StockKey kStocks[] = {
    {&GameData::getPropNum_ChuiZi, &GameData::setPropNum_ChuiZi},
    {&GameData::getPropNum_MoBang, &GameData::setPropNum_MoBang},
    {&GameData::getPropNum_PaopaoShanDian, &GameData::setPropNum_PaopaoShanDian},
    {&GameData::getPropNum_MiaoZhun, &GameData::setPropNum_MiaoZhun},
    {&GameData::getPropNum_PaopaoCaiHong, &GameData::setPropNum_PaopaoCaiHong},
    {&GameData::getPropNum_PaopaoHuoYan, &GameData::setPropNum_PaopaoHuoYan},
    {&GameData::getPropNum_fivePaopao, &GameData::setPropNum_fivePaopao},
};

const StockKey* stockKey(int prop) {
    // The code indexes kStocks without a shift, so the first prop must be 0, and a new prop needs
    // both a table row and a wider upper bound.
    if (prop < PROP_CHUIZI || prop > PROP_FIVE_PAOPAO) return nullptr;
    return &kStocks[prop];
}

GameData* data() { return GameData::shareGameData(); }

}  // namespace

int Purse::add(int value, int amount) {
    // Summed in long long because int overflow is undefined: 2147483640 + 10 gives 2147483650 here
    // and is then cut to 2147483647.
    long long sum = static_cast<long long>(value) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int Purse::gems() { return data()->getGems(); }

void Purse::addGems(int amount) { data()->setGems(add(data()->getGems(), amount)); }

bool Purse::trySpendGems(int price, const char* who, const char* what) {
    int have = data()->getGems();
    // A negative price would pass the balance test and add gems: 100 - (-5) is 105.
    if (price < 0 || have < price) {
        engine::log("%s: %d gems do not pay for %s", who, have, what);
        return false;
    }
    data()->setGems(have - price);
    return true;
}

int Purse::stock(int prop) {
    const StockKey* key = stockKey(prop);
    return key ? (data()->*key->get)() : 0;
}

void Purse::addStock(int prop, int amount) {
    const StockKey* key = stockKey(prop);
    if (!key) {
        engine::log("Purse: prop %d has no stock", prop);
        return;
    }
    (data()->*key->set)(add((data()->*key->get)(), amount));
}

bool Purse::trySpendStock(int prop, int count) {
    const StockKey* key = stockKey(prop);
    if (!key || count < 0) return false;
    int have = (data()->*key->get)();
    if (have < count) return false;
    (data()->*key->set)(have - count);
    return true;
}
