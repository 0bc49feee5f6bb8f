/*
 * Swaps the account's surroundings for fakes that answer from public fields, so a test sets up a
 * situation by assigning to them. The constructor installs a table loader that builds one file in
 * memory, attaches the fakes and both record handlers, then loads the record and starts collecting
 * currency events. Tests read the results from the log, the save count and the collected events.
 * Tables, record settings and the event bus are static, so the order of setup matters and the
 * destructor resets the table loader.
 */
#pragma once
// An account on a headless engine with the sample tables, except for a small currency table of its own that
// has a currency of every scope and value type and lacks TowerEvent. The save system runs for real (new
// game, debug log on) so tests count transactions, saves and change events; the sim and the other features
// are fakes the tests set.
#include "cfg/TbGameCurrency.h"
#include "cfg/rows/GameCurrency.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/config/bytes/ByteWriter.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace accounttest {

using cfg::Hearthold::GameCurrencyType;
using namespace Nerith::Framework::RecordHelper;

// Currency ids of the fixture table.
constexpr int kCash = 1, kDiamond = 2, kWealth = 4, kTicket = 14; // Long level, Int account, Long account, Int account
constexpr int kTin = 6, kMedKit = 7;                              // Int country, Long country

// With the event currencies too: the three card packs and the tower's units (all Int, account-wide).
inline cfg::ByteBuf CurrencyTable(bool withEventCurrencies = false) {
    struct Row {
        int id;
        GameCurrencyType type;
        int valueType; // 0 Int, 1 Long
        int scope;     // 0 Account, 1 SimLevel, 2 Country
    };
    // The four event currencies have to stay last, because the count below cuts them off by
    // position.
    const Row rows[] = {
        {kCash, GameCurrencyType::Cash, 1, 1},
        {kDiamond, GameCurrencyType::Diamond, 0, 0},
        {3, GameCurrencyType::Contract, 1, 1},
        {kWealth, GameCurrencyType::WealthValue, 1, 0},
        {kTin, GameCurrencyType::Tin, 0, 2},
        {kMedKit, GameCurrencyType::MedicalKit, 1, 2},
        {kTicket, GameCurrencyType::TurntableRaffleTicket, 0, 0},
        {10, GameCurrencyType::CardPackBase, 0, 0},
        {11, GameCurrencyType::CardPackRare, 0, 0},
        {12, GameCurrencyType::CardPackLegend, 0, 0},
        {15, GameCurrencyType::TowerEvent, 0, 0},
    };
    // Of the 11 rows, 7 are written without the event currencies and 11 with them. Another event
    // currency at the end also changes the 4.
    const std::size_t count = std::size(rows) - (withEventCurrencies ? 0 : 4);
    cfg::ByteWriter w;
    // The row count goes first, then the rows field by field. The bytes carry no field names, so
    // the order of the writes is the format.
    w.WriteSize(static_cast<int>(count));
    for (const Row &r : std::span(rows, count)) {
        w.WriteInt(r.id);
        w.WriteInt(static_cast<int>(r.type));
        w.WriteInt(r.valueType);
        w.WriteInt(r.scope);
        // Sprite names carry the row id, so a mixed-up row shows in the text: row 1 gets std_1,
        // few_1 and so on to reward_1.
        for (const char *sprite : {"std", "few", "mod", "plenty", "big", "reward"})
            w.WriteString(std::string(sprite) + "_" + std::to_string(r.id));
        w.WriteString("Currency_" + std::to_string(r.id));
    }
    return cfg::ByteBuf(w.take());
}

struct FakeSim final : AppLogic::SimManagerQueries {
    int levelId = 101, countryId = 1;
    bool levelValid = true;
    int surplus = 0;
    std::map<int, int> zoneLevels, facilityLevels;
    int TargetLevelId() const override { return levelId; }
    int TargetCountryId() const override { return countryId; }
    bool IsLevelValid() const override { return levelValid; }
    // An id missing from the map fails for every level, even 0. A zone set to 2 passes for 2 and
    // below.
    bool CheckCountryDevZoneLevel(int id, int level) const override {
        auto it = zoneLevels.find(id);
        return it != zoneLevels.end() && it->second >= level;
    }
    bool CheckFacilityLevel(int id, int level) const override {
        auto it = facilityLevels.find(id);
        return it != facilityLevels.end() && it->second >= level;
    }
    int SurplusElectricityCache() const override { return surplus; }
    // Defined after the fake targets, since its casts need their complete types.
    std::optional<int> SelfDevZoneLevel(const AppLogic::ConditionTarget &target) const override;
};

// Stand-ins of the sim's models: a zone with its level, a facility with its own level and its zone.
struct FakeZone : AppLogic::ConditionTarget {
    int Level = 0;
    std::string ConditionTargetName() const override { return "DevZone"; }
};
struct FakeFacility : AppLogic::ConditionTarget {
    int Level = 0;
    // Not owned, so the zone must outlive its use here. Null means no zone, which gives no level
    // at all rather than level 0.
    const FakeZone *Owner = nullptr;
    std::string ConditionTargetName() const override { return "Facility"; }
};
struct FakeTenant : AppLogic::ConditionTarget {
    std::string ConditionTargetName() const override { return "Tenant 7"; }
};

inline std::optional<int> FakeSim::SelfDevZoneLevel(const AppLogic::ConditionTarget &target) const {
    // The dynamic type of the target decides. A facility answers with its owner's level and its
    // own Level is not read, so one at 9 in a zone at 2 gives 2.
    if (auto *zone = dynamic_cast<const FakeZone *>(&target))
        return zone->Level;
    if (auto *facility = dynamic_cast<const FakeFacility *>(&target))
        return facility->Owner ? std::optional<int>(facility->Owner->Level) : std::nullopt;
    return std::nullopt;
}

// Answers from its fields and counts how often it was asked.
struct FakeFeatures final : AppLogic::ConditionQueries {
    std::map<int, int> homeZoneLevels, starLevels, goodsLeft;
    std::vector<int> historyMaps, expiredGoods, unlockedTenants;
    std::vector<std::string> completedGuides;
    bool challengeFinished = false, plotFinished = false;
    // Mutable because the queries that count are const.
    mutable int asked = 0;

    template <class C, class V> static bool Has(const C &c, const V &v) {
        return std::find(c.begin(), c.end(), v) != c.end();
    }
    bool CheckHomeDevZoneLevel(int id, int level) const override {
        ++asked;
        // The count test comes first because at() throws for a missing id.
        return homeZoneLevels.count(id) && homeZoneLevels.at(id) >= level;
    }
    // The comma raises the counter first and then yields the result of the search.
    bool CheckHistoryMapId(int id) const override { return ++asked, Has(historyMaps, id); }
    std::optional<int> ApartmentCurrStarLevel(int id) const override {
        ++asked;
        return starLevels.count(id) ? std::optional<int>(starLevels.at(id)) : std::nullopt;
    }
    bool IsGuideCompleted(const std::string &id) const override { return ++asked, Has(completedGuides, id); }
    int GetGoodsQuantityLeft(int id) const override {
        ++asked;
        // Goods without an entry have one left, so a test has to set 0 to make them sold out.
        return goodsLeft.count(id) ? goodsLeft.at(id) : 1;
    }
    bool IsGoodsItemExpired(int id) const override { return ++asked, Has(expiredGoods, id); }
    bool CheckTenantUnLock(int id) const override { return ++asked, Has(unlockedTenants, id); }
    bool IsFirstDayChallengeFinished() const override { return ++asked, challengeFinished; }
    bool CheckIsZevedizAdozFinished() const override { return ++asked, plotFinished; }
};

// Counts the saves the account's transactions ask for.
struct SaveCounter final : IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

class AccountTest : public testing::Test {
public:
    explicit AccountTest(bool withEventCurrencies = false) {
        // Tables loaded by an earlier test would otherwise still be there, and the new loader
        // would not be asked for them.
        cfg::TableManager::Unload();
        // The flag is captured by value because the loader is called after the constructor's
        // parameter is gone.
        cfg::TableManager::SetLoader([withEventCurrencies](const std::string &file) {
            return file == "hearthold_tbgamecurrency" ? CurrencyTable(withEventCurrencies) : cfg::TableManager::LoadByteBuf(file);
        });
        RecordConfig config;
        config.IsShowDebugLog = true; // transactions show in the log
        RecordManager::SetConfig(config);
        account.SetSimManagerQueries(&sim);
        account.SetConditionQueries(&features);
        // Both handlers are registered before Load, so they take part in it.
        RecordManager::AddRecorderHandler(&account);
        RecordManager::AddRecorderHandler(&counter);
        RecordManager::Load();
        // Subscribed after the load, so the list starts empty whatever loading publishes.
        events = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::CurrencyChangedEvent>(
            [this](AppLogic::CurrencyChangedEvent &e) { changes.push_back(e); });
        // Drops what the setup logged, so Errors and Transactions count from zero.
        h.log().clear();
    }
    ~AccountTest() override {
        // The callback writes into this object, so it is cut off before the members go.
        events.Dispose();
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::SetLoader({});
        cfg::TableManager::Unload();
    }

    const cfg::Hearthold::GameCurrency &Row(GameCurrencyType type) {
        // The type must have a row in the loaded table, because the lookup's result is
        // dereferenced directly. TowerEvent has one only with the event currencies.
        return *cfg::TableManager::Tables().TbGameCurrency().GetByCurrencyType(type);
    }
    // Matches the whole log line, so transactions under another name are not counted. It depends
    // on the debug log switched on in the constructor.
    int Transactions() {
        auto infos = h.log().texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(infos.begin(), infos.end(), "RecordManager BeginTransaction AddCurrency"));
    }
    int Errors() { return h.log().count(engine::LogLevel::Error); }

    // Declared first and so destroyed last: the engine and its log outlive the account and the
    // fakes.
    engine::Harness h;
    FakeSim sim;
    FakeFeatures features;
    AppLogic::AccountManager account;
    SaveCounter counter;
    Nerith::Framework::SubscriptionToken events;
    std::vector<AppLogic::CurrencyChangedEvent> changes;
};

} // namespace accounttest
