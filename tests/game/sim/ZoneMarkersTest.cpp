#include "tests/game/sim/PresentationFixture.h"

#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/sim/SimZoneMarkers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace simtest;

namespace {

struct RecordingMarks final : ZoneMarkerNeighbours {
    std::vector<std::string> heard;
    void PlayClickSound() override { heard.push_back("click"); }
    void OpenZonePage(int pageId, DevZoneModel &zone) override {
        heard.push_back("open " + std::to_string(pageId) + " zone " + std::to_string(zone.Id()));
    }
    void AddHintToast(const std::string &textKey, int messageId) override {
        heard.push_back("toast " + textKey + " " + std::to_string(messageId));
    }
};

class ZoneMarkers : public PresentationTest {
public:
    ZoneMarkers() { InstallZoneMarkerNeighbours(&marks); }
    ~ZoneMarkers() override { InstallZoneMarkerNeighbours(nullptr); }

    // A mark on the room's art; the zone is found through the parents.
    template <class T> T &Mark(DevZone &zone) {
        auto *go = engine::world().createObject("Mark", &zone.DevZoneTransform()->transform());
        return *go->addComponent<T>();
    }
    RecordingMarks marks;
};

TEST_F(ZoneMarkers, EachTapOpensItsPageOnlyWhileItsTroubleHolds) {
    struct Case {
        const char *name;
        std::function<ZoneTapMarker &(ZoneMarkers &, DevZone &)> make;
        TroubleType trouble;
        bool click;
        int page; // 0: none opens
    };
    const std::vector<Case> cases = {
        {"no-pet protest", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneNoPetProtest>(z); },
         TroubleType::NoPetProtest, true, 136},
        {"no-pet protest over", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneNoPetProtest>(z); },
         TroubleType::NoTrouble, false, 0},
        {"sick pet without a pet", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZonePetSick>(z); },
         TroubleType::PetSick, false, 0},
        {"mood protest", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneRoomReqMoodProtest>(z); },
         TroubleType::TenantReqProtest, true, 407},
        {"mood protest over", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneRoomReqMoodProtest>(z); },
         TroubleType::Garbage, false, 0},
        // Without a signed tenant: no page; the story mark clicks anyway, the level-up mark never does.
        {"level-up without a tenant", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneTenantCanUpgradeMarker>(z); },
         TroubleType::NoTrouble, false, 0},
        {"story without a tenant", [](ZoneMarkers &t, DevZone &z) -> ZoneTapMarker & { return t.Mark<DevZoneTenantHaveNewStory>(z); },
         TroubleType::NoTrouble, true, 0},
    };
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        DevZone &zone = ZoneObject(id);
        DevZoneModel &m = Zone(id, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
        zone.Init(m);
        ZoneTapMarker &mark = c.make(*this, zone);
        m.UpdateDevZoneTroubleType(c.trouble);
        marks.heard.clear();
        engine::Finger finger;
        mark.onSelected(finger);
        std::vector<std::string> expected;
        if (c.click)
            expected.push_back("click");
        if (c.page)
            expected.push_back("open " + std::to_string(c.page) + " zone " + std::to_string(id));
        EXPECT_EQ(marks.heard, expected);
        EXPECT_EQ(sim.SelectedDevZone, nullptr) << "the mark's tap is not the room's";
    }
}

TEST_F(ZoneMarkers, GarbageAndOutageMarksAskForARepairOnceAndNotDuringOne) {
    DevZone &zone = ZoneObject(7);
    DevZoneModel &m = Zone(7, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
    std::vector<TroubleType> asked;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<DevZoneManualTroubleEvent>(
        [&](DevZoneManualTroubleEvent &e) { asked.push_back(e.TroubleType); });

    // Before the zone has its model the marks only warn.
    auto &garbage = Mark<DevZoneRoomGarbage>(zone);
    garbage.OnGarbageClick();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(marks.heard, std::vector<std::string>{"click"});

    zone.Init(m);
    m.UpdateDevZoneTroubleType(TroubleType::Garbage);
    garbage.OnGarbageClick();
    m.IsGarbageCleaning = true;
    garbage.OnGarbageClick();

    auto &outage = Mark<DevZoneTenantPowerOutage>(zone);
    m.IsGarbageCleaning = false;
    m.UpdateDevZoneTroubleType(TroubleType::PowerOutage);
    outage.OnPowerOutageClick();
    m.IsTroubleMaintains = true;
    outage.OnPowerOutageClick();
    token.Dispose();
    EXPECT_EQ(asked, (std::vector<TroubleType>{TroubleType::Garbage, TroubleType::PowerOutage}));
    EXPECT_EQ(marks.heard.size(), 5u) << "every garbage and outage tap clicks";
}

// A guide presses every contract counter at once: only the room with a whole contract gives one up.
TEST_F(ZoneMarkers, PressingEveryContractCounterCollectsOnlyTheReadyRoomsContract) {
    Nerith::Framework::RecordHelper::GameRecord record;
    record.SimSystemRecord.DevZoneContractCacheRecords =
        Nerith::Framework::RecordHelper::OrderedMap<std::int32_t, float>{{21, 0.4f}, {22, 1.5f}};
    sim.Load(record);
    for (int id : {21, 22}) {
        DevZone &zone = ZoneObject(id);
        DevZoneModel &m = Zone(id, DevZoneType::ClerksRoom, {ZoneLevel({})}, true);
        m.TotalContractProductionSpeed = 0.5f;
        m.TotalContractCapacity = 3;
        zone.Init(m);
        Mark<ContractGainProgressWorldPanel>(zone);
    }
    EXPECT_EQ(ContractGainProgressWorldPanel::ClickAll(), 2);
    EXPECT_NEAR(sim.GetContractNum(22), 0.5f, 1e-5);
    EXPECT_NEAR(sim.GetContractNum(21), 0.4f, 1e-5) << "the busy room keeps its part of a contract";
    EXPECT_EQ(marks.heard, std::vector<std::string>{"toast ClerksRoom_Tips_Busy 1609"});
}

} // namespace
