// The sim manager's level entry and exit with a recording scene loader and recording neighbours, its save
// round trip on a corrupted record, and the driver's gate.
#include "game/sim/SimManager.h"
#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbDevZone.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DevZoneInfo.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/boot/IMainCameraHost.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimSceneComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using AppLogic::EntryLevelPostEvent;
using AppLogic::EntryLevelPreEvent;
using AppLogic::LeaveLevelPostEvent;
using AppLogic::LeaveLevelPreEvent;
using AppLogic::SimLevelHook;
using AppLogic::SimLevelHookName;
using AppLogic::SimLevelNeighbours;
using AppLogic::SimSceneLoader;
using AppLogic::SimState;
using AppLogic::SimStateName;
using namespace Nerith::Framework::RecordHelper;

// Every call of the loader, the neighbours and the level events goes into one log, in order.
struct Journal {
    std::vector<std::string> lines;
    // The search is pinned to position 0, so only lines that start with the prefix count: "load "
    // does not pick up "unload scene ...". The order of the calls is kept.
    std::vector<std::string> Matching(const std::string &prefix) const {
        std::vector<std::string> out;
        for (const auto &l : lines)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    // Gives the first exact match, or -1 when there is none. As -1 is less than every real index,
    // a plain "less than" between two results also holds when the left line is absent; the switch
    // test therefore asserts that both the load and the release were found before it compares
    // them.
    std::ptrdiff_t IndexOf(const std::string &line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

struct RecordingLoader final : SimSceneLoader {
    explicit RecordingLoader(Journal &j) : journal(j) {}
    Journal &journal;
    std::set<std::string> failing; // package or scene names that do not load
    // The call is logged before its result is known, so a load that fails still shows in the
    // journal. The body never waits on anything, and the name comes by value so that the coroutine
    // owns its copy.
    engine::Task<bool> LoadPackage(std::string name) override {
        journal.lines.push_back("load package " + name);
        co_return !failing.count(name);
    }
    void ReleasePackage(const std::string &name) override { journal.lines.push_back("release package " + name); }
    engine::Task<bool> LoadScene(std::string name) override {
        journal.lines.push_back("load scene " + name);
        co_return !failing.count(name);
    }
    // Unloading does not consult the failing set: it succeeds for every name.
    engine::Task<bool> UnloadScene(std::string name) override {
        journal.lines.push_back("unload scene " + name);
        co_return true;
    }
};

struct RecordingNeighbours final : SimLevelNeighbours {
    explicit RecordingNeighbours(Journal &j) : journal(j) {}
    Journal &journal;
    bool pauseGame = false;
    // The number is written just as the manager passes it. For most hooks it is a level id, but
    // AnalyticsMaxMap, for one, comes with 2 in the switch test.
    void LevelHook(SimLevelHook hook, int levelId) override {
        journal.lines.push_back("hook " + std::string(SimLevelHookName(hook)) + " " + std::to_string(levelId));
    }
    bool IsPauseGame() const override { return pauseGame; }
    std::vector<float> lastDeltas;
    void DriverStep(AppLogic::SimDriverStep step, float deltaSim, float realDelta, float interactionDelta) override {
        // Indexed by the value of the step, so the names must stay in the order of the
        // SimDriverStep enumerators, and a new step needs an entry here.
        static constexpr const char *names[] = {"ActorUpdate", "ActorQueueUpdate", "PerformanceUpdate",
                                                "ModelHighlightPreviewUpdate", "VehicleTick"};
        journal.lines.push_back(std::string("driver ") + names[static_cast<int>(step)]);
        // Overwritten on every step: after a frame it holds what the last step of that frame was
        // given.
        lastDeltas = {deltaSim, realDelta, interactionDelta};
    }
};

// Registered next to the sim manager, it counts how often the record manager collects a save. It
// allows every save and accepts every record, so it never holds one back itself.
struct SaveCounter final : IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

// The fixture has the same name as the class under test. Inside it and its tests the bare name
// means the fixture, so the manager is written AppLogic::SimManager throughout.
struct SimManager : testing::Test {
    SimManager() {
        // The tables are static and some tests change their rows, so each test starts by dropping
        // whatever is loaded.
        cfg::TableManager::Unload();
        sim.SetSceneLoader(&loader);
        sim.SetNeighbours(&neighbours);
        RecordManager::SetConfig(RecordConfig{});
        // Both handlers are registered before Load, so the sim manager gets its record before any
        // test calls Init.
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::AddRecorderHandler(&counter);
        RecordManager::Load();
        auto &bus = Nerith::Framework::EventBus::Global();
        // The manager's state is logged along with the level, which pins down that State is
        // already EntryLevel when the event goes out. The other three events log the level alone.
        tokens.push_back(bus.Subscribe<EntryLevelPreEvent>([this](EntryLevelPreEvent &e) {
            journal.lines.push_back("event EntryPre " + std::to_string(e.LevelId) + " " + SimStateName(sim.State));
        }));
        tokens.push_back(bus.Subscribe<EntryLevelPostEvent>([this](EntryLevelPostEvent &e) {
            journal.lines.push_back("event EntryPost " + std::to_string(e.LevelId));
        }));
        tokens.push_back(bus.Subscribe<LeaveLevelPreEvent>([this](LeaveLevelPreEvent &e) {
            journal.lines.push_back("event LeavePre " + std::to_string(e.LevelId));
        }));
        tokens.push_back(bus.Subscribe<LeaveLevelPostEvent>([this](LeaveLevelPostEvent &e) {
            journal.lines.push_back("event LeavePost " + std::to_string(e.LevelId));
        }));
    }
    // The bus is global and its handlers capture this fixture, so they have to be taken off before
    // the fixture is gone. Pending record writes are waited for while the manager and the counter
    // still exist, and the tables are dropped so that changed rows do not reach the next test.
    ~SimManager() override {
        for (auto &t : tokens)
            t.Dispose();
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }
    // Steps the harness until the task ends, with 120 as the limit, and requires success. A
    // refused level entry also passes here, since it logs an error and still completes normally. A
    // failed assertion leaves only this helper, not the test that called it.
    void Run(engine::Task<void> task) {
        ASSERT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        ASSERT_TRUE(task.isSucceeded());
    }
    // Opens the first level and then empties the journal, so that a test sees only the calls it
    // causes itself.
    void ColdStart() {
        Run(sim.Init());
        journal.lines.clear();
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The harness comes first and so outlives the manager, and the journal comes before
    // the loader and the neighbours, which keep references to it.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Journal journal;
    RecordingLoader loader{journal};
    RecordingNeighbours neighbours{journal};
    SaveCounter counter;
    AppLogic::SimManager sim;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
};

TEST_F(SimManager, ColdStartOpensTheFirstLevelAtItsStartTimeWithOneSave) {
    // The count is compared as a difference, so saves made while the fixture was set up do not
    // matter.
    const int savesBefore = counter.saves;
    Run(sim.Init());
    const auto *country = cfg::TableManager::Tables().TbCountryDataInfo().GetOrDefault(1);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(sim.TargetCountryId(), 1);
    EXPECT_EQ(sim.TargetLevelId(), 101);
    EXPECT_EQ(sim.State, SimState::Running);
    EXPECT_TRUE(sim.isInit);
    // The clock starts at the row's InitSimTime times 60. Run steps only the harness, and the
    // clock moves in sim.Update, which has not been called yet.
    EXPECT_NEAR(sim.SimTime(), country->InitSimTime * 60.0, 1e-9) << "the clock has not run yet";
    EXPECT_EQ(sim.EnteredLevels(), std::vector<int>{101});
    // No level was open before, so there are no leave events, and further down no package is
    // released.
    EXPECT_EQ(journal.Matching("event "),
              (std::vector<std::string>{"event EntryPre 101 EntryLevel", "event EntryPost 101"}));
    // The package must come first, then its two scenes. The scene names carry the package name as
    // their prefix.
    EXPECT_EQ(journal.Matching("load "),
              (std::vector<std::string>{"load package SimScene_Level_101", "load scene SimScene_Level_101_SimLevel_101",
                                        "load scene SimScene_Level_101_SimArtLevel_101"}));
    EXPECT_TRUE(journal.Matching("release ").empty());
    EXPECT_EQ(counter.saves - savesBefore, 1) << "one save as the entry's transaction closes";
}

TEST_F(SimManager, SwitchLeavesTheOldLevelAfterLoadingTheNewPackageAndCallsTheHooksInOrder) {
    ColdStart();
    Run(sim.EntryLevel(102));
    EXPECT_EQ(sim.TargetLevelId(), 102);
    EXPECT_EQ(sim.State, SimState::Running);
    // Both leave events come before the first entry event: the old level is fully left before the
    // new one is announced.
    EXPECT_EQ(journal.Matching("event "),
              (std::vector<std::string>{"event LeavePre 101", "event LeavePost 101", "event EntryPre 102 EntryLevel",
                                        "event EntryPost 102"}));
    const auto loadB = journal.IndexOf("load package SimScene_Level_102");
    const auto releaseA = journal.IndexOf("release package SimScene_Level_101");
    ASSERT_GE(loadB, 0);
    ASSERT_GE(releaseA, 0);
    EXPECT_LT(loadB, releaseA) << "what both levels share stays loaded";
    EXPECT_LT(journal.IndexOf("unload scene SimScene_Level_101_SimLevel_101"), releaseA);

    // The hooks: first-entry start-up, the leaving ones before the old package goes, the entering ones after.
    const std::vector<std::string> hooks = journal.Matching("hook ");
    // The whole list is compared, so a hook that is added, dropped or moved has to be changed here
    // too. The ids show the hand-over: the leaving hooks carry 101 and the entering ones 102.
    // BattlePassLevelLeave carries 102 in spite of its name, as it runs after the hooks of the old
    // level.
    const std::vector<std::string> expected = {
        "hook AccountOnEnterNewLevel 102", "hook AnalyticsMaxMap 2", "hook ClearMessagesQueue 101",
        "hook PetOnLevelLeave 101", "hook DespawnActors 101", "hook ActorOnLeaveLevelPre 101",
        "hook BattlePassOnLeaveLevelPre 101", "hook NavMeshQueryReset 101", "hook MovePointOnLeaveLevelPre 101",
        "hook ActorQueueOnLeaveLevelPre 101", "hook ToDoListOnLevelExit 101", "hook GameManagerOnLeaveLevelPre 101",
        "hook ApartmentStarLevelOnLevelExit 101", "hook TurntableOnExitLevel 101", "hook BattlePassLevelLeave 102",
        "hook ModelHighlightReset 102", "hook PerformanceEntryLevelPost 102", "hook InteractionPointsReady 102",
        "hook ActorQueueReady 102", "hook MovePointsReady 102", "hook TenantOnEnterLevel 102",
        "hook PetOnLevelEnter 102", "hook SpawnActors 102", "hook TaskOnEnterLevel 102",
        "hook DayNightOnEnterLevel 102", "hook ToDoListOnLevelEnter 102", "hook GameManagerInitRedPoint 102",
        "hook ApartmentStarLevelOnLevelEnter 102", "hook TutorialOnLevelEntry 102", "hook TurntableOnEnterLevel 102",
        "hook ScenePlotOnEnterLevel 102"};
    EXPECT_EQ(hooks, expected);
    // TurntableOnExitLevel is the last hook with 101 in the list above. As that order is already
    // checked, this one comparison puts every leaving hook before the scene is unloaded.
    EXPECT_LT(journal.IndexOf("hook TurntableOnExitLevel 101"), journal.IndexOf("unload scene SimScene_Level_101_SimLevel_101"));

    // Re-entering the open level does nothing; going back is no first entry.
    journal.lines.clear();
    Run(sim.EntryLevel(102));
    // The journal also holds the events, so an empty one shows that neither a leave nor an entry
    // was announced.
    EXPECT_TRUE(journal.lines.empty());
    Run(sim.EntryLevel(101));
    // Going back to 101 neither adds it a second time nor reorders the list, and the first-entry
    // hook for the account stays silent.
    EXPECT_EQ(sim.EnteredLevels(), (std::vector<int>{101, 102}));
    EXPECT_TRUE(journal.Matching("hook AccountOnEnterNewLevel").empty());
}

TEST_F(SimManager, AnUnknownLevelOrASecondEntryIsRefusedAndTheOpenLevelStays) {
    ColdStart();
    // The id is refused before anything of the open level is touched; the only trace is an error
    // that names it.
    Run(sim.EntryLevel(999));
    EXPECT_EQ(sim.TargetLevelId(), 101);
    EXPECT_EQ(sim.State, SimState::Running);
    EXPECT_TRUE(journal.lines.empty()) << "nothing is left or loaded";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "999"));

    // The task is started but not stepped, and the manager already counts as entering. This is
    // what the second entry below runs into.
    auto first = sim.EntryLevel(102);
    ASSERT_TRUE(sim.IsEntering());
    Run(sim.EntryLevel(103));
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "another level entry runs"));
    // The refused entry must not have disturbed the first one, which is now run to its end and
    // opens 102.
    Run(std::move(first));
    EXPECT_EQ(sim.TargetLevelId(), 102);
    EXPECT_FALSE(sim.IsEntering());
    EXPECT_EQ(journal.IndexOf("load package SimScene_Level_103"), -1);
}

TEST_F(SimManager, AMissingSceneOrPackageIsLoggedAndTheLevelStillRuns) {
    // Only the second scene of level 101 fails. Its package and its other scene load as usual, and
    // the entry must still end in Running.
    loader.failing = {"SimScene_Level_101_SimArtLevel_101"};
    Run(sim.Init());
    EXPECT_EQ(sim.State, SimState::Running);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "runs without its scene SimScene_Level_101_SimArtLevel_101"));

    // This replaces the set, so from here on only the package of level 102 fails.
    loader.failing = {"SimScene_Level_102"};
    journal.lines.clear();
    Run(sim.EntryLevel(102));
    EXPECT_EQ(sim.State, SimState::Running);
    EXPECT_EQ(sim.TargetLevelId(), 102);
    // With the package missing, the scene loads are not even tried; otherwise they would be in the
    // journal, as the loader logs before it fails.
    EXPECT_TRUE(journal.Matching("load scene").empty()) << "no scenes without their package";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "runs without its package SimScene_Level_102"));
}

TEST_F(SimManager, TheDriverRunsTheClockOnlyWhileTheLevelIsValid) {
    ColdStart();
    const double t0 = sim.SimTime();
    for (SimState state : {SimState::None, SimState::SwitchingLevel, SimState::EntryLevel, SimState::LeaveLevel}) {
        // The state is set by hand, without going through a level entry, so that the gate is
        // tested on its own.
        sim.State = state;
        // Time has to pass before the update: without it the clock would stand still in every
        // state and the check would prove nothing.
        h.step(1);
        sim.Update();
        EXPECT_EQ(sim.SimTime(), t0) << SimStateName(state);
    }
    // Carried from state to state, so each of the three must move the clock itself. Background and
    // Pause count as valid states here, the same as Running.
    double last = t0;
    for (SimState state : {SimState::Running, SimState::Background, SimState::Pause}) {
        sim.State = state;
        h.step(1);
        sim.Update();
        EXPECT_GT(sim.SimTime(), last) << SimStateName(state);
        last = sim.SimTime();
    }
}

TEST_F(SimManager, TheDriverCallsItsStepsInOrderAndNothingWhileTheLevelIsNotValid) {
    ColdStart();
    // The trace writes into the same journal as the neighbours. Each of the manager's own step
    // names thus stands directly before the neighbour call it leads to, such as
    // "ActorManager.Update" before "driver ActorUpdate".
    sim.SetDriverTraceForTests([this](std::string_view step) { journal.lines.push_back(std::string(step)); });
    sim.State = SimState::LeaveLevel;
    h.step(1);
    sim.Update();
    EXPECT_TRUE(journal.lines.empty());

    sim.State = SimState::Running;
    h.step(1);
    sim.Update();
    // TickDevZoneTalentPart is missing on purpose: it runs only in frames where the zone timer
    // passes a second, and this is the first valid frame.
    const std::vector<std::string> steps{
        "Update_Time", "TickDevZonePart", "Update_TenantExp", "Update_RoomGarbageTrouble",
        "Update_TenantRoomReqProtestTrouble", "Update_PetSickTrouble", "ActorManager.Update", "driver ActorUpdate",
        "ActorQueueManager.Update", "driver ActorQueueUpdate", "Update_OfflineEarningsTick",
        "Update_ContractGainTick", "PerformanceManager.Update", "driver PerformanceUpdate",
        "ModelHighlightPreview.Update", "driver ModelHighlightPreviewUpdate", "VehicleManager.Tick",
        "driver VehicleTick", "UpdatePasserActor", "UpdateRepairmanAi", "UpdateCleanermanAi", "Update_SimInCome"};
    EXPECT_EQ(journal.lines, steps);
    // These are the values the last neighbour step, VehicleTick, was given.
    EXPECT_EQ(neighbours.lastDeltas, (std::vector<float>{sim.DeltaSimTime, sim.RealTimeDelta,
                                                         sim.InteractionTimeDelta}))
        << "the neighbours get the frame's times from the clock step";

    // Once the zone timer passes a second the talent part runs right after the zone part.
    journal.lines.clear();
    // Steps until a frame contains the talent part, at most 400 times. The journal is emptied at
    // the start of each round, so at the end it holds just that one frame and the two positions
    // below belong together.
    for (int i = 0; i < 400 && std::find(journal.lines.begin(), journal.lines.end(), "TickDevZoneTalentPart") ==
                                   journal.lines.end();
         ++i) {
        journal.lines.clear();
        h.step(1);
        sim.Update();
    }
    // Catches a loop that ran out of rounds, in which case the talent part is not in the journal.
    ASSERT_GE(journal.IndexOf("TickDevZoneTalentPart"), 0);
    EXPECT_EQ(journal.IndexOf("TickDevZoneTalentPart"), journal.IndexOf("TickDevZonePart") + 1);

    // Untraced, each of the neighbours' steps still reaches them once, in the same order.
    sim.SetDriverTraceForTests(nullptr);
    journal.lines.clear();
    // Emptied so that the comparison below can pass only if the untraced frame hands the times
    // over again.
    neighbours.lastDeltas.clear();
    h.step(1);
    sim.Update();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"driver ActorUpdate", "driver ActorQueueUpdate",
                                                       "driver PerformanceUpdate", "driver ModelHighlightPreviewUpdate",
                                                       "driver VehicleTick"}));
    EXPECT_EQ(neighbours.lastDeltas, (std::vector<float>{sim.DeltaSimTime, sim.RealTimeDelta,
                                                         sim.InteractionTimeDelta}));
}

TEST_F(SimManager, StaffGoToBuiltFacilitiesOfTheirCategoryOnTheOpenLevelOnly) {
    using cfg::Hearthold::FacilityCategory;
    ColdStart();
    // Its level starts at 0. The test raises the facility and then its zone, one at a time, to
    // show that both must be built before staff can go there.
    auto *staffDesk = sim.GetFacilityModelById(10052); // zone 1005's PropertyStaff facility
    ASSERT_NE(staffDesk, nullptr);
    EXPECT_TRUE(sim.SelectStaffFacilities(FacilityCategory::PropertyStaff).empty()) << "not built yet";
    staffDesk->SetLevel(1);
    EXPECT_TRUE(sim.SelectStaffFacilities(FacilityCategory::PropertyStaff).empty()) << "its zone is not built";
    staffDesk->OwnerDevZoneModel->SetLevel(1);
    EXPECT_EQ(sim.SelectStaffFacilities(FacilityCategory::PropertyStaff),
              std::vector<AppLogic::FacilityModel *>{staffDesk});
    EXPECT_TRUE(sim.SelectStaffFacilities(FacilityCategory::Janitor).empty()) << "no janitor facility, no cleaner";
    EXPECT_TRUE(sim.SelectStaffFacilities(FacilityCategory::Clerk).empty());
    // The facility and its zone stay built; what rules the facility out now is that its level is
    // no longer the open one.
    Run(sim.EntryLevel(102));
    EXPECT_TRUE(sim.SelectStaffFacilities(FacilityCategory::PropertyStaff).empty()) << "another level's facility";
}

TEST_F(SimManager, RepairDurationTakesTheZoneReductionThenTheClampedBuff) {
    struct Case {
        float repair, reduce;
        int buff;
        float expected;
    };
    // The cases follow max(0, repair - reduce) * (1 - buff / 100), with the buff held between 0
    // and 100. So 10 - 2 at buff 50 gives 8 * 0.5 = 4, a buff of 150 counts as 100 and gives 0,
    // and -20 counts as 0 and leaves 8. A reduction above the repair time stops at 0, while a
    // negative one lengthens it: 10 + 2 = 12.
    const Case cases[] = {
        {10, 2, 0, 8},   {10, 12, 0, 0},  {10, 2, 50, 4}, {10, 2, 100, 0},
        {10, 2, 150, 0}, {10, 2, -20, 8}, {0, 0, 0, 0},   {10, -2, 0, 12},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(AppLogic::SimManager::RepairDuration(c.repair, c.reduce, c.buff), c.expected)
            << c.repair << " - " << c.reduce << " at buff " << c.buff;
}

// Logs each call as one line of text. The camera pointer is not logged, only whether it is active
// and its layer mask; the flag prints as 1 or 0.
struct RecordingCameraHost final : Nerith::Framework::IMainCameraHost {
    std::vector<std::string> calls;
    void SetMiniGameCamera(engine::VirtualCamera *, bool isActive, std::uint32_t mask) override {
        calls.push_back("camera " + std::to_string(isActive) + " " + std::to_string(mask));
    }
    void ReplaceWorldUiRootCanvas(const engine::Transform &) override { calls.push_back("world ui"); }
    void SetSelectLayer(const std::vector<std::string> &layers) override {
        // Expects at least two layer names: at() throws if the manager passes fewer.
        calls.push_back("select " + layers.at(0) + " " + layers.at(1));
    }
};

TEST_F(SimManager, TheMainCameraIsHandedToTheSceneRootAndListedOnce) {
    RecordingCameraHost host;
    // Current() hands out the global slot itself. The host lives on this test's stack, so the slot
    // is set back to null as soon as the two calls are done.
    Nerith::Framework::IMainCameraHost::Current() = &host;
    auto *object = engine::world().createObject("SimMainCamera");
    auto *camera = object->addComponent<AppLogic::SimMainCamera>();
    auto *vcam = object->addComponent<engine::VirtualCamera>();
    // Switched off first, so that the check below shows it was SetMainCamera that enabled it.
    vcam->setEnabled(false);
    sim.SetMainCamera("SimMainCamera", "Sim", "SimSelected", true);
    // The same call again: the camera must not be listed twice, though it is reset a second time
    // and handed to the host again.
    sim.SetMainCamera("SimMainCamera", "Sim", "SimSelected", true);
    Nerith::Framework::IMainCameraHost::Current() = nullptr;

    EXPECT_EQ(sim.MainCamera, camera);
    EXPECT_EQ(sim.AllCameras.size(), 1u);
    EXPECT_TRUE(vcam->enabled());
    EXPECT_EQ(camera->ResetCount, 2);
    EXPECT_FALSE(camera->DisableMoves()) << "the one lock it starts with is taken off";
    // The mask has a single bit set, the one at the position of the sim layer.
    const std::string mask = std::to_string(1u << AppLogic::SimManager::Layer());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"camera 1 " + mask, "world ui", "select UI SimSelected",
                                                    "camera 1 " + mask, "select UI SimSelected"}))
        << "the world-space UI moves on the first call only";
}

// A save written by hand: an unknown country, a level of no country, a zone level past its rows, ids the
// tables lack and the first version's area ids.
TEST_F(SimManager, ACorruptedRecordLoadsSafeAndWritesTheUnknownIdsBack) {
    GameRecord in;
    auto &rec = in.SimSystemRecord;
    // The oldest version makes Load convert the area ids: 101 becomes 1 and 102 becomes 2, while 7
    // stays as it is.
    rec.SimVersion = SimRecordVersion::Init;
    rec.CurrentCountryId = 77;
    // The lists in the record are optional and have to be created before anything can be put in.
    rec.SimCountryRecords.emplace();
    SimCountryRecord one;
    one.CountryId = 1;
    one.SimTime = 40000;
    // The country exists but has no such level. Load picks the target level without correcting
    // this field, so the two are checked apart below.
    one.CurrentSimLevelId = 555;
    one.UnlockedAreasId.emplace();
    one.UnlockedAreasId->insert(101);
    one.UnlockedAreasId->insert(102);
    one.UnlockedAreasId->insert(7);
    rec.SimCountryRecords->insert_or_assign(1, one);
    rec.DevZoneRecords.emplace();
    DevZoneRecord zone;
    zone.DevZoneId = 1001;
    zone.Level = 999;
    rec.DevZoneRecords->insert_or_assign(1001, zone);
    // No zone row has this id, so no model can carry its values. The record itself has to be kept
    // and written back, with its level and its tenant.
    DevZoneRecord lost;
    lost.DevZoneId = 424242;
    lost.Level = 3;
    lost.SignTenantId = 9;
    rec.DevZoneRecords->insert_or_assign(424242, lost);
    rec.FacilityRecords.emplace();
    FacilityRecord facility;
    facility.FacilityId = 10011;
    // A facility level below the range, the counterpart of the zone level above it.
    facility.Level = -4;
    rec.FacilityRecords->insert_or_assign(10011, facility);
    FacilityRecord lostFacility;
    lostFacility.FacilityId = 777777;
    lostFacility.Level = 2;
    rec.FacilityRecords->insert_or_assign(777777, lostFacility);

    AppLogic::SimManager &manager = sim;
    manager.Load(in);
    EXPECT_EQ(manager.TargetCountryId(), 1) << "an unknown country falls back to the first";
    EXPECT_EQ(manager.TargetLevelId(), 101) << "a level the country lacks falls back to its first";
    EXPECT_EQ(manager.CountryRecordStates.at(1).UnlockedAreasId, (std::set<int>{1, 2, 7}));
    EXPECT_EQ(manager.CountryRecordStates.at(1).CurrentSimLevelId, 555) << "kept until the country is entered";
    // Lowering the zone's level is not silent: a warning names the zone.
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "zone 1001"));

    // Saved into an empty record, so whatever is found in it was written by the manager and is not
    // left over from the input.
    GameRecord out;
    manager.Save(out);
    const auto &saved = out.SimSystemRecord;
    // The version has to go with the ids: they were converted on load, and the record now says so.
    EXPECT_EQ(saved.SimVersion, SimRecordVersion::AreaIdChanged);
    EXPECT_EQ(saved.CurrentCountryId, 1);
    // The finds below reach into both optional lists, so the test stops here if either is absent.
    ASSERT_TRUE(saved.DevZoneRecords && saved.FacilityRecords);
    const auto *z = saved.DevZoneRecords->find(1001);
    ASSERT_NE(z, nullptr);
    // Only the range is checked, as the highest level depends on how many rows the zone has in the
    // sample data.
    EXPECT_GE(z->Level, 0);
    EXPECT_LT(z->Level, 999) << "lowered to the zone's rows";
    const auto *kept = saved.DevZoneRecords->find(424242);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Level, 3);
    EXPECT_EQ(kept->SignTenantId, 9);
    const auto *f = saved.FacilityRecords->find(10011);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Level, 0) << "raised to 0";
    ASSERT_NE(saved.FacilityRecords->find(777777), nullptr);
    EXPECT_EQ(saved.FacilityRecords->find(777777)->Level, 2);
    ASSERT_TRUE(saved.SimCountryRecords);
    // The saved time is kept; the country's start time does not replace it.
    EXPECT_EQ(saved.SimCountryRecords->find(1)->SimTime, 40000);
}

} // namespace

namespace {

// The models of the country's entered levels against those of the open one.
struct LevelModels : SimManager {};

TEST_F(LevelModels, CountryListsHoldEveryEnteredLevelAndCurrentListsTheOpenOne) {
    ColdStart();
    Run(sim.EntryLevel(102));
    // The sets only show which levels occur and would hide a zone listed twice. The size check on
    // the list below covers that.
    std::set<int> countryLevels, currentLevels;
    for (const auto *zone : sim.CountryDevZoneModelList())
        countryLevels.insert(zone->Info.Level);
    for (const auto *zone : sim.DevZoneModelList())
        currentLevels.insert(zone->Info.Level);
    EXPECT_EQ(countryLevels, (std::set<int>{101, 102}));
    EXPECT_EQ(currentLevels, std::set<int>{102});
    EXPECT_EQ(sim.CountryDevZoneModelList().size(), 13u) << "ten zones of 101 and three of 102, once each";

    EXPECT_EQ(sim.GetDevZoneModelById(1001), nullptr) << "the open level's lookup misses the other level";
    ASSERT_NE(sim.GetDevZoneModelByIdAllLevel(1001), nullptr);
    EXPECT_NE(sim.GetDevZoneModelById(2001), nullptr);
    // The bed does stand at level 1, as the check after returning to 101 shows; the answer is no
    // only because 102 is open.
    EXPECT_FALSE(sim.CheckFacilityLevel(10011, 1)) << "another level's facility does not count";
    Run(sim.EntryLevel(101));
    EXPECT_TRUE(sim.CheckFacilityLevel(10011, 1)) << "room 1A's bed stands at level 1";
    EXPECT_EQ(sim.CountryDevZoneModelList().size(), 13u) << "re-entering builds no copies";
    for (const auto &[group, zones] : sim.DevZoneSwitchMap()) {
        // A set drops repeats, so equal sizes mean that no zone is in its group twice, even after
        // 101 was entered again.
        std::set<const AppLogic::DevZoneModel *> unique(zones.begin(), zones.end());
        EXPECT_EQ(unique.size(), zones.size()) << "switch group " << group;
    }
}

// Sample rows changed for one test; the fixture unloads the tables after it.
cfg::Hearthold::DevZoneInfo &ZoneRow(int id) {
    // The reference points into the loaded tables, so it holds only until they are unloaded. A
    // change has to be made before the level entry that is meant to see it.
    for (const auto &row : cfg::TableManager::Tables().TbDevZone().DataList())
        if (row->Id == id)
            return *row;
    // A test that names a row the sample data lacks fails at once and does not go on with some
    // other row.
    throw std::out_of_range("no zone row " + std::to_string(id));
}

// Keeps the order and any repeats, so a comparison of the ids checks both.
std::vector<int> Ids(const std::vector<AppLogic::DevZoneModel *> &zones) {
    std::vector<int> ids;
    for (const auto *zone : zones)
        ids.push_back(zone->Id());
    return ids;
}

TEST_F(LevelModels, ASwitchGroupPutsUnnumberedZonesFirstThenAscendingAndWrapsAround) {
    // Set before ColdStart, so that the entry builds the group from these numbers. 1003 has none
    // and goes first, then 1002 with 1, then 1001 with 3: the reverse of the order by id.
    ZoneRow(1001).SwitchNumber = 3;
    ZoneRow(1002).SwitchNumber = 1;
    ZoneRow(1003).SwitchGroup = 1;
    ZoneRow(1003).SwitchNumber.reset();
    ColdStart();
    ASSERT_EQ(sim.DevZoneSwitchMap().count(1), 1u);
    EXPECT_EQ(Ids(sim.DevZoneSwitchMap().at(1)), (std::vector<int>{1003, 1002, 1001}));

    struct Case {
        int from;
        bool left;
        int to;
    };
    // In the order 1003, 1002, 1001, left is one place back and right one place on. Left from 1003
    // wraps to the end, 1001, and right from 1001 wraps to the start, 1003. From 1002 in the
    // middle neither side wraps.
    for (const Case &c : {Case{1003, true, 1001}, Case{1001, false, 1003}, Case{1002, true, 1003},
                          Case{1002, false, 1001}}) {
        AppLogic::DevZoneModel *adjoin = nullptr;
        ASSERT_TRUE(sim.TryGetAdjoinDevZoneModel(*sim.GetDevZoneModelById(c.from), c.left, adjoin)) << c.from;
        ASSERT_NE(adjoin, nullptr);
        EXPECT_EQ(adjoin->Id(), c.to) << c.from << (c.left ? " left" : " right");
    }
    // Starts out pointing at a real zone, so the null below shows that a failed search clears the
    // result.
    AppLogic::DevZoneModel *adjoin = sim.GetDevZoneModelById(1001);
    EXPECT_FALSE(sim.TryGetAdjoinDevZoneModel(*sim.GetDevZoneModelById(1004), true, adjoin)) << "no group";
    EXPECT_EQ(adjoin, nullptr);
}

TEST_F(LevelModels, ADependencyArchivedAtLevelZeroMakesTheZoneInactive) {
    ColdStart();
    ASSERT_EQ(sim.DevZoneArchives().count(1002), 0u) << "the state must come from the rule, not an archive";
    const auto &row = *cfg::TableManager::Tables().TbDevZone().GetOrDefault(1002); // depends on room 1A
    EXPECT_EQ(sim.GetDevZoneCurrentState(1002), AppLogic::DevZoneState::Unbuilt);
    // The archive of the zone that 1002 depends on is changed in place. Nothing about 1002 itself
    // changes, so its move from Unbuilt to Inactive comes from the dependency alone.
    sim.GetDevZoneArchiveOrCreate(*sim.GetDevZoneModelById(1001)).Level = 0;
    EXPECT_FALSE(sim.IsMeetDevZoneDependent(row));
    EXPECT_EQ(sim.GetDevZoneCurrentState(1002), AppLogic::DevZoneState::Inactive);
    EXPECT_EQ(sim.GetDevZoneCurrentState(987654), AppLogic::DevZoneState::Inactive) << "no row";
}

TEST_F(LevelModels, ControllersAreBoundByIdAndOneWithoutAModelIsLeftAsItWas) {
    // The objects have to exist before ColdStart, because controllers are bound to their models
    // while the level is entered.
    auto zoneObject = [](int id, bool active) {
        auto *object = engine::world().createObject("DevZone_" + std::to_string(id));
        auto *zone = object->addComponent<AppLogic::DevZone>();
        zone->DevZoneId = id;
        object->setActive(active);
        return zone;
    };
    // Created before the room, although its id is the higher one, so the list checked below is
    // ascending only if it is sorted.
    auto *laundry = zoneObject(1003, false); // found although inactive
    auto *room = zoneObject(1001, true);
    // No zone model has this id. It starts inactive, so being activated by mistake would show.
    auto *orphan = zoneObject(987654, false);
    auto *facilityObject = engine::world().createObject("Facility_10011");
    auto *bed = facilityObject->addComponent<AppLogic::Facility>();
    bed->FacilityId = 10011;
    auto *orphanFacility = engine::world().createObject("Facility_orphan")->addComponent<AppLogic::Facility>();
    orphanFacility->FacilityId = 987654;
    ColdStart();

    EXPECT_EQ(sim.DevZoneControllerList(), (std::vector<AppLogic::DevZone *>{room, laundry})) << "ascending id";
    EXPECT_EQ(sim.DevZoneControllerMap().size(), 2u);
    EXPECT_EQ(laundry->RefModel, sim.GetDevZoneModelById(1003));
    // Binding switches the object on, and the link is made in both directions: the controller
    // knows its model and the model its controller.
    EXPECT_TRUE(laundry->gameObject().activeSelf());
    EXPECT_EQ(sim.GetDevZoneModelById(1003)->RefController, laundry);
    EXPECT_EQ(sim.FacilityControllerList(), std::vector<AppLogic::Facility *>{bed});
    EXPECT_EQ(bed->RefModel, sim.GetFacilityModelById(10011));

    EXPECT_EQ(orphan->RefModel, nullptr);
    EXPECT_FALSE(orphan->gameObject().activeSelf());
    EXPECT_EQ(sim.DevZoneControllerMap().count(987654), 0u);
    EXPECT_EQ(orphanFacility->RefModel, nullptr);
}

// Settlement and the income and power sums on the manager.
struct CashRecorder final : AppLogic::SimEconomyNeighbours {
    std::vector<std::int64_t> cash;
    // Each credit is kept separately, so comparing the list checks how many payments were made as
    // well as their amounts.
    void AddCash(std::int64_t amount) override { cash.push_back(amount); }
    void PlayIncomeSound() override {}
};

TEST_F(SimManager, ASettlementCreditsTheZonesThatHaveNoController) {
    CashRecorder economy;
    sim.SetEconomyNeighbours(&economy);
    ColdStart();
    ASSERT_TRUE(sim.DevZoneControllerMap().empty()) << "no scene objects were loaded";
    // Read before the settlement and expected back as exactly one payment of that amount.
    const std::int64_t income = sim.Income().GetPlayerIncomeTotalWithBuff();
    ASSERT_GT(income, 0) << "room 1A and the laundry stand built";
    sim.EvaluateIncome();
    EXPECT_EQ(economy.cash, std::vector<std::int64_t>{income});
    // The recorder is local to the test while the manager belongs to the fixture and lives longer,
    // so it is detached before it goes out of scope.
    sim.SetEconomyNeighbours(nullptr);
}

TEST_F(SimManager, AfterASwitchIncomeCoversBothLevelsAndPowerOnlyTheNewOne) {
    CashRecorder economy;
    sim.SetEconomyNeighbours(&economy);
    ColdStart();
    // Remembered before the switch, to show that leaving the level does not change what it earns.
    const int income101 = sim.Income().GetLevelInComeWithBuff(101);
    ASSERT_GT(income101, 0);
    ASSERT_GT(sim.TotalElectricityConsumptionCache, 0) << "the built zones of 101 draw power";
    Run(sim.EntryLevel(102));
    EXPECT_EQ(sim.Income().GetLevelInComeWithBuff(101), income101) << "the level left keeps earning";
    // The player's total is the sum over the entered levels, not only the open one.
    EXPECT_EQ(sim.Income().GetPlayerIncomeTotalWithBuff(), income101 + sim.Income().GetLevelInComeWithBuff(102));
    EXPECT_EQ(sim.TotalPowerGenerationCache, 0) << "level 102's power room is not built";
    EXPECT_EQ(sim.TotalElectricityConsumptionCache, 3)
        << "only room 2A (2) and its bed (1) draw: 101's zones no longer count";
    sim.EvaluateIncome();
    // One payment, and equal to the income of 101: the newly entered level adds nothing to it
    // here.
    EXPECT_EQ(economy.cash, std::vector<std::int64_t>{income101});
    sim.SetEconomyNeighbours(nullptr);
}

// The gain keeps the list of zones that make contracts between frames: a zone that starts, stops or is
// built again must count from the next frame on.
TEST_F(SimManager, ContractsFollowAZonesSpeedAndLevelFromTheNextFrame) {
    ColdStart();
    AppLogic::DevZoneModel *room = nullptr;
    // Takes the last zone that matches. It must be built and have no speed yet, so that every
    // contract counted below comes from the speed the test gives it.
    for (AppLogic::DevZoneModel *zone : sim.DevZoneModelList())
        if (zone->IsBuilt() && zone->TotalContractProductionSpeed <= 0)
            room = zone;
    ASSERT_NE(room, nullptr) << "a built zone that makes no contracts";
    const int id = room->Id();
    // Well above the 0.5 reached at the end, so the capacity never limits the gain.
    room->TotalContractCapacity = 5;
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(id), 0);

    // Takes the old speed and then the new one. A tick of 1 at 0.25 then adds 0.25.
    room->OnPropertiesChanged_ContractProductionSpeed(0, 0.25f);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(id), 0.25f) << "the speed it just got";
    const int level = room->Level();
    // The speed stays at 0.25 while the zone is unbuilt, so the level alone has to stop the gain,
    // and setting it back has to resume it without a new speed change.
    room->SetLevel(0);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(id), 0.25f) << "an unbuilt zone gains nothing";
    room->SetLevel(level);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(id), 0.5f) << "built again";
    room->OnPropertiesChanged_ContractProductionSpeed(0.25f, 0);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(id), 0.5f) << "its speed gone";
}

// The kept list is made from the zones as they stand: one built after it, and the zones of a level entered
// after it, count from the next frame on; the level left makes none.
TEST_F(SimManager, ContractsCountAZoneBuiltAfterTheListWasKeptAndOnlyTheOpenLevel) {
    ColdStart();
    AppLogic::DevZoneModel *plot = nullptr, *room = nullptr;
    // The conditional picks which pointer is assigned: built zones go to room, the others to plot,
    // and the last of each kind remains.
    for (AppLogic::DevZoneModel *zone : sim.DevZoneModelList())
        (zone->IsBuilt() ? room : plot) = zone;
    ASSERT_NE(plot, nullptr) << "an unbuilt zone";
    ASSERT_NE(room, nullptr) << "a built zone";
    for (AppLogic::DevZoneModel *zone : {plot, room}) {
        zone->TotalContractCapacity = 100;
        // Raises whatever speed the zone already has by 0.25, so both have a speed above zero and
        // only being built tells them apart.
        zone->OnPropertiesChanged_ContractProductionSpeed(zone->TotalContractProductionSpeed,
                                                          zone->TotalContractProductionSpeed + 0.25f);
    }
    // The first tick makes the kept list while plot is still unbuilt. Its upgrade below must
    // therefore get it into a list that already exists.
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(plot->Id()), 0) << "not built yet";
    const float roomSpeed = room->TotalContractProductionSpeed;
    EXPECT_FLOAT_EQ(sim.GetContractNum(room->Id()), roomSpeed);

    plot->SetLevel(1);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(plot->Id()), plot->TotalContractProductionSpeed) << "built since";
    EXPECT_FLOAT_EQ(sim.GetContractNum(room->Id()), 2 * roomSpeed);

    // Entering a level builds every zone's model anew: the list must hold the open level's, never the old ones.
    const int roomId = room->Id();
    // Picks the last built zone of the level and raises its capacity and speed, or returns null if
    // none is built. It has to be called after each entry, because changes made to the earlier
    // models do not carry over to the new ones.
    auto makesContracts = [this](int levelId) {
        AppLogic::DevZoneModel *built = nullptr;
        for (AppLogic::DevZoneModel *zone : sim.DevZoneModelList())
            if (zone->IsBuilt() && zone->Info.Level == levelId)
                built = zone;
        if (built) {
            built->TotalContractCapacity = 100;
            built->OnPropertiesChanged_ContractProductionSpeed(built->TotalContractProductionSpeed,
                                                               built->TotalContractProductionSpeed + 0.25f);
        }
        return built;
    };
    Run(sim.EntryLevel(102));
    // Read after the entry and before the tick, so that it isolates what this one tick does to the
    // level that was left.
    const float left = sim.GetContractNum(roomId);
    AppLogic::DevZoneModel *opened = makesContracts(102);
    ASSERT_NE(opened, nullptr) << "a built zone on 102";
    // The model pointer is of no use after the next entry, so the zone is followed by its id from
    // there on.
    const int openedId = opened->Id();
    const float openedBefore = sim.GetContractNum(openedId);
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(openedId), openedBefore + opened->TotalContractProductionSpeed);
    EXPECT_FLOAT_EQ(sim.GetContractNum(roomId), left) << "the level left";

    Run(sim.EntryLevel(101));
    const float away = sim.GetContractNum(openedId);
    AppLogic::DevZoneModel *again = makesContracts(101);
    ASSERT_NE(again, nullptr);
    // Contracts are counted by zone id and may be left from before, so the gain is measured from
    // the present number rather than from zero.
    const float againBefore = sim.GetContractNum(again->Id());
    sim.Update_ContractGainTick(1);
    EXPECT_FLOAT_EQ(sim.GetContractNum(again->Id()), againBefore + again->TotalContractProductionSpeed)
        << "the level entered again";
    EXPECT_FLOAT_EQ(sim.GetContractNum(openedId), away) << "the level left";
}

} // namespace

namespace {
// Its answers are constants; the test that uses it looks only at whether a zone points to this
// very pet.
struct StillPet final : AppLogic::SimPetView {
    float IncomeBuff() const override { return 50; }
    float LikabilityBuff() const override { return 0; }
    float SickProbability() const override { return 0; }
};
} // namespace

// The pet manager's signing lists only the open level's zones, each once; a new level entry starts empty.
TEST_F(LevelModels, PetSigningListsTheOpenLevelsZonesOnce) {
    ColdStart();
    Run(sim.EntryLevel(102));
    // The zones keep the pet's address rather than a copy, as the pointer comparison below shows.
    StillPet pet;
    auto *here = sim.GetDevZoneModelById(2001);
    auto *there = sim.GetDevZoneModelByIdAllLevel(1001);
    sim.SignPetForDevZone(*here, &pet);
    // The repeated signing must not add the zone to the list again.
    sim.SignPetForDevZone(*here, &pet);
    sim.SignPetForDevZone(*there, &pet);
    EXPECT_EQ(Ids(sim.DevZoneModelListHasPet()), std::vector<int>{2001});
    EXPECT_EQ(there->PetModel, &pet) << "another level's zone takes the pet all the same";
    sim.UnSignPetForDevZone(*here);
    EXPECT_TRUE(sim.DevZoneModelListHasPet().empty());
    EXPECT_EQ(here->PetModel, nullptr);
    // Signed once more so that the list has an entry when the level changes; otherwise it would be
    // empty after the switch in any case.
    sim.SignPetForDevZone(*here, &pet);
    Run(sim.EntryLevel(101));
    EXPECT_TRUE(sim.DevZoneModelListHasPet().empty());
}

// The level's surrounding buildings show as their zones are built, on entry and on each upgrade, and stop
// following the zones once the level is left.
TEST_F(LevelModels, SurroundingBuildingsFollowTheirZonesWhileTheLevelIsOpen) {
    ColdStart();
    auto *holder = engine::world().createObject("外围建筑交互");
    auto *control = holder->addComponent<AppLogic::SurroundBuildInteractionControl>();
    auto *building = engine::world().createObject("Building1002");
    control->buildInteractionMap[1002] = engine::Ref<engine::GameObject>(building);
    // The control was created after 101 had been opened, so the level is left and entered again to
    // have the entry take it up.
    Run(sim.EntryLevel(102));
    Run(sim.EntryLevel(101));
    EXPECT_FALSE(building->activeSelf()) << "zone 1002 is not built";
    auto *zone = sim.GetDevZoneModelById(1002);
    ASSERT_NE(zone, nullptr);
    sim.ApplyDevZoneUpgrade(1002, false, false, true);
    ASSERT_TRUE(zone->IsBuilt());
    EXPECT_TRUE(building->activeSelf());
    // Hidden by hand although its zone is built, so any reaction to the event below would make it
    // visible again.
    building->setActive(false);
    // Called directly, without a full level switch, so that this step alone has to end the link
    // between the control and the zones.
    sim.LeaveLevelPre_SurroundBuild();
    AppLogic::DevZoneUpgradeEvent e;
    e.DevZoneModel = zone;
    // Goes out on the global bus with a zone that is built and mapped to the building, which is
    // what a control that was still listening would answer by showing it.
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_FALSE(building->activeSelf()) << "the left level's control hears nothing";
}
