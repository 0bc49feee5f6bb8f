// The sim's trouble side on level 101 with N extra tenant rooms (copies of room 1001): one frame of the three
// trouble ticks and the minute roll, and the actor side of a level entry (tenants, staff and pets spawned and
// handed to their graphs). The actor engine is a counter here: what is measured is the sim's own walk.
#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/record/RecordManager.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTenantActors.h"

#include <memory>

namespace {

using Nerith::Framework::RecordHelper::RecordConfig;
using Nerith::Framework::RecordHelper::RecordManager;

// Copy i has zone id 50000 + i, and the same number serves as its tenant id.
constexpr int kFirstCopy = 50000;

// Every load and unload reports success without touching an asset, so a level entry waits on no
// real package or scene.
struct Loader final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Player level 99 against a trigger level of 1, with pets unlocked, keeps the level and pet gates
// from shutting the trouble work out of the measurement.
struct Open final : AppLogic::SimTroubleNeighbours {
    int GlobalPlayerLevel() const override { return 99; }
    int TroubleTriggerLevel() const override { return 1; }
    bool IsPetUnlock() const override { return true; }
};

// The answers are constants and the one setter does nothing, so a single object can stand for all
// tenants without one room's work changing what the next room reads.
struct Tenant final : AppLogic::SimTenantView {
    bool IsSignedDevZone() const override { return true; }
    int TenantRent() const override { return 10; }
    int TenantRentNoBuff() const override { return 10; }
    int MoodIncomeBuff() const override { return 100; }
    bool IsMoodSatisfied() const override { return true; }
    bool LeaseExpired() const override { return false; }
    bool HaveNewStoryUnlock() const override { return false; }
    bool IsCanLevelUp() const override { return false; }
    std::int64_t SignTime() const override { return 0; }
    bool IsRoomReqProtestTroubleAlready() const override { return true; }
    void ApplyTenantMoodExp(std::int64_t) override {}
};

// Every id is a signed tenant.
struct Roster final : AppLogic::SimTenantsView {
    // Mutable because the const lookup hands out a non-const pointer to it. The pointer is good
    // for as long as the roster lives.
    mutable Tenant tenant;
    int GetTenantBuffValue(AppLogic::TenantBuffType) const override { return 0; }
    AppLogic::SimTenantView *GetTenantModelById(int) const override { return &tenant; }
};

// One object serves both interfaces, so staff and residents draw handles from the same counter.
// Point queries return the origin instead of nullopt, which gives callers a place to spawn, while
// target and room queries return null.
struct Actors final : AppLogic::SimStaffActors, AppLogic::SimResidentActors {
    int next = 1;
    // Handles are (1, 1), (2, 1) and so on. Despawn gives nothing back, so a number is not reused
    // within one Level.
    AppLogic::ActorHandle Spawn(int, glm::vec3) override { return AppLogic::ActorHandle(next++, 1); }
    void Despawn(AppLogic::ActorHandle) override {}
    std::optional<glm::vec3> RandomMovePointOfZone(int) override { return glm::vec3(0); }
    std::optional<glm::vec3> RandomMovePointOfZoneType(AppLogic::DevZoneType) override { return glm::vec3(0); }
    std::optional<glm::vec3> TaggedPosition(const std::string &) override { return glm::vec3(0); }
    void StartGraph(AppLogic::ActorHandle, const std::string &) override {}
    AppLogic::DevZoneModel *PowerRepairTarget(AppLogic::ActorHandle) const override { return nullptr; }
    void SetPowerRepairTarget(AppLogic::ActorHandle, AppLogic::DevZoneModel *) override {}
    AppLogic::DevZoneModel *CleanerTarget(AppLogic::ActorHandle) const override { return nullptr; }
    void SetCleanerTarget(AppLogic::ActorHandle, AppLogic::DevZoneModel *) override {}
    void AddRelatedDevZone(AppLogic::ActorHandle, int) override {}
    void RemoveRelatedDevZone(AppLogic::ActorHandle, int) override {}
    void AddRelatedFacility(AppLogic::ActorHandle, int) override {}
    void SetRepairTime(AppLogic::ActorHandle, std::function<float()>) override {}
    std::optional<glm::vec3> FirstMovePointOfZone(int) override { return glm::vec3(0); }
    std::optional<glm::vec3> PetSpawnPoint(int) override { return glm::vec3(0); }
    void ControlBySchedule(AppLogic::ActorHandle) override {}
    void ControlByScheduleId(AppLogic::ActorHandle, int) override {}
    void UnControlBySchedule(AppLogic::ActorHandle) override {}
    void SetResident(AppLogic::ActorHandle, AppLogic::DevZoneModel *, AppLogic::TenantModel *) override {}
    AppLogic::DevZoneModel *TenantRoom(AppLogic::ActorHandle) const override { return nullptr; }
    bool IsTenantSpawning(AppLogic::ActorHandle) const override { return false; }
    void SetIsTenantSpawning(AppLogic::ActorHandle, bool) override {}
    bool IsLightOff(AppLogic::ActorHandle) const override { return false; }
    glm::vec3 Position(AppLogic::ActorHandle) const override { return glm::vec3(0); }
    void SetPosition(AppLogic::ActorHandle, glm::vec3) override {}
};

// Level 101 open with n more signed, built rooms.
struct Level {
    // Members are destroyed in reverse order, so the harness, declared first, outlives all the
    // others.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Loader loader;
    Open troubles;
    Roster roster;
    Actors actors;
    AppLogic::AccountManager account; // the zones' unlock conditions read it
    // Declared after the fakes it is given pointers to, so it is destroyed before them. The
    // account outlives it, which is why the destructor clears the account's pointer back.
    AppLogic::SimManager sim;
    // Stays false on each early return of the constructor, so a benchmark has to check it before
    // using the level.
    bool open = false;

    explicit Level(int n) {
        engine::setStderrLevel(engine::LogLevel::Error);
        // The tables are static and may still hold what an earlier user loaded, so they are
        // dropped before the sim initialises.
        cfg::TableManager::Unload();
        sim.SetSceneLoader(&loader);
        sim.SetTroubleNeighbours(&troubles);
        sim.SetTenants(&roster);
        sim.SetStaffActorsForTests(&actors);
        sim.SetResidentActorsForTests(&actors);
        account.SetSimManagerQueries(&sim);
        // The configuration is set and the sim registered before Load, so the sim is already a
        // handler when the records are read.
        RecordManager::SetConfig(RecordConfig{});
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::Load();
        auto init = sim.Init();
        // Init is a task that needs engine frames to advance. If it is not done within the limit,
        // the constructor gives up and leaves open false.
        if (!h.stepUntil([&] { return init.isDone(); }, 120))
            return;
        // The copies are added before the loop fills in their archives, and both use the ids from
        // kFirstCopy up to kFirstCopy + n - 1.
        sim.AddDevZoneCopiesForTests(1001, n, kFirstCopy);
        for (int i = 0; i < n; ++i) {
            // Taken by reference, so the state, level and tenant are written into the sim's own
            // archive. The tenant id needs no real tenant behind it, since Roster answers for any
            // id.
            auto &archive = sim.GetDevZoneArchiveOrCreate(kFirstCopy + i);
            archive.State = AppLogic::DevZoneState::Operational;
            archive.Level = 1;
            archive.SignTenantId = kFirstCopy + i;
        }
        // The staff room built, so the entry spawns a repairman too.
        if (auto *office = sim.GetDevZoneArchive(1005)) {
            office->State = AppLogic::DevZoneState::Operational;
            office->Level = 1;
        }
        // Entering 102 first makes the entry to 101 a change from another level, made after the
        // rooms were marked as built and signed. Each entry has to finish before the next begins.
        for (int level : {102, 101}) {
            auto entry = sim.EntryLevel(level);
            if (!h.stepUntil([&] { return entry.isDone(); }, 240))
                return;
        }
        // At least n, not exactly n, because the level's own rooms may have tenants too. With n =
        // 200, a list of 199 means that some copy did not take and the level counts as not open.
        open = static_cast<int>(sim.GetAllHaveTenantDevZoneList().size()) >= n;
    }
    // Runs while all members are still alive. The links to the sim and the troubles fake are cut
    // first, then pending record writes are waited for before the tables go, and the log level
    // ends at Warning whatever it was before.
    ~Level() {
        account.SetSimManagerQueries(nullptr);
        sim.SetTroubleNeighbours(nullptr);
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
        engine::setStderrLevel(engine::LogLevel::Warning);
    }
    // One frame's trouble work; 10:07 is a minute without a scheduled outage step.
    void Ticks() {
        sim.Update_RoomGarbageTrouble(1.0f / 60);
        sim.Update_TenantRoomReqProtestTrouble(1.0f / 60);
        sim.Update_PetSickTrouble(1.0f / 60);
        // The same minute is passed on every call, so the roll is part of each measured frame and
        // not of one frame per game minute.
        sim.TryTriggerDevZoneTroubleEvent(10, 7);
    }
};

void BM_TroubleTicks(benchmark::State &state) {
    Level level(static_cast<int>(state.range(0)));
    if (!level.open) {
        state.SkipWithError("the level did not open with its rooms");
        return;
    }
    // One untimed frame first, so that first-use work falls outside both the allocation count and
    // the timing.
    level.Ticks();
    // Counts the allocations of a single frame, apart from the timed loop, so it is not an
    // average.
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { level.Ticks(); }));
    for (auto _ : state)
        level.Ticks();
    // Covers every room model in the sim, so it can be higher than the argument.
    state.counters["rooms"] = static_cast<double>(level.sim.DevZoneRoomModelList().size());
}
BENCHMARK(BM_TroubleTicks)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// The actor side of a level entry: the set-ups of tenants, staff and pets over the open level's models.
void BM_LevelEntry(benchmark::State &state) {
    Level level(static_cast<int>(state.range(0)));
    if (!level.open) {
        state.SkipWithError("the level did not open with its rooms");
        return;
    }
    // All iterations repeat the set-ups on the same open level. Nothing here despawns actors or
    // reopens the level in between, so later passes start from what earlier ones left.
    for (auto _ : state) {
        level.sim.TenantActors().InitSpawnTenantActor();
        level.sim.Staff().InitSpawnManagerActor();
        level.sim.Staff().InitSpawnRepairmanActor();
        level.sim.Staff().InitSpawnCleanermanActor();
        level.sim.Staff().InitSpawnClerkActor();
        level.sim.TenantActors().InitSpawnPet();
    }
    // Read once after the last iteration, as a check that the set-ups really produced tenants.
    state.counters["tenants"] = static_cast<double>(level.sim.TenantActors().TenantActors().size());
}
BENCHMARK(BM_LevelEntry)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
