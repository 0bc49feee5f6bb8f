// The room troubles of the open level on the sample tables: each operation saves, then sets the model, then
// publishes; the protest endings; the pass timers and their gates.
#include "cfg/TbGlobalSystemConfig.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/sim/SimTroubleNeighbours.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace troubletest {

using AppLogic::DevZoneModel;
using AppLogic::GarbageSubType;
using AppLogic::TroubleType;
using namespace Nerith::Framework::RecordHelper;

// Each load answers true without waiting and nothing stands behind it, so the sim's Init can run
// on the tables with no scene or package present.
struct NoScenes final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Registered as a recorder handler beside the sim, it keeps nothing in the record and counts how
// often a save reaches the handlers. Both of its yes-or-no answers are true, so it holds no save
// back itself.
struct SaveCounter final : IRecorderHandler {
    int saves = 0;
    void Load(const GameRecord &) override {}
    void Save(GameRecord &) override { ++saves; }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

// The defaults open the gates (a high level, pets unlocked, enough money), so a test closes just
// the one it is about. Toasts, payments and purchase pages go into one list, which lets a test
// check their order as well as their number.
struct FakeTroubleNeighbours final : AppLogic::SimTroubleNeighbours {
    int level = 99;
    bool pets = true, affordable = true;
    std::vector<std::string> calls;
    int GlobalPlayerLevel() const override { return level; }
    bool IsPetUnlock() const override { return pets; }
    // Shares the flag of IsPetUnlock, so a test locks or unlocks both pet gates together.
    bool IsPetProtestUnlock() const override { return pets; }
    void AddHintToast(const std::string &key) override { calls.push_back("toast " + key); }
    bool CheckCurrency(const cfg::Hearthold::GameCurrencyNum &) const override { return affordable; }
    // Records the amount but takes nothing from a balance: affordable stays as the test set it.
    void CostCurrency(const cfg::Hearthold::GameCurrencyNum &p) override {
        calls.push_back("cost " + std::to_string(p.Num));
    }
    // Records the currency's type, where a payment records its amount.
    void OpenQuickPurchase(const cfg::Hearthold::GameCurrencyNum &p) override {
        calls.push_back("quick " + std::to_string(static_cast<int>(p.Type)));
    }
};

// Signed and otherwise silent: no rent, no mood, no story, no level-up and no expired lease, so
// being signed is the one fact the sim can draw from it.
struct SignedTenant final : AppLogic::SimTenantView {
    bool IsSignedDevZone() const override { return true; }
    int TenantRent() const override { return 0; }
    int TenantRentNoBuff() const override { return 0; }
    int MoodIncomeBuff() const override { return 0; }
    bool IsMoodSatisfied() const override { return false; }
    bool LeaseExpired() const override { return false; }
    bool HaveNewStoryUnlock() const override { return false; }
    bool IsCanLevelUp() const override { return false; }
    std::int64_t SignTime() const override { return 0; }
    bool IsRoomReqProtestTroubleAlready() const override { return false; }
    void ApplyTenantMoodExp(std::int64_t) override {}
};
// Knows tenant 7 alone and answers null for other ids; GarbagePasses writes the same 7 into the
// room's archive.
struct OneTenant final : AppLogic::SimTenantsView {
    // Mutable because the const lookup hands out a pointer through which the tenant can be
    // changed.
    mutable SignedTenant tenant;
    int GetTenantBuffValue(AppLogic::TenantBuffType) const override { return 0; }
    AppLogic::SimTenantView *GetTenantModelById(int id) const override { return id == 7 ? &tenant : nullptr; }
};

// A running sim on the tables in HH_DATA_DIR with faked surroundings. The collaborators are
// declared before the sim, so they are built before it and destroyed after it, and the sim's
// pointers to them hold for its whole life.
struct TroubleModel : testing::Test {
    // The order matters: loader and neighbours are set before Init, and both handlers are
    // registered before Load, so they are in place when the record is read and the sim starts.
    TroubleModel() {
        cfg::TableManager::Unload();
        sim.SetSceneLoader(&loader);
        sim.SetTroubleNeighbours(&troubles);
        RecordManager::SetConfig(RecordConfig{});
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::AddRecorderHandler(&counter);
        RecordManager::Load();
        auto task = sim.Init();
        // Init is a coroutine, so the harness is stepped until the task reports done; the limit of
        // 120 turns a hang into a failed expectation.
        EXPECT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        zone = sim.GetDevZoneModelById(1001);
    }
    ~TroubleModel() override {
        // The subscriptions sit on the global bus and their handlers capture this fixture, so they
        // must be gone before its members are.
        for (auto &t : tokens)
            t.Dispose();
        // Pending writes are waited out while the tables and the members are still there.
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }
    // Each event of the type, as "name trouble saved" where saved tells whether the save ran before it.
    template <class E> void Listen(const char *name) {
        // The name is captured as a bare pointer, so callers have to pass text that outlives the
        // subscription, as the string literals in ListenAll do.
        tokens.push_back(Nerith::Framework::EventBus::Global().Subscribe<E>([this, name](E &e) {
            // Read from the current record at the moment the event arrives, not from the model, so
            // a publish that ran ahead of the archive change would show.
            const auto &records = RecordManager::CurrentRecord()->SimSystemRecord.DevZoneRecords;
            // A zone without a record is written as -1, so it cannot pass for a saved trouble.
            const auto *r = records ? records->find(e.DevZoneModel->Id()) : nullptr;
            // The first number is the model's trouble, the second the archive's, the last the
            // saves since savesBefore. With t as the value of PowerOutage, a correct outage reads
            // "outage t saved t after 1".
            events.push_back(std::string(name) + " " + std::to_string(static_cast<int>(e.DevZoneModel->CurrentTroubleType)) +
                             " saved " + std::to_string(r ? static_cast<int>(r->CurrentTroubleType) : -1) + " after " +
                             std::to_string(counter.saves - savesBefore));
        }));
    }
    // Follows starts and ends of all the troubles together, so an operation that publishes a
    // second or a wrong event leaves an extra entry.
    void ListenAll() {
        Listen<AppLogic::DevZoneTroubleEvent>("outage");
        Listen<AppLogic::DevZoneTroubleFinishEvent>("repaired");
        Listen<AppLogic::RoomGarbageTroubleEvent>("garbage");
        Listen<AppLogic::RoomGarbageStinkingEvent>("stink");
        Listen<AppLogic::RoomGarbageTroubleFinishEvent>("cleaned");
        Listen<AppLogic::RoomReqProtestEvent>("protest");
        Listen<AppLogic::RoomReqProtestTroubleFinishEvent>("protest-end");
        Listen<AppLogic::DevZonePetSickTroubleEvent>("sick");
        Listen<AppLogic::DevZonePetSickTroubleFinishEvent>("healed");
        Listen<AppLogic::DevZoneNoPetProtestTroubleEvent>("nopet");
        Listen<AppLogic::DevZoneNoPetProtestTroubleFinishEvent>("nopet-end");
    }

    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    NoScenes loader;
    SaveCounter counter;
    FakeTroubleNeighbours troubles;
    AppLogic::SimManager sim;
    // Room 1001, borrowed from the sim.
    DevZoneModel *zone = nullptr;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
    std::vector<std::string> events;
    // The save count just before the operation under test; without resetting it the "after" number
    // would include the saves of earlier steps.
    int savesBefore = 0;
};

// Every start and end: the archive holds the change and the save has run when the one event arrives.
TEST_F(TroubleModel, EachOperationSavesThenSetsTheModelThenPublishesOnce) {
    ASSERT_NE(zone, nullptr);
    ListenAll();
    // An operation with the one event line and the garbage state it has to leave behind.
    struct Step {
        const char *what;
        std::function<void()> run;
        std::string event;
        GarbageSubType garbage;
    };
    const int outage = static_cast<int>(TroubleType::PowerOutage), none = 0;
    const int garbage = static_cast<int>(TroubleType::Garbage), protest = static_cast<int>(TroubleType::TenantReqProtest);
    const int sick = static_cast<int>(TroubleType::PetSick), nopet = static_cast<int>(TroubleType::NoPetProtest);
    // Model and archive must hold the same trouble when the event arrives. A publish before the
    // save would end in "after 0", two saves before it in "after 2".
    auto line = [](const char *n, int t) {
        return std::string(n) + " " + std::to_string(t) + " saved " + std::to_string(t) + " after 1";
    };
    // The steps share one room and depend on their order: each trouble is ended before the next
    // begins, and stinking needs the garbage of the step above it. Stinking keeps the trouble type
    // Garbage, so its line carries the garbage number and the sub type alone tells the two apart.
    const Step steps[] = {
        {"outage", [&] { sim.AdjustDevZoneTroubleType(*zone, 1, 0, TroubleType::PowerOutage); }, line("outage", outage),
         GarbageSubType::NoGarbage},
        {"repair", [&] { sim.CompleteDevZoneTroubleMaintains(*zone); }, line("repaired", none), GarbageSubType::NoGarbage},
        {"garbage", [&] { sim.ApplyRoomGarbageTrouble(*zone); }, line("garbage", garbage), GarbageSubType::GarbageGeneration},
        {"stink", [&] { sim.ApplyRoomGarbageStinking(*zone); }, line("stink", garbage), GarbageSubType::GarbageStinking},
        {"clean", [&] { sim.CompleteRoomGarbageMaintains(*zone); }, line("cleaned", none), GarbageSubType::NoGarbage},
        {"protest", [&] { sim.ApplyRoomReqProtestTrouble(*zone); }, line("protest", protest), GarbageSubType::NoGarbage},
        {"appease", [&] { sim.CompleteRoomReqProtestTrouble(*zone); }, line("protest-end", none), GarbageSubType::NoGarbage},
        {"sick", [&] { sim.ApplyPetSickTrouble(*zone); }, line("sick", sick), GarbageSubType::NoGarbage},
        {"heal", [&] { sim.CompletePetSickTrouble(*zone); }, line("healed", none), GarbageSubType::NoGarbage},
        {"nopet", [&] { sim.ApplyNoPetProtestTrouble(*zone); }, line("nopet", nopet), GarbageSubType::NoGarbage},
        {"nopet-end", [&] { sim.CompleteNoPetProtestTrouble(*zone); }, line("nopet-end", none), GarbageSubType::NoGarbage},
    };
    for (const auto &s : steps) {
        events.clear();
        savesBefore = counter.saves;
        s.run();
        // Compared with a list of one, so a missing event fails as well as a repeated one.
        EXPECT_EQ(events, std::vector<std::string>{s.event}) << s.what;
        EXPECT_EQ(sim.GetRoomGarbageState(1001), s.garbage) << s.what;
        const auto &archive = sim.GetDevZoneArchiveOrCreate(*zone);
        // A negative start time stands for "no trouble" in the archive and has to agree with the
        // model after every step, the stinking one included.
        EXPECT_EQ(archive.TroubleEventTime < 0, zone->CurrentTroubleType == TroubleType::NoTrouble) << s.what;
    }
    const auto &archive = sim.GetDevZoneArchiveOrCreate(*zone);
    // The archive holds whole numbers, so the clock's fraction is dropped before comparing.
    EXPECT_EQ(archive.PowerCutRepairedTime, static_cast<std::int64_t>(sim.Now()));
    EXPECT_EQ(archive.GarbageRepairedTime, static_cast<std::int64_t>(sim.Now())) << "stamped from the game clock";
    // This mark outlives the protest, which the last step has already ended.
    EXPECT_TRUE(archive.NoPetProtestHappend);
    // The eleven operations leave a single toast and no payment.
    EXPECT_EQ(troubles.calls, std::vector<std::string>{"toast Protest_Tips_02"});

    events.clear();
    // The room is free of trouble here, so both endings find nothing to end.
    sim.CompletePetSickTrouble(*zone);
    sim.CompleteNoPetProtestTrouble(*zone);
    EXPECT_TRUE(events.empty()) << "a pet ending does nothing outside its own trouble";
}

TEST_F(TroubleModel, ProtestEndingsToastAndMarkOnlyWhenTheTenantStays) {
    ListenAll();
    sim.ApplyRoomReqProtestTrouble(*zone);
    // Leaves no call, so the list compared below holds just the toast of the mood ending.
    sim.CompleteRoomReqProtestTroubleWithTenantUnSign(*zone);
    sim.ApplyRoomReqProtestTrouble(*zone);
    sim.CompleteRoomReqProtestTroubleByTenantMood(*zone);
    EXPECT_EQ(troubles.calls, std::vector<std::string>{"toast Protest_Tips_01"}) << "unsigning shows no toast";

    sim.ApplyRoomReqProtestTrouble(*zone);
    troubles.affordable = false;
    // A shortage opens the quick purchase and returns false, with no payment recorded: the list
    // grows by exactly one entry.
    EXPECT_FALSE(sim.CompleteRoomReqProtestTroubleWithCost(zone));
    EXPECT_EQ(zone->CurrentTroubleType, TroubleType::TenantReqProtest) << "a shortage keeps the protest";
    ASSERT_EQ(troubles.calls.size(), 2u);
    // Only the prefix is compared, as the currency type comes from the tables.
    EXPECT_EQ(troubles.calls[1].rfind("quick ", 0), 0u);
    troubles.affordable = true;
    // Pays for the same protest; it was not applied again, which shows the failed attempt left it
    // in force.
    EXPECT_TRUE(sim.CompleteRoomReqProtestTroubleWithCost(zone));
    EXPECT_EQ(zone->CurrentTroubleType, TroubleType::NoTrouble);
    EXPECT_EQ(troubles.calls.back(), "toast Protest_Tips_02");
    // A null zone throws, so it cannot be mistaken for the false of a shortage.
    EXPECT_THROW(sim.CompleteRoomReqProtestTroubleWithCost(nullptr), std::invalid_argument);
    EXPECT_FALSE(sim.CheckHasAnyTrouble());
}

// A probability of 1 wins each roll, which takes chance out of the pet test.
struct SickPet final : AppLogic::SimPetView {
    float IncomeBuff() const override { return 0; }
    float LikabilityBuff() const override { return 0; }
    float SickProbability() const override { return 1; }
};

// One pass a real second whatever the time scale; the level's cap of 1 is counted once for the pass, so two
// rolls that both win make two sick pets.
TEST_F(TroubleModel, OnePetPassCountsTheCapOnceAndWaitsForPets) {
    ListenAll();
    auto *other = sim.GetDevZoneModelById(1002);
    ASSERT_NE(other, nullptr);
    other->SetLevel(1);
    SickPet pet;
    for (DevZoneModel *room : {zone, other}) {
        // Called for its side effect: the room has an archive before the pet is signed.
        sim.GetDevZoneArchiveOrCreate(*room);
        sim.SignPetForDevZone(*room, &pet);
    }
    troubles.pets = false;
    // Five seconds would be ample for a pass if pets were unlocked.
    sim.Update_PetSickTrouble(5.0f);
    EXPECT_EQ(sim.SickRoomInCurrnetLevel(), 0) << "pets locked";
    troubles.pets = true;
    // Had the five locked seconds been banked, the first of these calls would already run a pass.
    // Three calls of 0.3 add up to 0.9, still under a second.
    for (int i = 0; i < 3; ++i)
        sim.Update_PetSickTrouble(0.3f);
    EXPECT_EQ(sim.SickRoomInCurrnetLevel(), 0) << "0.9 s is no pass yet";
    // The sum reaches 1.2 and one pass runs, in which both rooms roll.
    sim.Update_PetSickTrouble(0.3f);
    EXPECT_EQ(sim.SickRoomInCurrnetLevel(), 2);
    EXPECT_EQ(events.size(), 2u);
    sim.CompletePetSickTrouble(*zone);
    EXPECT_EQ(sim.SickRoomInCurrnetLevel(), 1);
    EXPECT_GT(sim.GetDevZoneArchiveOrCreate(*zone).PetSickRandomDur, 0) << "healing draws a new interval";

    // No zone has this id; the query must answer from absence without inserting an entry into the
    // archive.
    EXPECT_EQ(sim.GetRoomGarbageState(4242), GarbageSubType::NoGarbage);
    EXPECT_TRUE(sim.RoomGarbageArchives().find(4242) == sim.RoomGarbageArchives().end()) << "the query creates nothing";
}

// The laundry (1003) has outage row 1 at minutes 0 and 30 from 8 to 22 h.
TEST_F(TroubleModel, OutagesWaitForThePlayerLevelAndTheRepairCoolDown) {
    auto *laundry = sim.GetDevZoneModelById(1003);
    ASSERT_NE(laundry, nullptr);
    // The roll is random, so it is repeated up to 400 times at 10:30, a minute the laundry's row
    // covers, and stops at the first outage. NoTrouble after all the tries therefore means that a
    // gate was closed.
    auto rollUntilOutage = [&] {
        for (int i = 0; i < 400 && laundry->CurrentTroubleType == TroubleType::NoTrouble; ++i)
            sim.TryTriggerDevZoneTroubleEvent(10, 30);
        return laundry->CurrentTroubleType;
    };
    troubles.level = 1;
    EXPECT_EQ(rollUntilOutage(), TroubleType::NoTrouble) << "below the trouble level";
    troubles.level = 99;
    EXPECT_EQ(rollUntilOutage(), TroubleType::PowerOutage);
    sim.CompleteDevZoneTroubleMaintains(*laundry);
    // A copy, not a reference: otherwise the comparison below would set the map against itself.
    const auto index = sim.GetDevZoneArchiveOrCreate(*laundry).DevZoneTroubleIndexMap;
    EXPECT_EQ(rollUntilOutage(), TroubleType::NoTrouble) << "within the cool-down";
    EXPECT_EQ(sim.GetDevZoneArchiveOrCreate(*laundry).DevZoneTroubleIndexMap, index) << "no roll was made";
    // Moves the repair stamp back instead of the clock forward; 300 is enough to leave the
    // cool-down.
    sim.GetDevZoneArchiveOrCreate(*laundry).PowerCutRepairedTime -= 300;
    EXPECT_EQ(rollUntilOutage(), TroubleType::PowerOutage);
    laundry->IsTroubleMaintains = true;
    // The whole line is compared, so it also shows that no other room is in trouble.
    EXPECT_EQ(sim.TroublesLine(), "troubles: 1003 PowerOutage maintained");
}

// Room 1001 with tenant 7 signed, at a sim hour of the day.
struct GarbagePasses : TroubleModel {
    // The base constructor has finished Init by now, so the zone and its archive can be used. Hour
    // 10 lies outside the quiet hours.
    GarbagePasses() {
        sim.SetTenants(&tenants);
        sim.GetDevZoneArchiveOrCreate(*zone).SignTenantId = 7;
        AtHour(10);
    }
    // Sets the clock a minute past the hour, clear of the boundary: hour 10 becomes 36060, hour 2
    // becomes 7260.
    void AtHour(int hour) { sim.TargetCountryRecordState()->SimTime = hour * 3600.0 + 60; }
    // A delta of one second makes each call one pass.
    void Passes(int n) {
        for (int i = 0; i < n; ++i)
            sim.Update_RoomGarbageTrouble(1.0f);
    }
    OneTenant tenants;
};

TEST_F(GarbagePasses, ARoomRollsAtPassDPlusTwoAndNotDuringQuietHoursOrTheCoolDown) {
    ASSERT_TRUE(zone->IsSignTalent());
    auto &garbage = sim.GetRoomGarbageArchiveOrCreate(1001);
    // This is the D of the test's name. With 3, four passes count to 4 and the fifth rolls.
    garbage.DurationTime = 3;
    Passes(4);
    EXPECT_EQ(garbage.TimeCount, 4) << "counts up to D + 1 without rolling";
    Passes(1);
    EXPECT_EQ(garbage.TimeCount, 0) << "the roll at pass D + 2 restarts the count either way";
    // Run whether or not the roll won: the room ends up without garbage in both cases and the
    // cool-down starts.
    sim.CompleteRoomGarbageMaintains(*zone);

    auto &cleaned = sim.GetRoomGarbageArchiveOrCreate(1001);
    Passes(10);
    EXPECT_EQ(cleaned.TimeCount, 0) << "within the cool-down after a cleaning";
    // Puts the cleaning far enough back to end the cool-down, so the zero at hour 2 comes from the
    // quiet hour alone. The two passes counted at hour 10 confirm it.
    sim.GetDevZoneArchiveOrCreate(*zone).GarbageRepairedTime -= 240;
    AtHour(2);
    Passes(10);
    EXPECT_EQ(cleaned.TimeCount, 0) << "a quiet hour runs no pass";
    AtHour(10);
    Passes(2);
    EXPECT_EQ(cleaned.TimeCount, 2);

    // Garbage already lying stinks in a quiet hour all the same.
    sim.ApplyRoomGarbageTrouble(*zone);
    // Makes the garbage 61 seconds old, past the age at which it stinks.
    sim.GetDevZoneArchiveOrCreate(*zone).TroubleEventTime -= 61;
    AtHour(2);
    // A delta of zero adds nothing to the pass timer, so the check for stinking does not depend on
    // a new pass.
    sim.Update_RoomGarbageTrouble(0.0f);
    EXPECT_EQ(sim.GetRoomGarbageState(1001), GarbageSubType::GarbageStinking);
    EXPECT_EQ(zone->CurrentTroubleType, TroubleType::Garbage);
    // The summary names the trouble type, so stinking garbage reads like fresh garbage.
    EXPECT_EQ(sim.TroublesLine(), "troubles: 1001 Garbage");
}

// Room, tenant and hour are those under which the test above counts passes; the player level is
// what differs, and it stops the count itself, not just the roll.
TEST_F(GarbagePasses, NothingRunsBelowTheGarbageLevel) {
    troubles.level = 1;
    auto &garbage = sim.GetRoomGarbageArchiveOrCreate(1001);
    Passes(3);
    EXPECT_EQ(garbage.TimeCount, 0);
}

} // namespace troubletest
