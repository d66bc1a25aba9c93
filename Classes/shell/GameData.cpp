/*
 * Creates the one GameData object and serves the part of its state that lives in memory. The
 * constructor copies the level tables and the exchange recipes into members, and the range-checked
 * readers answer from these copies or from the prop table here. The host-set values share one
 * mutex, which each of their getters and setters holds for a single read or write.
 * getIsCanExchange joins both worlds: it compares the recipe copies with egg counts that
 * getEggRewardNum reads from the key-value store.
 */
#include "shell/GameData.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "shell/LevelTables.h"

namespace {

// In exchangeRecipe order; the prop each yields is kExchangeRecipeProp.
constexpr ExchangeRecipe kExchangeRecipes[EXCHANGE_RECIPE_NUM] = {
    {{0, 3, 4, 7, 8, -1}, {1, 2, 3, 2, 1, -1}},  {{1, 5, 6, 7, 10, -1}, {2, 1, 2, 1, 2, -1}},
    {{2, 3, 6, 7, 11, -1}, {2, 3, 1, 2, 2, -1}}, {{0, 1, 2, 6, 9, 10}, {2, 3, 2, 2, 5, 1}},
    {{1, 3, 5, 7, 8, 11}, {4, 2, 2, 3, 2, 2}},   {{0, 2, 4, 6, 8, 10}, {3, 3, 3, 3, 3, 3}},
};

// Parallel to kExchangeRecipes, so reorder both together. Recipe 0, for example, takes one of item
// 0, two of item 3, three of item 4, two of item 7 and one of item 8, and yields PROP_MIAOZHUN.
constexpr int kExchangeRecipeProp[EXCHANGE_RECIPE_NUM] = {
    PROP_MIAOZHUN, PROP_CHUIZI, PROP_MOBANG, PROP_CAIHONG, PROP_SHANDIAN, PROP_HUOYAN,
};

const char* boolText(bool value) { return value ? "true" : "false"; }

// Truncates toward zero; a mark that does not fit an int (a zero three-star
// score would give one) saturates instead of being undefined.
int truncatePercent(float value) {
    // NaN fails both comparisons below and would reach the cast, where converting it is undefined.
    if (std::isnan(value)) return 0;
    // INT_MAX has no exact float and rounds up to 2147483648, so the test must be >=: that value
    // itself no longer fits an int.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    // 66.9 gives 66 and -0.5 gives 0.
    return static_cast<int>(value);
}

}  // namespace

GameData* GameData::shareGameData() {
    // A function-local static is built exactly once even when the host's
    // thread gets here first. Never released: it lives for the whole process.
    static GameData* const instance = [] {
        auto* data = new GameData();
        // Runs inside the static's initializer, so a second thread arriving now waits and gets the
        // object only after init has returned.
        data->init();
        return data;
    }();
    return instance;
}

GameData::GameData() {
    // Entry i belongs to level i + 1, and both source tables must hold at least MAP_LV_MAX
    // entries.
    for (int i = 0; i < MAP_LV_MAX; ++i) {
        backIndexID[i] = level_backIndexID[i];
        fashePaopaoNum[i] = level_fashePaopaoNum[i];
    }
    for (int k = 0; k < EXCHANGE_RECIPE_NUM; ++k) exchangeRecipe[k] = kExchangeRecipes[k];
}

bool GameData::init() {
    // Derived from the engine's counted base only; nothing to set up there.
    return true;
}

bool GameData::getGameMusic() const {
    // The mutex is mutable, which lets const getters lock it. It is not recursive, so code holding
    // it must not call another of the locked accessors.
    std::lock_guard<std::mutex> lock(hostMutex_);
    return gameMusic;
}

void GameData::setGameMusic(bool on) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    gameMusic = on;
}

// Returns a copy made while the lock is still held; a reference would let the caller read the
// string while a setter changes it.
std::string GameData::getGameID() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return gameID;
}

void GameData::setGameID(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    gameID = value;
}

std::string GameData::getGameVerson() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return gameVerson;
}

void GameData::setGameVerson(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    gameVerson = value;
}

std::string GameData::getChannel() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return channel;
}

void GameData::setChannel(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    channel = value;
}

std::string GameData::getImei() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return imei;
}

void GameData::setImei(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    imei = value;
}

std::string GameData::getPhoneType() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return phoneType;
}

void GameData::setPhoneType(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    phoneType = value;
}

int GameData::getSimType() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return simType;
}

void GameData::setSimType(int value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    simType = value;
}

std::string GameData::getPlayerName() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return playerName;
}

void GameData::setPlayerName(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    playerName = value;
}

std::string GameData::getUpLevelUrl() const {
    std::lock_guard<std::mutex> lock(hostMutex_);
    return upLevelUrl;
}

void GameData::setUpLevelUrl(const std::string& value) {
    std::lock_guard<std::mutex> lock(hostMutex_);
    upLevelUrl = value;
}

bool GameData::getIsNetWork() const {
    engine::log("GameData::getIsNetWork()  isNetWork = %s", boolText(isNetWork));
    return isNetWork;
}

void GameData::setIsNetWork(bool value) {
    engine::log("GameData::setIsNetWork()  isNetWork = %s", boolText(value));
    isNetWork = value;
}

// The marks keep their fraction in memory and lose it only here, so a mark set to 33.9 reads as
// 33.
int GameData::getPerXing1() const { return truncatePercent(perXing1); }
int GameData::getPerXing2() const { return truncatePercent(perXing2); }
int GameData::getPerXing3() const { return truncatePercent(perXing3); }

int GameData::getFashePaopaoNum(int index) const {
    // The index is level - 1, so level 55 is read with 54.
    if (!LevelTables::isValidIndex(index)) {
        engine::log("GameData::getFashePaopaoNum  index %d out of range, using level 1", index);
        index = 0;
    }
    return fashePaopaoNum[index];
}

int GameData::getBackIndexID(int index) const {
    if (!LevelTables::isValidIndex(index)) {
        engine::log("GameData::getBackIndexID  index %d out of range, using level 1", index);
        index = 0;
    }
    return backIndexID[index];
}

// The reference points into this object's own array, so it is valid only as long as the object is.
const ExchangeRecipe& GameData::getExchangeRecipe(int recipe) const {
    if (recipe < 0 || recipe >= EXCHANGE_RECIPE_NUM) {
        engine::log("GameData::getExchangeRecipe  recipe %d out of range, using recipe 0", recipe);
        recipe = 0;
    }
    return exchangeRecipe[recipe];
}

int GameData::getExchangeRecipeProp(int recipe) const {
    if (recipe < 0 || recipe >= EXCHANGE_RECIPE_NUM) {
        engine::log("GameData::getExchangeRecipeProp  recipe %d out of range, using recipe 0",
                    recipe);
        recipe = 0;
    }
    return kExchangeRecipeProp[recipe];
}

// Stops at the first recipe whose pairs are all covered. It only tests: no item is taken and the
// caller does not learn which recipe matched.
bool GameData::getIsCanExchange() {
    for (const ExchangeRecipe& recipe : exchangeRecipe) {
        bool covered = true;
        for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS && covered; ++pair) {
            // An empty pair asks for nothing. Passing its -1 on would make getEggRewardNum log a
            // bad item each time.
            if (recipe.itemId[pair] == -1) continue;
            // One short pair rules the recipe out and ends the inner loop through its condition.
            covered = getEggRewardNum(recipe.itemId[pair]) >= recipe.itemNum[pair];
        }
        if (covered) return true;
    }
    return false;
}
