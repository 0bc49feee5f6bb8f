// The tenants and pets of the open level on the sample tables, over a recording actor engine: arrivals and
// leaves, the laundry visit, the reactions to their rooms' troubles and what a level entry rebuilds.
#include "engine/debug/DebugGui.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimActorNeighbours.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimTenantActors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tenantactortest {

using AppLogic::ActorHandle;
using AppLogic::DevZoneModel;
using AppLogic::SpecialEventNodeType;
using AppLogic::TroubleType;
using namespace Nerith::Framework::RecordHelper;

// Each load and unload returns true without waiting for anything, so a level can be entered
// without real packages or scenes.
struct NoScenes final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Actors as numbers; each remembers what drives it: a graph, "schedule" or "schedule 102".
struct FakeResidents final : AppLogic::SimResidentActors {
    // The simulation writes this state through the calls below and the tests read it back. The
    // fake moves nothing and ends no graph by itself, so a test must report each graph's end with
    // OnEndSpecialEventNode.
    struct State {
        DevZoneModel *room = nullptr;
        bool spawning = false;
        // Holds only the latest driver: a new graph or schedule overwrites the one before. Empty
        // means that nothing drives the actor.
        std::string doing;
        glm::vec3 at{0};
    };
    std::map<int, State> actors;
    std::vector<std::string> despawned;
    bool movePoints = true, petPoints = true;
    int next = 1;

    // Indices count up from 1 and are not reused, and the version is 1. A default handle has
    // version 0, which is how the tests tell a spawned actor from none.
    ActorHandle Spawn(int, glm::vec3 p) override {
        ActorHandle a(next++, 1);
        actors[a.Index()].at = p;
        return a;
    }
    // The entry is erased, not just marked, so a test can prove removal by counting the index in
    // the map.
    void Despawn(ActorHandle a) override {
        actors.erase(a.Index());
        despawned.push_back("#" + std::to_string(a.Index()));
    }
    // The x of 3 differs from the pet point's 4, so a position shows which of the two lookups
    // placed the actor.
    std::optional<glm::vec3> FirstMovePointOfZone(int) override {
        return movePoints ? std::optional(glm::vec3(3, 0, 0)) : std::nullopt;
    }
    std::optional<glm::vec3> PetSpawnPoint(int) override {
        return petPoints ? std::optional(glm::vec3(4, 0, 0)) : std::nullopt;
    }
    void StartGraph(ActorHandle a, const std::string &b) override { actors[a.Index()].doing = b; }
    void ControlBySchedule(ActorHandle a) override { actors[a.Index()].doing = "schedule"; }
    void ControlByScheduleId(ActorHandle a, int id) override {
        actors[a.Index()].doing = "schedule " + std::to_string(id);
    }
    // Clears only a schedule: "schedule 102" becomes empty, while "TenantSpawn" stays. Releasing
    // an actor from its schedule therefore can't wipe out a graph that was already started.
    void UnControlBySchedule(ActorHandle a) override {
        if (actors[a.Index()].doing.starts_with("schedule"))
            actors[a.Index()].doing.clear();
    }
    void SetResident(ActorHandle a, DevZoneModel *room, AppLogic::TenantModel *) override { actors[a.Index()].room = room; }
    // Uses find instead of operator[], so asking about an unknown or despawned actor gives null
    // and leaves no new entry behind.
    DevZoneModel *TenantRoom(ActorHandle a) const override {
        auto it = actors.find(a.Index());
        return it == actors.end() ? nullptr : it->second.room;
    }
    bool IsTenantSpawning(ActorHandle a) const override {
        auto it = actors.find(a.Index());
        return it != actors.end() && it->second.spawning;
    }
    void SetIsTenantSpawning(ActorHandle a, bool s) override { actors[a.Index()].spawning = s; }
    bool IsLightOff(ActorHandle) const override { return false; }
    glm::vec3 Position(ActorHandle a) const override {
        auto it = actors.find(a.Index());
        return it == actors.end() ? glm::vec3(0) : it->second.at;
    }
    void SetPosition(ActorHandle a, glm::vec3 p) override { actors[a.Index()].at = p; }
};

// The contracts and pets as the composition root hands them on.
struct Contracts final : AppLogic::SimActorNeighbours {
    // The simulation's own handlers are kept here, so a test signs or ends a contract by calling
    // them directly.
    OnContract sign;
    OnContractEnd unsign;
    OnPet petSign, petUnsign;
    // Counts the signing subscriptions only. A second subscription would replace the stored
    // handler instead of adding to it, so this number is the one trace it would leave.
    int subscriptions = 0;
    Nerith::Framework::SubscriptionToken SubscribeSignTenantContract(OnContract h) override {
        ++subscriptions;
        sign = std::move(h);
        return {};
    }
    Nerith::Framework::SubscriptionToken SubscribeUnSignTenantContract(OnContractEnd h) override {
        unsign = std::move(h);
        return {};
    }
    Nerith::Framework::SubscriptionToken SubscribePetSign(OnPet h) override {
        petSign = std::move(h);
        return {};
    }
    Nerith::Framework::SubscriptionToken SubscribePetUnSign(OnPet h) override {
        petUnsign = std::move(h);
        return {};
    }
};

// The answers are constants, whatever room the tenant is in. The one thing that changes is
// forceGotoBatchRoom, which the simulation both sets and clears.
struct Tenant final : AppLogic::SimTenantView {
    bool forceGotoBatchRoom = false;
    bool IsSignedDevZone() const override { return true; }
    int TenantRent() const override { return 10; }
    int TenantRentNoBuff() const override { return 10; }
    int MoodIncomeBuff() const override { return 100; }
    bool IsMoodSatisfied() const override { return true; }
    bool LeaseExpired() const override { return false; }
    bool HaveNewStoryUnlock() const override { return false; }
    bool IsCanLevelUp() const override { return false; }
    std::int64_t SignTime() const override { return 0; }
    bool IsRoomReqProtestTroubleAlready() const override { return false; }
    void ApplyTenantMoodExp(std::int64_t) override {}
    bool ForceGotoBatchRoom() const override { return forceGotoBatchRoom; }
    void SetForceGotoBatchRoom(bool on) override { forceGotoBatchRoom = on; }
};

struct Roster final : AppLogic::SimTenantsView {
    // Rooms are given the address of a Tenant in this map. std::map keeps its elements in place on
    // insertion, so signing tenant 2 does not invalidate the pointer to tenant 1.
    std::map<int, Tenant> tenants;
    int GetTenantBuffValue(AppLogic::TenantBuffType) const override { return 0; }
    // An unknown id gives null and inserts nothing. The cast is needed because the method is const
    // but hands out a view that can be changed; the Roster in the fixture is not const itself.
    AppLogic::SimTenantView *GetTenantModelById(int id) const override {
        auto it = tenants.find(id);
        return it == tenants.end() ? nullptr : const_cast<Tenant *>(&it->second);
    }
};

struct Pet final : AppLogic::SimPetView {
    float IncomeBuff() const override { return 0; }
    float LikabilityBuff() const override { return 0; }
    float SickProbability() const override { return 0; }
    int PetId() const override { return 9; }
    int AiId() const override { return 7; }
};

struct TenantActors : testing::Test {
    // The fakes and the loaded records must be in place before Init runs, and the rooms can be
    // looked up only once it has finished.
    TenantActors() {
        // The tables are global to the process, so what an earlier test loaded is dropped first.
        cfg::TableManager::Unload();
        sim.SetSceneLoader(&loader);
        sim.SetTenants(&tenants);
        sim.SetResidentActorsForTests(&actors);
        sim.SetActorNeighbours(&contracts);
        RecordManager::SetConfig(RecordConfig{});
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::Load();
        auto task = sim.Init();
        // A constructor can't use ASSERT, so a failed Init is recorded and construction goes on.
        // The rooms may then be null, which is why tests check them before use.
        EXPECT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        room1 = sim.GetDevZoneModelById(1001);
        room2 = sim.GetDevZoneModelById(1002);
    }
    ~TenantActors() override {
        // Runs before the members are destroyed, so pending record writes finish while the
        // simulation registered as their handler still exists.
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }
    // The tenant side's signing: the room takes the tenant, then the contract is heard.
    ActorHandle Sign(DevZoneModel *room, int tenantId) {
        // operator[] creates the tenant on its first signing and reuses it afterwards, including
        // its forceGotoBatchRoom flag.
        Tenant &tenant = tenants.tenants[tenantId];
        sim.GetDevZoneArchiveOrCreate(*room).SignTenantId = tenantId;
        room->SignTenant(&tenant);
        sim.SignTalentDevZone(*room);
        // Calls the simulation's handler directly, so any actor it spawns can already be looked up
        // on the next line. The archive and the room must name the tenant by then.
        contracts.sign(room->Id(), tenantId);
        return Actor(tenantId);
    }
    // Signed and arrived: under its schedule.
    ActorHandle Settle(DevZoneModel *room, int tenantId) {
        ActorHandle a = Sign(room, tenantId);
        // Stands in for the end of the arrival graph, which the fake never reaches alone.
        sim.OnEndSpecialEventNode(a, SpecialEventNodeType::SpawnTenantActor);
        return a;
    }
    ActorHandle Actor(int tenantId) const {
        // No actor for the tenant gives a default handle with version 0, as after a signing in a
        // level that is not open.
        return sim.TenantActors().TryGetTenantActor(tenantId).value_or(ActorHandle());
    }
    // operator[] adds an entry for an unknown index. Calling this on a despawned actor would bring
    // its index back and spoil a later count.
    std::string Doing(ActorHandle a) { return actors.actors[a.Index()].doing; }
    std::string Line() const { return sim.TenantActors().Summary(); }

    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    NoScenes loader;
    FakeResidents actors;
    Contracts contracts;
    Roster tenants;
    // Declared after the fakes, so it is destroyed before them and the pointers it was given stay
    // valid for its whole life.
    AppLogic::SimManager sim;
    // These point at models that a level entry rebuilds, so a test that changes level must look
    // them up again.
    DevZoneModel *room1 = nullptr, *room2 = nullptr;
};

TEST_F(TenantActors, ASignedTenantArrivesFromFarUntilItsArrivalEndsThenFollowsItsSchedule) {
    ASSERT_TRUE(room1 && contracts.sign);
    ActorHandle a = Sign(room1, 1);
    ASSERT_NE(a.Version(), 0);
    EXPECT_EQ(actors.actors[a.Index()].at, AppLogic::SimTenantActors::FarPosition);
    EXPECT_EQ(Doing(a), "TenantSpawn");
    EXPECT_TRUE(sim.IsTenantSpawning(1));
    EXPECT_EQ(actors.TenantRoom(a), room1);
    EXPECT_TRUE(room1->ActorHandle);
    EXPECT_EQ(Line(), "tenants 1 (1 arriving, 0 leaving), pets 0");
    sim.OnEndSpecialEventNode(a, SpecialEventNodeType::SpawnTenantActor);
    EXPECT_FALSE(sim.IsTenantSpawning(1));
    EXPECT_EQ(Doing(a), "schedule");
    EXPECT_EQ(actors.actors[a.Index()].at, glm::vec3(3, 0, 0)) << "with no car, set down at its room";
    EXPECT_EQ(Line(), "tenants 1 (0 arriving, 0 leaving), pets 0");
}

TEST_F(TenantActors, AnEndedContractWalksTheTenantOutAndTheLeaveEndRemovesIt) {
    ASSERT_TRUE(room1);
    // Both passes use the same tenant and room, so the second also shows that a finished leave
    // lets the tenant be signed again.
    for (bool force : {false, true}) {
        ActorHandle a = Settle(room1, 1);
        // Mirrors Sign: the room and its archive let go of the tenant before the end of the
        // contract is heard.
        room1->UnSignTenant();
        sim.GetDevZoneArchiveOrCreate(*room1).SignTenantId = -1;
        contracts.unsign(room1->Id(), 1, force);
        EXPECT_EQ(Doing(a), force ? "TenantForceLeave" : "TenantLeave");
        EXPECT_TRUE(sim.CheckTenantIsInLeaving(1));
        EXPECT_FALSE(room1->ActorHandle);
        // A leaving tenant is no longer in the first number: it moves from "tenants 1" to "1
        // leaving" until its leave graph ends.
        EXPECT_EQ(Line(), "tenants 0 (0 arriving, 1 leaving), pets 0");
        sim.OnEndSpecialEventNode(a, SpecialEventNodeType::TenantLeaveFinished);
        EXPECT_FALSE(sim.CheckTenantIsInLeaving(1));
        EXPECT_EQ(actors.actors.count(a.Index()), 0u) << "a leaving tenant does not linger";
    }
}

TEST_F(TenantActors, ALaundryUpgradeSendsTenantsToTheVisitAndArrivingOnesAfterTheirArrival) {
    ASSERT_TRUE(room1 && room2);
    ActorHandle settled = Settle(room1, 1);
    ActorHandle arriving = Sign(room2, 2);
    // The counter-check: an upgrade of an ordinary room must not send anyone to the laundry.
    AppLogic::DevZoneUpgradeEvent other;
    other.DevZoneModel = room1;
    Nerith::Framework::EventBus::Global().Publish(other);
    EXPECT_EQ(Doing(settled), "schedule");
    AppLogic::DevZoneUpgradeEvent laundry;
    laundry.DevZoneModel = sim.GetDevZoneModelById(1003);
    Nerith::Framework::EventBus::Global().Publish(laundry);
    EXPECT_EQ(Doing(settled), "schedule 102");
    EXPECT_EQ(Doing(arriving), "TenantSpawn");
    // The arrival is not interrupted. The flag on the tenant remembers the visit until the arrival
    // ends, and is cleared when the visit starts.
    EXPECT_TRUE(tenants.tenants[2].forceGotoBatchRoom);
    // The visit beats the room's trouble; the trouble waits for the visit's end.
    sim.AdjustDevZoneTroubleType(*room2, 1, 0, TroubleType::PowerOutage);
    sim.OnEndSpecialEventNode(arriving, SpecialEventNodeType::SpawnTenantActor);
    EXPECT_EQ(Doing(arriving), "schedule 102");
    EXPECT_FALSE(tenants.tenants[2].forceGotoBatchRoom);
    sim.OnEndSpecialEventNode(arriving, SpecialEventNodeType::ForceGoToBathRoom);
    EXPECT_EQ(Doing(arriving), "TenantPowerFailure");
    // Room 1 has no trouble, so the same event that put the other tenant into the outage graph
    // returns this one to its plain schedule.
    sim.OnEndSpecialEventNode(settled, SpecialEventNodeType::ForceGoToBathRoom);
    EXPECT_EQ(Doing(settled), "schedule");
}

TEST_F(TenantActors, AnUnknownSpecialEventIsAnError) {
    EXPECT_THROW(sim.OnEndSpecialEventNode(ActorHandle(1, 1), static_cast<SpecialEventNodeType>(8)), std::out_of_range);
}

using TroubleReactions = TenantActors;

// Each trouble's start hands the settled tenant to its graph, and its end back to the schedule.
TEST_F(TroubleReactions, EachTroubleStartsItsGraphAndItsEndHandsTheTenantBack) {
    ASSERT_TRUE(room1);
    ActorHandle a = Settle(room1, 1);
    // Start and end are kept as functions because each trouble has its own pair of calls on the
    // simulation.
    struct Case {
        const char *graph;
        std::function<void()> start, end;
    };
    const std::vector<Case> cases{
        {"TenantPowerFailure", [&] { sim.AdjustDevZoneTroubleType(*room1, 1, 0, TroubleType::PowerOutage); },
         [&] { sim.CompleteDevZoneTroubleMaintains(*room1); }},
        {"TenantRoomReqProtest", [&] { sim.ApplyRoomReqProtestTrouble(*room1); },
         [&] { sim.CompleteRoomReqProtestTrouble(*room1); }},
        {"TenantGarbageFailure",
         [&] {
             sim.ApplyRoomGarbageTrouble(*room1);
             EXPECT_EQ(Doing(a), "schedule") << "garbage moves the tenant only once it stinks";
             sim.ApplyRoomGarbageStinking(*room1);
         },
         [&] { sim.CompleteRoomGarbageMaintains(*room1); }},
        {"NoPet", [&] { sim.ApplyNoPetProtestTrouble(*room1); }, [&] { sim.CompleteNoPetProtestTrouble(*room1); }},
    };
    // One tenant goes through all the cases in turn, so each trouble must be fully ended before
    // the next starts.
    for (const Case &c : cases) {
        c.start();
        EXPECT_EQ(Doing(a), c.graph);
        c.end();
        EXPECT_EQ(Doing(a), "schedule") << c.graph;
    }
    // An outage without a tenant graph leaves the tenant alone.
    sim.AdjustDevZoneTroubleType(*room1, 1, 0, TroubleType::NetworkOutage);
    EXPECT_EQ(Doing(a), "schedule");
}

TEST_F(TroubleReactions, AnArrivingTenantKeepsItsArrivalAndItsEndPicksTheRoomsTroubleGraph) {
    ASSERT_TRUE(room1);
    // Sign, not Settle, keeps the tenant arriving. The protest then starts no graph at once; it is
    // picked up from the room when the arrival ends.
    ActorHandle a = Sign(room1, 1);
    sim.ApplyRoomReqProtestTrouble(*room1);
    EXPECT_EQ(Doing(a), "TenantSpawn");
    sim.OnEndSpecialEventNode(a, SpecialEventNodeType::SpawnTenantActor);
    EXPECT_EQ(Doing(a), "TenantRoomReqProtest");
}

TEST_F(TroubleReactions, ASickPetsEndHandsThePetBackWhileItsTenantIsStillArriving) {
    ASSERT_TRUE(room1 && contracts.petSign);
    Pet pet;
    sim.SignPetForDevZone(*room1, &pet);
    contracts.petSign(room1->Id(), pet.PetId());
    auto petActor = sim.TenantActors().TryGetPetActor(pet.PetId());
    ASSERT_TRUE(petActor);
    EXPECT_EQ(Doing(*petActor), "schedule");
    // Signed after the pet and left arriving, so the sickness has to move the pet while leaving
    // the tenant's arrival graph alone, both at its start and at its end.
    ActorHandle a = Sign(room1, 1);
    sim.ApplyPetSickTrouble(*room1);
    EXPECT_EQ(Doing(*petActor), "PetSickPet");
    EXPECT_EQ(Doing(a), "TenantSpawn");
    sim.CompletePetSickTrouble(*room1);
    EXPECT_EQ(Doing(*petActor), "schedule");
    EXPECT_EQ(Doing(a), "TenantSpawn");
    EXPECT_EQ(Line(), "tenants 1 (1 arriving, 0 leaving), pets 1");
    contracts.petUnsign(room1->Id(), pet.PetId());
    EXPECT_FALSE(sim.TenantActors().TryGetPetActor(pet.PetId()));
}

using LevelActorsOfTenants = TenantActors;

// Away to level 102: a signing in level 101 spawns nothing there; back in 101 the tenant stands at its room,
// already arrived, in its room's trouble graph, and a new contract spawns exactly one actor.
TEST_F(LevelActorsOfTenants, AnotherLevelsSigningSpawnsNothingAndTheNextEntrySpawnsTheTenantAtItsRoom) {
    ASSERT_TRUE(room1 && room2);
    auto away = sim.EntryLevel(102);
    ASSERT_TRUE(h.stepUntil([&] { return away.isDone(); }, 240));
    // Zone 1001 is not in the open level 102, so it is looked up across all levels.
    room1 = sim.GetDevZoneModelByIdAllLevel(1001);
    ASSERT_TRUE(room1);
    EXPECT_EQ(Sign(room1, 1).Version(), 0);
    // Raised while no actor exists for the tenant. The room keeps the trouble, and the actor
    // spawned on the return to 101 starts in its graph.
    sim.ApplyRoomReqProtestTrouble(*room1);
    auto back = sim.EntryLevel(101);
    ASSERT_TRUE(h.stepUntil([&] { return back.isDone(); }, 240));
    // Still one after Init and two further level entries.
    EXPECT_EQ(contracts.subscriptions, 1);
    ActorHandle a = Actor(1);
    ASSERT_NE(a.Version(), 0);
    EXPECT_EQ(actors.actors[a.Index()].at, glm::vec3(3, 0, 0));
    EXPECT_FALSE(sim.IsTenantSpawning(1));
    EXPECT_EQ(Doing(a), "TenantRoomReqProtest");
    // Looked up afresh, since room2 was fetched before the level changes. Tenant 1 has arrived and
    // tenant 2 is arriving, so a duplicate spawn would show in the counts below.
    Sign(sim.GetDevZoneModelById(1002), 2);
    EXPECT_EQ(Line(), "tenants 2 (1 arriving, 0 leaving), pets 0");
}

// The actor page of the debug console draws only while the level runs, is in the background or paused.
TEST_F(LevelActorsOfTenants, TheActorDebugPageDrawsOnlyWhileTheLevelIsOpen) {
    auto &gui = engine::debug::DebugGui::instance();
    using State = AppLogic::SimState;
    for (State state : {State::Running, State::Background, State::Pause, State::EntryLevel, State::LeaveLevel}) {
        // The state is set directly, without entering or leaving a level, so only the page's own
        // state check is exercised.
        sim.State = state;
        gui.frame([&] { sim.OnGUI_Actor(); });
        const bool open = state == State::Running || state == State::Background || state == State::Pause;
        // One button stands for the whole page: it must be drawn in the three open states and
        // absent while a level is being entered or left.
        EXPECT_EQ(gui.shown("button", "测试AI进度条"), open) << AppLogic::SimStateName(state);
    }
}

} // namespace tenantactortest
