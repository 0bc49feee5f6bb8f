/*
 * Checks when a zone's troubles start: power cuts and leaks, garbage, a sick pet and two kinds of
 * protest. Random draws are scripted through the rolls lists, taken in order, so a test fixes each
 * outcome and the roll counters show whether the code drew at all. Chances are compared strictly,
 * which is why many tests use a roll equal to the chance and one just below it. Timers and flags
 * sit in the zone's archive, where tests set them directly to skip a wait.
 */
#include "tests/game/sim/SimModelFixture.h"
#include "game/framework/events/EventBus.h"

namespace simtest {
namespace {

class RoomTrouble : public SimModelTest {
public:
    // The defaults allow a start at minutes 0 and 30 from hour 8 up to, but not including, hour
    // 18. Weights count against the total, so {100} with a total of 100 wins on any roll from 0 to
    // 99.
    std::shared_ptr<DevZoneTroubleData> Row(int id, std::vector<int> weights, int total = 100) {
        auto row = std::make_shared<DevZoneTroubleData>();
        row->Id = id;
        row->TroubleType = TroubleType::PowerOutage;
        row->TroubleTriggerTime = {0, 30};
        row->TroubleTriggerWeight = std::move(weights);
        row->TotalWeight = total;
        row->StartHour = 8;
        row->EndHour = 18;
        // The zone info keeps raw row pointers, so the fixture must hold the owners; a row passed
        // as a temporary would otherwise be gone at once.
        troubleRows.push_back(row);
        return row;
    }
    // An office (no tenant needed) with these trouble rows.
    AppLogic::DevZoneModel &Office(std::vector<std::shared_ptr<DevZoneTroubleData>> rows) {
        auto &zone = Zone(1005, DevZoneType::PropertyOffice, {ZoneLevel({})});
        for (const auto &r : rows)
            InfoOf(zone).TroubleIds_Ref.push_back(r.get());
        return zone;
    }
    // A room with a valid signed tenant and an archive.
    AppLogic::DevZoneModel &Room(FakeTenant &tenant) {
        auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
        // The tenant belongs to the calling test, which can change its fields after signing to
        // alter what the room sees.
        SignTenant(room, tenant);
        return room;
    }
    std::vector<std::shared_ptr<DevZoneTroubleData>> troubleRows;
};

TEST_F(RoomTrouble, ARowIsACandidateInsideItsWindowAtItsMinutes) {
    auto &office = Office({Row(1, {100})});
    const struct {
        int hour, minute;
        bool candidate;
    } cases[] = {{8, 0, true}, {17, 30, true}, {18, 0, false}, {8, 15, false}, {7, 30, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // A start leaves the zone in trouble, which would block the cases after it, so each case
        // begins from a cleared state.
        office.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
        rolls.intRolls = 0;
        rolls.ints = {0};
        EXPECT_EQ(office.TryTriggerDevZoneTroubleEvent(c.hour, c.minute, false), c.candidate);
        // A single row needs no shuffle roll, so the count is the trouble roll alone; a row
        // outside its window or minutes is dropped before rolling.
        EXPECT_EQ(rolls.intRolls, c.candidate ? 1 : 0);
        rolls.ints.clear();
    }
}

TEST_F(RoomTrouble, TheWeightLadderStepsOnEachFailureAndGoesBackOnAStart) {
    auto &office = Office({Row(1, {10, 30})});
    // operator[] yields 0 for a row with no entry yet, the same as the first step of the ladder.
    auto index = [&] { return host.zoneArchives[1005].DevZoneTroubleIndexMap[1]; };
    // Traced against weights 10 and 30: 10 fails at 10, step 1; 30 fails at 30, back to step 0; 10
    // fails again, step 1; 29 beats 30 and starts the trouble.
    rolls.ints = {10, 30, 10, 29};
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(9, 0, false)); // 10 of 100 wins on 0..9 only
    EXPECT_EQ(index(), 1);
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(9, 30, false));
    EXPECT_EQ(index(), 0); // wrapped back to the first weight
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(10, 0, false));
    EXPECT_TRUE(office.TryTriggerDevZoneTroubleEvent(10, 30, false)); // 29 < 30
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(office.CurrentTroubleType, TroubleType::PowerOutage);
    EXPECT_EQ(host.calls.back(), "StartTrouble 1005 1 1");

    // A zone in trouble, under repair, or not built never rolls.
    rolls.intRolls = 0;
    // The trouble just started is the first blocker. It is then cleared so that the repair flag
    // alone blocks the next call.
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(11, 0, false));
    office.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    office.IsTroubleMaintains = true;
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(11, 0, false));
    // The last argument leaves the zone unbuilt; it shares the row, so only its build state can
    // stop the roll.
    auto &unbuilt = Zone(1006, DevZoneType::PropertyOffice, {ZoneLevel({})}, false);
    InfoOf(unbuilt).TroubleIds_Ref = {troubleRows[0].get()};
    EXPECT_FALSE(unbuilt.TryTriggerDevZoneTroubleEvent(11, 0, false));
    EXPECT_EQ(rolls.intRolls, 0);
}

TEST_F(RoomTrouble, AtMostOneTroubleStartsPerZoneAndMinute) {
    auto first = Row(1, {100}), second = Row(2, {100});
    second->TroubleType = TroubleType::WaterLeakage;
    auto &office = Office({first, second});
    // The first value feeds the shuffle, the second is the trouble roll, which wins because 0 is
    // below 100.
    rolls.ints = {0, 0}; // the shuffle puts the second row first; it starts at once
    EXPECT_TRUE(office.TryTriggerDevZoneTroubleEvent(9, 0, false));
    EXPECT_EQ(office.CurrentTroubleType, TroubleType::WaterLeakage);
    // Uses count rather than operator[], which would create the very entry whose absence is being
    // checked.
    EXPECT_EQ(host.zoneArchives[1005].DevZoneTroubleIndexMap.count(1), 0u); // never tried
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(9, 0, false));
}

TEST_F(RoomTrouble, ARoomRollsOnlyWithAValidSignedTenant) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    InfoOf(room).TroubleIds_Ref = {Row(1, {100}).get()};
    tenant.signedIn = false;
    EXPECT_FALSE(room.TryTriggerDevZoneTroubleEvent(9, 0, false));
    tenant.signedIn = true;
    // The highest roll still wins against a weight of 100, so the earlier refusal came from the
    // tenant and not from luck.
    rolls.ints = {99};
    EXPECT_TRUE(room.TryTriggerDevZoneTroubleEvent(9, 0, false));
}

// Both attempts are at valid minutes, yet no roll is drawn, the step stays at 0 and the two
// attempts together leave one error.
TEST_F(RoomTrouble, AnEmptyWeightListNeverStartsAndIsReportedOnce) {
    auto &office = Office({Row(1, {})});
    h.log().clear();
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(9, 0, false));
    EXPECT_FALSE(office.TryTriggerDevZoneTroubleEvent(9, 30, false));
    EXPECT_EQ(rolls.intRolls, 0);
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(host.zoneArchives[1005].DevZoneTroubleIndexMap[1], 0);
}

TEST_F(RoomTrouble, GarbageCountsItsQualifyingSecondsThenRollsStrictly) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    host.garbage[1001].DurationTime = 5;
    // The wait is over only when the count has passed the duration: the sixth call still sees 5,
    // which is not above 5, and just counts on to 6.
    for (int second = 0; second < 6; ++second)
        room.TryTriggerRoomGarbageEvent();
    EXPECT_EQ(host.garbage[1001].TimeCount, 6);
    EXPECT_EQ(rolls.intRolls, 0);

    // The seventh second rolls: a chance of 0 never gives garbage, not even on a roll of 0.
    context.Settings.GarbageTriggerProbability = 0;
    rolls.ints = {0};
    room.TryTriggerRoomGarbageEvent();
    EXPECT_EQ(host.calls.back(), "GarbageNewDuration 1001 0 0");
    EXPECT_FALSE(room.IsInGarbage());

    context.Settings.GarbageTriggerProbability = 100;
    // Puts the count past the wait by hand, so that one call reaches the roll; 99 is below 100 and
    // gives garbage.
    host.garbage[1001].TimeCount = 6;
    rolls.ints = {99};
    room.TryTriggerRoomGarbageEvent();
    EXPECT_TRUE(room.IsInGarbage());
}

TEST_F(RoomTrouble, GarbageStinksAfterItsTimeAndAfterThreeSecondsDuringTheGarbageGuide) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    context.Settings.GarbageStinkingTime = 60;
    // Three seconds have passed: too few for the limit of 60, but exactly enough for the guide's
    // limit of 3, so reaching the limit suffices.
    host.zoneArchives[1001].TroubleEventTime = host.now - 3;
    room.TryTriggerGarbageStinkingEvent();
    EXPECT_EQ(host.GetRoomGarbageState(1001), GarbageSubType::NoGarbage);

    tutorial.running = "垃圾清理";
    EXPECT_DOUBLE_EQ(room.GetGarbageStinkingTime(), 3);
    // Cleaning holds the stink back even when the time is up.
    room.IsGarbageCleaning = true;
    room.TryTriggerGarbageStinkingEvent();
    EXPECT_EQ(host.GetRoomGarbageState(1001), GarbageSubType::NoGarbage);
    room.IsGarbageCleaning = false;
    room.TryTriggerGarbageStinkingEvent();
    EXPECT_EQ(host.GetRoomGarbageState(1001), GarbageSubType::GarbageStinking);
}

// The check draws twice when its interval runs out: first the next interval in minutes, then the
// sickness roll.
TEST_F(RoomTrouble, APetFallsSickOnlyBelowItsChanceLessTheConstitutionBuff) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    FakePet pet;
    pet.sickProbability = 0.2f;
    room.SetPet(&pet);
    context.Settings.SickCheckMinMin = context.Settings.SickCheckMinMax = 2;
    context.Settings.SickCD = 5;
    auto &archive = host.zoneArchives[1001];

    // Before the guide nothing counts.
    archive.PetSickRandomDur = 0;
    room.TryTriggerPetSickEvent(1);
    EXPECT_EQ(rolls.floatRolls, 1); // only the signing's roll
    tutorial.completed.insert("宠物生病");

    // The buff is subtracted, not scaled: 0.2 less this buff falls below zero, so even a roll of 0
    // fails. Scaling by 30 percent would leave 0.14, and that roll would win.
    tenants.buffs[TenantBuffType::AllPetConstitution] = 30;
    for (int i = 0; i < 3; ++i) {
        archive.PetSickRandomDur = 0;
        rolls.floats = {2, 0}; // a new interval, then the lowest roll
        room.TryTriggerPetSickEvent(1);
        EXPECT_FALSE(room.IsPetSick());
    }
    // While the interval runs it only counts down.
    archive.PetSickRandomDur = 10;
    room.TryTriggerPetSickEvent(1);
    EXPECT_FLOAT_EQ(archive.PetSickRandomDur, 9);

    tenants.buffs.clear();
    archive.PetSickRandomDur = 0;
    rolls.floats = {2, 0.19f};
    room.TryTriggerPetSickEvent(1);
    EXPECT_TRUE(room.IsPetSick());
    EXPECT_EQ(room.TotalIncomeWithBuff, 0);
    // The new interval of 2 minutes gives 120 seconds and the cooldown of 5 minutes adds 300, so
    // the next check is 420 seconds away.
    EXPECT_FLOAT_EQ(archive.PetSickRandomDur, 2 * 60 + 5 * 60);
}

TEST_F(RoomTrouble, ARoomWithoutAPetProtestsOncePerSigning) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    tutorial.completed.insert("缺少宠物而抗议");
    context.Settings.NoPetProtestCheckProbability = 0.5f;
    auto &archive = host.zoneArchives[1001];
    archive.PetProtestRandomDur = 0;
    // The first value is the new interval, the second the protest roll, just under the chance of
    // 0.5.
    rolls.floats = {1, 0.49f};
    room.TryTriggerNoPetProtestEvent(1);
    EXPECT_TRUE(room.IsInNoPetProtest());

    // With the trouble cleared and the timer at zero, only the memory of the earlier protest can
    // prevent a second roll.
    room.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    archive.PetProtestRandomDur = 0;
    const int before = rolls.floatRolls;
    room.TryTriggerNoPetProtestEvent(1);
    EXPECT_EQ(rolls.floatRolls, before);
    EXPECT_FALSE(room.IsInNoPetProtest());

    // Signing again clears that memory and starts a fresh wait of 60 seconds, so the new lease can
    // bring its own protest.
    SignTenant(room, tenant);
    EXPECT_FALSE(archive.NoPetProtestHappend);
    EXPECT_FLOAT_EQ(archive.PetProtestRandomDur, 60);
}

TEST_F(RoomTrouble, TheRequirementProtestWaitsForTheLeaseAndRollsStrictly) {
    FakeTenant tenant;
    auto &room = Room(tenant);
    context.Settings.TenantReqMoodTimeLimit = 60;
    context.Settings.TenantReqMoodProbably = 50;
    tenants.buffs[TenantBuffType::ProtestProbabilityReduce] = 20;
    tenant.signTime = static_cast<std::int64_t>(host.now) - 10;
    EXPECT_FALSE(room.CheckTenantSignTimeIsFit());
    // A step of 100 seconds would outlast any wait used here; too young a lease neither rolls nor
    // banks that time, as the single roll after the 4-second step shows.
    room.Update_TenantRoomReqProtestTrouble(100);
    EXPECT_EQ(rolls.intRolls, 0);

    // A lease exactly as old as the limit already qualifies.
    tenant.signTime = static_cast<std::int64_t>(host.now) - 60;
    // The chance is 50 less the buff of 20, so 30. The wait of 5 is filled by steps of 4 and 1,
    // and the roll of 30 fails because it is not below 30.
    rolls.ints = {5, 30}; // the wait, then a roll at the chance of 30
    room.Update_TenantRoomReqProtestTrouble(4);
    EXPECT_EQ(rolls.intRolls, 1);
    room.Update_TenantRoomReqProtestTrouble(1);
    EXPECT_FALSE(room.IsInRoomReqProtestTrouble());
    // Were the wait drawn again, it would take this 29 and no protest would follow; held at 5, it
    // leaves 29 for the roll, which is below 30.
    rolls.ints = {29};
    room.Update_TenantRoomReqProtestTrouble(5); // the wait is held, not rolled again
    EXPECT_TRUE(room.IsInRoomReqProtestTrouble());
    EXPECT_EQ(room.GetCurrentTalentRoomState(), DevZoneRoomStatus::RoomReqMoodProtest);
    EXPECT_GE(todoEvents, 1);
}

TEST_F(RoomTrouble, AskingForARepairPublishesTheZonesTrouble) {
    auto &office = Office({});
    office.UpdateDevZoneTroubleType(TroubleType::PowerOutage);
    std::vector<DevZoneManualTroubleEvent> asked;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<DevZoneManualTroubleEvent>(
        [&](DevZoneManualTroubleEvent &e) { asked.push_back(e); });
    // The event is delivered before this call returns, so the list can be checked right after it.
    office.ApplyTroubleMaintains();
    // The bus is global and the handler refers to a local list, so the subscription must end
    // before the test returns.
    token.Dispose();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].DevZoneModel, &office);
    EXPECT_EQ(asked[0].TroubleType, TroubleType::PowerOutage);
}

} // namespace
} // namespace simtest
