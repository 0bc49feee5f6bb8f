// Defaults over several starts and the currency part of the account record.
#include "tests/game/account/AccountFixture.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbEmployeeBuff.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/SimLevelInfo.h"

#include <memory>

namespace accounttest {
namespace {

using cfg::Hearthold::DefaultCurrency;
using DefaultList = cfg::List<std::shared_ptr<DefaultCurrency>>;
using CurrencyStore = AccountTest;

// The game only reads the tables; the tests edit the loaded lists to stand for a later table version.
DefaultList &Editable(const DefaultList &list) {
    return const_cast<DefaultList &>(list);
}
DefaultList &AccountDefaults() {
    return Editable(cfg::TableManager::Tables().TbGlobalSystemConfig().DefaultAccountCurrency());
}
DefaultList &LevelDefaults(int levelId) {
    return Editable(cfg::TableManager::Tables().TbSimLevel().Get(levelId).DefaultSimCurrency);
}
DefaultList &CountryDefaults(int countryId) {
    return Editable(cfg::TableManager::Tables().TbCountryDataInfo().Get(countryId).DefaultCountryCurrency);
}
std::shared_ptr<DefaultCurrency> Entry(GameCurrencyType type, std::string value) {
    auto d = std::make_shared<DefaultCurrency>();
    d->CurrencyType = type;
    d->CurrencyValue = std::move(value);
    return d;
}

template <class M, class K> auto Held(const M &map, K key) -> std::optional<std::decay_t<decltype(*map.find(key))>> {
    auto *v = map.find(key);
    return v ? std::optional(*v) : std::nullopt;
}

TEST_F(CurrencyStore, DefaultsApplyOncePerScopeInstanceOverStarts) {
    AccountDefaults().push_back(Entry(GameCurrencyType::TurntableRaffleTicket, "three"));
    LevelDefaults(102).push_back(Entry(GameCurrencyType::Diamond, "5")); // an account currency in a level list

    GameRecord saved;
    {
        AppLogic::AccountManager first;
        first.SetSimManagerQueries(&sim);
        first.Load(GameRecord{});
        EXPECT_TRUE(first.IsNewData);
        const auto &mine = first.AccountCurrencyArchive();
        EXPECT_EQ(Held(mine.Int32CurrencyMap, kDiamond), 50);
        // Cash and Contract are level currencies: their account entries never apply, nor does the unparsable one.
        EXPECT_EQ(mine.Int64CurrencyMap.size(), 0u);
        EXPECT_EQ(Held(mine.Int32CurrencyMap, kTicket), std::nullopt);
        EXPECT_EQ(mine.DefaultValueAppliedCurrencySet.values(), std::vector<int>{kDiamond});
        // Every level gets its own list while 101 is played; the diamond entry of 102 never applies.
        const auto &levels = first.SimLevelCurrencyArchives();
        EXPECT_EQ(Held(levels.find(101)->Int64CurrencyMap, kCash), 500);
        EXPECT_EQ(Held(levels.find(102)->Int64CurrencyMap, kCash), 5000);
        EXPECT_EQ(Held(levels.find(103)->Int64CurrencyMap, kCash), 50000);
        EXPECT_EQ(levels.find(102)->Int32CurrencyMap.size(), 0u);
        EXPECT_EQ(levels.find(102)->DefaultValueAppliedCurrencySet.values(), std::vector<int>{kCash});
        // The country's cash entry never applies either.
        EXPECT_TRUE(first.CountryCurrencyArchives().find(1)->DefaultValueAppliedCurrencySet.empty());
        EXPECT_EQ(first.CountryCurrencyArchives().find(1)->Int64CurrencyMap.size(), 0u);

        first.CostCurrency(GameCurrencyType::Diamond, 50);
        first.CostCurrency(GameCurrencyType::Cash, std::int64_t{500});
        first.Save(saved);
    }

    // The next table version: the bad text is mended, new entries arrive in three scopes.
    AccountDefaults().back()->CurrencyValue = "3";
    AccountDefaults().push_back(Entry(GameCurrencyType::WealthValue, "12"));
    CountryDefaults(1).push_back(Entry(GameCurrencyType::Tin, "7"));
    LevelDefaults(103).push_back(Entry(GameCurrencyType::Contract, "8"));

    AppLogic::AccountManager second;
    second.SetSimManagerQueries(&sim);
    second.Load(saved);
    EXPECT_FALSE(second.IsNewData);
    const auto &mine = second.AccountCurrencyArchive();
    // Spent to 0 stays 0: a default is given once.
    EXPECT_EQ(Held(mine.Int32CurrencyMap, kDiamond), 0);
    EXPECT_EQ(Held(mine.Int32CurrencyMap, kTicket), 3);
    EXPECT_EQ(Held(mine.Int64CurrencyMap, kWealth), 12);
    EXPECT_EQ(Held(second.CountryCurrencyArchives().find(1)->Int32CurrencyMap, kTin), 7);
    const auto &levels = second.SimLevelCurrencyArchives();
    EXPECT_EQ(Held(levels.find(101)->Int64CurrencyMap, kCash), 0);
    EXPECT_EQ(Held(levels.find(103)->Int64CurrencyMap, 3), 8);
    EXPECT_EQ(Held(levels.find(103)->Int64CurrencyMap, kCash), 50000);
    EXPECT_EQ(Transactions(), 2); // the two spends; defaults come without one
}

TEST_F(CurrencyStore, LoadThenSaveKeepsEveryArchiveAndTheRestOfTheRecord) {
    GameRecord in;
    AccountSystemRecord &a = in.AccountSystemRecord;
    a.AccountCurrencyRecord.Int32CurrencyRecord = OrderedMap<std::int32_t, std::int32_t>{{kDiamond, 7}};
    a.AccountCurrencyRecord.Int64CurrencyRecord = std::nullopt; // a missing map reads as empty
    a.AccountCurrencyRecord.DoubleCurrencyRecord = OrderedMap<std::int32_t, double>{{kDiamond, 1.5}};
    a.AccountCurrencyRecord.DefaultValueAppliedCurrencySet = OrderedSet<std::int32_t>{kDiamond};
    CurrencyRecord level101;
    level101.Int64CurrencyRecord = OrderedMap<std::int32_t, std::int64_t>{{kCash, 900}};
    level101.DefaultValueAppliedCurrencySet = OrderedSet<std::int32_t>{kCash};
    CurrencyRecord retired; // a level the tables no longer have keeps its archive
    retired.Int64CurrencyRecord = OrderedMap<std::int32_t, std::int64_t>{{kCash, 3}};
    retired.DefaultValueAppliedCurrencySet = OrderedSet<std::int32_t>{kCash};
    a.SimLevelCurrencyRecord = OrderedMap<std::int32_t, CurrencyRecord>{{101, level101}, {555, retired}};
    a.CountryCurrencyRecord = std::nullopt;
    a.FirstLoginTime = 123;
    a.IsNoAds = true;
    a.PlayerLoginDay = 4;
    a.PurchaseIAPSet = OrderedSet<RecordString>{std::string("sku.small")};
    a.GameHelpUnlockIds = std::vector<std::int32_t>{3, 1};
    a.RatingPageRecord.RatingMark = true;
    a.GlobalPlayerLevelCache = 17;

    AppLogic::AccountManager manager;
    manager.SetSimManagerQueries(&sim);
    manager.Load(in);
    EXPECT_FALSE(manager.IsNewData);
    GameRecord out;
    manager.Save(out);
    const AccountSystemRecord &b = out.AccountSystemRecord;

    EXPECT_EQ(b.AccountCurrencyRecord.Int32CurrencyRecord, (OrderedMap<std::int32_t, std::int32_t>{{kDiamond, 7}}));
    EXPECT_EQ(b.AccountCurrencyRecord.Int64CurrencyRecord, (OrderedMap<std::int32_t, std::int64_t>{}));
    ASSERT_TRUE(b.SimLevelCurrencyRecord);
    std::vector<int> levelIds;
    for (const auto &[id, r] : *b.SimLevelCurrencyRecord)
        levelIds.push_back(id);
    EXPECT_EQ(levelIds, (std::vector<int>{101, 555, 102, 103, 201}));
    EXPECT_EQ(b.SimLevelCurrencyRecord->at(101).Int64CurrencyRecord->at(kCash), 900);
    EXPECT_EQ(b.SimLevelCurrencyRecord->at(555).Int64CurrencyRecord->at(kCash), 3);
    EXPECT_EQ(b.SimLevelCurrencyRecord->at(102).Int64CurrencyRecord->at(kCash), 5000);
    ASSERT_TRUE(b.CountryCurrencyRecord);
    EXPECT_EQ(b.CountryCurrencyRecord->size(), 2u) << "the sample's two countries";
    EXPECT_TRUE(b.CountryCurrencyRecord->contains(1));
    EXPECT_TRUE(b.CountryCurrencyRecord->contains(2));
    // Fractional amounts are never written.
    EXPECT_EQ(b.AccountCurrencyRecord.DoubleCurrencyRecord, std::nullopt);
    for (const auto &[id, r] : *b.SimLevelCurrencyRecord)
        EXPECT_EQ(r.DoubleCurrencyRecord, std::nullopt) << id;

    // Everything else comes back as loaded, in the form the account writes it: its version, every manager
    // of the table (none bought), empty lists where none were, and the global player level it holds.
    AccountSystemRecord rest = b;
    rest.AccountCurrencyRecord = a.AccountCurrencyRecord;
    rest.SimLevelCurrencyRecord = a.SimLevelCurrencyRecord;
    rest.CountryCurrencyRecord = a.CountryCurrencyRecord;
    AccountSystemRecord expected = a;
    expected.AccountVersion = AccountRecordVersion::Init;
    expected.ManagerNumDic.emplace();
    for (const auto &row : cfg::TableManager::Tables().TbEmployeeBuff().DataList())
        expected.ManagerNumDic->insert_or_assign(row->Id, 0);
    expected.ToDoListFingerCountDic.emplace();
    expected.GameHelpRewardGainIds.emplace();
    expected.GlobalPlayerLevelCache = manager.GlobalPlayerLevel;
    EXPECT_EQ(rest, expected);

    // A save holds copies: later changes reach the next save only.
    manager.AddCurrency(GameCurrencyType::Diamond, 1);
    EXPECT_EQ(b.AccountCurrencyRecord.Int32CurrencyRecord->at(kDiamond), 7);
    GameRecord again;
    manager.Save(again);
    EXPECT_EQ(again.AccountSystemRecord.AccountCurrencyRecord.Int32CurrencyRecord->at(kDiamond), 8);
}

} // namespace
} // namespace accounttest
