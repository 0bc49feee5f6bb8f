// The staff of the open level on the sample tables, over a recording actor engine: who is spawned, who is
// sent where, the waiting list, the sweeps' timing, the manager's tap and the ends of the staff graphs.
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTroubleNeighbours.h"

#include <functional>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace stafftest {

using AppLogic::ActorHandle;
using AppLogic::DevZoneModel;
using AppLogic::TroubleType;
using namespace Nerith::Framework::RecordHelper;

struct NoScenes final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Actors as numbers; every spawn, graph start and despawn is written down.
struct FakeActors final : AppLogic::SimStaffActors {
    struct State {
        DevZoneModel *repair = nullptr, *clean = nullptr;
        std::function<float()> repairTime;
    };
    std::map<int, State> actors;
    std::vector<std::string> calls;
    std::map<std::string, glm::vec3> tags{{"RepairmanAiSpawnPoint", glm::vec3(5, 0, 0)}};
    bool movePoints = true, managerPoints = true;
    std::set<int> noRepairPoint; // zones without a point the repair graph works at
    bool ZoneHasInteractionPoint(int zone, const std::string &tag) const override {
        return tag != "Repair" || !noRepairPoint.count(zone);
    }
    int next = 1;

    static std::string Name(ActorHandle a) { return "#" + std::to_string(a.Index()); }
    ActorHandle Spawn(int aiId, glm::vec3 p) override {
        ActorHandle a(next++, 1);
        actors[a.Index()];
        calls.push_back("spawn " + Name(a) + " ai " + std::to_string(aiId) + " x " + std::to_string(int(p.x)));
        return a;
    }
    void Despawn(ActorHandle a) override {
        if (a.Version() != 0)
            calls.push_back("despawn " + Name(a));
    }
    std::optional<glm::vec3> RandomMovePointOfZone(int) override {
        return movePoints ? std::optional(glm::vec3(1, 0, 0)) : std::nullopt;
    }
    std::optional<glm::vec3> RandomMovePointOfZoneType(AppLogic::DevZoneType) override {
        return managerPoints ? std::optional(glm::vec3(2, 0, 0)) : std::nullopt;
    }
    std::optional<glm::vec3> TaggedPosition(const std::string &tag) override {
        auto it = tags.find(tag);
        return it == tags.end() ? std::nullopt : std::optional(it->second);
    }
    void StartGraph(ActorHandle a, const std::string &b) override {
        calls.push_back(Name(a) + " " + b);
        if (onStart)
            onStart(a, b);
    }
    std::function<void(ActorHandle, const std::string &)> onStart; // a graph that ends within its start
    DevZoneModel *PowerRepairTarget(ActorHandle a) const override {
        auto it = actors.find(a.Index());
        return a.Version() && it != actors.end() ? it->second.repair : nullptr;
    }
    void SetPowerRepairTarget(ActorHandle a, DevZoneModel *z) override { actors[a.Index()].repair = z; }
    DevZoneModel *CleanerTarget(ActorHandle a) const override {
        auto it = actors.find(a.Index());
        return a.Version() && it != actors.end() ? it->second.clean : nullptr;
    }
    void SetCleanerTarget(ActorHandle a, DevZoneModel *z) override { actors[a.Index()].clean = z; }
    void AddRelatedDevZone(ActorHandle, int) override {}
    void RemoveRelatedDevZone(ActorHandle, int) override {}
    void AddRelatedFacility(ActorHandle, int) override {}
    void SetRepairTime(ActorHandle a, std::function<float()> f) override {
        actors[a.Index()].repairTime = std::move(f);
    }
};

struct Toasts final : AppLogic::SimTroubleNeighbours {
    std::vector<std::string> toasts;
    bool guideDone = true;
    void AddStaffHintToast(const std::string &key, int id) override {
        toasts.push_back(key + " " + std::to_string(id));
    }
    bool IsDevZoneTroubleGuideCompleted() const override { return guideDone; }
    float TroubleFixDuration() const override { return 7; }
};

struct StaffDispatch : testing::Test {
    StaffDispatch() {
        cfg::TableManager::Unload();
        sim.SetSceneLoader(&loader);
        sim.SetTroubleNeighbours(&neighbours);
        sim.SetStaffActorsForTests(&actors);
        RecordManager::SetConfig(RecordConfig{});
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::Load();
        auto task = sim.Init();
        EXPECT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        a = sim.GetDevZoneModelById(1001);
        b = sim.GetDevZoneModelById(1003);
        staffFacility = sim.GetFacilityModelById(10052);
    }
    ~StaffDispatch() override {
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }
    // Builds the property office's staff facility and lets the office's upgrade bring its repairman.
    ActorHandle HireRepairman() {
        BuildStaffFacility();
        AppLogic::DevZoneUpgradeEvent e;
        e.DevZoneModel = staffFacility->OwnerDevZoneModel;
        Nerith::Framework::EventBus::Global().Publish(e);
        return sim.Staff().Repairmen().empty() ? ActorHandle() : sim.Staff().Repairmen().back();
    }
    void BuildStaffFacility() {
        staffFacility->OwnerDevZoneModel->SetLevel(1);
        staffFacility->SetLevel(1);
    }
    void Outage(DevZoneModel *zone) { sim.AdjustDevZoneTroubleType(*zone, 1, 0, TroubleType::PowerOutage); }

    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    NoScenes loader;
    FakeActors actors;
    Toasts neighbours;
    AppLogic::SimManager sim;
    DevZoneModel *a = nullptr, *b = nullptr;
    AppLogic::FacilityModel *staffFacility = nullptr;
};

TEST_F(StaffDispatch, TwoOutagesOneRepairmanTheSecondWaitsAndIsTakenWhenTheRepairEnds) {
    ASSERT_TRUE(a && b && staffFacility);
    ActorHandle man = HireRepairman();
    ASSERT_NE(man.Version(), 0);
    EXPECT_EQ(sim.Staff().Summary(), "manager 1, repairmen 1 (+0 walking in), cleaners 0, clerks 0");

    Outage(a);
    Outage(b);
    EXPECT_EQ(actors.PowerRepairTarget(man), a);
    EXPECT_TRUE(a->IsTroubleMaintains);
    EXPECT_FALSE(b->IsTroubleMaintains);
    ASSERT_EQ(sim.Staff().WaitRepairDevZones().size(), 1u);

    sim.OnEndSpecialEventNode(man, AppLogic::SpecialEventNodeType::PowerRepair);
    EXPECT_EQ(a->CurrentTroubleType, TroubleType::NoTrouble);
    EXPECT_FALSE(a->IsTroubleMaintains);
    EXPECT_GT(sim.DevZoneArchives().at(1001).PowerCutRepairedTime, 0);
    EXPECT_EQ(actors.PowerRepairTarget(man), b);
    EXPECT_TRUE(sim.Staff().WaitRepairDevZones().empty());
    EXPECT_EQ(sim.TroublesLine(), "troubles: 1003 PowerOutage maintained");
}

// A repair graph can end inside its own start (nothing to walk, no time to wait): the repairman then takes the
// next waiting zone from within the end of the last one, and every zone is repaired once.
// A room without a point to repair at gets nobody: its outage stays (the repair graph would end at once and
// call it repaired) and waits; the next room's outage takes the free repairman. Once the room has its point,
// the next sweep sends him there.
// Registered by hand under a base-class factory: the suite's other cases in this binary have another fixture,
// and a suite's cases must share one fixture type.
struct OutageWithoutRepairPoint : StaffDispatch {
    void TestBody() override;
};
const bool kOutageWithoutRepairPoint =
    (testing::RegisterTest("Faults3", "AnOutageWhereNoRepairPointIsWaitsAndIsNotRepairedByNobody", nullptr, nullptr,
                           __FILE__, __LINE__, []() -> testing::Test * { return new OutageWithoutRepairPoint; }),
     true);
void OutageWithoutRepairPoint::TestBody() {
    ASSERT_TRUE(a && b);
    ActorHandle man = HireRepairman();
    ASSERT_NE(man.Version(), 0);
    actors.noRepairPoint = {a->Id()};
    Outage(a);
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
    EXPECT_FALSE(a->IsTroubleMaintains);
    EXPECT_EQ(sim.Staff().WaitRepairDevZones().size(), 1u);
    for (int i = 0; i < 3; ++i)
        sim.Staff().UpdateRepairmanAi(10);
    EXPECT_EQ(a->CurrentTroubleType, TroubleType::PowerOutage) << "nobody went there";
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
    Outage(b);
    EXPECT_EQ(actors.PowerRepairTarget(man), b);
    sim.OnEndSpecialEventNode(man, AppLogic::SpecialEventNodeType::PowerRepair);
    EXPECT_EQ(a->CurrentTroubleType, TroubleType::PowerOutage);
    actors.noRepairPoint.clear();
    sim.Staff().UpdateRepairmanAi(10);
    EXPECT_EQ(actors.PowerRepairTarget(man), a);
    EXPECT_TRUE(a->IsTroubleMaintains);
}

TEST_F(StaffDispatch, RepairsThatEndAsTheyStartWorkOffEveryWaitingZoneOnce) {
    ASSERT_TRUE(a && b);
    ActorHandle man = HireRepairman();
    ASSERT_NE(man.Version(), 0);
    DevZoneModel *c = sim.GetDevZoneModelById(1002);
    ASSERT_TRUE(c);
    Outage(a);
    Outage(b);
    Outage(c);
    ASSERT_EQ(sim.Staff().WaitRepairDevZones().size(), 2u);
    const std::string repair = cfg::TableManager::Tables().TbAiGlobalConfig().Data().RepairmanPowerRepairBehavior;
    int ends = 0;
    actors.onStart = [&](ActorHandle who, const std::string &graph) {
        if (graph == repair && ++ends < 10)
            sim.OnEndSpecialEventNode(who, AppLogic::SpecialEventNodeType::PowerRepair);
    };
    sim.OnEndSpecialEventNode(man, AppLogic::SpecialEventNodeType::PowerRepair);
    EXPECT_EQ(ends, 2);
    for (DevZoneModel *zone : {a, b, c})
        EXPECT_EQ(zone->CurrentTroubleType, TroubleType::NoTrouble) << zone->Id();
    EXPECT_TRUE(sim.Staff().WaitRepairDevZones().empty());
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
}

TEST_F(StaffDispatch, AZoneUpgradeAddsOnlyMissingStaffAndLevelEntryStartsEmpty) {
    ASSERT_TRUE(staffFacility);
    HireRepairman();
    HireRepairman();
    EXPECT_EQ(sim.Staff().Repairmen().size(), 1u);
    // A level entry empties the list first: one again, not two.
    sim.Staff().InitSpawnRepairmanActor();
    EXPECT_EQ(sim.Staff().Repairmen().size(), 1u);
    // Without the spawn point the set-up stops before spawning anyone.
    actors.tags.clear();
    sim.Staff().InitSpawnRepairmanActor();
    EXPECT_TRUE(sim.Staff().Repairmen().empty());
}

TEST_F(StaffDispatch, ANewStaffFacilityWalksInAndIsDispatchedOnlyAfterItsWalkIn) {
    ASSERT_TRUE(a && staffFacility);
    sim.Staff().InitSpawnRepairmanActor(); // nothing built: the spawn point is remembered, nobody spawned
    actors.calls.clear();                  // the manager's spawn at entry
    BuildStaffFacility();
    AppLogic::FacilityUpgradeEvent level;
    level.FacilityModel = staffFacility;
    Nerith::Framework::EventBus::Global().Publish(level);
    Nerith::Framework::EventBus::Global().Publish(level); // a later level of the same facility: nobody new
    ASSERT_EQ(sim.Staff().SpawningRepairmen().size(), 1u);
    ActorHandle man = sim.Staff().SpawningRepairmen().front();
    EXPECT_EQ(actors.calls.front(), "spawn " + FakeActors::Name(man) + " ai 3 x 5");
    EXPECT_EQ(sim.Staff().Summary(), "manager 1, repairmen 0 (+1 walking in), cleaners 0, clerks 0");

    Outage(a);
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
    EXPECT_EQ(sim.Staff().WaitRepairDevZones().size(), 1u);
    sim.OnEndSpecialEventNode(man, AppLogic::SpecialEventNodeType::RepairWorkerSpawn);
    EXPECT_EQ(sim.Staff().Repairmen().size(), 1u);
    EXPECT_EQ(actors.PowerRepairTarget(man), a);
}

TEST_F(StaffDispatch, SweepsComeTenSecondsAfterTheFirstRepairmanThenEveryTwo) {
    ASSERT_TRUE(a && b && staffFacility);
    sim.Staff().UpdateRepairmanAi(30); // nobody yet: nothing counts down
    EXPECT_FLOAT_EQ(sim.Staff().DispatchRepairmanAiTime(), 10);
    ActorHandle man = HireRepairman();
    Outage(a);
    Outage(b);                                 // waits
    actors.SetPowerRepairTarget(man, nullptr); // freed without an end node: only a sweep sends it again
    sim.Staff().UpdateRepairmanAi(9.9f);
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
    sim.Staff().UpdateRepairmanAi(0.2f);
    EXPECT_EQ(actors.PowerRepairTarget(man), b);
    EXPECT_FLOAT_EQ(sim.Staff().DispatchRepairmanAiTime(), 2);
    // With the list empty the sweep walks the zones in outage; the one repairman is free again for zone a.
    actors.SetPowerRepairTarget(man, nullptr);
    sim.Staff().UpdateRepairmanAi(1.9f);
    EXPECT_EQ(actors.PowerRepairTarget(man), nullptr);
    sim.Staff().UpdateRepairmanAi(0.2f);
    EXPECT_EQ(actors.PowerRepairTarget(man), a);
}

TEST_F(StaffDispatch, RepairTimeFollowsTheFacilityTheZoneAndTheBuff) {
    struct Case {
        float repair, reduce;
        int buff;
        float expected;
    };
    for (const Case &c : {Case{10, 4, 0, 6}, Case{10, 4, 50, 3}, Case{10, 4, 150, 0}, Case{3, 5, 0, 0}})
        EXPECT_FLOAT_EQ(AppLogic::SimManager::RepairDuration(c.repair, c.reduce, c.buff), c.expected)
            << c.repair << " " << c.reduce << " " << c.buff;
    ActorHandle man = HireRepairman();
    ASSERT_TRUE(actors.actors[man.Index()].repairTime);
    EXPECT_FLOAT_EQ(actors.actors[man.Index()].repairTime(), sim.GetRepairDuration(*staffFacility));
    // The manager's time in the outage guide, whatever the office.
    neighbours.guideDone = false;
    EXPECT_FLOAT_EQ(sim.Staff().GetRepairTime(), 7);
}

TEST_F(StaffDispatch, LeavingDespawnsTheManagerAndBothRepairmanLists) {
    ActorHandle man = HireRepairman();
    ASSERT_NE(man.Version(), 0);
    const ActorHandle manager = sim.Staff().GetManagerActor();
    ASSERT_NE(manager.Version(), 0) << "the level's manager office has its manager";
    actors.calls.clear();
    sim.Staff().DespawnForLeave();
    EXPECT_EQ(actors.calls,
              (std::vector<std::string>{"despawn " + FakeActors::Name(manager), "despawn " + FakeActors::Name(man)}));
    EXPECT_EQ(sim.Staff().GetManagerActor().Version(), 0);
    EXPECT_TRUE(sim.Staff().Repairmen().empty());
    EXPECT_TRUE(sim.Staff().SpawningRepairmen().empty());
}

using LevelActors = StaffDispatch;

// Away to level 102 and back: the staff are rebuilt, but the trouble handlers stay subscribed once.
TEST_F(LevelActors, ASecondEntrySubscribesNothingAndLeavingDespawnsTheRepairmen) {
    ASSERT_TRUE(a && b && staffFacility);
    ActorHandle before = HireRepairman();
    ASSERT_NE(before.Version(), 0);
    const ActorHandle manager = sim.Staff().GetManagerActor();
    actors.calls.clear();
    auto away = sim.EntryLevel(102);
    ASSERT_TRUE(h.stepUntil([&] { return away.isDone(); }, 240));
    ASSERT_GE(actors.calls.size(), 2u);
    EXPECT_EQ(actors.calls[0], "despawn " + FakeActors::Name(manager));
    EXPECT_EQ(actors.calls[1], "despawn " + FakeActors::Name(before));
    EXPECT_EQ(sim.Staff().Summary(), "manager 0, repairmen 0 (+0 walking in), cleaners 0, clerks 0");
    auto back = sim.EntryLevel(101);
    ASSERT_TRUE(h.stepUntil([&] { return back.isDone(); }, 240));
    a = sim.GetDevZoneModelById(1001);
    staffFacility = sim.GetFacilityModelById(10052); // the models are rebuilt from the (unsaved) archives
    ActorHandle man = HireRepairman();
    ASSERT_EQ(sim.Staff().Repairmen().size(), 1u);
    Outage(a);
    EXPECT_EQ(actors.PowerRepairTarget(man), a);
    EXPECT_TRUE(sim.Staff().WaitRepairDevZones().empty()) << "a second handler would have queued the zone";
}

} // namespace stafftest
