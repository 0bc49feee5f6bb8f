/*
 * Exercises the marks that hang over a zone: the trouble and tenant marks, the contract counter
 * and the garbage bar. A mark is placed under the zone's art and finds its zone through the
 * parents, so the tests build the zone first, then the mark, then set the trouble or the contracts
 * and tap or update. What a tap causes leaves by two ways, the installed neighbours (sound, page,
 * toast) and the event bus (a request for repair). The tests record both and compare them, along
 * with the sim's own state, with what is expected.
 */
#include "tests/game/sim/PresentationFixture.h"

#include "game/framework/events/EventBus.h"
#include "game/sim/SimTroubleEvents.h"
#include "game/sim/SimZoneMarkers.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace simtest;

namespace {

// One list for sounds, pages and toasts, so their order is checked too. It grows until a test
// clears it.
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
    // The counter's widgets are made in code under its template's address.
    ZoneMarkers() {
        // The marks reach their neighbours through one installed pointer, which the destructor
        // takes back before this fixture's recorder dies.
        InstallZoneMarkerNeighbours(&marks);
        counterTemplate.name = "WorldUI_ContractGainProgressBubble";
        // Entered under the template's own name, which is the address the counter looks it up by.
        worldTemplates.byAddress[counterTemplate.name] = &counterTemplate;
        // The instantiator in place is kept and still serves the other templates; the counter's
        // template is told apart by its address in memory.
        auto made = Nerith::LightWeightUI::UITemplateInstantiator();
        Nerith::LightWeightUI::UITemplateInstantiator() = [this, made](engine::Object &t, engine::Transform *parent) {
            if (&t != &counterTemplate)
                return made(t, parent);
            auto *go = engine::world().createUiObject(t.name, parent);
            auto *bubble = go->addComponent<ContractGainProgressBubble>();
            auto *counter = engine::world().createUiObject("counter", &go->transform());
            // The object's transform comes back as the base type, while the panel field needs the
            // RectTransform of a UI object.
            bubble->contractGainProgressPanel =
                engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform *>(&counter->transform()));
            bubble->textContractGainProgress = engine::Ref<engine::Text>(counter->addComponent<engine::Text>());
            bubble->sliderContractGainProgress = engine::Ref<engine::Slider>(
                engine::world().createUiObject("slider", &go->transform())->addComponent<engine::Slider>());
            bubble->warningIcon = engine::Ref<engine::GameObject>(engine::world().createUiObject("warning", &go->transform()));
            return go;
        };
    }
    ~ZoneMarkers() override { InstallZoneMarkerNeighbours(nullptr); }

    // A mark on the room's art; the zone is found through the parents.
    template <class T> T &Mark(DevZone &zone) {
        auto *go = engine::world().createObject("Mark", &zone.DevZoneTransform()->transform());
        return *go->addComponent<T>();
    }
    // A built clerks' room making contracts at the speed, with its counter refreshed.
    ContractGainProgressWorldPanel &ClerksRoom(int id, float speed, int capacity, float contracts) {
        // The zone gets its model first, then the speed, capacity and contracts, and the panel is
        // made last. The explicit Refresh draws these values at once, without waiting for a frame.
        DevZone &zone = ZoneObject(id);
        DevZoneModel &m = Zone(id, DevZoneType::ClerksRoom, {ZoneLevel({})}, true);
        zone.Init(m);
        m.TotalContractProductionSpeed = speed;
        m.TotalContractCapacity = capacity;
        sim.SetContractNumForTests(id, contracts);
        auto &panel = Mark<ContractGainProgressWorldPanel>(zone);
        panel.Refresh();
        return panel;
    }
    RecordingMarks marks;
    engine::Object counterTemplate;
};

TEST_F(ZoneMarkers, EachTapOpensItsPageOnlyWhileItsTroubleHolds) {
    // Sound and page are expected separately, because the story mark clicks even when it opens
    // nothing.
    struct Case {
        const char *name;
        // A function per row, as Mark is a template and needs the mark's type, which a table cell
        // cannot hold.
        std::function<ZoneTapMarker &(ZoneMarkers &, DevZone &)> make;
        TroubleType trouble;
        bool click;
        int page; // 0: none opens
    };
    // Each protest appears with its trouble and without it. The mood protest is tapped during
    // garbage, so another trouble must not open its page either. The sick-pet row does have its
    // trouble, but no pet is signed, so the tap stays silent.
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
        // Each case gets a zone of its own, from 101 on, so no trouble carries over from the row
        // before.
        ++id;
        DevZone &zone = ZoneObject(id);
        DevZoneModel &m = Zone(id, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
        zone.Init(m);
        ZoneTapMarker &mark = c.make(*this, zone);
        // Set after the mark exists: the mark has to look at the trouble when it is tapped, not
        // when it was made.
        m.UpdateDevZoneTroubleType(c.trouble);
        marks.heard.clear();
        engine::Finger finger;
        mark.onSelected(finger);
        std::vector<std::string> expected;
        // The click comes before the page in the expected order.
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
    // The marks do not repair anything themselves; they publish a request, and this handler
    // collects its trouble type.
    auto token = Nerith::Framework::EventBus::Global().Subscribe<DevZoneManualTroubleEvent>(
        [&](DevZoneManualTroubleEvent &e) { asked.push_back(e.TroubleType); });

    // Before the zone has its model the marks only warn.
    auto &garbage = Mark<DevZoneRoomGarbage>(zone);
    // With no model there is no trouble to ask about, yet the tap still sounds.
    garbage.OnGarbageClick();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(marks.heard, std::vector<std::string>{"click"});

    zone.Init(m);
    m.UpdateDevZoneTroubleType(TroubleType::Garbage);
    garbage.OnGarbageClick();
    // The garbage is still there, but a cleaning under way keeps the second tap from asking again.
    m.IsGarbageCleaning = true;
    garbage.OnGarbageClick();

    auto &outage = Mark<DevZoneTenantPowerOutage>(zone);
    m.IsGarbageCleaning = false;
    m.UpdateDevZoneTroubleType(TroubleType::PowerOutage);
    outage.OnPowerOutageClick();
    // The same rule for outages, with the maintenance flag in the place of the cleaning one.
    m.IsTroubleMaintains = true;
    outage.OnPowerOutageClick();
    // The handler writes to a local list, so the subscription ends before that list does.
    token.Dispose();
    EXPECT_EQ(asked, (std::vector<TroubleType>{TroubleType::Garbage, TroubleType::PowerOutage}));
    // Three garbage taps and two outage taps, of which two led to a request.
    EXPECT_EQ(marks.heard.size(), 5u) << "every garbage and outage tap clicks";
}

// The shown text gives whole contracts over capacity, the progress of the contract being made, and
// the colour. With 0.4 of 5 it is "0/5 0.40", so the bar is not the share of the capacity, which
// would be 0.08. At 5 of 5 nothing is left over, but the bar reads 1.00 and turns red.
TEST_F(ZoneMarkers, TheContractCounterShowsEmptyAFractionOrFullAndToastsWhyATapClaimsNothing) {
    struct Case {
        const char *name;
        float speed;
        int capacity;
        float contracts;
        const char *shown, *toast;
    };
    const Case cases[] = {
        {"a room making nothing", 0, 5, 0, "empty", "toast ClerksRoom_Tips_Empty 1610"},
        {"two and a bit of five", 0.1f, 5, 2.4f, "2/5 0.40 white", nullptr},
        {"under one", 0.1f, 5, 0.4f, "0/5 0.40 white", "toast ClerksRoom_Tips_Busy 1609"},
        {"full", 0.1f, 5, 5, "5/5 1.00 red", nullptr},
    };
    int id = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &panel = ClerksRoom(++id, c.speed, c.capacity, c.contracts);
        EXPECT_EQ(panel.Shown(), c.shown);
        // Rows without a toast hold at least one whole contract; there a tap would claim it, so
        // only their display is checked.
        if (!c.toast)
            continue;
        marks.heard.clear();
        panel.OnBtnClick();
        // The toast is the sole entry: unlike the garbage mark, the counter plays no click here.
        EXPECT_EQ(marks.heard, std::vector<std::string>{c.toast});
    }
}

TEST_F(ZoneMarkers, TheGarbageBarFillsTowardsStinkingAndHidesWhileCleaning) {
    // A round limit, so the bar's fill can be read as hundredths of the elapsed time.
    context.Settings.GarbageStinkingTime = 100;
    DevZone &zone = ZoneObject(9);
    DevZoneModel &m = Zone(9, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
    zone.Init(m);
    auto &bar = Mark<DevZoneGarbageProcessBar>(zone);
    bar.root = engine::Ref<engine::GameObject>(engine::world().createObject("Bar", &bar.transform()));
    bar.prograssBarImage = engine::Ref<engine::Image>(bar.root->addComponent<engine::Image>());
    // A known starting fill, so that an update without garbage can be seen to leave it alone.
    bar.prograssBarImage->setFillAmount(0);

    bar.update();
    EXPECT_FLOAT_EQ(bar.prograssBarImage->fillAmount(), 0) << "no garbage: nothing changes";
    host.ApplyRoomGarbageTrouble(m);
    // Moves the start back by 40 of the 100, hence a fill of 0.4.
    host.zoneArchives[9].TroubleEventTime = host.now - 40;
    bar.update();
    EXPECT_TRUE(bar.root->activeSelf());
    EXPECT_NEAR(bar.prograssBarImage->fillAmount(), 0.4f, 1e-5);
    EXPECT_EQ(host.GetRoomGarbageState(9), AppLogic::GarbageSubType::GarbageGeneration);

    // The age is now 40 + 60 = 100 and the fill reaches 1. The bar's own update then turns the
    // garbage to stinking; no garbage pass is run here.
    host.now += 60;
    bar.update();
    EXPECT_FLOAT_EQ(bar.prograssBarImage->fillAmount(), 1);
    EXPECT_EQ(host.GetRoomGarbageState(9), AppLogic::GarbageSubType::GarbageStinking) << "a full bar makes it stink";

    // The garbage has not been cleared yet; the cleaning flag alone hides the bar.
    m.IsGarbageCleaning = true;
    bar.update();
    EXPECT_FALSE(bar.root->activeSelf());
}

// A guide presses every contract counter at once: only the room with a whole contract gives one up.
TEST_F(ZoneMarkers, PressingEveryContractCounterCollectsOnlyTheReadyRoomsContract) {
    // Room 21 has less than one contract and room 22 one and a half, so a single press can take a
    // contract from just one of them.
    ClerksRoom(21, 0.5f, 3, 0.4f);
    ClerksRoom(22, 0.5f, 3, 1.5f);
    marks.heard.clear();
    // The result counts the counters pressed, not the contracts gained: the busy room is included.
    EXPECT_EQ(ContractGainProgressWorldPanel::ClickAll(), 2);
    // One whole contract is taken from 1.5 and the half in the making stays.
    EXPECT_NEAR(sim.GetContractNum(22), 0.5f, 1e-5);
    EXPECT_NEAR(sim.GetContractNum(21), 0.4f, 1e-5) << "the busy room keeps its part of a contract";
    EXPECT_EQ(marks.heard, std::vector<std::string>{"toast ClerksRoom_Tips_Busy 1609"});
}

} // namespace
