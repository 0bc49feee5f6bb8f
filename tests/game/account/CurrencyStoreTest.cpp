/*
 * Drives grants, spends, checks and reads through one account per test and compares held amounts,
 * transactions, saves, change events and logged errors before and after. The fake sim says which
 * level and country are current, and so picks the archive that a level or country currency uses.
 * Most tests walk a table of cases on the same account, so amounts carry over from row to row and
 * the row order matters. The last part draws the currency debug page and presses its buttons,
 * checking the result through the same account.
 */
#include "tests/game/account/AccountFixture.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/debug/DebugGui.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

namespace accounttest {
namespace {

using Amount = std::variant<std::int32_t, std::int64_t, float, double>;
using CurrencyStore = AccountTest;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

// Amounts of four numeric types go through the overload that matches them. A fraction is cut, not
// rounded, and whether a grant counts as a change depends on the amount before the cut: 0.5 adds 0
// but still makes a transaction, while 0 and -1.0 make none.
TEST_F(CurrencyStore, GrantsLandInTheArchiveOfTheirScope) {
    struct Case {
        const char *what;
        GameCurrencyType type;
        Amount amount;
        bool levelValid;
        bool send;
        std::int64_t added; // to the held value
        bool changes;       // a transaction (and a save) happens
    };
    const Case cases[] = {
        {"int to an Int account currency", GameCurrencyType::Diamond, 5, true, true, 5, true},
        {"7.9 adds 7", GameCurrencyType::Diamond, 7.9, true, true, 7, true},
        {"0.5 as a double adds 0 but is a change", GameCurrencyType::Diamond, 0.5, true, true, 0, true},
        {"0.5 as a float, no event asked", GameCurrencyType::WealthValue, 0.5f, true, false, 0, true},
        {"2.5 float to a Long account currency", GameCurrencyType::WealthValue, 2.5f, true, true, 2, true},
        {"zero does nothing", GameCurrencyType::Diamond, 0, true, true, 0, false},
        {"negative does nothing", GameCurrencyType::Diamond, std::int64_t{-3}, true, true, 0, false},
        {"negative double does nothing", GameCurrencyType::Diamond, -1.0, true, true, 0, false},
        {"long to the current level", GameCurrencyType::Cash, std::int64_t{100}, true, true, 100, true},
        {"int to a Long level currency", GameCurrencyType::Cash, 40, true, true, 40, true},
        {"level currency while no level runs", GameCurrencyType::Cash, std::int64_t{100}, false, true, 0, false},
        {"Int country currency", GameCurrencyType::Tin, std::int64_t{9}, true, true, 9, true},
        {"Long country currency as a double", GameCurrencyType::MedicalKit, 3.99, true, true, 3, true},
        {"account currency while no level runs", GameCurrencyType::Diamond, 2, false, true, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim.levelValid = c.levelValid;
        // The reading is taken after levelValid is set, and it works without a running level too;
        // only the grant is refused then, and without an error.
        const std::int64_t before = account.GetCurrencyLong(c.type);
        const int tx = Transactions(), saves = counter.saves;
        changes.clear();
        // The visit hands over the amount in its own type, so the variant does not widen it and
        // the matching overload is the one under test.
        std::visit([&](auto a) { account.AddCurrency(c.type, a, c.send); }, c.amount);
        EXPECT_EQ(account.GetCurrencyLong(c.type), before + c.added);
        EXPECT_EQ(Transactions() - tx, c.changes ? 1 : 0);
        EXPECT_EQ(counter.saves - saves, c.changes ? 1 : 0);
        // An event needs both a real change and the caller's request for it; the transaction and
        // the save above do not depend on that request.
        ASSERT_EQ(changes.size(), c.changes && c.send ? 1u : 0u);
        if (!changes.empty()) {
            EXPECT_EQ(changes[0].Type, c.type);
            EXPECT_TRUE(changes[0].IsAddCurrency);
        }
        EXPECT_EQ(Errors(), 0);
    }
    // Each scope keeps its own value: the level and country grants went to 101 and 1 only.
    EXPECT_EQ(*account.SimLevelCurrencyArchives().find(101)->Int64CurrencyMap.find(kCash), 500 + 140);
    // Level 102 still holds its default, which shows that the 100 and 40 cash went to the current
    // level alone.
    EXPECT_EQ(*account.SimLevelCurrencyArchives().find(102)->Int64CurrencyMap.find(kCash), 5000);
    EXPECT_EQ(*account.CountryCurrencyArchives().find(1)->Int32CurrencyMap.find(kTin), 9);
    // 50 is the default. The 7.9 grant counts as 7 and the 0.5 grant as 0, which makes 64 in the
    // end.
    EXPECT_EQ(*account.AccountCurrencyArchive().Int32CurrencyMap.find(kDiamond), 50 + 5 + 7 + 0 + 2);
    // The 0.5 grant left an entry of 0 behind.
    EXPECT_NE(account.AccountCurrencyArchive().Int64CurrencyMap.find(kWealth), nullptr);
}

// The level is asked for at each call, so changing the sim's level id is enough to switch
// archives. Level 101 goes from 500 to 501, level 102 from 5000 to 5002, and the return to 101
// finds 501 untouched by the second grant.
TEST_F(CurrencyStore, TheSameCurrencyReadsPerLevelAndCountry) {
    account.AddCurrency(GameCurrencyType::Cash, std::int64_t{1});
    sim.levelId = 102;
    EXPECT_EQ(account.GetCurrency<std::int64_t>(GameCurrencyType::Cash), 5000);
    account.AddCurrency(GameCurrencyType::Cash, std::int64_t{2});
    EXPECT_EQ(account.GetCurrency<std::int64_t>(GameCurrencyType::Cash), 5002);
    sim.levelId = 101;
    EXPECT_EQ(account.GetCurrency<std::int64_t>(GameCurrencyType::Cash), 501);
}

// A spend is all or nothing, and its amount must have the width of the currency's value type.
// Unlike a grant, which converts, a spend of the wrong width logs an error and takes nothing.
TEST_F(CurrencyStore, SpendsTakeTheHeldAmountOrChangeNothing) {
    struct Case {
        const char *what;
        GameCurrencyType type;
        std::variant<std::int32_t, std::int64_t> amount;
        bool levelValid;
        std::int64_t taken;
        std::string error; // empty: none
    };
    // The rows build on each other: the first spend leaves 50 - 20 = 30 diamonds, so 31 is one too
    // many and the expected message quotes 30. Moving or adding a diamond spend changes that text.
    const Case cases[] = {
        {"an affordable spend", GameCurrencyType::Diamond, 20, true, 20, ""},
        {"more than held", GameCurrencyType::Diamond, 31, true, 0,
         "CostCurrency 货币不足【Diamond】, costAmount:31, 货币值:30"},
        {"never held", GameCurrencyType::Tin, 1, true, 0, "CostCurrency 货币不足【Tin】, costAmount:1, 货币值:0"},
        {"zero", GameCurrencyType::Diamond, 0, true, 0, ""},
        {"negative", GameCurrencyType::Diamond, -5, true, 0, ""},
        {"64 bits for an Int currency", GameCurrencyType::Diamond, std::int64_t{1}, true, 0,
         "货币数值类型与表格不一致：Int"},
        {"32 bits for a Long currency", GameCurrencyType::Cash, 1, true, 0, "货币数值类型与表格不一致：Long"},
        // A spend has no level test: it takes from the last level played.
        {"level currency while no level runs", GameCurrencyType::Cash, std::int64_t{500}, false, 500, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim.levelValid = c.levelValid;
        const std::int64_t before = account.GetCurrencyLong(c.type);
        // The log is compared as a whole below, so messages of earlier rows must be gone before
        // the spend.
        h.log().clear();
        const int tx = Transactions(), saves = counter.saves;
        changes.clear();
        std::visit([&](auto a) { account.CostCurrency(c.type, a); }, c.amount);
        EXPECT_EQ(account.GetCurrencyLong(c.type), before - c.taken);
        EXPECT_EQ(Transactions() - tx, c.taken ? 1 : 0);
        EXPECT_EQ(counter.saves - saves, c.taken ? 1 : 0);
        // A failed spend never looks like a spend.
        ASSERT_EQ(changes.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(changes[0].Type, c.type);
            EXPECT_FALSE(changes[0].IsAddCurrency);
        }
        if (c.error.empty()) {
            EXPECT_EQ(Errors(), 0);
        } else {
            // The exact list also proves that a failed spend logs once, not once per check it went
            // through.
            EXPECT_EQ(h.log().texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
        }
    }
}

// Events and saves follow different scopes. A change inside a caller's transaction is announced at
// once, but the save waits until the outermost transaction ends.
TEST_F(CurrencyStore, EachChangeIsItsOwnAddCurrencyTransactionAlsoInsideACallers) {
    {
        RecordTransaction upgrade(ETransactionName::FacilityUpgrade);
        account.AddCurrency(GameCurrencyType::Diamond, 5);
        account.CostCurrency(GameCurrencyType::Diamond, 3);
        // Both changes are announced as soon as their own scope ends, before the caller's ends.
        EXPECT_EQ(changes.size(), 2u);
        // Nothing may be saved while the caller's transaction is open, or a half-finished upgrade
        // could reach the record.
        EXPECT_EQ(counter.saves, 0);
        upgrade.Dispose();
    }
    // The two changes are counted one by one, yet they share a single save, and the last record
    // carries the caller's name. The balance is 50 + 5 - 3 = 52.
    EXPECT_EQ(Transactions(), 2);
    EXPECT_EQ(counter.saves, 1);
    EXPECT_EQ(RecordManager::CurrentRecord()->transactionName, ETransactionName::FacilityUpgrade);
    EXPECT_EQ(account.GetCurrency<std::int32_t>(GameCurrencyType::Diamond), 52);

    account.AddCurrency(GameCurrencyType::Diamond, 1);
    EXPECT_EQ(RecordManager::CurrentRecord()->transactionName, ETransactionName::AddCurrency);
    account.CostCurrency(GameCurrencyType::Diamond, 1);
    // A spend is named like a grant.
    EXPECT_EQ(RecordManager::CurrentRecord()->transactionName, ETransactionName::AddCurrency);
}

TEST_F(CurrencyStore, ChecksAndReads) {
    EXPECT_TRUE(account.CheckCurrencyCost(GameCurrencyType::Diamond, 50));
    EXPECT_FALSE(account.CheckCurrencyCost(GameCurrencyType::Diamond, 51));
    EXPECT_TRUE(account.CheckCurrencyCost(GameCurrencyType::Cash, std::int64_t{500}));
    // A zero entry never blocks a price list, even for a currency never held; reading it stays 0.
    EXPECT_TRUE(account.CheckCurrencyCost(GameCurrencyType::Tin, 0));
    EXPECT_TRUE(account.CheckCurrencyCost(GameCurrencyType::Tin, -4));
    EXPECT_FALSE(account.CheckCurrencyCost(GameCurrencyType::Tin, 1));
    EXPECT_EQ(account.GetCurrency<std::int32_t>(GameCurrencyType::Tin), 0);
    // Neither the checks nor the read above may create an entry; a missing entry and a held 0 read
    // alike but are stored differently.
    EXPECT_EQ(account.CountryCurrencyArchives().find(1)->Int32CurrencyMap.find(kTin), nullptr);
    // Either width through GetCurrencyLong; the wrong width elsewhere is the caller's mistake.
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 50);
    // Reads and checks throw on the wrong width, while a spend of the wrong width only logs. Code
    // that does not know the width has to use GetCurrencyLong.
    EXPECT_THROW(account.GetCurrency<std::int64_t>(GameCurrencyType::Diamond), std::invalid_argument);
    EXPECT_THROW(account.GetCurrency<std::int32_t>(GameCurrencyType::Cash), std::invalid_argument);
    EXPECT_THROW(account.CheckCurrencyCost(GameCurrencyType::Cash, 1), std::invalid_argument);
    EXPECT_EQ(Errors(), 0);
}

// A grant past the range is not refused: the amount held becomes the largest value of the
// currency's type, and one error is logged.
TEST_F(CurrencyStore, AGrantPastTheRangeStopsAtTheMaximumAndSaysSo) {
    struct Case {
        const char *what;
        GameCurrencyType type;
        Amount amount;
        std::int64_t expected;
    };
    // This leaves room for one more unit, so the later grant of 2 passes the 64-bit limit. It
    // comes before the loop because the loop expects exactly one error per row.
    account.AddCurrency(GameCurrencyType::WealthValue, kLongMax - 1);
    const Case cases[] = {
        {"past int32", GameCurrencyType::Diamond, kIntMax, kIntMax},
        // Truncated to 32 bits this would be 1.
        {"a 64-bit grant to an Int currency", GameCurrencyType::TurntableRaffleTicket, std::int64_t{4294967297},
         kIntMax},
        {"past int64", GameCurrencyType::WealthValue, std::int64_t{2}, kLongMax},
        {"a huge double", GameCurrencyType::MedicalKit, 1e30, kLongMax},
        {"a huge float to an Int currency", GameCurrencyType::Tin, 3e9f, kIntMax},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        h.log().clear();
        std::visit([&](auto a) { account.AddCurrency(c.type, a); }, c.amount);
        EXPECT_EQ(account.GetCurrencyLong(c.type), c.expected);
        const auto errors = h.log().texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("AddCurrency 货币超出范围"), std::string::npos) << errors[0];
    }
}

// A missing row or archive is reported by a log entry and not by an exception, and each of the
// four calls logs once.
TEST_F(CurrencyStore, AMissingRowOrArchiveReadsZeroAndChangesNothing) {
    struct Case {
        const char *what;
        GameCurrencyType type;
        std::function<void(FakeSim &)> setup;
        std::string error;
    };
    const Case cases[] = {
        {"a currency without a row", GameCurrencyType::TowerEvent, [](FakeSim &) {}, "货币未配置【TowerEvent】"},
        {"a level without an archive", GameCurrencyType::Cash, [](FakeSim &s) { s.levelId = 999; },
         "货币存档不存在【Cash】, SimLevel Id:999"},
        {"a country without an archive", GameCurrencyType::Tin, [](FakeSim &s) { s.countryId = 9; },
         "货币存档不存在【Tin】, Country Id:9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The setup changes the level or country in place, so the sim is put back after the row;
        // otherwise the next row would start with a wrong id.
        FakeSim saved = sim;
        c.setup(sim);
        const auto each = [&](const char *call, const std::function<void()> &f) {
            SCOPED_TRACE(call);
            h.log().clear();
            EXPECT_NO_THROW(f());
            const auto errors = h.log().texts(engine::LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        };
        each("read", [&] { EXPECT_EQ(account.GetCurrencyLong(c.type), 0); });
        // Zero passes for a currency never held, but here even zero fails, because there is no
        // archive to look in.
        each("check", [&] { EXPECT_FALSE(account.CheckCurrencyCost(c.type, std::int64_t{0})); });
        each("grant", [&] { account.AddCurrency(c.type, std::int64_t{5}); });
        // Tin is a 32-bit currency and the amount has 64 bits, yet the only error expected is the
        // missing archive. The archive must therefore be looked up before the width is tested.
        each("spend", [&] { account.CostCurrency(c.type, std::int64_t{5}); });
        EXPECT_EQ(Transactions(), 0);
        EXPECT_TRUE(changes.empty());
        sim = saved;
    }
}

} // namespace
} // namespace accounttest

namespace accounttest {
namespace {

// The page's widgets of one pass, drawn straight (its registration is gated by the debug build).
struct CurrencyDebugPage : AccountTest {
    // Draws a fresh pass before looking, so the answer reflects the account as it is now and not
    // as it was at the last press.
    bool Shown(const char *kind, const std::string &label) {
        auto &gui = engine::debug::DebugGui::instance();
        gui.frame([this] { account.OnGUI_Currency(); });
        return gui.shown(kind, label);
    }
    // A press takes effect while the page is drawn, so a pass has to follow it. Shown is called
    // only for that pass, and its result is ignored. The occurrence counts from 0 among widgets
    // with the same label.
    void Press(const std::string &label, int occurrence = 0) {
        engine::debug::DebugGui::instance().press(label, occurrence);
        Shown("label", "");
    }
};

TEST_F(CurrencyDebugPage, ListsEveryCurrencyWithItsStepsAndAddsOrClearsIt) {
    account.GlobalPlayerLevel = 7;
    EXPECT_TRUE(Shown("label", "全局玩家等级: 7"));
    EXPECT_TRUE(Shown("label", "Id:1  Cash 作用于：模拟经营关卡"));
    EXPECT_TRUE(Shown("label", "Id:6  Tin 作用于：国家"));
    EXPECT_TRUE(Shown("label", "Id:2  Diamond 作用于：账号"));
    // Diamond steps go 100000 down to 100 by tens; Cash stops at 10000; others at 1000.
    EXPECT_TRUE(Shown("button", "+Diamond 100"));
    EXPECT_FALSE(Shown("button", "+Diamond 10"));
    EXPECT_TRUE(Shown("button", "+Cash 10000"));
    EXPECT_FALSE(Shown("button", "+Cash 1000"));
    EXPECT_TRUE(Shown("button", "+Tin 1000"));

    // Later amounts are compared with these readings, so the test does not depend on the default
    // amounts.
    const std::int64_t diamonds = account.GetCurrencyLong(GameCurrencyType::Diamond);
    const std::int64_t cash = account.GetCurrencyLong(GameCurrencyType::Cash);
    Press("+Diamond 1000");
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), diamonds + 1000);
    EXPECT_TRUE(Shown("label", "Diamond: " + std::to_string(diamonds + 1000)));
    Press("+Cash 100000000"); // past the cash cap: the page ignores it
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Cash), cash + 100000000);

    // The clear buttons come in table order: Cash first, Diamond second.
    Press("清空货币", 1);
    // Clearing by occurrence must hit one currency only: the diamonds are gone while the cash
    // keeps its grant.
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 0);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Cash), cash + 100000000);
    Press("清空货币", 0);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Cash), 0);
}

} // namespace
} // namespace accounttest
