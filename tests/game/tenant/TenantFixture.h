/*
 * Stands in for everything TenantManager talks to, so that tenant logic runs against state a test
 * sets by hand. TenantWorld owns the fakes and the tables, and its constructor hands the manager
 * pointers to them along with replacements for clocks, dice and text lookup. A test first adds
 * rows and zones, then calls init(), and only then reaches for model(), archive() or sign(). The
 * fakes answer from public fields and log the calls made to them, which the test inspects
 * afterwards. Saving goes through the global RecordManager, where a counting handler takes the
 * place of real recorders.
 */
#pragma once
// A small world for the tenant tests: tables built by hand, a fake level of zones and facilities, a fake
// account and recording services, a settable device clock and scripted dice.
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/DevZoneTypeInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffLevelInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "cfg/rows/TenantGridData.h"
#include "cfg/rows/TenantLevelInfo.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "cfg/rows/TenantQualityTypeData.h"
#include "cfg/rows/TenantRoomRequireInfo.h"
#include "cfg/rows/TenantServiceRequire.h"
#include "cfg/rows/TenantStoryData.h"
#include "engine/testing/Harness.h"
#include "game/record/RecordManager.h"
#include "game/record/GameRecord.h"
#include "game/tenant/TenantManager.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tenant_test {

using namespace cfg::Hearthold;
using namespace AppLogic;

struct FakeFacility final : ITenantFacility {
    FakeFacility(FacilityCategory c, std::int32_t lv) : category(c), level(lv) {}
    FacilityCategory category;
    std::int32_t level;
    std::int32_t Level() const override { return level; }
    FacilityCategory Category() const override { return category; }
    std::string IconPath() const override { return "facility_" + std::to_string(static_cast<int>(category)); }
};

// A zone whose answers are plain fields. Nothing here keeps them consistent with one another, so a
// test that sets protest or trouble also sets whatever else should go with it.
struct FakeZone final : ITenantZone {
    std::int32_t id = 1, levelId = 101;
    DevZoneType type{};
    bool built = true, special = false, protest = false;
    std::int32_t fame = 0;
    std::vector<std::unique_ptr<FakeFacility>> facilities;
    // Not owned: it points at a model held by the manager, and null means that nobody has signed.
    TenantModel* tenant = nullptr;
    // Counts the EvaluateSelfProperties calls, so a test can tell whether the zone was asked to
    // recompute.
    int evaluations = 0;

    // Each facility sits in its own allocation, so the returned reference stays valid when later
    // calls make the vector grow.
    FakeFacility& facility(FacilityCategory c, std::int32_t lv) {
        facilities.push_back(std::make_unique<FakeFacility>(c, lv));
        return *facilities.back();
    }
    std::int32_t Id() const override { return id; }
    std::int32_t LevelId() const override { return levelId; }
    DevZoneType Type() const override { return type; }
    bool IsBuilt() const override { return built; }
    bool IsSpecial() const override { return special; }
    std::int32_t TotalFameValueIntegerPart() const override { return fame; }
    std::string NameIdt() const override { return "Zone_" + std::to_string(id); }
    std::string IconPath() const override { return "zone_" + std::to_string(id); }
    // Builds a fresh list of borrowed pointers on each call; the facilities remain owned by the
    // zone.
    std::vector<ITenantFacility*> FacilityModelList() const override {
        std::vector<ITenantFacility*> out;
        for (const auto& f : facilities) out.push_back(f.get());
        return out;
    }
    TenantModel* SignedTenantModel() const override { return tenant; }
    bool IsInRoomReqProtestTrouble() const override { return protest; }
    void EvaluateSelfProperties() override { ++evaluations; }

    // Contracts and the debug page.
    bool room = true, trouble = false;
    std::int32_t roomStatus = 0;
    std::vector<std::int32_t> troubleIds;
    // Only links the zone to the model. The tenant's archive is untouched, so code that signs has
    // to write both sides.
    void SignTenant(TenantModel& t) override { tenant = &t; }
    void UnSignTenant() override { tenant = nullptr; }
    bool IsRoomZone() const override { return room; }
    std::int32_t RoomStatus() const override { return roomStatus; }
    bool HasCurrentTrouble() const override { return trouble; }
    std::vector<std::int32_t> TroubleIds() const override { return troubleIds; }
};

// The zone lists are independent of one another. TenantWorld::zone() fills only zones, and sign()
// adds to none of them, so a test that needs signed rooms to be found pushes them into tenantZones
// and levelTenantZones itself.
struct FakeSim final : ITenantSim {
    std::int32_t country = 1, level = 101;
    std::vector<FakeZone*> zones;            // the country's zones
    std::vector<FakeZone*> tenantZones;      // rooms with a signed tenant, every level
    std::vector<FakeZone*> levelTenantZones; // those of the open level
    int updateAllProperty = 0;
    std::vector<std::int32_t> protestsEnded;

    std::int32_t TargetCountryId() const override { return country; }
    std::int32_t TargetLevelId() const override { return level; }
    // A vector of derived pointers does not convert to a vector of base pointers, so the range
    // constructor converts them one by one.
    static std::vector<ITenantZone*> up(const std::vector<FakeZone*>& v) { return {v.begin(), v.end()}; }
    std::vector<ITenantZone*> AllLevelHaveTalentDevZoneList() const override { return up(tenantZones); }
    std::vector<ITenantZone*> CurrentLevelTenantDevZoneList() const override { return up(levelTenantZones); }
    std::vector<ITenantZone*> CountryDevZoneModelList() const override { return up(zones); }
    // Searches by id alone and ignores the level. With duplicate ids the first one added wins, and
    // an unknown id gives null.
    ITenantZone* GetDevZoneModelByIdAllLevel(std::int32_t zoneId) const override {
        for (FakeZone* z : zones)
            if (z->id == zoneId) return z;
        return nullptr;
    }
    void UpdateAllProperty() override { ++updateAllProperty; }
    // Records the id but leaves the zone's protest flag as it was; a test that needs the protest
    // gone clears the flag itself.
    void CompleteRoomReqProtestTroubleByTenantMood(ITenantZone& zone) override { protestsEnded.push_back(zone.Id()); }

    std::vector<std::int32_t> entered;
    std::map<std::int32_t, std::int32_t> expBuffByLevel;
    std::vector<std::string> calls;   // "name zoneId" of each sim operation
    // Keeps all operations in one list so that their order can be checked as well; signing zone 7
    // leaves "SignTalentDevZone 7".
    void note(const char* what, ITenantZone& z) { calls.push_back(std::string(what) + " " + std::to_string(z.Id())); }
    void SignTalentDevZone(ITenantZone& z) override { note("SignTalentDevZone", z); }
    void UnSignTalentDevZone(ITenantZone& z) override { note("UnSignTalentDevZone", z); }
    // Logged under a shorter name than the method's, so expectations must use
    // "EndProtestByUnsign".
    void CompleteRoomReqProtestTroubleWithTenantUnSign(ITenantZone& z) override { note("EndProtestByUnsign", z); }
    // Concerns no single zone, so the entry has no id after the name.
    void UpdateAllSimObjectUnlockCondition() override { calls.push_back("UpdateAllSimObjectUnlockCondition"); }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
    // A level without an entry gives a bonus of 0. The lookup uses find because operator[] would
    // insert and cannot be used in a const method.
    std::int32_t GetTenantExpBuffByLevelId(std::int32_t l) const override {
        auto it = expBuffByLevel.find(l);
        return it == expBuffByLevel.end() ? 0 : it->second;
    }
    std::vector<ITenantZone*> DevZoneModelList() const override { return up(zones); }
    void MarkDevZoneTroubleMaintains(ITenantZone& z) override { note("MarkDevZoneTroubleMaintains", z); }
    void CompleteDevZoneTroubleMaintains(ITenantZone& z) override { note("CompleteDevZoneTroubleMaintains", z); }
    // The three numbers are dropped, so the log shows that an adjustment happened and for which
    // zone, but not its values.
    void AdjustDevZoneTroubleType(ITenantZone& z, std::int32_t, std::int32_t, std::int32_t) override {
        note("AdjustDevZoneTroubleType", z);
    }
    void ApplyRoomReqProtestTrouble(ITenantZone& z) override { note("ApplyRoomReqProtestTrouble", z); }
};

// Conditions are player-level conditions, evaluated against the fake's level.
struct FakeAccount final : ITenantAccount {
    std::int32_t level = 0;
    std::map<EmployeeBuffType, double> employee;
    std::int32_t GlobalPlayerLevel() const override { return level; }
    // A buff that was not set reads as 0, that is, no bonus.
    double GetCurrentEmployeeBuffFactor(EmployeeBuffType t) const override {
        auto it = employee.find(t);
        return it == employee.end() ? 0 : it->second;
    }
    // Requires each player-level condition to hold and ignores the operator, so an "or" list
    // behaves like an "and" list. At level 5, requirements of 3 and 8 give false. An empty list
    // passes, and so does a condition of another kind.
    bool CheckByLogical(const std::vector<std::shared_ptr<ConditionBase>>& conditions, LogicalOperator) const override {
        for (const auto& c : conditions)
            if (auto* p = dynamic_cast<const Condition_GlobalPlayerLevel*>(c.get()); p && level < p->Level) return false;
        return true;
    }

    // Mutable because the const queries use operator[], which inserts a zero balance for a
    // currency not seen before.
    mutable std::map<GameCurrencyType, std::int64_t> wallet;
    std::vector<std::function<void()>> levelListeners;
    bool CheckCurrency(const GameCurrencyNum& c) const override { return wallet[c.Type] >= c.Num; }
    // Subtracts without looking at the balance, which can go below zero; asking CheckCurrency
    // first is up to the caller.
    void CostCurrency(const GameCurrencyNum& c) override { wallet[c.Type] -= c.Num; }
    void AddCurrency(const GameCurrencyNum& c) override { wallet[c.Type] += c.Num; }
    std::int64_t GetCurrency(GameCurrencyType t) const override { return wallet[t]; }
    void SubscribeGlobalPlayerLevelChange(std::function<void()> f) override { levelListeners.push_back(std::move(f)); }
    // Stores the level before notifying, so listeners already read the new value. Writing level
    // directly notifies nobody. A listener must not subscribe another one from inside the loop,
    // since growing the vector would invalidate the iteration.
    void raiseLevel(std::int32_t to) {
        level = to;
        for (auto& f : levelListeners) f();
    }
};

struct RecordingServices final : ITenantServices {
    // By default the guide is finished and not running, so a test about the guide has to change
    // these flags.
    bool guideCompleted = true, guideRunning = false, petUnlock = false;
    std::set<std::int32_t> zonesWithPet;
    // Zero means that no boost is active; the derived buff types then read 0.
    float incomeFactor = 0, intimacyFactor = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> upgrades;
    std::vector<std::int32_t> vipUnlocks;
    std::vector<std::tuple<int, int, int, int, int>> maxReports;
    std::vector<TenantHintToast> toasts;

    // Answers for this one guide name only. Another name is reported as neither running nor
    // completed, whatever the flags say.
    bool IsGuideRunning(std::string_view g) const override { return g == "租客需求" && guideRunning; }
    bool IsGuideCompleted(std::string_view g) const override { return g == "租客需求" && guideCompleted; }
    bool IsPetUnlock() const override { return petUnlock; }
    bool CheckHasPet(std::int32_t zoneId) const override { return zonesWithPet.count(zoneId) != 0; }
    float DoubleIncomeBuffFactor() const override { return incomeFactor; }
    float DoubleIntimacyBuffFactor() const override { return intimacyFactor; }
    void OnUpgradeTenant(std::int32_t id, std::int32_t lv) override { upgrades.emplace_back(id, lv); }
    void Onviptenantunlock(std::int32_t id) override { vipUnlocks.push_back(id); }
    // The tuple keeps the argument order d, c, b, a, t, so expected values are written in that
    // order too.
    void ReportMaxTenantNumUserProfile(std::int32_t d, std::int32_t c, std::int32_t b, std::int32_t a, std::int32_t t) override {
        maxReports.emplace_back(d, c, b, a, t);
    }
    void AddHintToast(const TenantHintToast& toast) override { toasts.push_back(toast); }

    std::vector<std::pair<GameCurrencyType, std::int64_t>> quickPages;
    std::vector<std::string> sounds;
    std::vector<std::tuple<std::string, std::string, std::int64_t>> reports;
    std::vector<GameCurrencyType> flies;
    // A neutral factor of 1, so amounts multiplied by it stay unchanged unless a test sets
    // another.
    float likability = 1.0f;
    void OpenQuickPurchasePage(GameCurrencyType t, std::int64_t amount) override { quickPages.emplace_back(t, amount); }
    void PlaySound(std::string_view s) override { sounds.emplace_back(s); }
    float GetCurrLevelLikabilityMultiple() const override { return likability; }
    void FlyItem(GameCurrencyType t) override { flies.push_back(t); }
    // The views are copied into strings because the text behind them need not outlive the call.
    void Report(std::string_view e, std::string_view source, std::int64_t amount) override {
        reports.emplace_back(std::string(e), std::string(source), amount);
    }
};

// Counts the saves the transactions ask for.
struct SaveCounter final : Nerith::Framework::RecordHelper::IRecorderHandler {
    int saves = 0;
    void Load(const Nerith::Framework::RecordHelper::GameRecord&) override {}
    void Save(Nerith::Framework::RecordHelper::GameRecord&) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord&) override { return true; }
};

// The bound is inclusive: FakeAccount fails the condition only when its level is below lv.
inline std::shared_ptr<ConditionBase> playerLevelAtLeast(std::int32_t lv) {
    auto c = std::make_shared<Condition_GlobalPlayerLevel>();
    c->Level = lv;
    return c;
}
inline std::shared_ptr<TenantRoomRequireInfo> roomReq(FacilityCategory c, std::int32_t lv) {
    auto r = std::make_shared<TenantRoomRequireInfo>();
    r->Type = c;
    r->Level = lv;
    return r;
}
inline std::shared_ptr<TenantServiceRequire> serviceReq(DevZoneType t, std::int32_t grade) {
    auto r = std::make_shared<TenantServiceRequire>();
    r->Type = t;
    r->Grade = grade;
    return r;
}
// The unit of the value depends on the type: percent for most of the types used in the buff tests,
// minutes for OfflineTime.
inline std::shared_ptr<TenantBuffInfo> buff(TenantBuffType t, std::int32_t v) {
    auto b = std::make_shared<TenantBuffInfo>();
    b->Type = t;
    b->Value = v;
    return b;
}

// The manager and the seams hold pointers into this object, so it must not be copied or moved. The
// tables, fakes and dice are declared before tm and therefore outlive it on destruction.
struct TenantWorld {
    engine::Harness h;
    std::shared_ptr<TenantTables> tables = std::make_shared<TenantTables>();
    FakeSim sim;
    FakeAccount account;
    RecordingServices services;
    // The clock behind TimeStampNow. It is separate from gameNow, which answers NowSecond, so
    // moving one leaves the other where it was.
    std::int64_t now = 1'700'000'000;
    std::deque<float> floats;    // scripted float draws; the low bound once they run out
    std::deque<std::int32_t> ints;
    // Each float range asked for, in order, logged even when no scripted draw is left; this lets a
    // test check the bounds and not only the result.
    std::vector<std::pair<float, float>> floatBounds;
    std::map<std::string, std::string> texts;
    std::int64_t gameNow = 1'000'000;
    std::deque<std::int32_t> specialDraws;   // the special dice; 100 (never below a weight under 100) once they run out
    SaveCounter counter;
    TenantManager tm;

    TenantWorld() {
        Nerith::Framework::RecordHelper::RecordManager::AddRecorderHandler(&counter);
        Nerith::Framework::RecordHelper::RecordManager::Load();
        // Each mood gets a row with its own income percentage: Satisfied 110, Anxious 90,
        // Discontent 80. ExpBuff is 100 for all three, so mood shows up in income but makes no
        // difference between the experience values.
        for (auto mood : {TenantMoodType::Discontent, TenantMoodType::Anxious, TenantMoodType::Satisfied}) {
            auto m = std::make_shared<TenantMoodTypeData>();
            m->TenantMood = mood;
            m->IncomeBuff = mood == TenantMoodType::Satisfied ? 110 : mood == TenantMoodType::Anxious ? 90 : 80;
            m->ExpBuff = 100;
            m->IconPath = "mood_" + std::to_string(static_cast<int>(mood));
            tables->Moods[static_cast<int>(mood)] = m;
        }
        tables->IconPathPrefix = "ui/tenant/";
        // tenant() uses quality D unless told otherwise, so this row lets a plain tenant work
        // without further setup. It has the levels 0, 1 and 2.
        quality(TenantQualityType::D, 3);
        tm.SetSim(&sim);
        tm.SetAccount(&account);
        tm.SetServices(&services);
        TenantSeams seams;
        seams.TimeStampNow = [this] { return now; };
        // Scripted values are returned as they are, without a check against the range, so the test
        // has to queue sensible ones. With an empty queue the draw is the low bound, which keeps
        // unscripted rolls repeatable.
        seams.RandomRange = [this](std::int32_t a, std::int32_t) {
            if (ints.empty()) return a;
            auto v = ints.front();
            ints.pop_front();
            return v;
        };
        seams.RandomRangeFloat = [this](float a, float b) {
            floatBounds.emplace_back(a, b);
            if (floats.empty()) return a;
            auto v = floats.front();
            floats.pop_front();
            return v;
        };
        // A key without a text comes back as itself, so a test that sets no texts can compare
        // against keys such as "Tenant_1".
        seams.GetText = [this](const std::string& key) {
            auto it = texts.find(key);
            return it == texts.end() ? key : it->second;
        };
        seams.NowSecond = [this] { return gameNow; };
        // Falls back to the high bound, unlike the other dice, so that a special outcome does not
        // happen unless it is scripted.
        seams.SpecialRandom = [this](std::int32_t, std::int32_t b) {
            if (specialDraws.empty()) return b;
            auto v = specialDraws.front();
            specialDraws.pop_front();
            return v;
        };
        // The first entry that still has weight, else the first: a draw that walks the list in order.
        seams.WeightedRandom = [](const std::vector<std::int32_t>& weights) {
            for (std::size_t i = 0; i < weights.size(); ++i)
                if (weights[i] >= 1) return i;
            // Typed as size_t because the lambda's two returns must deduce the same type. An empty
            // weight list also gives 0, so a caller must not index with the result without
            // checking.
            return std::size_t{0};
        };
        tm.SetSeams(seams);
    }
    // Runs before the members are destroyed, so a write still in progress finishes while the save
    // counter exists.
    ~TenantWorld() { Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites(); }

    // A quality whose levels rent 100..200 at level L plus 100 L, a contract of 2..4 hours, and need
    // FavorExp 10 L to reach.
    TenantQualityTypeData& quality(TenantQualityType q, int levels) {
        auto row = std::make_shared<TenantQualityTypeData>();
        row->TenantQuality = q;
        row->ConTractDurationMin = 2;
        row->ConTractDurationMax = 4;
        // For example, level 2 needs FavorExp 20 and rents from 300 to 400.
        for (int i = 0; i < levels; ++i) {
            auto lv = std::make_shared<TenantLevelInfo>();
            lv->Level = i;
            lv->FavorExp = 10 * i;
            lv->RentMin = 100 + 100 * i;
            lv->RentMax = 200 + 100 * i;
            row->LevelData.push_back(lv);
        }
        // Calling this again for the same quality replaces the row. References taken from the
        // earlier one are then no longer valid unless the row is held elsewhere.
        tables->Qualities[static_cast<int>(q)] = row;
        return *row;
    }
    // Gives access to one level for adjusting its numbers. Both lookups use at(), so a quality or
    // level that was not set up throws instead of reading past the end.
    TenantLevelInfo& levelInfo(TenantQualityType q, int level) {
        return *tables->Qualities.at(static_cast<int>(q))->LevelData.at(level);
    }
    // Returns the row so that a test can adjust single fields before init(). Ids are not checked
    // for duplicates; a second call with the same id appends a second row.
    Tenant& tenant(std::int32_t id, TenantQualityType q = TenantQualityType::D) {
        auto row = std::make_shared<Tenant>();
        row->Id = id;
        row->TenantQuality = q;
        row->NameIdt = "Tenant_" + std::to_string(id);
        row->SignLevelRequire = 0;
        row->SigningFee = GameCurrencyNum(GameCurrencyType::Cash, 1000);
        row->ContinueSigningFee = GameCurrencyNum(GameCurrencyType::Cash, 500);
        tables->Tenants.push_back(row);
        return *row;
    }
    // Buff entries per level for a tenant.
    void buffs(std::int32_t tenantId, std::vector<std::vector<std::shared_ptr<TenantBuffInfo>>> levels) {
        auto row = std::make_shared<TenantBuff>();
        row->TenantId = tenantId;
        // The position in the outer list becomes the level: {{a}, {b}} grants a at level 0 and b
        // at level 1. An empty inner list makes a level that grants nothing.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            auto lv = std::make_shared<TenantBuffLevelInfo>();
            lv->Level = static_cast<std::int32_t>(i);
            lv->TenantBuffInfoList = levels[i];
            row->LevelData.push_back(lv);
        }
        // One row per tenant, so a second call replaces the first instead of adding levels to it.
        tables->Buffs[tenantId] = row;
    }
    void story(std::int32_t id, std::int32_t unlockLevel, bool trigger) {
        auto s = std::make_shared<TenantStoryData>();
        s->StoryId = id;
        s->StoryUnlockLevel = unlockLevel;
        s->IsTiggerStroy = trigger;
        tables->Stories[id] = s;
    }
    void zoneType(DevZoneType t, std::int32_t order, std::string name) {
        auto r = std::make_shared<DevZoneTypeInfo>();
        r->Type = t;
        r->Order = order;
        r->NameIdt = std::move(name);
        tables->DevZoneTypes[static_cast<int>(t)] = r;
    }
    void simLevel(std::int32_t id, std::string name) {
        auto r = std::make_shared<SimLevelInfo>();
        r->Id = id;
        r->NameIdt = std::move(name);
        tables->SimLevels[id] = r;
    }
    // The zone is owned here and the sim only borrows it. Being allocated separately, it keeps its
    // address as more zones are added. The default level 101 matches FakeSim's open level.
    FakeZone& zone(std::int32_t id, std::int32_t levelId = 101) {
        zones.push_back(std::make_unique<FakeZone>());
        auto& z = *zones.back();
        z.id = id;
        z.levelId = levelId;
        sim.zones.push_back(&z);
        return z;
    }

    // The tables go in first, then the saved record, then Init. The default record is empty and so
    // stands for a new game; pass a filled one to start from saved state.
    void init(const Nerith::Framework::RecordHelper::GameRecord& record = {}) {
        tm.SetTables(tables);
        tm.Load(record);
        tm.Init();
    }
    // The pointer is dereferenced unchecked, so the id must have been added with tenant() before
    // init() ran.
    TenantModel& model(std::int32_t id) { return *tm.GetTenantModelById(id); }
    TenantArchive& archive(std::int32_t id) { return *tm.GetTenantModelById(id)->Archive(); }
    // Signs the tenant into the zone the way signing does: archive, zone and model.
    void sign(std::int32_t id, FakeZone& z, std::int64_t at = 0, std::int32_t hours = 2) {
        // Charges no fee and leaves IsSigned alone, so a test that also needs the tenant's buffs
        // in the totals sets that flag separately. The signing time defaults to 0 and not to now;
        // pass it when the remaining contract time matters.
        auto& a = archive(id);
        a.SignDevZoneId = z.id;
        a.SignTime = at;
        a.ConTractDuration = hours;
        z.tenant = &model(id);
        // Comes last, once the archive and the zone already agree, so the model does not work from
        // a half-finished signing.
        model(id).ApplySignChange(&z);
    }

    // Held through pointers so that references returned by zone() survive the vector's growth.
    std::vector<std::unique_ptr<FakeZone>> zones;
};

} // namespace tenant_test
