/*
 * Brings a real sim up to a loaded level in the fixture's constructor and gives tests helpers for
 * money, prices and time. Scene loading is stubbed, tenant buffs come from a map, and calls to the
 * sim's neighbours become text lines in rec. A test sets its case, acts on sim and then reads the
 * models, rec, the event lists and the save counter. Tables, records and the event bus are shared
 * beyond one fixture, so construction and destruction also clear up around them.
 */
#pragma once
// The sim on the sample level 101 with a real account and save, scenes left out, a zone controller for
// 1006 and a facility controller for 10061 in the world, and every neighbour of building and upgrading
// recorded as one line.
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace upgradetest {

using namespace Nerith::Framework::RecordHelper;
using AppLogic::DevZoneModel;
using AppLogic::DevZoneState;
using AppLogic::FacilityModel;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;

// Reports success for loads and unloads without touching a scene, so sim.Init() can run to its
// end.
struct NoScenes final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Writes a call as a word followed by its arguments, separated by spaces. Tests compare these
// lines by their beginning, so a change of wording or order here changes what they count.
struct Recorder final : AppLogic::SimUpgradeNeighbours {
    std::vector<std::string> calls;
    // Set to false to have the ad refused.
    bool adAvailable = true;
    // The reward waits here until a test calls it, which leaves time to look at the state between
    // starting an ad and finishing it.
    std::function<void()> pendingAd;
    bool inBuildPage = false;
    const DevZoneModel *selected = nullptr;

    void Add(std::string line) { calls.push_back(std::move(line)); }
    // Counts the lines that start with the prefix. "cash " takes in both payments and "cash page
    // ..." lines, while a full line such as "levelup 1001 10011 2" narrows it to one upgrade.
    int Count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
    void OnCashConsume(const std::string &s, std::int64_t n) override { Add("cash " + s + " " + std::to_string(n)); }
    void OnGemConsume(const std::string &s, std::int64_t n) override { Add("gem " + s + " " + std::to_string(n)); }
    void OnAreaItemLevelUp(const DevZoneModel &zone, const FacilityModel *facility, int level) override {
        // A null facility means the zone itself rose and is written as 0, so zone 1006 reaching
        // level 1 gives "levelup 1006 0 1".
        Add("levelup " + std::to_string(zone.Id()) + " " + std::to_string(facility ? facility->Id() : 0) + " " +
            std::to_string(level));
    }
    void OpenQuickDiamondPage(std::int64_t n) override { Add("diamond page " + std::to_string(n)); }
    void OpenQuickCashPage(std::int64_t n) override { Add("cash page " + std::to_string(n)); }
    void AddHintToast(const std::string &key, int id) override { Add("toast " + key + " " + std::to_string(id)); }
    void PlayDevZoneBuildComplete(bool seaView) override { Add(seaView ? "sound seaview" : "sound built"); }
    void PlayBuildQuicklyFinish() override { Add("sound quick"); }
    bool TryCallAccelerateAd(std::function<void()> onReward) override {
        // Recorded before the answer, so a refused request is counted as well. A refusal leaves
        // pendingAd as it was.
        Add("ad");
        if (!adAvailable)
            return false;
        pendingAd = std::move(onReward);
        return true;
    }
    bool IsInBuildPage() const override { return inBuildPage; }
    const DevZoneModel *SelectedDevZone() const override { return selected; }
    void SwitchSelectedDevZone(DevZoneModel &zone, bool focus) override {
        Add("switch " + std::to_string(zone.Id()) + (focus ? " focus" : ""));
    }
    void OnZoneStartUpgradeArt(AppLogic::DevZone &c, DevZoneModel &) override { Add("art start " + std::to_string(c.DevZoneId)); }
    void OnZoneUpgradeArt(AppLogic::DevZone &c, DevZoneModel &, bool) override { Add("art done " + std::to_string(c.DevZoneId)); }
    void OnFacilityUpgradeArt(AppLogic::Facility &c, FacilityModel &) override {
        Add("art facility " + std::to_string(c.FacilityId));
    }
};

// A buff not in the map counts as 0, so clearing the map takes every effect away. The values are
// percentages, as in the cost reduction test: 30 there means 30 percent off. No tenant is ever
// found by id.
struct Tenants final : AppLogic::SimTenantsView {
    std::map<AppLogic::TenantBuffType, int> buffs;
    int GetTenantBuffValue(AppLogic::TenantBuffType type) const override {
        auto it = buffs.find(type);
        return it == buffs.end() ? 0 : it->second;
    }
    AppLogic::SimTenantView *GetTenantModelById(int) const override { return nullptr; }
};

// Registered beside the account and the sim, it sees a save as they do, which lets tests count how
// often an action saves. It reads and writes nothing in the record and answers true to both
// questions, so it raises no objection of its own.
struct SaveCounter final : IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

class UpgradeTest : public testing::Test {
public:
    UpgradeTest() {
        // Tests reprice rows in place, so tables left from elsewhere are dropped before the sim
        // loads its own.
        cfg::TableManager::Unload();
        // The two controllers stand in the world before sim.Init() runs.
        zoneController = engine::world().createObject("DevZone_1006")->addComponent<AppLogic::DevZone>();
        zoneController->DevZoneId = 1006;
        facilityController = engine::world().createObject("Facility_10061")->addComponent<AppLogic::Facility>();
        facilityController->FacilityId = 10061;
        // The stubs are set before anything loads, since Init already uses the scene loader.
        sim.SetSceneLoader(&scenes);
        sim.SetUpgradeNeighbours(&rec);
        sim.SetTenants(&tenants);
        account.SetSimManagerQueries(&sim);
        RecordManager::SetConfig(RecordConfig{});
        // Handlers are registered before Load, so the account, the sim and the counter all take
        // part in it, and Init then works on loaded records.
        RecordManager::AddRecorderHandler(&account);
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::AddRecorderHandler(&counter);
        RecordManager::Load();
        Run(sim.Init());
        // The player level is the account's; high enough for every level row of 101.
        account.GlobalPlayerLevel = 50;
        auto &bus = Nerith::Framework::EventBus::Global();
        // Subscribed after Init, so the event lists start empty and hold only what the test
        // causes, in the order published.
        tokens.push_back(bus.Subscribe<AppLogic::DevZoneUpgradeEvent>([this](AppLogic::DevZoneUpgradeEvent &e) {
            zoneEvents.push_back(e.DevZoneModel->Id());
        }));
        tokens.push_back(bus.Subscribe<AppLogic::FacilityUpgradeEvent>([this](AppLogic::FacilityUpgradeEvent &e) {
            facilityEvents.push_back(e.FacilityModel->Id());
        }));
        tokens.push_back(bus.Subscribe<AppLogic::DevZoneUpgradeAcceleratedEvent>(
            [this](AppLogic::DevZoneUpgradeAcceleratedEvent &) { ++accelerated; }));
    }
    ~UpgradeTest() override {
        // The subscriptions capture this and the bus outlives the fixture, so they end before any
        // member is destroyed.
        for (auto &t : tokens)
            t.Dispose();
        // Pending writes finish while the harness and the record handlers still exist.
        RecordManager::WaitForPendingWrites();
        // Drops the rows that Price may have changed, so the next test loads them fresh.
        cfg::TableManager::Unload();
    }
    void Run(engine::Task<void> task) {
        // Steps frames until the task ends. A task can also end by failing, so its success is
        // checked apart.
        ASSERT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        ASSERT_TRUE(task.isSucceeded());
    }
    // Real time passes (the app may have been closed), then one sim frame runs.
    void Pass(double seconds) {
        // The clock moves first, so the frame and the sim's update both see the new time. Pass(10)
        // is ten seconds and one frame; Pass(0) is just the frame.
        h.clock().advanceSeconds(seconds);
        h.step();
        sim.Update();
    }
    // Dereferences the lookup without a check, as Facility does: the id must exist in level 101.
    DevZoneModel &Zone(int id) { return *sim.GetDevZoneModelByIdAllLevel(id); }
    FacilityModel &Facility(int id) { return *sim.GetFacilityModelById(id); }
    std::int64_t Cash() { return account.GetCurrencyLong(GameCurrencyType::Cash); }
    std::int32_t Diamonds() { return account.GetCurrency<std::int32_t>(GameCurrencyType::Diamond); }
    // Moves each balance by its difference: from 100 cash to 10 it spends 90, and an equal balance
    // is left alone. It works on the account directly, so no payment line appears in rec.
    void SetMoney(std::int64_t cash, std::int32_t diamonds) {
        if (Cash() > cash)
            account.CostCurrency(GameCurrencyType::Cash, Cash() - cash);
        else if (Cash() < cash)
            account.AddCurrency(GameCurrencyType::Cash, cash - Cash(), false);
        if (Diamonds() > diamonds)
            account.CostCurrency(GameCurrencyType::Diamond, Diamonds() - diamonds);
        else if (Diamonds() < diamonds)
            account.AddCurrency(GameCurrencyType::Diamond, diamonds - Diamonds(), false);
    }
    // The power room 1006 needs no power; built at once it powers the other rooms' first levels.
    void BuildPowerRoomAtOnce() {
        // 100 percent off the construction time lets the zone finish within the start call.
        tenants.buffs[AppLogic::TenantBuffType::BuildingConstructTime] = 100;
        ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
        // Empties every buff, not just the one above, along with the recorded calls and zone
        // events; a test sets its own buffs after this call.
        tenants.buffs.clear();
        rec.calls.clear();
        zoneEvents.clear();
    }
    // The sample rows are read-only in the game; a test reprices a level to show its case.
    static void Price(const cfg::List<GameCurrencyNum> &costs, const std::vector<GameCurrencyNum> &newCosts) {
        // Writes into the loaded table itself, so anything reading that row sees the new price
        // until the tables are unloaded.
        const_cast<cfg::List<GameCurrencyNum> &>(costs) = newCosts;
    }
    // Null when the sim holds no archive for the zone. Otherwise the pointer leads into the sim's
    // own container, so it shows the present state and is best fetched anew after an action.
    const AppLogic::DevZoneArchive *ZoneArchive(int id) {
        auto it = sim.DevZoneArchives().find(id);
        return it == sim.DevZoneArchives().end() ? nullptr : &it->second;
    }

    // Declared first, so the engine is up before the other members are built and goes down after
    // them.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    NoScenes scenes;
    Recorder rec;
    Tenants tenants;
    SaveCounter counter;
    AppLogic::AccountManager account;
    AppLogic::SimManager sim;
    AppLogic::DevZone *zoneController = nullptr;
    AppLogic::Facility *facilityController = nullptr;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
    // Ids in the order the events came; a repeated upgrade adds its id again, so whole lists can
    // be compared.
    std::vector<int> zoneEvents, facilityEvents;
    int accelerated = 0;
};

} // namespace upgradetest
