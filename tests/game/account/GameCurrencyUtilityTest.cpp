/*
 * Checks prices and rewards given as a currency type with a 64-bit number. The utility looks up
 * the currency's value type and passes the amount on to the account in that width, so the effects
 * are read back from the account, its events and its log. A multiple can scale an amount first,
 * and the last test pins down the rounding and the limits of that step.
 */
#include "tests/game/account/AccountFixture.h"

#include "game/account/GameCurrencyUtility.h"

#include <limits>
#include <stdexcept>

namespace accounttest {
namespace {

using AppLogic::RoundNumbersType;
using cfg::Hearthold::GameCurrencyNum;
using Prices = AppLogic::GameCurrencyUtility;
using GameCurrencyUtility = AccountTest;

GameCurrencyNum Num(GameCurrencyType type, std::int64_t n) {
    return GameCurrencyNum(type, n);
}

TEST_F(GameCurrencyUtility, APriceListCollectsEveryUnaffordableEntryInOrder) {
    // Held: 50 diamonds, 500 cash in level 101.
    const std::vector<GameCurrencyNum> costs = {Num(GameCurrencyType::Diamond, 60), Num(GameCurrencyType::Cash, 500),
                                                Num(GameCurrencyType::Cash, 501)};
    std::vector<GameCurrencyNum> failed;
    // Entries are judged one by one and not summed: the 500 cash entry passes against 500 held
    // although the list asks for 1001 in total. The list is also read to its end after the first
    // failure.
    EXPECT_FALSE(Prices::Check(costs, &failed));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].Type, GameCurrencyType::Diamond);
    EXPECT_EQ(failed[0].Num, 60);
    EXPECT_EQ(failed[1].Type, GameCurrencyType::Cash);
    EXPECT_EQ(failed[1].Num, 501);
    EXPECT_FALSE(Prices::Check(costs, nullptr));
    EXPECT_TRUE(Prices::Check({}, &failed));
    // A zero entry of a currency never held does not block the list.
    EXPECT_TRUE(Prices::Check({Num(GameCurrencyType::Tin, 0), Num(GameCurrencyType::Diamond, 50)}, nullptr));
}

TEST_F(GameCurrencyUtility, AmountsGoThroughTheAccountByValueType) {
    Prices::Add(Num(GameCurrencyType::Diamond, 5));
    Prices::Add(Num(GameCurrencyType::Cash, 100));
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 55);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Cash), 600);
    EXPECT_TRUE(Prices::Check(Num(GameCurrencyType::Diamond, 55)));
    Prices::Cost(Num(GameCurrencyType::Diamond, 55));
    Prices::Cost(Num(GameCurrencyType::Cash, 600));
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 0);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Cash), 0);
    // Two grants and two spends make four transactions and four events; the last event is the cash
    // spend.
    EXPECT_EQ(Transactions(), 4);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_FALSE(changes[3].IsAddCurrency);
    EXPECT_EQ(Errors(), 0);

    // A multiple scales the amount first: 100 x 0.5 = 50.
    Prices::Add(Num(GameCurrencyType::Diamond, 100), 0.5f);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 50);
    // 200 x 0.25 = 50 is exactly what is held, so the scaled price and not the listed one is
    // compared.
    EXPECT_TRUE(Prices::Check(Num(GameCurrencyType::Diamond, 200), 0.25f, RoundNumbersType::Round));
    // An Int currency takes a 32-bit amount: a price past that range is never affordable, even with the
    // most that can be held, and never shrinks into one that is.
    account.AddCurrency(GameCurrencyType::Diamond, std::numeric_limits<std::int32_t>::max());
    // The grant above goes onto 50 held diamonds, so it passes the 32-bit maximum and logs an
    // error of its own. That must be cleared before the spend's message is compared.
    h.log().clear();
    EXPECT_FALSE(Prices::Check(Num(GameCurrencyType::Diamond, 4294967297)));
    Prices::Cost(Num(GameCurrencyType::Diamond, 4294967297));
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              std::vector<std::string>{"CostCurrency 货币不足【Diamond】, costAmount:4294967297, 货币值:2147483647"});
}

TEST_F(GameCurrencyUtility, ACurrencyWithoutARowDoesNothing) {
    Prices::Add(Num(GameCurrencyType::TowerEvent, 5));
    Prices::Cost(Num(GameCurrencyType::TowerEvent, 5));
    EXPECT_FALSE(Prices::Check(Num(GameCurrencyType::TowerEvent, 5)));
    // One error for each of the three calls, and none of them throws.
    EXPECT_EQ(Errors(), 3);
    EXPECT_EQ(Transactions(), 0);
    EXPECT_TRUE(changes.empty());
}

// The number is changed in place and the type stays as it was. Floor goes towards minus infinity,
// so -7 x 0.5 = -3.5 becomes -4.
TEST_F(GameCurrencyUtility, RoundNumbersScalesInSinglePrecision) {
    struct Case {
        std::int64_t amount;
        float multiple;
        RoundNumbersType round;
        std::int64_t expected;
    };
    constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {5, 0.5f, RoundNumbersType::Round, 2}, // 2.5: halves go to the even neighbour
        {7, 0.5f, RoundNumbersType::Round, 4}, // 3.5
        {7, 0.5f, RoundNumbersType::Floor, 3},
        {7, 0.5f, RoundNumbersType::Ceil, 4},
        {-7, 0.5f, RoundNumbersType::Floor, -4},
        {16777217, 1.0f, RoundNumbersType::Round, 16777216},  // single precision loses the last unit
        {3000000000, 1.0f, RoundNumbersType::Round, kIntMax}, // kept within 32 bits
        {-3000000000, 1.0f, RoundNumbersType::Round, -kIntMax - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        GameCurrencyNum n = Num(GameCurrencyType::Diamond, c.amount);
        // 16777217 is 2^24 + 1, which a float cannot hold, so even a multiple of 1 changes it.
        // Results beyond 32 bits stop at the nearest limit: 3000000000 becomes 2147483647.
        Prices::RoundNumbers(n, c.multiple, c.round);
        EXPECT_EQ(n.Num, c.expected);
        EXPECT_EQ(n.Type, GameCurrencyType::Diamond);
    }
    GameCurrencyNum n = Num(GameCurrencyType::Diamond, 1);
    // A rounding mode outside the enum throws instead of falling back to one of the known modes.
    EXPECT_THROW(Prices::RoundNumbers(n, 1, static_cast<RoundNumbersType>(9)), std::out_of_range);
}

} // namespace
} // namespace accounttest
