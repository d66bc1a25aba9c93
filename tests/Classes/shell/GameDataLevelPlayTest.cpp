/*
 * Exercises the part of GameData that belongs to playing a level: defaults, star marks, per-level
 * tables, flags, host values and the exchange recipes. A test works on its own GameData over a
 * temporary store, so changes do not reach the shared object. Plain play values live in the object
 * and are gone in a new one, whereas the egg items used by the exchange tests are kept between
 * calls and must be cleared first. Bad table indexes are expected to fall back to the first entry
 * and leave a log line.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "tests/Classes/shell/TempStore.h"
#include "tests/support/LogCapture.h"

namespace {

class GameDataLevelPlayTest : public ::testing::Test {
protected:
    // The object is made here and not in an initializer, so temp_ already exists; TearDown
    // releases it before temp_ is destroyed.
    void SetUp() override { data_ = new GameData(); }
    void TearDown() override { data_->release(); }

    TempStore temp_;
    GameData* data_ = nullptr;
};

TEST_F(GameDataLevelPlayTest, NewObjectHoldsTheDefaults) {
    EXPECT_TRUE(data_->getGameMusic());
    EXPECT_EQ(data_->getGameID(), "24");
    EXPECT_EQ(data_->getGameVerson(), "1.0");
    EXPECT_EQ(data_->getChannel(), "mm");
    EXPECT_EQ(data_->getImei(), "999");
    EXPECT_EQ(data_->getPhoneType(), "0");
    EXPECT_EQ(data_->getSimType(), 1);
    EXPECT_EQ(data_->getPlayerName(), "");
    EXPECT_EQ(data_->getUpLevelUrl(), "");

    EXPECT_FALSE(data_->getIsOpenVerson());
    EXPECT_FALSE(data_->getIsOpenNotice());
    EXPECT_FALSE(data_->getIsOpenOther());
    EXPECT_FALSE(data_->getIsNetWork());
    EXPECT_EQ(data_->getInterEgglayerType(), 0);
    EXPECT_EQ(data_->getInterLotterylayerType(), 0);
    EXPECT_FALSE(data_->getIsGameStart());

    EXPECT_EQ(data_->getGameMode(), GAME_MODE_STAR);
    EXPECT_EQ(data_->getTeachIndex(), 0);
    EXPECT_EQ(data_->getGameScore(), 0);
    EXPECT_EQ(data_->getTotalScore(), 0);
    EXPECT_EQ(data_->getPerXing1(), 0);
    EXPECT_EQ(data_->getPerXing2(), 0);
    EXPECT_EQ(data_->getPerXing3(), 0);
    EXPECT_FALSE(data_->getIsXing1() || data_->getIsXing2() || data_->getIsXing3());
    EXPECT_EQ(data_->getXingNum(), 0);
    EXPECT_EQ(data_->getLianjiNum(), 0);
    EXPECT_EQ(data_->getLianjiNum_kuangre(), 0);
    EXPECT_EQ(data_->getLianxuNum(), 0);
    EXPECT_FALSE(data_->getIsKuangre());
    EXPECT_FALSE(data_->getIsPassStage());
    EXPECT_FALSE(data_->getIsAgainGame());
    EXPECT_EQ(data_->getStageGoal(), 0);
    EXPECT_EQ(data_->getReadyPaopaoNum(), 0);
    EXPECT_FALSE(data_->getIsUseProp_MiaoZhun() || data_->getIsUseProp_fivePaopao() ||
                 data_->getIsUseProp_ChuiZi() || data_->getIsUseProp_MoBang() ||
                 data_->getIsUseProp_PaopaoCaiHong() || data_->getIsUseProp_PaopaoShanDian() ||
                 data_->getIsUseProp_PaopaoHuoYan());
    EXPECT_EQ(data_->getShandianPointStart(), engine::Vec2(0, 0));
    EXPECT_EQ(data_->getShandianPointOver(), engine::Vec2(0, 0));

    const PaihangInfo& board = data_->getPaihangInfo();
    EXPECT_EQ(board.nextRank, 0);
    EXPECT_EQ(board.title, "");
    EXPECT_EQ(board.my.name, "");
    EXPECT_EQ(board.top[0].name, "");
    EXPECT_EQ(board.top[1].name, "");
    EXPECT_EQ(board.top[2].name, "XXX");
    for (const PaihangRow& row : board.range) EXPECT_EQ(row.name, "XXX");
}

TEST_F(GameDataLevelPlayTest, StarMarksReadTruncated) {
    data_->setPerXing1(62.5f);
    EXPECT_EQ(data_->getPerXing1(), 62);
    data_->setPerXing2(99.99f);
    EXPECT_EQ(data_->getPerXing2(), 99);
    data_->setPerXing3(-0.5f);
    // Truncation goes toward zero, so -0.5 reads as 0; rounding down would give -1.
    EXPECT_EQ(data_->getPerXing3(), 0);
}

TEST_F(GameDataLevelPlayTest, StarMarksOfLevelsAsTheLevelSetUpComputesThem) {
    struct Case {
        int level;
        int xing1, xing2, xing3;
    };
    // Level 40's one-star mark lies beyond the bar on purpose.
    const Case cases[] = {{1, 30, 70, 100}, {40, 375, 75, 100}, {4, 13, 60, 100}};
    for (const Case& c : cases) {
        // Levels count from 1 while the tables are indexed from 0, so level 40 reads entry 39.
        const int i = c.level - 1;
        // A mark is the star's score as a percentage of the three-star score. For level 40 the
        // first mark comes to 375, meaning its one-star score is about 3.75 times the three-star
        // score, while the third mark is 100 at every level because it divides a score by itself.
        data_->setPerXing1(100 * LevelTables::getStageXing1(i) / LevelTables::getStageXing3(i));
        data_->setPerXing2(100 * LevelTables::getStageXing2(i) / LevelTables::getStageXing3(i));
        data_->setPerXing3(100 * LevelTables::getStageXing3(i) / LevelTables::getStageXing3(i));
        EXPECT_EQ(data_->getPerXing1(), c.xing1) << c.level;
        EXPECT_EQ(data_->getPerXing2(), c.xing2) << c.level;
        EXPECT_EQ(data_->getPerXing3(), c.xing3) << c.level;
    }
}

TEST_F(GameDataLevelPlayTest, AHugeStarMarkSaturatesInsteadOfOverflowing) {
    // Converting a float beyond the int range is undefined behaviour in C++, so the value has to
    // be limited to the largest int before it is converted.
    data_->setPerXing1(1e20f);
    EXPECT_EQ(data_->getPerXing1(), std::numeric_limits<int>::max());
}

TEST_F(GameDataLevelPlayTest, BubblesPerLevel) {
    EXPECT_EQ(data_->getFashePaopaoNum(0), 20);
    EXPECT_EQ(data_->getFashePaopaoNum(54), 33);
    int sum = 0;
    for (int i = 0; i < MAP_LV_MAX; ++i) sum += data_->getFashePaopaoNum(i);
    // The sum guards the whole table: a changed entry shows up here even if it is not one of the
    // two checked above.
    EXPECT_EQ(sum, 1488);
}

TEST_F(GameDataLevelPlayTest, StoredLevelOutsideTheTablesGivesTheFirstEntryAndALog) {
    for (int index : {-1, 55, 1000}) {
        // A new capture for each index lets the comparison demand exactly these two lines, in the
        // order of the two getter calls.
        testsupport::LogCapture log;
        EXPECT_EQ(data_->getFashePaopaoNum(index), 20);
        EXPECT_EQ(data_->getBackIndexID(index), 1);
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "GameData::getFashePaopaoNum  index " + std::to_string(index) +
                                       " out of range, using level 1",
                                   "GameData::getBackIndexID  index " + std::to_string(index) +
                                       " out of range, using level 1"}));
    }
    testsupport::LogCapture log;
    // Index 54 is the last valid one, as 55 already falls back, so it must return its own entry
    // without logging.
    EXPECT_EQ(data_->getBackIndexID(54), 4);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataLevelPlayTest, NetworkFlagLogsBothWays) {
    testsupport::LogCapture log;
    data_->setIsNetWork(true);
    // The getter logs as well, which is why its line stands between the two setter lines in the
    // expected list. The second set has no getter call after it, so no fourth line follows.
    EXPECT_TRUE(data_->getIsNetWork());
    data_->setIsNetWork(false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"GameData::setIsNetWork()  isNetWork = true",
                                        "GameData::getIsNetWork()  isNetWork = true",
                                        "GameData::setIsNetWork()  isNetWork = false"}));
}

TEST_F(GameDataLevelPlayTest, LevelPlayValuesAreNotStored) {
    data_->setGameScore(1234);
    data_->setIsUseProp_ChuiZi(true);
    data_->setShandianPointStart(engine::Vec2(3, 4));
    // getPaihangInfo() hands out a reference that can be written through, so this changes the
    // object's own board.
    data_->getPaihangInfo().my.name = "cat";
    TempStore::restart();
    // A store restart leaves the living object's members alone; only a new object starts again
    // from the defaults.
    EXPECT_EQ(data_->getGameScore(), 1234);
    GameData* next = new GameData();
    EXPECT_EQ(next->getGameScore(), 0);
    EXPECT_FALSE(next->getIsUseProp_ChuiZi());
    EXPECT_EQ(next->getShandianPointStart(), engine::Vec2(0, 0));
    EXPECT_EQ(next->getPaihangInfo().my.name, "");
    next->release();
}

TEST_F(GameDataLevelPlayTest, HostValuesMayBeWrittenFromAnotherThread) {
    // The host thread writes while the test thread reads the same members, so the accessors must
    // keep a reader from seeing a half-written string.
    std::thread host([this] {
        for (int i = 0; i < 200; ++i) {
            data_->setGameID("id" + std::to_string(i));
            data_->setChannel("channel-with-a-long-name-" + std::to_string(i));
            data_->setSimType(i);
            data_->setGameMusic(i % 2 == 0);
        }
    });
    for (int i = 0; i < 200; ++i) {
        const std::string id = data_->getGameID();
        // The read may come before the first write or after any later one, so both the default
        // "24" and a text starting with "id" are right; rfind with position 0 is a prefix test.
        EXPECT_TRUE(id == "24" || id.rfind("id", 0) == 0) << id;
        EXPECT_FALSE(data_->getChannel().empty());
    }
    // The final values are certain only after the join. The last pass has i = 199, which is odd,
    // so the music flag ends up false.
    host.join();
    EXPECT_EQ(data_->getGameID(), "id199");
    EXPECT_EQ(data_->getChannel(), "channel-with-a-long-name-199");
    EXPECT_EQ(data_->getSimType(), 199);
    EXPECT_FALSE(data_->getGameMusic());
}

// --- exchange ---------------------------------------------------------------

void setEggItems(GameData* data, const std::vector<std::pair<int, int>>& counts) {
    // Counts from an earlier call would otherwise remain and could cover a recipe by themselves.
    // If an item is listed twice, the last count wins.
    for (int item = 0; item < OPEN_EGG_REWARD_NUM_MAX; ++item) data->setEggRewardNum(item, 0);
    for (const auto& [item, count] : counts) data->setEggRewardNum(item, count);
}

TEST_F(GameDataLevelPlayTest, ExchangeIsPossibleWhenOneRecipeIsCovered) {
    setEggItems(data_, {});
    EXPECT_FALSE(data_->getIsCanExchange());

    // These are exactly the amounts of recipe 0, so an equal count must be enough.
    setEggItems(data_, {{0, 1}, {3, 2}, {4, 3}, {7, 2}, {8, 1}});
    EXPECT_TRUE(data_->getIsCanExchange());
    // One short of recipe 0 and nothing else covered.
    setEggItems(data_, {{0, 1}, {3, 2}, {4, 3}, {7, 2}, {8, 0}});
    EXPECT_FALSE(data_->getIsCanExchange());

    std::vector<std::pair<int, int>> allButFirst;
    // Without item 0, recipes 0, 3 and 5 cannot be covered, but 99 of everything else covers
    // recipes 1, 2 and 4. A check that stopped at the first recipe would wrongly say no.
    for (int item = 1; item < OPEN_EGG_REWARD_NUM_MAX; ++item) allButFirst.push_back({item, 99});
    setEggItems(data_, allButFirst);
    EXPECT_TRUE(data_->getIsCanExchange());
}

TEST_F(GameDataLevelPlayTest, EachRecipeAloneIsEnough) {
    for (int k = 0; k < EXCHANGE_RECIPE_NUM; ++k) {
        const ExchangeRecipe& recipe = data_->getExchangeRecipe(k);
        std::vector<std::pair<int, int>> counts;
        for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
            // An item id of -1 marks an unused slot and must not be passed on as an item.
            if (recipe.itemId[pair] != -1)
                counts.push_back({recipe.itemId[pair], recipe.itemNum[pair]});
        }
        setEggItems(data_, counts);
        EXPECT_TRUE(data_->getIsCanExchange()) << "recipe " << k;
        // Takes one from the last used slot: for recipe 0 that is item 8, whose count drops from 1
        // to 0.
        counts.back().second -= 1;
        setEggItems(data_, counts);
        // No recipe is a subset of another, so one short covers none.
        EXPECT_FALSE(data_->getIsCanExchange()) << "recipe " << k;
    }
}

TEST_F(GameDataLevelPlayTest, RecipesAsDesigned) {
    // Row k here and row k of the amounts below describe the same recipe, slot by slot; -1 fills
    // the unused last slot in both.
    const int ids[EXCHANGE_RECIPE_NUM][EXCHANGE_RECIPE_PAIRS] = {
        {0, 3, 4, 7, 8, -1}, {1, 5, 6, 7, 10, -1}, {2, 3, 6, 7, 11, -1},
        {0, 1, 2, 6, 9, 10}, {1, 3, 5, 7, 8, 11},  {0, 2, 4, 6, 8, 10},
    };
    const int nums[EXCHANGE_RECIPE_NUM][EXCHANGE_RECIPE_PAIRS] = {
        {1, 2, 3, 2, 1, -1}, {2, 1, 2, 1, 2, -1}, {2, 3, 1, 2, 2, -1},
        {2, 3, 2, 2, 5, 1},  {4, 2, 2, 3, 2, 2},  {3, 3, 3, 3, 3, 3},
    };
    for (int k = 0; k < EXCHANGE_RECIPE_NUM; ++k) {
        for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
            EXPECT_EQ(data_->getExchangeRecipe(k).itemId[pair], ids[k][pair]) << k << "/" << pair;
            EXPECT_EQ(data_->getExchangeRecipe(k).itemNum[pair], nums[k][pair]) << k << "/" << pair;
        }
    }
    // Prop codes 0..5 trade by recipes 1, 2, 4, 0, 3, 5.
    const int recipeOfProp[] = {1, 2, 4, 0, 3, 5};
    // The prop codes double as indexes into recipeOfProp, so they must run from 0 to 5 without a
    // gap. Prop 3, for example, must come back from recipe 0.
    for (int prop = PROP_CHUIZI; prop <= PROP_HUOYAN; ++prop) {
        EXPECT_EQ(data_->getExchangeRecipeProp(recipeOfProp[prop]), prop);
    }
    testsupport::LogCapture log;
    // Index 6 is the first one past the six recipes and must give recipe 0, whose first item id is
    // 0.
    EXPECT_EQ(data_->getExchangeRecipe(6).itemId[0], 0);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "GameData::getExchangeRecipe  recipe 6 out of range, using recipe 0"});
}

}  // namespace
