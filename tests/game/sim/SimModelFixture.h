/*
 * Runs the real zone and facility models against in-memory fakes, so a test can arrange a
 * situation and read back what the models report. The models reach the host, tenants, guides and
 * rolls through one SimModelContext that points at members of the fixture. Notifications to the
 * host become text lines or archive changes, and its trouble methods call back into the zone. An
 * archive has to be in the host before its model is built or, as in SignTenant, be followed by
 * UpdateArchiveRef. The fixture owns the config rows and models, and installs a global UI config
 * and two event subscriptions for one test.
 */
#pragma once
// Zone and facility models on the account fixture (sample tables, a real currency store) with a recording
// sim side, fake tenants, pets and guides, and scripted rolls.
#include "tests/game/account/AccountFixture.h"

#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/DevZoneTroubleData.h"
#include "cfg/rows/DevZoneUpgradeInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/FacilityUpgradeInfo.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimModelEvents.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace simtest {

using namespace AppLogic;
using namespace cfg::Hearthold;
using AppLogic::DevZoneType;
using AppLogic::DevZoneUiPropertyType;
using AppLogic::FacilityCategory;
using AppLogic::GarbageSubType;
using AppLogic::SimObjectUiPropertyType;
using AppLogic::TenantBuffType;
using AppLogic::TroubleType;
using BuffList = SimObjectModel::BuffList;
using ConsumeList = SimObjectModel::ConsumeList;

// The value is set through the concrete type B before the pointer is widened to BuffInfo, so one
// list can mix kinds, as in {Buff<BuffInfo_Tip>(5), Buff<BuffInfo_Grade>(3)}.
template <class B, class V> std::shared_ptr<BuffInfo> Buff(V value) {
    auto b = std::make_shared<B>();
    b->Value = value;
    return b;
}
inline std::shared_ptr<ConsumeInfo> Power(int value) {
    auto c = std::make_shared<ConsumeInfo_Power>();
    c->Value = value;
    return c;
}

// Records every call as one line, and answers the trouble services the way the sim does.
struct FakeHost final : SimModelHost {
    // Tests fill these maps directly. Pointers handed out to their entries stay valid while other
    // ids are added, because map nodes do not move.
    std::map<int, DevZoneState> states;
    std::map<int, DevZoneArchive> zoneArchives;
    std::map<int, FacilityArchive> facilityArchives;
    std::map<int, RoomGarbageArchive> garbage;
    bool debug = false;
    // The target level equals the level Zone() writes into its rows, so zones made by the fixture
    // belong to the target level unless a test changes one of the two.
    int targetLevel = 101, surplus = 0, realTimeCd = 5;
    // The clock stands still until a test assigns a new value, which keeps time-based results
    // repeatable.
    double now = 1'000'000;
    std::vector<std::string> calls;
    std::vector<int> playerLevelScores;

    // Builds the line as name and three numbers parted by single spaces, so OnUpdateCashBuff(101,
    // 0, 5) gives "CashBuff 101 0 5". Expected strings in tests depend on this exact form.
    void Call(const std::string &name, int a, int b, int c) {
        std::ostringstream s;
        s << name << " " << a << " " << b << " " << c;
        calls.push_back(s.str());
    }
    // A zone without an entry counts as Operational, so a test lists just the zones that are in
    // some other state.
    DevZoneState GetDevZoneCurrentState(int id) const override {
        auto it = states.find(id);
        return it == states.end() ? DevZoneState::Operational : it->second;
    }
    // Looks up without inserting: null tells the model that there is no archive yet, and asking
    // does not create one.
    DevZoneArchive *GetDevZoneArchive(int id) override {
        auto it = zoneArchives.find(id);
        return it == zoneArchives.end() ? nullptr : &it->second;
    }
    // The subscript inserts a default archive for an unknown id, after which GetDevZoneArchive
    // stops returning null for it.
    DevZoneArchive &GetDevZoneArchiveOrCreate(int id) override { return zoneArchives[id]; }
    FacilityArchive *GetFacilityArchive(int id) override {
        auto it = facilityArchives.find(id);
        return it == facilityArchives.end() ? nullptr : &it->second;
    }
    bool DebugUpgradeMode() const override { return debug; }
    int TargetLevelId() const override { return targetLevel; }
    int SurplusElectricityCache() const override { return surplus; }
    int GetCurrentRealTimeCd() const override { return realTimeCd; }
    double Now() const override { return now; }

    void OnUpdatePowerGeneration(int l, int o, int n) override { Call("PowerGeneration", l, o, n); }
    void OnUpdateElectricityConsumption(int l, int o, int n) override { Call("ElectricityConsumption", l, o, n); }
    // Fame comes without a level, so 0 fills the first place and the line keeps three numbers: a
    // change from 2 to 6 reads "FameValue 0 2 6".
    void OnUpdateFameValue(int o, int n) override { Call("FameValue", 0, o, n); }
    // Score changes go to their own list and leave no line in calls, so a comparison of calls does
    // not see them.
    void ChangePlayerLevelScore(int delta) override { playerLevelScores.push_back(delta); }
    void OnUpdateTotalTenantExp(int l, int o, int n) override { Call("TenantExp", l, o, n); }
    void OnUpdateCashBuff(int l, int o, int n) override { Call("CashBuff", l, o, n); }
    void OnUpdateTotalIncomeWithoutBuff(int l, int o, int n) override { Call("IncomeWithoutBuff", l, o, n); }
    void OnUpdateTotalIncomeWithBuff(int l, int o, int n) override { Call("IncomeWithBuff", l, o, n); }
    void OnUpdateTotalPetInCome(int l, int o, int n) override { Call("PetInCome", l, o, n); }
    void OnUpdateTotalVipTenantInCome(int l, int o, int n) override { Call("VipTenantInCome", l, o, n); }
    void OnUpdateTotalTenantIncome(int l, int o, int n) override { Call("TenantIncome", l, o, n); }
    void OnUpdateTotalFacilityIncome(int l, int o, int n) override { Call("FacilityIncome", l, o, n); }

    GarbageSubType GetRoomGarbageState(int id) const override {
        auto it = garbage.find(id);
        return it == garbage.end() ? GarbageSubType::NoGarbage : it->second.GarbageSubType;
    }
    // Reading inserts too: a first question about a zone or trouble creates the archive and a
    // default index. A test that checks for a missing archive has to do so before this runs.
    int GetDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId) override {
        return zoneArchives[zone.Id()].DevZoneTroubleIndexMap[troubleId];
    }
    void AdjustDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId, int index) override {
        Call("AdjustIndex", zone.Id(), troubleId, index);
        zoneArchives[zone.Id()].DevZoneTroubleIndexMap[troubleId] = index;
    }
    // The archive gets the type and index before the zone is told, so whatever the zone reads from
    // the archive during the update is already the new state.
    void AdjustDevZoneTroubleType(DevZoneModel &zone, int troubleId, int index, TroubleType type) override {
        Call("StartTrouble", zone.Id(), troubleId, static_cast<int>(type));
        auto &archive = zoneArchives[zone.Id()];
        archive.CurrentTroubleType = type;
        archive.DevZoneTroubleIndexMap[troubleId] = index;
        zone.UpdateDevZoneTroubleType(type);
    }
    RoomGarbageArchive &GetRoomGarbageArchiveOrCreate(int id) override { return garbage[id]; }
    // Restarts the count at 0 but leaves the garbage state and the zone's trouble type as they
    // were.
    void AdjustRoomGarbageTroubleDurationTime(DevZoneModel &zone) override {
        Call("GarbageNewDuration", zone.Id(), 0, 0);
        garbage[zone.Id()].TimeCount = 0;
    }
    // The garbage record changes first and the zone hears of it second, so GetRoomGarbageState
    // already answers GarbageGeneration during the update.
    void ApplyRoomGarbageTrouble(DevZoneModel &zone) override {
        Call("Garbage", zone.Id(), 0, 0);
        garbage[zone.Id()].GarbageSubType = GarbageSubType::GarbageGeneration;
        zone.UpdateDevZoneTroubleType(TroubleType::Garbage);
    }
    // Moves the garbage record on to its next state without telling the zone; a trouble type set
    // earlier by ApplyRoomGarbageTrouble is not set again here.
    void ApplyRoomGarbageStinking(DevZoneModel &zone) override {
        Call("Stinking", zone.Id(), 0, 0);
        garbage[zone.Id()].GarbageSubType = GarbageSubType::GarbageStinking;
    }
    // The properties are evaluated after the trouble type is set, so that the evaluation runs with
    // the sickness in place. This is the one trouble method here that asks for it.
    void ApplyPetSickTrouble(DevZoneModel &zone) override {
        Call("PetSick", zone.Id(), 0, 0);
        zone.UpdateDevZoneTroubleType(TroubleType::PetSick);
        zone.EvaluateSelfProperties();
    }
    // The flag is stored in the archive before the zone is updated, and the subscript creates that
    // archive if the zone had none.
    void ApplyNoPetProtestTrouble(DevZoneModel &zone) override {
        Call("NoPetProtest", zone.Id(), 0, 0);
        zoneArchives[zone.Id()].NoPetProtestHappend = true;
        zone.UpdateDevZoneTroubleType(TroubleType::NoPetProtest);
    }
    void ApplyRoomReqProtestTrouble(DevZoneModel &zone) override {
        Call("RoomReqProtest", zone.Id(), 0, 0);
        zone.UpdateDevZoneTroubleType(TroubleType::TenantReqProtest);
    }
};

struct FakeTenant final : SimTenantView {
    bool signedIn = true, satisfied = false, leaseExpired = false, newStory = false, canLevelUp = false;
    bool protestedAlready = false;
    // The three amounts differ on purpose of comparison: a result built on 100, 80 or 120 shows
    // which of them the model used.
    int rent = 100, rentNoBuff = 80, moodIncomeBuff = 120;
    std::int64_t signTime = 0;
    std::int64_t expSeconds = 0;
    bool IsSignedDevZone() const override { return signedIn; }
    int TenantRent() const override { return rent; }
    int TenantRentNoBuff() const override { return rentNoBuff; }
    int MoodIncomeBuff() const override { return moodIncomeBuff; }
    bool IsMoodSatisfied() const override { return satisfied; }
    bool LeaseExpired() const override { return leaseExpired; }
    bool HaveNewStoryUnlock() const override { return newStory; }
    bool IsCanLevelUp() const override { return canLevelUp; }
    std::int64_t SignTime() const override { return signTime; }
    bool IsRoomReqProtestTroubleAlready() const override { return protestedAlready; }
    // Adds up over calls, so 60 and then 30 seconds leave 90; a test can check the total however
    // the model splits the time.
    void ApplyTenantMoodExp(std::int64_t seconds) override { expSeconds += seconds; }
};

struct FakeTenants final : SimTenantsView {
    std::map<TenantBuffType, int> buffs;
    // The pointers are not owned. A tenant put here has to outlive the model calls that may look
    // it up.
    std::map<int, FakeTenant *> tenants;
    int GetTenantBuffValue(TenantBuffType type) const override {
        auto it = buffs.find(type);
        return it == buffs.end() ? 0 : it->second;
    }
    SimTenantView *GetTenantModelById(int id) const override {
        auto it = tenants.find(id);
        return it == tenants.end() ? nullptr : it->second;
    }
};

struct FakePet final : SimPetView {
    float incomeBuff = 10, likabilityBuff = 0, sickProbability = 0;
    float IncomeBuff() const override { return incomeBuff; }
    float LikabilityBuff() const override { return likabilityBuff; }
    float SickProbability() const override { return sickProbability; }
};

struct FakeTutorial final : SimTutorialView {
    std::set<std::string> completed;
    std::string running;
    bool IsGuideCompleted(const std::string &id) const override { return completed.count(id) > 0; }
    bool IsGuideRunning(const std::string &id) const override { return running == id; }
};

// Hands out the scripted values in order; an unscripted roll fails the test.
struct ScriptedRolls final : SimRolls {
    // Whole numbers and fractions wait in separate queues, so a test scripts the order within each
    // kind but not between the two.
    std::deque<int> ints;
    std::deque<float> floats;
    int intRolls = 0, floatRolls = 0;
    // The scripted value is returned as it is, without being held to the bounds. On an empty queue
    // the failure is recorded and the minimum returned, so the test runs on to its end; the
    // counter includes such rolls.
    int Range(int min, int) override {
        ++intRolls;
        if (ints.empty()) {
            ADD_FAILURE() << "an unscripted whole-number roll";
            return min;
        }
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float min, float) override {
        ++floatRolls;
        if (floats.empty()) {
            ADD_FAILURE() << "an unscripted fraction roll";
            return min;
        }
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
};

class SimModelTest : public accounttest::AccountTest {
public:
    // The context receives addresses of fixture members, so changing host, tenants or rolls later
    // in a test takes effect without wiring anything again.
    SimModelTest() {
        context.Sim = &host;
        context.Tenants = &tenants;
        context.Tutorial = &tutorial;
        context.Rolls = &rolls;
        context.Settings.DevZoneUpgradeAccelerateTimesLimit = 3;
        context.Settings.DevZoneUpgradeAccelerateCd = 30;
        DevZoneUIConfig::SetInstanceForTests(&uiConfig);
        dataChanges = Nerith::Framework::EventBus::Global().Subscribe<DevZoneDataChangeEvent>(
            [this](DevZoneDataChangeEvent &) { ++dataChangeEvents; });
        todo = Nerith::Framework::EventBus::Global().Subscribe<ToDoListDevZoneUpdateEvent>(
            [this](ToDoListDevZoneUpdateEvent &) { ++todoEvents; });
    }
    // The handlers capture this and the bus and UI config are global. Without the disposal and the
    // reset to null, they would still refer to this fixture after it is gone.
    ~SimModelTest() override {
        dataChanges.Dispose();
        todo.Dispose();
        DevZoneUIConfig::SetInstanceForTests(nullptr);
    }

    using Levels = std::vector<std::shared_ptr<DevZoneLevelInfo>>;
    static std::shared_ptr<DevZoneLevelInfo> ZoneLevel(BuffList buffs, ConsumeList consume = {},
                                                       std::vector<GameCurrencyNum> cost = {}, int upgradeTime = 0) {
        auto l = std::make_shared<DevZoneLevelInfo>();
        l->BuffList = std::move(buffs);
        l->ConsumeList = std::move(consume);
        l->UpgradeCost = std::move(cost);
        l->UpgradeTime = upgradeTime;
        return l;
    }
    // Cost comes before consumption here, while ZoneLevel takes them the other way round; mind the
    // order when passing braced lists.
    static std::shared_ptr<FacilityLevelInfo> FacilityLevel(BuffList buffs, std::vector<GameCurrencyNum> cost = {},
                                                            ConsumeList consume = {}, int typeLevel = 1) {
        auto l = std::make_shared<FacilityLevelInfo>();
        l->BuffList = std::move(buffs);
        l->UpgradeCost = std::move(cost);
        l->ConsumeList = std::move(consume);
        l->Level = typeLevel;
        return l;
    }

    // A zone of level 101; built at level 1 (InitBuilt) unless an archive says otherwise.
    DevZoneModel &Zone(int id, DevZoneType type, Levels levels, bool initBuilt = true) {
        auto info = std::make_unique<DevZoneInfo>();
        info->Id = id;
        info->Level = 101;
        info->Type = type;
        info->InitBuilt = initBuilt;
        auto upgrade = std::make_unique<DevZoneUpgradeInfo>();
        upgrade->Id = id;
        upgrade->LevelData = std::move(levels);
        // The archive is looked up at this moment. A test that wants a restored zone writes
        // host.zoneArchives[id] before calling Zone(); otherwise the model gets null.
        zones.push_back(std::make_unique<DevZoneModel>(*info, *upgrade, context, host.GetDevZoneArchive(id)));
        // Moving the pointer leaves the row at the same heap address, so references to it hold,
        // also when the vector grows. The same goes for the returned model.
        zoneInfos.push_back(std::move(info));
        zoneUpgrades.push_back(std::move(upgrade));
        return *zones.back();
    }
    // Lets a test alter a row after the zone is built. Zone() creates its rows as non-const
    // objects, which is what makes writing through the cast allowed.
    DevZoneInfo &InfoOf(DevZoneModel &zone) { return const_cast<DevZoneInfo &>(zone.Info); }

    FacilityModel &Facility(DevZoneModel &zone, int id, std::vector<std::shared_ptr<FacilityLevelInfo>> levels,
                            int defaultLevel = 1, FacilityType type = FacilityType::Bed) {
        auto info = std::make_unique<FacilityInfo>();
        info->Id = id;
        info->DevZone = zone.Id();
        info->Type = type;
        info->DefaultLevel = defaultLevel;
        auto upgrade = std::make_unique<FacilityUpgradeInfo>();
        upgrade->Id = id;
        upgrade->LevelData = std::move(levels);
        facilities.push_back(std::make_unique<FacilityModel>(*info, *upgrade, zone, host.GetFacilityArchive(id)));
        // Building the model with its zone does not replace this step: the zone is told of the
        // facility here, once the model exists.
        zone.AddFacility(*facilities.back());
        facilityInfos.push_back(std::move(info));
        facilityUpgrades.push_back(std::move(upgrade));
        return *facilities.back();
    }

    // Signs a valid tenant (id 7) into the zone; signing rolls a new no-pet protest interval (here 1 minute).
    void SignTenant(DevZoneModel &zone, FakeTenant &tenant) {
        // Queued before signing because signing takes it. It goes to the back, so fractions
        // scripted earlier and not yet used would be taken first.
        rolls.floats.push_back(1);
        host.zoneArchives[zone.Id()].SignTenantId = 7;
        // The id is fixed, so signing a second tenant replaces the first in the lookup, even when
        // it is for another zone.
        tenants.tenants[7] = &tenant;
        // The line above may have created the archive after the zone was built, so the zone has to
        // pick it up before it signs.
        zone.UpdateArchiveRef();
        zone.SignTenant(&tenant);
    }

    FakeHost host;
    FakeTenants tenants;
    FakeTutorial tutorial;
    ScriptedRolls rolls;
    SimModelContext context;
    DevZoneUIConfig uiConfig;
    int dataChangeEvents = 0, todoEvents = 0;
    Nerith::Framework::SubscriptionToken dataChanges, todo;
    // Members are destroyed in reverse order: facilities go first, then zones, then the rows, and
    // the context and fakes last. Keep models declared after what they refer to.
    std::vector<std::unique_ptr<DevZoneInfo>> zoneInfos;
    std::vector<std::unique_ptr<DevZoneUpgradeInfo>> zoneUpgrades;
    std::vector<std::unique_ptr<FacilityInfo>> facilityInfos;
    std::vector<std::unique_ptr<FacilityUpgradeInfo>> facilityUpgrades;
    std::vector<std::unique_ptr<DevZoneModel>> zones;
    std::vector<std::unique_ptr<FacilityModel>> facilities;
};

} // namespace simtest
