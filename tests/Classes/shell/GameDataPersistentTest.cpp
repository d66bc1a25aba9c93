/*
 * Checks the GameData values that outlive a run, by writing through the accessors and reading the
 * store by key, and the other way round. TempStore::restart() plays the part of ending the app:
 * what was not yet stored is lost, and the getters must then work from what was. Outside a
 * StoreBatch a setter's value has to survive such a restart at once, while inside one it waits for
 * the outermost batch to end. Key names are checked as exact text, because renaming one would cut
 * players off from their saved values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "shell/GameData.h"
#include "tests/Classes/shell/TempStore.h"
#include "tests/support/LogCapture.h"

namespace {

class GameDataPersistentTest : public ::testing::Test {
protected:
    // temp_ is constructed before SetUp runs, so the object starts over the temporary store, and
    // TearDown releases it while that store still exists.
    void SetUp() override { data_ = new GameData(); }
    void TearDown() override { data_->release(); }

    TempStore temp_;
    GameData* data_ = nullptr;
};

TEST_F(GameDataPersistentTest, FreshInstallReadsDefaults) {
    // With nothing stored, the getters must supply their own defaults, and these are not all zero:
    // the stages begin at 1 and both energy values at 5.
    EXPECT_EQ(data_->getGameStage(), 1);
    EXPECT_EQ(data_->getOpenStage(), 1);
    EXPECT_EQ(data_->getGems(), 0);
    EXPECT_EQ(data_->getEnergy(), 5);
    EXPECT_EQ(data_->getEnergyMax(), 5);
    EXPECT_EQ(data_->getPropNum_MiaoZhun(), 0);
    EXPECT_EQ(data_->getPropNum_fivePaopao(), 0);
    EXPECT_EQ(data_->getPropNum_ChuiZi(), 0);
    EXPECT_EQ(data_->getPropNum_MoBang(), 0);
    EXPECT_EQ(data_->getPropNum_PaopaoCaiHong(), 0);
    EXPECT_EQ(data_->getPropNum_PaopaoShanDian(), 0);
    EXPECT_EQ(data_->getPropNum_PaopaoHuoYan(), 0);
    for (int item = 0; item < OPEN_EGG_REWARD_NUM_MAX; ++item) {
        EXPECT_EQ(data_->getEggRewardNum(item), 0) << item;
    }
    for (int level = 0; level < MAP_LV_MAX; ++level) {
        EXPECT_FALSE(data_->getMapLvOpen(level)) << level;
        EXPECT_FALSE(data_->getMapLvPass(level)) << level;
        EXPECT_EQ(data_->getMapLvStarNum(level), 0) << level;
        EXPECT_EQ(data_->getMapLvRecord(level), 0) << level;
    }
    EXPECT_FALSE(data_->getopenAllMapLv());
    EXPECT_FALSE(data_->getIsBuyForeverAim());
    EXPECT_FALSE(data_->getIsBuy200Ges());
    EXPECT_EQ(data_->getLastYear(), 0);
    EXPECT_EQ(data_->getLastMonth(), 0);
    EXPECT_EQ(data_->getLastDay(), 0);
    EXPECT_EQ(data_->getTimeRecord(), 0);
    EXPECT_EQ(data_->getGameExitTime(), 0);
}

// Each integer accessor pair against its exact key: what the setter writes is
// in the store under that key, survives a restart, and what another path
// writes there is what the getter returns.
struct IntKey {
    const char* key;
    // std::function lets the table hold member function pointers next to lambdas. The lambdas are
    // for accessors that need an index, and for the exit time, whose setter is given the int
    // through a wrapper.
    std::function<void(GameData*, int)> set;
    std::function<int(GameData*)> get;
};

TEST_F(GameDataPersistentTest, IntegerValuesUseTheirKeysAndSurviveRestart) {
    const std::vector<IntKey> keys = {
        {"m_gameStage", &GameData::setGameStage, &GameData::getGameStage},
        {"m_openStage", &GameData::setOpenStage, &GameData::getOpenStage},
        {"gems", &GameData::setGems, &GameData::getGems},
        {"energy", &GameData::setEnergy, &GameData::getEnergy},
        {"energyMax", &GameData::setEnergyMax, &GameData::getEnergyMax},
        {"p_propNum_MiaoZhun", &GameData::setPropNum_MiaoZhun, &GameData::getPropNum_MiaoZhun},
        {"p_propNum_fivePaopao", &GameData::setPropNum_fivePaopao,
         &GameData::getPropNum_fivePaopao},
        {"p_propNum_ChuiZi", &GameData::setPropNum_ChuiZi, &GameData::getPropNum_ChuiZi},
        {"p_propNum_MoBang", &GameData::setPropNum_MoBang, &GameData::getPropNum_MoBang},
        {"p_propNum_PaopaoCaiHong", &GameData::setPropNum_PaopaoCaiHong,
         &GameData::getPropNum_PaopaoCaiHong},
        {"p_propNum_PaopaoShanDian", &GameData::setPropNum_PaopaoShanDian,
         &GameData::getPropNum_PaopaoShanDian},
        {"p_propNum_PaopaoHuoYan", &GameData::setPropNum_PaopaoHuoYan,
         &GameData::getPropNum_PaopaoHuoYan},
        {"lastYear", &GameData::setLastYear, &GameData::getLastYear},
        {"lastMonth", &GameData::setLastMonth, &GameData::getLastMonth},
        {"lastDay", &GameData::setLastDay, &GameData::getLastDay},
        {"_timeRecord", &GameData::setTimeRecord, &GameData::getTimeRecord},
        {"gameExitTime", [](GameData* d, int v) { d->setGameExitTime(v); },
         &GameData::getGameExitTime},
        {"reward0", [](GameData* d, int v) { d->setEggRewardNum(0, v); },
         [](GameData* d) { return d->getEggRewardNum(0); }},
        {"reward11", [](GameData* d, int v) { d->setEggRewardNum(11, v); },
         [](GameData* d) { return d->getEggRewardNum(11); }},
        {"MAP_LV_STAR_NUM0", [](GameData* d, int v) { d->setMapLvStarNum(0, v); },
         [](GameData* d) { return d->getMapLvStarNum(0); }},
        {"MAP_LV_BEST_RECORD54", [](GameData* d, int v) { d->setMapLvRecord(54, v); },
         [](GameData* d) { return d->getMapLvRecord(54); }},
    };
    // Values count up from 41 to 61 over the 21 entries, so two accessors sharing a key by mistake
    // would not both read back right. They also stay below 99, the cap that setEggRewardNum()
    // applies to the reward entries.
    int value = 40;
    for (const IntKey& k : keys) {
        ++value;
        k.set(data_, value);
        // The fallback of -1 is none of the written values, so a setter that used another key
        // cannot pass.
        EXPECT_EQ(TempStore::store()->getIntegerForKey(k.key, -1), value) << k.key;
    }
    TempStore::restart();
    // Starting again at 40 repeats the same sequence, so each entry is compared with the value it
    // was given before the restart.
    value = 40;
    for (const IntKey& k : keys) {
        ++value;
        EXPECT_EQ(k.get(data_), value) << k.key;
        // Writes past the setter, straight into the store. A getter that kept its own copy would
        // still return the old value instead of 7.
        TempStore::store()->setIntegerForKey(k.key, 7);
        EXPECT_EQ(k.get(data_), 7) << k.key << " must not be cached";
    }
}

TEST_F(GameDataPersistentTest, GemsSurviveRestart) {
    data_->setGems(250);
    EXPECT_EQ(data_->getGems(), 250);
    TempStore::restart();
    EXPECT_EQ(data_->getGems(), 250);
    // The shared object is a different one from data_, yet it returns the same gems because both
    // read the one store.
    EXPECT_EQ(GameData::shareGameData()->getGems(), 250);
}

TEST_F(GameDataPersistentTest, BooleanValuesUseTheirKeysAndSurviveRestart) {
    data_->setopenAllMapLv(true);
    data_->setMapLvOpen(0, true);
    data_->setMapLvPass(54, true);
    TempStore::restart();
    EXPECT_TRUE(TempStore::store()->getBoolForKey("s_openAllMapLv", false));
    EXPECT_TRUE(TempStore::store()->getBoolForKey("MAP_LV_OPEN0", false));
    EXPECT_TRUE(TempStore::store()->getBoolForKey("MAP_LV_PASS54", false));
    EXPECT_TRUE(data_->getopenAllMapLv());
    EXPECT_TRUE(data_->getMapLvOpen(0));
    // Level 1 was never opened, so this shows that the index is part of the key and that opening
    // level 0 does not spread.
    EXPECT_FALSE(data_->getMapLvOpen(1));
    EXPECT_TRUE(data_->getMapLvPass(54));
}

TEST_F(GameDataPersistentTest, PurchaseFlagsAreStoredAsIntegers) {
    // A stored 2 must read as true, so the getter may not compare with 1; the setter itself writes
    // just 1 or 0.
    TempStore::store()->setIntegerForKey("isBuyForeverAim", 2);
    EXPECT_TRUE(data_->getIsBuyForeverAim());
    data_->setIsBuyForeverAim(true);
    EXPECT_EQ(TempStore::store()->getIntegerForKey("isBuyForeverAim", -1), 1);
    data_->setIsBuyForeverAim(false);
    EXPECT_EQ(TempStore::store()->getIntegerForKey("isBuyForeverAim", -1), 0);
    EXPECT_FALSE(data_->getIsBuyForeverAim());

    data_->setIsBuy200Ges(true);
    TempStore::restart();
    EXPECT_EQ(TempStore::store()->getIntegerForKey("isBuy200Ges", -1), 1);
    EXPECT_TRUE(data_->getIsBuy200Ges());
}

TEST_F(GameDataPersistentTest, GameExitTimeIsStoredAsInt) {
    // The setter is given a long but the store keeps an int. 1700000000 lies below the int limit
    // of 2147483647, so it comes back unchanged.
    data_->setGameExitTime(1700000000L);
    EXPECT_EQ(data_->getGameExitTime(), 1700000000);
}

TEST_F(GameDataPersistentTest, AccessorsWriteTheirLogLines) {
    struct Case {
        std::function<void(GameData*)> call;
        const char* line;
    };
    // The order of the cases matters. They share one object and one store, so a getter's line
    // shows the number left by the setter before it: setGameStage(3) must run ahead of
    // getGameStage() for its line to end in 3.
    const std::vector<Case> cases = {
        {[](GameData* d) { d->setGameStage(3); }, "设置 当前开启 数量：3"},
        {[](GameData* d) { d->getGameStage(); }, "获取 当前关卡 数量：3"},
        {[](GameData* d) { d->setOpenStage(4); }, "设置 关卡开启 数量：4"},
        {[](GameData* d) { d->getOpenStage(); }, "获取 关卡开启 数量：4"},
        {[](GameData* d) { d->setGems(12); }, "设置 钻石 数量：12"},
        {[](GameData* d) { d->getGems(); }, "获取 钻石 数量：12"},
        {[](GameData* d) { d->setEnergy(2); }, "设置 体力 值：2"},
        {[](GameData* d) { d->setopenAllMapLv(true); }, "设置 关卡是否全部开启：true"},
        {[](GameData* d) { d->getopenAllMapLv(); }, "获取 关卡是否全部开启：true"},
        {[](GameData* d) { d->setIsBuyForeverAim(false); }, "设置 是否购买永久瞄准：false"},
        {[](GameData* d) { d->getIsBuyForeverAim(); }, "获取 是否购买永久瞄准：false"},
        {[](GameData* d) { d->setIsBuy200Ges(true); }, "设置 是否购买200水晶：true"},
        {[](GameData* d) { d->getIsBuy200Ges(); }, "获取 是否购买200水晶：true"},
        {[](GameData* d) { d->setLastYear(2024); }, "设置 上次登录 年份：2024"},
        {[](GameData* d) { d->getLastYear(); }, "获取 上次登录 年份：2024"},
        {[](GameData* d) { d->setLastMonth(2); }, "设置 上次登录 月份：2"},
        {[](GameData* d) { d->getLastMonth(); }, "获取 上次登录 月份：2"},
        {[](GameData* d) { d->setLastDay(29); }, "设置 上次登录 日期：29"},
        {[](GameData* d) { d->getLastDay(); }, "获取 上次登录 日期：29"},
    };
    for (const Case& c : cases) {
        // A fresh capture per call makes the comparison strict: the accessor must write its one
        // line and nothing else.
        testsupport::LogCapture log;
        c.call(data_);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
    // The quiet ones.
    testsupport::LogCapture log;
    // These accessors must stay silent, setters and getter alike, so a new log line in one of them
    // fails the test.
    data_->getEnergy();
    data_->setEnergyMax(10);
    data_->setPropNum_ChuiZi(1);
    data_->setTimeRecord(900);
    data_->setMapLvStarNum(3, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataPersistentTest, EggItemsAreCappedAt99WithNoLowerBound) {
    // The cap is applied on writing: 150 is already 99 in the store, not merely when read back.
    data_->setEggRewardNum(3, 150);
    EXPECT_EQ(TempStore::store()->getIntegerForKey("reward3", -1), 99);
    data_->setEggRewardNum(3, 99);
    EXPECT_EQ(data_->getEggRewardNum(3), 99);
    data_->setEggRewardNum(3, -2);
    // The fallback here is 0, so the -2 can only come from the store, which shows that negative
    // counts are neither raised to 0 nor dropped.
    EXPECT_EQ(TempStore::store()->getIntegerForKey("reward3", 0), -2);
    EXPECT_EQ(data_->getEggRewardNum(3), -2);
}

TEST_F(GameDataPersistentTest, EggItemOutsideTheKindsIsLoggedAndSkipped) {
    // The planted 5 would be returned if the getter built the key for item 12 without checking the
    // range first. The expected result is -1, which marks an item outside the kinds.
    TempStore::store()->setIntegerForKey("reward12", 5);
    testsupport::LogCapture log;
    EXPECT_EQ(data_->getEggRewardNum(12), -1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"m_id >= OPEN_EGG_REWARD_NUM_MAX"});
    EXPECT_EQ(data_->getEggRewardNum(-1), -1);

    // The prize egg hands its other prizes (12 and up) to the setter too.
    data_->setEggRewardNum(13, 4);
    // Getting the fallback -1 back shows that the setter wrote no key for item 13. The same check
    // is made below for the negative index.
    EXPECT_EQ(TempStore::store()->getIntegerForKey("reward13", -1), -1);
    data_->setEggRewardNum(-1, 4);
    EXPECT_EQ(TempStore::store()->getIntegerForKey("reward-1", -1), -1);
}

TEST_F(GameDataPersistentTest, LevelIndexOutOfRangeIsLoggedAndTouchesNothing) {
    struct Case {
        // Getters and setters share one signature here: bool results are turned into int, and the
        // setter lambdas return a plain 0 that matches the expected result and carries no meaning.
        std::function<int(GameData*)> call;
        int result;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[](GameData* d) { return int(d->getMapLvOpen(55)); }, 0,
         "GameData::getMapLvOpen  m_id >= MAP_LV_MAX"},
        {[](GameData* d) {
             d->setMapLvOpen(55, true);
             return 0;
         },
         0, "GameData::setMapLvOpen  m_id >= MAP_LV_MAX"},
        {[](GameData* d) { return int(d->getMapLvPass(55)); }, 0,
         "GameData::getMapLvPass  m_id >= MAP_LV_MAX"},
        {[](GameData* d) {
             d->setMapLvPass(99, true);
             return 0;
         },
         0, "GameData::setMapLvPass  m_id >= MAP_LV_MAX"},
        {[](GameData* d) { return d->getMapLvStarNum(55); }, 0,
         "GameData::getMapLvStarNum  m_id >= MAP_LV_MAX"},
        {[](GameData* d) {
             d->setMapLvStarNum(60, 3);
             return 0;
         },
         0, "GameData::setMapLvStarNum  m_id >= MAP_LV_MAX"},
        {[](GameData* d) { return d->getMapLvRecord(55); }, 0,
         "GameData::getMapLvRecord  m_id >= MAP_LV_MAX"},
        {[](GameData* d) {
             d->setMapLvRecord(55, 9);
             return 0;
         },
         0, "GameData::setMapLvRecord  m_id >= MAP_LV_MAX"},
        {[](GameData* d) { return d->getMapLvStarNum(-1); }, 0,
         "GameData::getMapLvStarNum  m_id < 0"},
        {[](GameData* d) {
             d->setMapLvRecord(-3, 9);
             return 0;
         },
         0, "GameData::setMapLvRecord  m_id < 0"},
    };
    // Values planted under the out-of-range keys must neither be read nor replaced.
    TempStore::store()->setBoolForKey("MAP_LV_OPEN55", true);
    TempStore::store()->setBoolForKey("MAP_LV_PASS55", true);
    TempStore::store()->setIntegerForKey("MAP_LV_STAR_NUM55", 3);
    TempStore::store()->setIntegerForKey("MAP_LV_BEST_RECORD55", 4);
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        // The getters must answer 0 for index 55 although true, 3 or 4 is planted under its keys,
        // so the range check has to come before the store is read.
        EXPECT_EQ(c.call(data_), c.result) << c.line;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(TempStore::store()->getIntegerForKey("MAP_LV_STAR_NUM60", -1), -1);
    // setMapLvRecord(55, 9) ran in the loop, so a 4 here means that the planted value was not
    // replaced.
    EXPECT_EQ(TempStore::store()->getIntegerForKey("MAP_LV_BEST_RECORD55", -1), 4);
    EXPECT_EQ(TempStore::store()->getIntegerForKey("MAP_LV_BEST_RECORD-3", -1), -1);
    EXPECT_FALSE(TempStore::store()->getBoolForKey("MAP_LV_PASS99", false));
}

TEST(GameDataKey, IndexedKeysAreThePrefixAndTheDecimalIndex) {
    EXPECT_EQ(GameData::getChar("MAP_LV_OPEN", 0), "MAP_LV_OPEN0");
    EXPECT_EQ(GameData::getChar("MAP_LV_BEST_RECORD", 54), "MAP_LV_BEST_RECORD54");
    EXPECT_EQ(GameData::getChar("reward", 11), "reward11");
    // Key building does no range check and simply appends the sign, so the callers must reject a
    // bad index before they use the key.
    EXPECT_EQ(GameData::getChar("reward", -1), "reward-1");
}

TEST_F(GameDataPersistentTest, OpenAllMapLvOpensEveryLevel) {
    data_->openAllMapLv();
    for (int level = 0; level < MAP_LV_MAX; ++level) {
        const std::string key = GameData::getChar("MAP_LV_OPEN", level);
        EXPECT_TRUE(TempStore::store()->getBoolForKey(key.c_str(), false)) << key;
    }
    // The loop must stop at index 54; a key for 55 would show that it ran one step too far.
    EXPECT_FALSE(TempStore::store()->getBoolForKey("MAP_LV_OPEN55", false));
    // Stage numbers count from 1 while level indexes count from 0, so opening the last level,
    // index 54, goes with an open stage of 55.
    EXPECT_EQ(TempStore::store()->getIntegerForKey("m_openStage", -1), 55);
    TempStore::restart();
    EXPECT_TRUE(data_->getMapLvOpen(54));
    EXPECT_EQ(data_->getOpenStage(), 55);
}

TEST(GameDataShare, OneObjectEvenWhenFirstReachedFromManyThreads) {
    // Threads are the host's natives racing the main thread at start-up.
    std::vector<GameData*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start and each thread writes its own slot,
    // so no lock is needed; the joins below make the slots ready to read.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = GameData::shareGameData(); });
    }
    for (std::thread& t : threads) t.join();
    for (GameData* d : seen) EXPECT_EQ(d, GameData::shareGameData());
}

TEST_F(GameDataPersistentTest, ABatchStoresItsKeysTogetherAtItsEnd) {
    data_->setGems(5);
    {
        // From here until the end of this scope the setters change values without storing them for
        // good. The 5 gems set before it were stored at once.
        GameData::StoreBatch batch;
        data_->setEggRewardNum(3, 0);
        data_->setGems(7);
        {
            // Batches can nest. The end of this inner one must not store anything, because the
            // outer batch is still open.
            GameData::StoreBatch inner;
            data_->setPropNum_MiaoZhun(1);
        }
        // Killed here, the app would find none of the batch's changes.
        TempStore::restart();
        // The restart dropped the 7 gems and the prop together and went back to the last stored
        // state, so a batch cut short leaves no half of its changes behind.
        EXPECT_EQ(data_->getGems(), 5);
        EXPECT_EQ(data_->getPropNum_MiaoZhun(), 0);
        // The batch is still open after the restart, so these new values are held back too and
        // reach the store when the outer scope closes.
        data_->setGems(9);
        data_->setPropNum_MiaoZhun(2);
    }
    TempStore::restart();
    EXPECT_EQ(data_->getGems(), 9);
    EXPECT_EQ(data_->getPropNum_MiaoZhun(), 2);
    data_->setGems(11);
    TempStore::restart();
    EXPECT_EQ(data_->getGems(), 11) << "outside a batch every setter flushes again";
}

}  // namespace
