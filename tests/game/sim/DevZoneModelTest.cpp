/*
 * The zone model's arithmetic and rules are tested here without any scene: income, fame, levels,
 * upgrade timing, power checks, room status and the saved archive. Fixture helpers create zones
 * and facilities from level rows, while a fake host supplies archives, states and the power
 * surplus and records the calls the models make. A change in the archive reaches the totals only
 * when the model is told, through a level change or a fresh evaluation. A few tests read the
 * sample tables and settings instead of made-up rows.
 */
#include "tests/game/sim/SimModelFixture.h"

#include "cfg/TbDevZone.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/TbGarbageTroubleConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbLocalization.h"
#include "cfg/rows/FacilityTypeData.h"
#include "cfg/rows/GarbageTroubleConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/LocalizationInfo.h"
#include "game/framework/events/EventBus.h"

#include <stdexcept>

namespace simtest {
namespace {

using DevZoneModel = SimModelTest;
using Status = DevZoneRoomStatus;

// Income is built up in layers. The facilities give 20 + 30 = 50, which earns nothing until a
// tenant signs. The mood buff of 120 turns the rent of 100 into 120 and the unbuffed 80 into 96,
// so the totals are 170 and 146, and the VIP share is the difference of 24. The pet then adds 10 %
// of 170, which is 17, for 187.
TEST_F(DevZoneModel, ARoomEarnsItsFacilitiesAndItsTenantAndThePetAddsItsShare) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({Buff<BuffInfo_Tip>(0)})});
    Facility(room, 10011, {FacilityLevel({Buff<BuffInfo_Tip>(20)})});
    Facility(room, 10012, {FacilityLevel({Buff<BuffInfo_Tip>(30)})});
    EXPECT_EQ(room.TotalFacilityBuffValue, 50);
    EXPECT_EQ(room.TotalIncomeWithBuff, 0); // no tenant yet

    FakeTenant tenant; // rent 100, without buffs 80, mood income buff 120
    SignTenant(room, tenant);
    EXPECT_EQ(room.TotalTenantIncomeWithBuff, 120);
    EXPECT_EQ(room.TotalTenantIncomeWithoutBuff, 96);
    EXPECT_EQ(room.TotalIncomeWithBuff, 170);
    EXPECT_EQ(room.TotalIncomeWithoutBuff, 146);
    EXPECT_EQ(room.TotalVipTenantInCome, 24);

    FakePet pet; // income buff 10 %
    // Cleared after signing, so the list compared below holds only what the pet caused.
    host.calls.clear();
    room.SetPet(&pet);
    EXPECT_EQ(room.TotalIncomeWithBuff, 187);
    EXPECT_EQ(room.TotalPetInCome, 17);
    // The last two numbers of each call are the value before and after. Calls are made even where
    // nothing changed, as with 146 and 146, and their order is part of the check.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"IncomeWithoutBuff 101 146 146", "IncomeWithBuff 101 170 187",
                                                    "PetInCome 101 0 17", "VipTenantInCome 101 24 24",
                                                    "TenantIncome 101 170 187"}));

    // A sick pet stops the whole room, facilities included.
    room.UpdateDevZoneTroubleType(TroubleType::PetSick);
    // The trouble is set first and the totals are then worked out again. The pet's share falls to
    // 0 along with the income it is taken from.
    room.EvaluateSelfProperties();
    EXPECT_EQ(room.TotalIncomeWithBuff, 0);
    EXPECT_EQ(room.TotalPetInCome, 0);
}

TEST_F(DevZoneModel, APublicRoomEarnsWithoutATenantAndAnUnbuiltZoneEarnsNothing) {
    auto &laundry = Zone(1003, DevZoneType::LaundryRoom, {ZoneLevel({Buff<BuffInfo_Tip>(5)})});
    Facility(laundry, 10031, {FacilityLevel({Buff<BuffInfo_Tip>(45)})});
    EXPECT_EQ(laundry.TotalIncomeWithBuff, 50);
    // The zone's own row already earned 5 before the facility joined, so the last report goes from
    // 5 to 50. A public room needs no tenant for either part.
    EXPECT_EQ(host.calls.back(), "FacilityIncome 101 5 50");

    auto &unbuilt = Zone(1004, DevZoneType::Gym, {ZoneLevel({Buff<BuffInfo_Tip>(5)})}, false);
    Facility(unbuilt, 10041, {FacilityLevel({Buff<BuffInfo_Tip>(45)})});
    EXPECT_EQ(unbuilt.Level(), 0);
    // The facility sum is kept even while the zone is unbuilt, and it leaves out the zone's own 5.
    // Only the income is held at 0.
    EXPECT_EQ(unbuilt.TotalFacilityBuffValue, 45);
    EXPECT_EQ(unbuilt.TotalIncomeWithBuff, 0);
}

// Two facilities at 60 make 120, which is one point and 20 over. Raising the first to 110 gives
// 170, still one point; raising the second gives 220, which is two points and 20 over. The player
// level is sent the gain in whole points and not the total, hence 0 and then 1.
TEST_F(DevZoneModel, FameCountsInHundredthsAndEveryWholeHundredIsAPlayerLevelPoint) {
    auto &office = Zone(1005, DevZoneType::PropertyOffice, {ZoneLevel({})});
    auto fameRows = [] {
        return std::vector{FacilityLevel({Buff<BuffInfo_PlayerLevel>(60)}),
                           FacilityLevel({Buff<BuffInfo_PlayerLevel>(110)})};
    };
    auto &a = Facility(office, 1, fameRows());
    auto &b = Facility(office, 2, fameRows());
    EXPECT_EQ(office.TotalFameValue, 120);
    EXPECT_EQ(office.TotalFameValueIntegerPart, 1);
    host.playerLevelScores.clear();
    host.calls.clear();

    host.facilityArchives[1].Level = 2;
    // The order matters: the archive is written, the model takes up the archive entry, and only
    // then is the level change applied, so that the new row is read.
    a.UpdateArchiveRef();
    a.UpdateModel_LevelChange();
    EXPECT_EQ(office.TotalFameValue, 170);
    EXPECT_EQ(office.TotalFameValueIntegerPart, 1);
    host.facilityArchives[2].Level = 2;
    b.UpdateArchiveRef();
    b.UpdateModel_LevelChange();
    EXPECT_EQ(office.TotalFameValue, 220);
    EXPECT_EQ(office.TotalFameValueIntegerPart, 2);
    EXPECT_EQ(office.TotalFameValuePercentagePart, 20);
    EXPECT_EQ(host.playerLevelScores, (std::vector<int>{0, 1}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"FameValue 0 1 1", "FameValue 0 1 2"}));
    // The maximum counts both facilities at their last rows, 110 + 110 = 220, and keeps the whole
    // hundreds.
    EXPECT_EQ(office.GetMaxTotalPlayerLevel(), 2);
}

TEST_F(DevZoneModel, ALevelChangeAndEqualValuesPublishOnlyWhatChanged) {
    auto &office =
        Zone(1005, DevZoneType::PropertyOffice, {ZoneLevel({Buff<BuffInfo_Grade>(5), Buff<BuffInfo_Tip>(0)})});
    std::vector<std::shared_ptr<FacilityLevelInfo>> rows;
    // All four rows carry the same grade, so a level change alters the total level and leaves the
    // grade alone.
    for (int i = 0; i < 4; ++i)
        rows.push_back(FacilityLevel({Buff<BuffInfo_Grade>(5)}));
    // Written before the facility is made. The later change to this entry is picked up without the
    // UpdateArchiveRef call that the fame test makes.
    host.facilityArchives[7].Level = 3;
    auto &desk = Facility(office, 7, rows);
    // The total adds the zone's own level to the facility's: 1 + 3 = 4.
    EXPECT_EQ(office.TotalLevel, 4);

    dataChangeEvents = 0;
    host.facilityArchives[7].Level = 4;
    desk.UpdateModel_LevelChange();
    EXPECT_EQ(office.TotalLevel, 5);
    EXPECT_EQ(dataChangeEvents, 1);

    // Equal grades publish nothing; the tip hook recomputes the income and publishes.
    dataChangeEvents = 0;
    office.EvaluateSelfProperties();
    // Five from the zone and five from the desk, the same as before, so the grade is not what was
    // published.
    EXPECT_EQ(office.TotalGrade, 10);
    EXPECT_EQ(dataChangeEvents, 1);
}

// Remaining time is the next row's duration less the time since the start and the accelerated
// time: 600 - 100 - 200 = 300, so progress is one half. The archive and the state are put in place
// before the zone is made.
TEST_F(DevZoneModel, UpgradeTimingFollowsTheArchiveTheBuffAndTheAccelerations) {
    host.zoneArchives[1001] = {};
    auto &archive = host.zoneArchives[1001];
    archive.Level = 1;
    archive.LastStartUpgradeTimeStamp = host.now - 100;
    archive.AcceleratedUpgrade = 200;
    host.states[1001] = DevZoneState::Upgrading;
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({}), ZoneLevel({}, {}, {}, 600)});
    EXPECT_FLOAT_EQ(room.GetUpgradeTime(), 600);
    EXPECT_FLOAT_EQ(room.GetUpgradeTimeRemain(), 300);
    EXPECT_FLOAT_EQ(room.GetUpgradeProgress(), 0.5f);

    tenants.buffs[TenantBuffType::BuildingConstructTime] = 150;
    // A reduction of 150 % would make the duration negative; it is held at 0. Nothing then
    // remains, and progress is given as 1 although there is no duration to divide by.
    EXPECT_EQ(room.NextLevelInfoUpgradeTimeBuffValue(), 0);
    EXPECT_FLOAT_EQ(room.GetUpgradeTimeRemain(), 0);
    EXPECT_FLOAT_EQ(room.GetUpgradeProgress(), 1);

    archive.NearestUpgradingStateAcceleratedCount = 3;
    archive.LastUpgradeAccelerateTimeStamp = host.now - 10;
    // All three accelerations are used up, so none remain. The cool-down runs separately: 30
    // seconds less the 10 that have passed leave 20.
    EXPECT_EQ(room.UpgradeAccelerateTimesRemain(), 0);
    EXPECT_DOUBLE_EQ(room.UpgradeAccelerateCoolDownRemain(), 20);

    auto &fresh = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({}), ZoneLevel({}, {}, {}, 600)});
    // With no acceleration behind it, a zone reports the full 30 seconds and not 0.
    EXPECT_DOUBLE_EQ(fresh.UpgradeAccelerateCoolDownRemain(), 30);
    EXPECT_EQ(fresh.UpgradeAccelerateTimesRemain(), 3);
    EXPECT_FLOAT_EQ(fresh.GetUpgradeTimeRemain(), 0); // not upgrading
    EXPECT_FLOAT_EQ(fresh.GetUpgradeProgress(), 1);
}

// Each row sets more than one reason where it can, so the expected status shows which one wins. A
// mood protest beats repair, repair beats cleaning, and cleaning beats the plain trouble. A
// network outage has no status of its own and falls through to the tenant checks. There a new
// story comes before a level-up, and a level-up before the end of the lease.
TEST_F(DevZoneModel, TheRoomStatusIsTheFirstThatHolds) {
    // The line itself still counts as short of power: a surplus of 10 gives PowerNotReached, 11
    // gives None.
    context.Settings.NoPowerTIpsLevel = 10;
    struct Case {
        const char *what;
        DevZoneType type;
        TroubleType trouble;
        bool maintains, cleaning, stinking, signedTenant, bound, newStory, canLevelUp, expired;
        int surplus;
        Status expected;
    };
    using D = DevZoneType;
    using T = TroubleType;
    const Case cases[] = {
        {"protest before repair", D::SimpleRoom, T::TenantReqProtest, true, true, false, true, true, false, false,
         false, 0, Status::RoomReqMoodProtest},
        {"repair before cleaning", D::SimpleRoom, T::PowerOutage, true, true, false, true, true, false, false, false, 0,
         Status::PowerOutageMaintain},
        {"cleaning", D::SimpleRoom, T::Garbage, false, true, false, true, true, false, false, false, 0,
         Status::GarbageCleaning},
        {"outage", D::SimpleRoom, T::PowerOutage, false, false, false, true, true, false, false, false, 0,
         Status::PowerOutage},
        {"garbage", D::SimpleRoom, T::Garbage, false, false, false, true, true, false, false, false, 0,
         Status::Garbage},
        {"stinking garbage", D::SimpleRoom, T::Garbage, false, false, true, true, true, false, false, false, 0,
         Status::GarbageSmell},
        {"sick pet", D::SimpleRoom, T::PetSick, false, false, false, true, true, false, false, false, 0,
         Status::PetSick},
        {"no pet", D::SimpleRoom, T::NoPetProtest, false, false, false, true, true, false, false, false, 0,
         Status::NoPetProtest},
        {"network falls through", D::SimpleRoom, T::NetworkOutage, false, false, false, false, false, false, false,
         false, 0, Status::NoTenant},
        {"tenant not bound", D::SimpleRoom, T::NoTrouble, false, false, false, true, false, false, false, false, 0,
         Status::LeaseNotExpired},
        {"story before level-up", D::SimpleRoom, T::NoTrouble, false, false, false, true, true, true, true, true, 0,
         Status::HaveNewStory},
        {"level-up", D::SimpleRoom, T::NoTrouble, false, false, false, true, true, false, true, true, 0,
         Status::TenantCanUpgrade},
        {"lease over", D::SimpleRoom, T::NoTrouble, false, false, false, true, true, false, false, true, 0,
         Status::LeaseExpired},
        {"lease running", D::SimpleRoom, T::NoTrouble, false, false, false, true, true, false, false, false, 0,
         Status::LeaseNotExpired},
        {"office repair", D::PropertyOffice, T::PowerOutage, true, false, false, false, false, false, false, false, 0,
         Status::PowerOutageMaintain},
        {"office outage", D::PropertyOffice, T::PowerOutage, false, false, false, false, false, false, false, false, 0,
         Status::PowerOutage},
        {"office garbage is nothing", D::PropertyOffice, T::Garbage, false, true, false, false, false, false, false,
         false, 0, Status::None},
        {"power room at the line", D::PowerRoom, T::NoTrouble, false, false, false, false, false, false, false, false,
         10, Status::PowerNotReached},
        {"power room above it", D::PowerRoom, T::NoTrouble, false, false, false, false, false, false, false, false, 11,
         Status::None},
    };
    int id = 2000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        FakeTenant tenant;
        tenant.newStory = c.newStory;
        tenant.canLevelUp = c.canLevelUp;
        tenant.leaseExpired = c.expired;
        host.surplus = c.surplus;
        auto &zone = Zone(id, c.type, {ZoneLevel({})});
        if (c.signedTenant) {
            SignTenant(zone, tenant);
            // Leaves a tenant that was signed but is no longer bound to the zone. Such a room
            // reports LeaseNotExpired, unlike a room that never had a tenant.
            if (!c.bound)
                zone.UnSignTenant();
        }
        // Stinking is kept in the zone's garbage record and not in the trouble type, which is
        // Garbage in both garbage cases.
        if (c.stinking)
            host.garbage[id].GarbageSubType = GarbageSubType::GarbageStinking;
        zone.UpdateDevZoneTroubleType(c.trouble);
        zone.IsTroubleMaintains = c.maintains;
        zone.IsGarbageCleaning = c.cleaning;
        EXPECT_EQ(zone.GetCurrentTalentRoomState(), c.expected) << EnumName(zone.GetCurrentTalentRoomState());
        // The tenant lives only for this pass, so the register is emptied before it goes out of
        // scope.
        tenants.tenants.clear();
    }
    // Being unbuilt is checked ahead of the tenant: a built room of this type would report
    // NoTenant here.
    auto &unbuilt = Zone(3000, DevZoneType::SimpleRoom, {ZoneLevel({})}, false);
    EXPECT_EQ(unbuilt.GetCurrentTalentRoomState(), Status::None);
}

TEST_F(DevZoneModel, TheStatusTickPublishesOnlyChanges) {
    int changes = 0;
    // Subscribed before the zone is made, so the single change counted below also covers anything
    // published while it is being set up.
    auto token = Nerith::Framework::EventBus::Global().Subscribe<DevZoneStatusChanged>(
        [&](DevZoneStatusChanged &) { ++changes; });
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    room.TickTalentRoomState();
    room.TickTalentRoomState();
    EXPECT_EQ(room.CurDevZoneRoomStatus, Status::NoTenant);
    EXPECT_EQ(changes, 1);
    // The handler holds a reference to a local counter and the bus is global, so the subscription
    // has to end before this function returns.
    token.Dispose();
}

// A requirement is matched to a facility by category. The bed has one and becomes an entry; the
// kitchen has none, so it is logged as a configuration error and left out of the result.
TEST_F(DevZoneModel, SignRequirementsKeepTheCategoriesTheZoneHasAndLogTheOthers) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto bed = std::make_shared<TenantRoomRequireInfo>();
    bed->Type = FacilityCategory::Bed;
    bed->Level = 2;
    auto kitchen = std::make_shared<TenantRoomRequireInfo>();
    kitchen->Type = FacilityCategory::Kitchen;
    kitchen->Level = 1;
    InfoOf(room).MiniSignFacilityReq = {bed, kitchen};
    auto &facility = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({})});
    // Emptied just before the call, so setup messages cannot be mistaken for the one error
    // expected.
    h.log().clear();

    const auto &models = room.GetDevZoneSignRequireModels();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].FacilityModel, &facility);
    EXPECT_EQ(models[0].ReqLevel, 2);
    // The facility stands at level 1 and the requirement asks for 2. Once its level has changed to
    // 2, the same requirement fits, so reaching the level is enough.
    EXPECT_FALSE(models[0].IsConditionFit());
    const auto errors = h.log().texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "租客房间需求id配置错误 【租客房间id】1001");

    host.facilityArchives[10011].Level = 2;
    facility.UpdateArchiveRef();
    facility.UpdateModel_LevelChange();
    EXPECT_TRUE(room.GetDevZoneSignRequireModels()[0].IsConditionFit());
}

TEST_F(DevZoneModel, ZonePageLinesShowTheTotals) {
    uiConfig.DevZonePagePropertyUI[DevZoneUiPropertyType::Tip].nameIdt = "DevZoneProperty_Tip";
    auto &laundry = Zone(1003, DevZoneType::LaundryRoom,
                         {ZoneLevel({Buff<BuffInfo_Tip>(1500), Buff<BuffInfo_PlayerLevel>(250),
                                     Buff<BuffInfo_TimeConsumptionPerContract>(4.0f)})});
    const auto tip = laundry.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::Tip);
    // The tip line joins the income, grouped by thousands, to the pay interval behind a size tag
    // of the rich text.
    EXPECT_EQ(tip.PropertyCurrentValueStr, "1,500/<size=26>5s");
    EXPECT_FLOAT_EQ(tip.PropertyCurrentValue, 1500);
    EXPECT_FALSE(tip.PropertyName.empty());
    // Fame shows only what is left over the last whole hundred: 250 gives 50 %.
    EXPECT_EQ(laundry.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::Fame).PropertyCurrentValueStr, "50%");
    EXPECT_EQ(
        laundry.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::ContractGainPerSecond).PropertyCurrentValueStr,
        "4");
    // A number with no property behind it must throw and not give an empty line.
    EXPECT_THROW(laundry.GetEntireZonePropertyDisplayData(static_cast<DevZoneUiPropertyType>(11)), std::out_of_range);
}

// The unbuilt room needs 2 and its first facility 3, which together use the surplus of 5 exactly
// and still pass. One more facility needing 1 brings the sum to 6, and the check fails.
TEST_F(DevZoneModel, AnUnbuiltZonesPowerCheckCountsTheFacilitiesThatComeWithIt) {
    host.surplus = 5;
    auto &room = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({}, {Power(2)})}, false);
    sim.surplus = 5;
    Facility(room, 10021, {FacilityLevel({}, {}, {Power(3)})});
    EXPECT_TRUE(room.CheckUpgradeConsume(nullptr));
    Facility(room, 10022, {FacilityLevel({}, {}, {Power(1)})});
    // The full name is needed because DevZoneModel alone is the test fixture's alias here.
    std::vector<AppLogic::DevZoneModel::ConsumePair> failed;
    EXPECT_FALSE(room.CheckUpgradeConsume(&failed));
    // The power of the room and its facilities is added up into one entry, so one failure is
    // listed and not one per consumer.
    EXPECT_EQ(failed.size(), 1u);
    // The debug switch makes both checks pass even though the power is still one short.
    host.debug = true;
    EXPECT_TRUE(room.CheckUpgradeConsume(nullptr));
    EXPECT_TRUE(room.CheckUpgradeCost(nullptr));
}

TEST_F(DevZoneModel, ZoneKindsFollowTheirType) {
    using M = AppLogic::DevZoneModel;
    int rooms = 0, publics = 0, managers = 0, shops = 0;
    // Walks the type numbers 0 to 27 and counts by adding each answer as 0 or 1. A type that moves
    // between groups shows up in the totals, but one numbered above 27 is reached only if this
    // bound is raised.
    for (int t = 0; t <= 27; ++t) {
        const auto type = static_cast<DevZoneType>(t);
        rooms += M::IsRoomType(type);
        publics += M::IsPublicType(type);
        managers += M::IsManagerType(type);
        shops += M::isSpecialType(type);
        // A special shop must give exactly one of the two buffs; a type with both would fail just
        // like a special one with neither.
        EXPECT_EQ(M::isSpecialType(type), M::IsSpecialCashBuff(type) != M::IsSpecialTenantExpBuff(type)) << t;
    }
    EXPECT_EQ(rooms, 12);
    EXPECT_EQ(publics, 3);
    EXPECT_EQ(managers, 6);
    EXPECT_EQ(shops, 5);
    EXPECT_TRUE(M::IsRoomType(DevZoneType::Level4Masstige));
    EXPECT_FALSE(M::IsRoomType(DevZoneType::CoffeeBar));
    EXPECT_TRUE(M::IsClerkRoom(DevZoneType::ClerksRoom));
}

} // namespace
} // namespace simtest

namespace simtest {
namespace {

// The sample settings name every property line the sample zones and facility types list, with texts in
// both languages.
TEST_F(DevZoneModel, SamplePropertyLinesHaveSettingsAndTexts) {
    // Drops any settings another test has put in, so Current() cannot answer with a made-up set.
    DevZoneUIConfig::SetInstanceForTests(nullptr);
    const DevZoneUIConfig &ui = DevZoneUIConfig::Current();
    const auto &tables = cfg::TableManager::Tables();
    auto hasText = [&](const std::string &key) {
        const auto *row = tables.TbLocalization().GetOrDefault(key);
        return row && !row->EnglishEn.empty() && !row->ChineseSimplifiedZhHans.empty();
    };
    int lines = 0;
    auto check = [&](const auto &map, auto type, const std::string &where) {
        auto it = map.find(type);
        // Ends only this lambda when a line has no settings, so the entry behind the end iterator
        // is never read and the loops still go on to the other lines.
        ASSERT_NE(it, map.end()) << where << " " << EnumName(type);
        EXPECT_TRUE(hasText(it->second.nameIdt)) << it->second.nameIdt;
        ++lines;
    };
    for (const auto &zone : tables.TbDevZone().DataList()) {
        for (auto type : zone->SimobjectUiPropertyList)
            check(ui.SimObjectUiPropertyUI, type, "zone " + std::to_string(zone->Id));
        for (auto type : zone->DevzoneUiPropertyList)
            check(ui.DevZonePagePropertyUI, type, "zone " + std::to_string(zone->Id));
    }
    for (const auto &type : tables.TbFacilityTypeData().DataList())
        for (auto line : type->SimobjectUiPropertyList)
            check(ui.SimObjectUiPropertyUI, line, "facility type");
    // Without this, empty tables would pass, as no line would have been checked.
    EXPECT_GT(lines, 0);
}

} // namespace
} // namespace simtest

namespace simtest {
namespace {

// Each call may add one second. The first, in a quiet room with a running lease, does; the outage
// blocks the second and the ended lease the third, so the count stays at 1.
TEST_F(DevZoneModel, ATenantGainsExperienceOnlyInAQuietRoomWithARunningLease) {
    FakeTenant tenant;
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    SignTenant(room, tenant);
    room.UpdateTenantExp();
    EXPECT_EQ(tenant.expSeconds, 1);
    room.UpdateDevZoneTroubleType(TroubleType::NetworkOutage);
    room.UpdateTenantExp();
    // The trouble is lifted again, so the next call is blocked by the lease alone.
    room.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    tenant.leaseExpired = true;
    room.UpdateTenantExp();
    EXPECT_EQ(tenant.expSeconds, 1);
    EXPECT_TRUE(room.IsTalentLeaseExpired());
}

// Nearly every number differs from the others, so two fields swapped on the way through the record
// would show up. The zone's id is not part of the archive, so it is passed in when the record is
// made.
TEST_F(DevZoneModel, TheArchiveKeepsEveryFieldThroughItsRecord) {
    DevZoneArchive a;
    a.State = DevZoneState::Upgrading;
    a.Level = 3;
    a.LastStartUpgradeTimeStamp = 11.5;
    a.AcceleratedUpgrade = 12.5f;
    a.NearestUpgradingStateAcceleratedCount = 2;
    a.LastUpgradeAccelerateTimeStamp = 13.5;
    a.SignTenantId = 14;
    a.CurrentTroubleType = TroubleType::PetSick;
    a.TroubleEventTime = 15.5;
    // The second entry has the value 0, so a conversion that dropped zeros would fail the
    // comparison of the maps.
    a.DevZoneTroubleIndexMap = {{1, 2}, {3, 0}};
    a.NoPetProtestHappend = true;
    a.PetSickRandomDur = 16.5f;
    a.LastPetSickTime = 17;
    a.PetProtestRandomDur = 18.5f;
    a.LastPetProtestTime = 19;
    a.PowerCutRepairedTime = 20;
    a.GarbageRepairedTime = 21;
    a.AccumulatedSignedTenantCount = 22;
    const auto record = a.ToRecord(1001);
    EXPECT_EQ(record.DevZoneId, 1001);
    const DevZoneArchive b = DevZoneArchive::FromRecord(record);
    EXPECT_EQ(b.ToRecord(1001), record);
    // Equal records alone would not reveal a field that both directions leave out, so several are
    // compared with the archive itself.
    EXPECT_EQ(b.DevZoneTroubleIndexMap, a.DevZoneTroubleIndexMap);
    EXPECT_EQ(b.CurrentTroubleType, TroubleType::PetSick);
    EXPECT_EQ(b.AccumulatedSignedTenantCount, 22);
}

// Expected values are read from the same sample tables, so editing the content does not break the
// test. The acceleration limit is the exception: it is pinned at 3, the number the upgrade timing
// test also counts from.
TEST_F(DevZoneModel, SettingsComeFromTheSampleTablesAndAssets) {
    const SimModelSettings s = SimModelSettings::FromContent();
    const auto &global = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
    EXPECT_EQ(s.NoPowerTIpsLevel, global.NoPowerTIpsLevel);
    EXPECT_EQ(s.TenantReqMoodProbably, global.TenantReqMoodProbably);
    EXPECT_EQ(s.GarbageStinkingTime, cfg::TableManager::Tables().TbGarbageTroubleConfig().Data().GarbageStinkingTime);
    EXPECT_EQ(s.DevZoneUpgradeAccelerateTimesLimit, 3);
}

} // namespace
} // namespace simtest
