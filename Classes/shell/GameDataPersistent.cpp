// GameData's persistent values: each getter reads the store with the key's
// default, each setter writes the key and flushes at once, so the store is the
// only copy.

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/store/KeyValueStore.h"
#include "shell/GameData.h"

namespace {

// Open StoreBatch scopes; while above 0 the setters leave the flush to the
// outermost scope's end.
int batchDepth = 0;

// Called after the value has been handed to the store, so an open batch puts off only the flush,
// not the write.
void flushUnlessBatched(engine::KeyValueStore* store) {
    if (batchDepth == 0) store->flush();
}

const char* boolText(bool value) { return value ? "true" : "false"; }

int readInt(const char* key, int def) {
    return engine::KeyValueStore::getInstance()->getIntegerForKey(key, def);
}

void writeInt(const char* key, int value) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey(key, value);
    flushUnlessBatched(store);
}

bool readBool(const char* key, bool def) {
    return engine::KeyValueStore::getInstance()->getBoolForKey(key, def);
}

void writeBool(const char* key, bool value) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(key, value);
    flushUnlessBatched(store);
}

}  // namespace

// Scopes may nest: an outer one takes the depth to 1 and an inner one to 2; the inner end brings
// it back to 1 without a flush, and the outer end reaches 0 and flushes.
GameData::StoreBatch::StoreBatch() { ++batchDepth; }

GameData::StoreBatch::~StoreBatch() {
    // Flushes even when no setter ran inside the scope.
    if (--batchDepth == 0) engine::KeyValueStore::getInstance()->flush();
}

// The prefix must not be null, since std::string cannot be built from a null pointer.
std::string GameData::getChar(const char* prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// Indexes 0 to 54 pass and 55 is refused, because callers pass level - 1. The accessor name only
// serves the log line.
bool GameData::checkLevelIndex(const char* accessor, int index) {
    if (index >= MAP_LV_MAX) {
        engine::log("GameData::%s  m_id >= MAP_LV_MAX", accessor);
        return false;
    }
    if (index < 0) {
        engine::log("GameData::%s  m_id < 0", accessor);
        return false;
    }
    return true;
}

// The default is 1 because this is a level number, not an index: with nothing stored the player is
// on level 1.
int GameData::getGameStage() {
    int value = readInt("m_gameStage", 1);
    engine::log("获取 当前关卡 数量：%d", value);
    return value;
}

void GameData::setGameStage(int value) {
    engine::log("设置 当前开启 数量：%d", value);
    writeInt("m_gameStage", value);
}

int GameData::getOpenStage() {
    int value = readInt("m_openStage", 1);
    engine::log("获取 关卡开启 数量：%d", value);
    return value;
}

void GameData::setOpenStage(int value) {
    engine::log("设置 关卡开启 数量：%d", value);
    writeInt("m_openStage", value);
}

// The count is stored and returned without any bounds, so a caller that spends gems has to check
// the balance first.
int GameData::getGems() {
    int value = readInt("gems", 0);
    engine::log("获取 钻石 数量：%d", value);
    return value;
}

void GameData::setGems(int value) {
    engine::log("设置 钻石 数量：%d", value);
    writeInt("gems", value);
}

// Energy and its maximum both default to 5, so a new player starts full.
int GameData::getEnergy() { return readInt("energy", 5); }

// The value is not compared with getEnergyMax; keeping it within the maximum is up to the caller.
void GameData::setEnergy(int value) {
    engine::log("设置 体力 值：%d", value);
    writeInt("energy", value);
}

int GameData::getEnergyMax() { return readInt("energyMax", 5); }
void GameData::setEnergyMax(int value) { writeInt("energyMax", value); }

// The seven prop counts work alike: a key of their own, 0 when nothing is stored, and no cap,
// unlike the egg items. Renaming a key would make counts already saved under the old one read as
// 0.
int GameData::getPropNum_MiaoZhun() { return readInt("p_propNum_MiaoZhun", 0); }
void GameData::setPropNum_MiaoZhun(int value) { writeInt("p_propNum_MiaoZhun", value); }
int GameData::getPropNum_fivePaopao() { return readInt("p_propNum_fivePaopao", 0); }
void GameData::setPropNum_fivePaopao(int value) { writeInt("p_propNum_fivePaopao", value); }
int GameData::getPropNum_ChuiZi() { return readInt("p_propNum_ChuiZi", 0); }
void GameData::setPropNum_ChuiZi(int value) { writeInt("p_propNum_ChuiZi", value); }
int GameData::getPropNum_MoBang() { return readInt("p_propNum_MoBang", 0); }
void GameData::setPropNum_MoBang(int value) { writeInt("p_propNum_MoBang", value); }
int GameData::getPropNum_PaopaoCaiHong() { return readInt("p_propNum_PaopaoCaiHong", 0); }
void GameData::setPropNum_PaopaoCaiHong(int value) { writeInt("p_propNum_PaopaoCaiHong", value); }
int GameData::getPropNum_PaopaoShanDian() { return readInt("p_propNum_PaopaoShanDian", 0); }
void GameData::setPropNum_PaopaoShanDian(int value) { writeInt("p_propNum_PaopaoShanDian", value); }
int GameData::getPropNum_PaopaoHuoYan() { return readInt("p_propNum_PaopaoHuoYan", 0); }
void GameData::setPropNum_PaopaoHuoYan(int value) { writeInt("p_propNum_PaopaoHuoYan", value); }

// A refused item gives -1, which keeps it apart from 0, the answer for a valid item the player has
// none of.
int GameData::getEggRewardNum(int item) {
    if (item >= OPEN_EGG_REWARD_NUM_MAX) {
        engine::log("m_id >= OPEN_EGG_REWARD_NUM_MAX");
        return -1;
    }
    if (item < 0) {
        engine::log("m_id < 0");
        return -1;
    }
    // Item 3 is read from "reward3". The temporary string lives until the end of the full
    // expression, so its c_str() stays valid during the call.
    return readInt(getChar("reward", item).c_str(), 0);
}

void GameData::setEggRewardNum(int item, int count) {
    // The prize egg also hands its non-item prizes (12 and up) here; no
    // getter reads such keys, so they are not stored.
    if (item >= OPEN_EGG_REWARD_NUM_MAX) {
        engine::log("GameData::setEggRewardNum  m_id >= OPEN_EGG_REWARD_NUM_MAX");
        return;
    }
    if (item < 0) {
        engine::log("GameData::setEggRewardNum  m_id < 0");
        return;
    }
    // The count is the new total, not an amount to add: a caller going from 97 to 102 passes 102,
    // and 99 is stored.
    if (count > EGG_REWARD_NUM_CAP) count = EGG_REWARD_NUM_CAP;
    writeInt(getChar("reward", item).c_str(), count);
}

// A flag on its own: setting it opens no level, and openAllMapLv(), which does open them, leaves
// it unchanged.
bool GameData::getopenAllMapLv() {
    bool value = readBool("s_openAllMapLv", false);
    engine::log("获取 关卡是否全部开启：%s", boolText(value));
    return value;
}

void GameData::setopenAllMapLv(bool value) {
    engine::log("设置 关卡是否全部开启：%s", boolText(value));
    writeBool("s_openAllMapLv", value);
}

// A refused index reads as closed. So does a level with nothing stored, level 1 included, until
// setMapLvOpen has been called for it.
bool GameData::getMapLvOpen(int index) {
    if (!checkLevelIndex("getMapLvOpen", index)) return false;
    return readBool(getChar("MAP_LV_OPEN", index).c_str(), false);
}

void GameData::setMapLvOpen(int index, bool value) {
    if (!checkLevelIndex("setMapLvOpen", index)) return;
    writeBool(getChar("MAP_LV_OPEN", index).c_str(), value);
}

bool GameData::getMapLvPass(int index) {
    if (!checkLevelIndex("getMapLvPass", index)) return false;
    return readBool(getChar("MAP_LV_PASS", index).c_str(), false);
}

// Touches the pass key alone; the open, star and record keys of the same level have to be set
// separately.
void GameData::setMapLvPass(int index, bool value) {
    if (!checkLevelIndex("setMapLvPass", index)) return;
    writeBool(getChar("MAP_LV_PASS", index).c_str(), value);
}

int GameData::getMapLvStarNum(int index) {
    if (!checkLevelIndex("getMapLvStarNum", index)) return 0;
    return readInt(getChar("MAP_LV_STAR_NUM", index).c_str(), 0);
}

// The star count is stored as given, with only the index checked.
void GameData::setMapLvStarNum(int index, int value) {
    if (!checkLevelIndex("setMapLvStarNum", index)) return;
    writeInt(getChar("MAP_LV_STAR_NUM", index).c_str(), value);
}

int GameData::getMapLvRecord(int index) {
    if (!checkLevelIndex("getMapLvRecord", index)) return 0;
    return readInt(getChar("MAP_LV_BEST_RECORD", index).c_str(), 0);
}

// Overwrites the stored record without comparing, so a lower value replaces a higher one. A caller
// that wants to keep the best has to read it first.
void GameData::setMapLvRecord(int index, int value) {
    if (!checkLevelIndex("setMapLvRecord", index)) return;
    writeInt(getChar("MAP_LV_BEST_RECORD", index).c_str(), value);
}

// Kept under an integer key, written as 1 or 0, so it must be read with readInt; a nonzero value
// counts as bought.
bool GameData::getIsBuyForeverAim() {
    bool value = readInt("isBuyForeverAim", 0) != 0;
    engine::log("获取 是否购买永久瞄准：%s", boolText(value));
    return value;
}

void GameData::setIsBuyForeverAim(bool value) {
    engine::log("设置 是否购买永久瞄准：%s", boolText(value));
    writeInt("isBuyForeverAim", value ? 1 : 0);
}

bool GameData::getIsBuy200Ges() {
    bool value = readInt("isBuy200Ges", 0) != 0;
    engine::log("获取 是否购买200水晶：%s", boolText(value));
    return value;
}

void GameData::setIsBuy200Ges(bool value) {
    engine::log("设置 是否购买200水晶：%s", boolText(value));
    writeInt("isBuy200Ges", value ? 1 : 0);
}

// Reading also refreshes the copy that isNewLoginDay logs. The default 0 lies before any real
// year, which makes the first run count as a new day.
int GameData::getLastYear() {
    seenLastYear_ = readInt("lastYear", 0);
    engine::log("获取 上次登录 年份：%d", seenLastYear_);
    return seenLastYear_;
}

void GameData::setLastYear(int value) {
    engine::log("设置 上次登录 年份：%d", value);
    seenLastYear_ = value;
    writeInt("lastYear", value);
}

int GameData::getLastMonth() {
    seenLastMonth_ = readInt("lastMonth", 0);
    engine::log("获取 上次登录 月份：%d", seenLastMonth_);
    return seenLastMonth_;
}

void GameData::setLastMonth(int value) {
    engine::log("设置 上次登录 月份：%d", value);
    seenLastMonth_ = value;
    writeInt("lastMonth", value);
}

int GameData::getLastDay() {
    seenLastDay_ = readInt("lastDay", 0);
    engine::log("获取 上次登录 日期：%d", seenLastDay_);
    return seenLastDay_;
}

void GameData::setLastDay(int value) {
    engine::log("设置 上次登录 日期：%d", value);
    seenLastDay_ = value;
    writeInt("lastDay", value);
}

int GameData::getTimeRecord() { return readInt("_timeRecord", 0); }
void GameData::setTimeRecord(int value) { writeInt("_timeRecord", value); }
int GameData::getGameExitTime() { return readInt("gameExitTime", 0); }
void GameData::setGameExitTime(long value) { writeInt("gameExitTime", static_cast<int>(value)); }

// Marks indexes 0 to 54 open, while the open stage is the level number 55. Each setter flushes by
// itself unless the caller holds a StoreBatch around this call.
void GameData::openAllMapLv() {
    for (int index = 0; index < MAP_LV_MAX; ++index) {
        setMapLvOpen(index, true);
        setOpenStage(MAP_LV_MAX);
    }
}

// The test has to come before the recording; the other way round, today would be compared with
// itself and the answer would be false. A second call on the same day gives false for that reason.
bool GameData::isFirstLoginPerDay() {
    bool newDay = isNewLoginDay();
    recordLoginDay();
    return newDay;
}

bool GameData::isNewLoginDay() {
    const engine::Clock::LocalDate today = engine::Clock::localDate(engine::Clock::nowSeconds());
    engine::log("当前日期: %d.%d.%d", today.year, today.month, today.day);
    // Prints the members before the getters below refresh them, so in a new run it shows 0.0.0
    // until the date has been read or set, whatever the store holds.
    engine::log("记录日期: %d.%d.%d", seenLastYear_, seenLastMonth_, seenLastDay_);

    // A stored date later than today (clock moved back) is not a new day.
    const int storedYear = getLastYear();
    // The first part that differs decides, from year to day. Stored 2023.12.31 against 2024.1.1 is
    // settled by the year and gives true, though month and day are smaller today.
    if (storedYear != today.year) return storedYear < today.year;
    const int storedMonth = getLastMonth();
    if (storedMonth != today.month) return storedMonth < today.month;
    // Year and month are equal here, so the same day gives false and only a later one gives true.
    return getLastDay() < today.day;
}

// Writes three keys, each with its own flush unless a StoreBatch is open; hold one around the call
// when the date must be stored as a whole.
void GameData::recordLoginDay() {
    const engine::Clock::LocalDate today = engine::Clock::localDate(engine::Clock::nowSeconds());
    setLastYear(today.year);
    setLastMonth(today.month);
    setLastDay(today.day);
}
