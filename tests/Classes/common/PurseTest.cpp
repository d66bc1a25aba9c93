/*
 * Checks that gems and prop stocks stay within the int range and that a price is taken in full or
 * not at all. The cases set or read GameData directly and make the change through Purse, so both
 * views of an amount have to agree.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/Purse.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

class PurseTest : public testsupport::EngineFixture {
protected:
    static GameData* data() { return GameData::shareGameData(); }
};

TEST_F(PurseTest, AddsHoldToTheIntRange) {
    struct Case {
        int value, amount, sum;
    };
    // INT_MAX - 1 plus 5 stops at INT_MAX instead of wrapping round, and INT_MIN + 1 minus 5 stops
    // at INT_MIN.
    for (const Case& c :
         {Case{5, 7, 12}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
          Case{INT_MIN + 1, -5, INT_MIN}, Case{3, -1, 2}}) {
        EXPECT_EQ(Purse::add(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
    data()->setGems(INT_MAX - 10);
    Purse::addGems(2000);
    EXPECT_EQ(data()->getGems(), INT_MAX);
}

TEST_F(PurseTest, AGemPriceIsTakenOnlyWhenItIsPaid) {
    struct Case {
        int have, price;
        bool paid;
        int left;
    };
    for (const Case& c :
         {Case{100, 100, true, 0}, Case{250, 100, true, 150}, Case{99, 100, false, 99},
          Case{0, 1, false, 0}, Case{50, -10, false, 50}}) {
        SCOPED_TRACE(c.have);
        data()->setGems(c.have);
        // Cleared for each case, so that a message from an earlier one cannot satisfy the check
        // below. A negative price is refused and logged like one that is too high; taken
        // literally, 50 - (-10) would raise the gems to 60.
        log.clear();
        EXPECT_EQ(Purse::trySpendGems(c.price, "Shop", "a prop"), c.paid);
        EXPECT_EQ(data()->getGems(), c.left);
        EXPECT_EQ(log.contains("Shop: " + std::to_string(c.have) + " gems do not pay for a prop"),
                  !c.paid);
    }
}

TEST_F(PurseTest, StocksAreReachedByPropCode) {
    struct Case {
        int prop;
        int (GameData::*get)();
    };
    const Case cases[] = {
        {PROP_CHUIZI, &GameData::getPropNum_ChuiZi},
        {PROP_MOBANG, &GameData::getPropNum_MoBang},
        {PROP_SHANDIAN, &GameData::getPropNum_PaopaoShanDian},
        {PROP_MIAOZHUN, &GameData::getPropNum_MiaoZhun},
        {PROP_CAIHONG, &GameData::getPropNum_PaopaoCaiHong},
        {PROP_HUOYAN, &GameData::getPropNum_PaopaoHuoYan},
        {PROP_FIVE_PAOPAO, &GameData::getPropNum_fivePaopao},
    };
    // The amount depends on the code, so a stock wired to the wrong getter shows up. Asking for
    // one more than the stock is refused and takes nothing; spending 2 then leaves exactly the
    // code's number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        Purse::addStock(c.prop, 2 + c.prop);
        EXPECT_EQ((data()->*c.get)(), 2 + c.prop);
        EXPECT_EQ(Purse::stock(c.prop), 2 + c.prop);
        EXPECT_FALSE(Purse::trySpendStock(c.prop, 3 + c.prop));
        EXPECT_TRUE(Purse::trySpendStock(c.prop, 2));
        EXPECT_EQ((data()->*c.get)(), c.prop);
    }
    // Codes without a stock read as 0 and refuse even a spend of 0.
    for (int other : {static_cast<int>(PROP_NONE), 7, 100}) {
        log.clear();
        EXPECT_EQ(Purse::stock(other), 0);
        EXPECT_FALSE(Purse::trySpendStock(other, 0));
        Purse::addStock(other, 5);
        EXPECT_TRUE(log.contains("Purse: prop " + std::to_string(other) + " has no stock"));
    }
}

}  // namespace
