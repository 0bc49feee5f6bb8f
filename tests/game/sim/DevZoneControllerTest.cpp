/*
 * Scene-side zones and facilities are tested here against models: a zone object is created, Init
 * ties it to its model, and the tests then change the model and call an update method to push the
 * change into art objects and world UI bubbles. A tap, the star timer and activation are driven
 * through the engine harness, frame by frame where time matters. The fake presentation records
 * what the zone asks of the game, and Take reads those records back as strings. Upgrade effects
 * travel another way, through events published on the global bus.
 */
#include "tests/game/sim/PresentationFixture.h"

#include "game/actor/points/InteractionPoint.h"
#include "game/framework/events/EventBus.h"

#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace {

// Models and scene objects are made apart, so a test chooses when, or whether, Init joins them.
// The helpers build a plain two-level model, fetch a component from the zone's own object and
// count the world UI made from one template.
class DevZoneController : public PresentationTest {
public:
    // The two level rows are empty but present, so a test can raise the zone to level 2 or point
    // it at a next level.
    DevZoneModel &Model(int id, DevZoneType type = DevZoneType::SimpleRoom, bool built = true) {
        return Zone(id, type, {ZoneLevel({}), ZoneLevel({})}, built);
    }
    template <class T> T *Art(DevZone &zone) { return zone.DevZoneTransform()->gameObject().getComponent<T>(); }
    // Takes the bare kind and adds the template prefix itself. Tests use the count to show that
    // repeated updates keep to one bubble.
    int Made(const std::string &kind) { return worldTemplates.made["WorldUI_" + kind]; }
};

TEST_F(DevZoneController, WithoutAModelATapAndTheStarTimerDoNothing) {
    // Init is left out on purpose in this half: the zone has to take a tap and ten frames with no
    // model, keep its timer at 0 and never ask for a random interval.
    DevZone &zone = ZoneObject(7);
    h.step();
    engine::Finger finger;
    zone.onSelected(finger);
    h.step(10);
    EXPECT_TRUE(presentation.Take().empty());
    EXPECT_EQ(sim.SelectedDevZone, nullptr);
    EXPECT_EQ(zone.timer, 0);
    EXPECT_TRUE(presentation.rangeAsks.empty());

    // With a model the tap selects the zone and tells the pig bank.
    DevZoneModel &m = Model(7);
    m.CurrentState = DevZoneState::Operational;
    zone.Init(m);
    zone.onSelected(finger);
    EXPECT_EQ(sim.SelectedDevZone, &m);
    // Only the last record is compared, so whatever Init or the tap recorded before it is left
    // open.
    EXPECT_EQ(presentation.Take().back(), "pig bank select");
}

TEST_F(DevZoneController, TheFocusBoxTakesItsEdgeAndIgnoresTheHeight) {
    DevZone &zone = ZoneObject(8, {4, 2, 6});
    // Built by hand instead of through ZoneObject, so it has no focus box; the last check expects
    // false for it and not a failure.
    DevZone &boxless = *engine::world().createObject("DevZone_9")->addComponent<DevZone>();
    zone.Init(Model(8));
    boxless.Init(Model(9));
    // Moved after Init, so the box has to be worked out from the current position. With size {4,
    // 2, 6} at x = 10 it spans x from 8 to 12 and z from -3 to 3. Points on those edges count as
    // inside, 0.01 beyond does not, and heights of 50 and -9 make no difference.
    zone.transform().setPosition({10, 0, 0});
    EXPECT_TRUE(zone.IsInFocusBox({12, 50, 3}));
    EXPECT_TRUE(zone.IsInFocusBox({8, -9, -3}));
    EXPECT_FALSE(zone.IsInFocusBox({12.01f, 0, 0}));
    EXPECT_FALSE(zone.IsInFocusBox({10, 0, -3.01f}));
    EXPECT_FALSE(boxless.IsInFocusBox({0, 0, 0}));
}

TEST_F(DevZoneController, OneCountdownPerUpgradeHiddenOnceItEnds) {
    DevZone &zone = ZoneObject(10);
    DevZoneModel &m = Model(10);
    zone.Init(m);
    EXPECT_EQ(zone._worldUIUpgradeTime, nullptr);
    m.CurrentState = DevZoneState::Upgrading;
    zone.UpdateByModel(true);
    // The second update in the same state must find the countdown that is already there; a zone
    // that made one per update would show 2 below.
    zone.UpdateByModel(true);
    EXPECT_EQ(Made("DevZoneUpgradeTime"), 1);
    ASSERT_NE(zone._worldUIUpgradeTime, nullptr);
    // Held separately because the zone lets go of its own pointer when the upgrade ends, while the
    // countdown must still exist to be read as hidden.
    DevZoneUpgradeTime *countdown = zone._worldUIUpgradeTime;
    EXPECT_EQ(countdown->Model, &m);
    EXPECT_TRUE(countdown->Visible);
    EXPECT_EQ(countdown->transFollowTarget.get(), nullptr); // placed, not following
    m.CurrentState = DevZoneState::Operational;
    zone.UpdateByModel(true);
    EXPECT_EQ(zone._worldUIUpgradeTime, nullptr);
    EXPECT_FALSE(countdown->Visible);
}

TEST_F(DevZoneController, AManagerOfficeGetsOneStarLevelBubbleThreeUnitsUp) {
    DevZone &office = ZoneObject(11);
    DevZoneModel &m = Model(11, DevZoneType::ManagerOffice);
    office.Init(m);
    // Init has already run, so this is a second chance to make the bubble; the count of 1 shows
    // that it is reused.
    office.UpdateByModel(true);
    EXPECT_EQ(Made("DevZoneApartmentStarLevelBubble"), 1);
    ASSERT_NE(office._worldUIApartmentStarLevelBubble, nullptr);
    EXPECT_EQ(office._worldUIApartmentStarLevelBubble->offset, engine::vec3(0, 3, 0));
    DevZone &room = ZoneObject(12);
    room.Init(Model(12));
    EXPECT_EQ(room._worldUIApartmentStarLevelBubble, nullptr);

    // Clearing must also reset the zone's pointer, otherwise a later update would work on a bubble
    // that has been given up.
    office.ClearWorldUI(); // leaving the level
    EXPECT_EQ(office._worldUIApartmentStarLevelBubble, nullptr);
}

TEST_F(DevZoneController, AShopShowsItsBuffBubbleOnlyOnceBuilt) {
    DevZone &zone = ZoneObject(13);
    DevZoneModel &shop = Model(13, DevZoneType::Level1Shop, false);
    zone.Init(shop);
    EXPECT_EQ(zone._worldUIDevZoneSpecialTypeBuff, nullptr);
    // Level 0 is unbuilt, so this step to 1 is what makes the shop count as built. The explicit
    // update that follows then creates the bubble that Init held back.
    shop.SetLevel(1);
    zone.UpdateDevZoneSpecialTypeBuff();
    ASSERT_NE(zone._worldUIDevZoneSpecialTypeBuff, nullptr);
    EXPECT_TRUE(zone._worldUIDevZoneSpecialTypeBuff->Visible);
    // A zone that is no shop shows none.
    DevZone &room = ZoneObject(14);
    room.Init(Model(14));
    EXPECT_EQ(room._worldUIDevZoneSpecialTypeBuff, nullptr);
}

TEST_F(DevZoneController, AnUnbuiltZonesFacilitiesShowTheirArtDisabledAtTheFirstRowsLevel) {
    DevZoneModel &m = Model(15, DevZoneType::SimpleRoom, false);
    // The last argument of each row is the art level, which differs from the facility's own level.
    // Level 1 means the first row, that row says 3, and so the art listed under 3 is used. Taking
    // the facility level itself as the key would match neither entry.
    FacilityModel &bed = Facility(m, 151, {FacilityLevel({}, {}, {}, 3), FacilityLevel({}, {}, {}, 4)});
    auto *go = engine::world().createObject("Facility_151");
    auto *art = go->addComponent<ArtControlUpgradable>();
    engine::GameObject *lv3 = engine::world().createObject("Lv3", &go->transform());
    engine::GameObject *lv4 = engine::world().createObject("Lv4", &go->transform());
    art->UpgradableItemLevelArts = {{3, engine::Ref<engine::GameObject>(lv3)}, {4, engine::Ref<engine::GameObject>(lv4)}};
    auto *facility = go->addComponent<AppLogic::Facility>();
    facility->Init(bed);
    // Both objects are off here because of the zone: the facility's art depends on the state of
    // the zone that holds it as well as on its own row.
    EXPECT_FALSE(lv3->activeSelf());
    EXPECT_FALSE(lv4->activeSelf());

    // Built and operational: the current row's level, shown.
    m.SetLevel(1);
    m.CurrentState = DevZoneState::Operational;
    // The zone and the facility have separate levels, and both are raised before the update. The
    // facility reads its own level to pick the row and the zone's state to decide whether to show
    // it.
    bed.SetLevel(1);
    facility->UpdateByModel();
    EXPECT_TRUE(lv3->activeSelf());
    // While the zone upgrades its facilities' art is off.
    m.CurrentState = DevZoneState::Upgrading;
    facility->UpdateByModel();
    EXPECT_FALSE(lv3->activeSelf());
}

TEST_F(DevZoneController, ARoomAnchorIsNamedAfterItsZone) {
    DevZone &zone = ZoneObject(7);
    auto *anchor = engine::world().createObject("Anchor", zone.DevZoneTransform());
    // The component is added while the object is off and gets its activation afterwards, with the
    // parent zone already in place. The id it registers is the fixed prefix followed by that
    // zone's id, here 7.
    anchor->setActive(false);
    auto *select = anchor->addComponent<GuideRoomSelect>();
    anchor->setActive(true);
    EXPECT_EQ(select->RegisteredId, "选择房间7");
    EXPECT_EQ(presentation.Take(), std::vector<std::string>{"anchor 选择房间7 on Anchor"});
}

// Runs a table of states, conditions and player levels through Init and checks three state art
// groups and the frame bubble. Met conditions show the build art on an unbuilt zone and the
// upgrade art on an operational one. Unmet conditions matter only while unbuilt: the first one
// must be the player level for the frame to appear, and the level must have reached the frame
// value.
TEST_F(DevZoneController, StateArtAndTheFrameBubbleFollowStateConditionsAndPlayerLevel) {
    using Cond = std::shared_ptr<cfg::Hearthold::ConditionBase>;
    auto gpl = [] { return Cond(std::make_shared<cfg::Hearthold::Condition_GlobalPlayerLevel>()); };
    auto star = [] { return Cond(std::make_shared<cfg::Hearthold::Condition_ApartmentStarLevel>()); };
    auto facility = [] { return Cond(std::make_shared<cfg::Hearthold::Condition_FacilityLevel>()); };
    // The last four flags are the expected results. With a frame value of 5, player level 4 gives
    // notReach and level 5 gives the frame instead. A star-level condition brings notReach back
    // even at level 9, so both can be on together. With a facility condition in first place, the
    // player level behind it is not looked at and nothing shows.
    struct Case {
        const char *name;
        DevZoneState state;
        bool meet;
        int playerLevel;
        std::vector<Cond> conditions;
        bool build, upgrade, notReach, frame;
    };
    // The zone's frame value is 5.
    const Case cases[] = {
        {"unbuilt, conditions met", DevZoneState::Unbuilt, true, 0, {gpl()}, true, false, false, false},
        {"operational, conditions met", DevZoneState::Operational, true, 0, {gpl()}, false, true, false, false},
        {"operational, not met", DevZoneState::Operational, false, 9, {gpl()}, false, false, false, false},
        {"below the frame value", DevZoneState::Unbuilt, false, 4, {gpl()}, false, false, true, false},
        {"at the frame value", DevZoneState::Unbuilt, false, 5, {gpl()}, false, false, false, true},
        {"a star-level condition", DevZoneState::Unbuilt, false, 5, {star()}, false, false, true, false},
        {"a star-level condition after the player level", DevZoneState::Unbuilt, false, 9, {gpl(), star()}, false, false, true, true},
        {"another first condition", DevZoneState::Unbuilt, false, 5, {facility(), gpl()}, false, false, false, false},
        {"no conditions", DevZoneState::Unbuilt, false, 5, {}, false, false, false, false},
        {"under construction", DevZoneState::UnderConstruction, false, 9, {gpl()}, false, false, false, false},
    };
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh id, from 101 up, so no zone inherits bubbles or art from the
        // case before.
        DevZone &zone = ZoneObject(++id);
        DevZoneModel &m = Model(id, DevZoneType::SimpleRoom, c.state != DevZoneState::Unbuilt);
        InfoOf(m).FrameValue = 5;
        // The model takes a plain pointer to this row, and the shared pointer here is its only
        // owner. The row dies at the end of the pass, which is why the model's pointer is cleared
        // there.
        auto next = std::make_shared<DevZoneLevelInfo>();
        next->UnlockConditions = c.conditions;
        m.NextLevelInfo = next.get();
        m.CurrentState = c.state;
        // All inputs are set before Init, since the art and the frame are checked straight after
        // it with no update between.
        m.SetMeetNextLevelUnlockCondition(c.meet);
        presentation.playerLevel = c.playerLevel;
        zone.Init(m);
        auto *art = Art<ArtControlDevZoneState>(zone);
        EXPECT_EQ(art->CurrentState(), c.state);
        EXPECT_EQ(art->CanBuildArts[0]->activeSelf(), c.build);
        EXPECT_EQ(art->CanUpgradeArts[0]->activeSelf(), c.upgrade);
        EXPECT_EQ(art->NotCanUpgradeAndPreviewNotReachArts[0]->activeSelf(), c.notReach);
        EXPECT_EQ(zone._worldUIDevZoneFrameCondition != nullptr, c.frame);
        if (c.frame) {
            // Met later: the frame goes away.
            m.SetMeetNextLevelUnlockCondition(true);
            zone.UpdateDevZoneFrameCondition();
            EXPECT_EQ(zone._worldUIDevZoneFrameCondition, nullptr);
        }
        // Must run before the row goes out of scope, or the model, which outlives the pass, would
        // point at freed memory.
        m.NextLevelInfo = nullptr;
    }
}

TEST_F(DevZoneController, AnOccupiedRoomDropsAStarWhenItsIntervalRunsOut) {
    DevZone &zone = ZoneObject(20);
    DevZoneModel &m = Model(20);
    zone.Init(m);
    h.step(3);
    EXPECT_TRUE(presentation.rangeAsks.empty()); // an empty room counts nothing
    // These values are handed out in order in place of random ones, so the first interval is half
    // a second and the second is 40.
    presentation.ranges = {0.5f, 40};
    m.CurDevZoneRoomStatus = DevZoneRoomStatus::LeaseNotExpired;
    // The frame that draws an interval does not count it down: the timer still reads the full 0.5
    // after a step of 0.25. Two more steps take it through 0.25 to 0, and the star drops on the
    // second. Both numbers are exact in binary, so no rounding can shift the drop by a frame.
    h.step(1, 0.25);
    ASSERT_EQ(presentation.rangeAsks.size(), 1u);
    EXPECT_EQ(presentation.rangeAsks[0], std::make_pair(30.f, 90.f));
    EXPECT_FLOAT_EQ(zone.timer, 0.5f);
    h.step(1, 0.25);
    EXPECT_TRUE(presentation.Take().empty());
    h.step(1, 0.25);
    EXPECT_EQ(presentation.Take(), std::vector<std::string>{"star 20"});
    h.step(1, 0.25); // the next frame draws a new interval
    EXPECT_EQ(presentation.rangeAsks.size(), 2u);
    EXPECT_FLOAT_EQ(zone.timer, 40);
    // Once the tenant is gone the timer stands still at 40; it neither runs on to 39.75 nor
    // resets.
    m.CurDevZoneRoomStatus = DevZoneRoomStatus::NoTenant;
    h.step(1, 0.25);
    EXPECT_FLOAT_EQ(zone.timer, 40);
}

// Init is expected to do all the binding in one call: gather child interaction points, hand them
// the model's interaction time, and bring the build, state, tenant and electric meter art into
// line with the model. The model is therefore filled in first.
TEST_F(DevZoneController, InitCollectsTheZonesPiecesAndBindsTheArt) {
    DevZone &zone = ZoneObject(30);
    auto *hidden = engine::world().createObject("Point", zone.DevZoneTransform());
    auto *point = hidden->addComponent<InteractionPoint>();
    // Turned off before Init, so that a search limited to active children would miss the point.
    hidden->setActive(false);
    DevZoneModel &m = Model(30);
    m.CurrentState = DevZoneState::Operational;
    m.InteractionTime = 4;
    m.CurDevZoneRoomStatus = DevZoneRoomStatus::NoTenant;
    zone.Init(m);
    EXPECT_EQ(zone.InteractionPoints, std::vector<InteractionPoint *>{point}); // inactive ones too
    EXPECT_TRUE(hidden->activeSelf());                                       // a built zone turns them on
    EXPECT_EQ(point->InteractionTime, 4);
    EXPECT_TRUE(Art<GamePlayControlEnableWhenBuilt>(zone)->LastIsBuilt);
    EXPECT_EQ(Art<ArtControlDevZoneState>(zone)->BuiltArts[0]->activeSelf(), true);
    EXPECT_EQ(Art<ArtControlDevZoneTenantState>(zone)->CurrentState(), DevZoneRoomStatus::NoTenant);
    EXPECT_TRUE(Art<ArtControlDevZoneTenantState>(zone)->NoTenantArts[0]->activeSelf());
    EXPECT_TRUE(Art<ArtControlElectricMeterNox>(zone)->NormalArts[0]->activeSelf());
    EXPECT_FALSE(Art<ArtControlElectricMeterNox>(zone)->BadArts[0]->activeSelf());
    EXPECT_NE(zone.FocusBox, nullptr);
    EXPECT_EQ(zone.StarDropTransform->gameObject().name, "StarDrop");
    zone.UpdateIncomeFloatText(120);
    // The second amount replaces the first in the same bubble: the value is 80, not the sum of
    // 200, and only one bubble has been made.
    zone.UpdateIncomeFloatText(80);
    ASSERT_NE(zone._worldUIDevZoneInComeFloatinge, nullptr);
    EXPECT_EQ(zone._worldUIDevZoneInComeFloatinge->Value, 80u);
    EXPECT_EQ(Made("DevZoneInComeFloating"), 1);
}

} // namespace

namespace {

// An unbuilt zone shows no level's art, only what stands outside the levels (its plinth); its first level's
// art is still the one a highlight would copy. Built, the level's own art shows.
TEST_F(DevZoneController, AnUnbuiltZoneShowsNoLevelArtAndKeepsItsFirstForTheHighlight) {
    DevZone &zone = ZoneObject(40);
    auto *art = Art<ArtControlUpgradable>(zone);
    engine::GameObject *levels[2];
    for (int i = 0; i < 2; ++i) {
        levels[i] = engine::world().createObject("Lv" + std::to_string(i + 1), zone.DevZoneTransform());
        // The art is keyed by level number, 1 and 2, so level 2 selects levels[1]. The list is
        // filled before Init because Init already applies it.
        art->UpgradableItemLevelArts.push_back({i + 1, engine::Ref<engine::GameObject>(levels[i])});
    }
    DevZoneModel &m = Model(40, DevZoneType::SimpleRoom, false);
    zone.Init(m);
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_FALSE(levels[1]->activeSelf());
    // The highlight source is tracked apart from visibility: it points at the first level's art
    // although that object is off.
    EXPECT_EQ(art->CurrentHighLightArtShowed, levels[0]);
    m.SetLevel(2);
    zone.UpdateByModel(false);
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_TRUE(levels[1]->activeSelf());
    EXPECT_EQ(art->CurrentHighLightArtShowed, levels[1]);
}

// Two events are followed to their receivers. A zone event plays the zone's own upgrade effect,
// and the top-level effect too because the model has a single row. The facility's effect waits for
// the facility's own event.
TEST_F(DevZoneController, AFinishedLevelRefreshesTheArtAndPlaysTheEffectsOfItsOwnZoneOnly) {
    DevZone &zone = ZoneObject(40);
    DevZone &other = ZoneObject(41);
    zone.DevZoneTransform()->gameObject().addComponent<ArtControlUpgradeParticle>();
    zone.DevZoneTransform()->gameObject().addComponent<ArtControlReachMaxLvParticle>();
    DevZoneModel &m = Zone(40, DevZoneType::SimpleRoom, {ZoneLevel({})}); // one level: at the top
    FacilityModel &bed = Facility(m, 401, {FacilityLevel({}), FacilityLevel({})});
    auto *bedObject = engine::world().createObject("Facility_401");
    bedObject->addComponent<ArtControlUpgradable>();
    auto *bedParticle = bedObject->addComponent<ArtControlUpgradeParticle>();
    auto *bedController = bedObject->addComponent<AppLogic::Facility>();
    zone.Init(m);
    other.Init(Model(41));
    bedController->Init(bed);
    // The model is given its way back to the scene component by hand; this and both Init calls
    // come before any event is published.
    bed.RefController = bedController;
    // A control re-applies only when its own zone is told.
    Art<ArtControlDevZoneState>(other)->CanBuildArts[0]->setActive(true);

    DevZoneUpgradeEvent done;
    done.DevZoneModel = &m;
    Nerith::Framework::EventBus::Global().Publish(done);
    EXPECT_EQ(Art<ArtControlUpgradeParticle>(zone)->PlayCount, 1);
    EXPECT_EQ(Art<ArtControlReachMaxLvParticle>(zone)->PlayCount, 1);
    // The bed belongs to the upgraded zone and still does not play, since no event has named the
    // bed itself.
    EXPECT_EQ(bedParticle->PlayCount, 0);
    // Still as the test set it by hand, so the event for zone 40 did not make zone 41's control
    // apply its art again.
    EXPECT_TRUE(Art<ArtControlDevZoneState>(other)->CanBuildArts[0]->activeSelf());

    FacilityUpgradeEvent facilityDone;
    facilityDone.FacilityModel = &bed;
    Nerith::Framework::EventBus::Global().Publish(facilityDone);
    EXPECT_EQ(bedParticle->PlayCount, 1);
}

} // namespace

namespace {

TEST_F(DevZoneController, FacilitiesAreSortedByTheirRowsAndADuplicateIdKeepsTheFirst) {
    auto *go = engine::world().createObject("DevZone_1001");
    // Kept off until the id and the facility list are filled in, because the map is built on
    // activation and not by Init. Activating first would build it from empty fields.
    go->setActive(false);
    auto facility = [&](int id, const char *name) {
        auto *f = engine::world().createObject(name, &go->transform())->addComponent<AppLogic::Facility>();
        f->FacilityId = id;
        return f;
    };
    // The order of creation is also the order of the children under the zone, which the last check
    // relies on.
    auto *third = facility(10013, "Third"), *first = facility(10011, "First"), *again = facility(10011, "Again"),
         *unknown = facility(99999, "Unknown");
    auto *zone = go->addComponent<DevZone>();
    zone->DevZoneId = 1001;
    zone->FacilitieList = {third, unknown, first, again};
    go->setActive(true); // first active
    // Four entries give three keys: 10011 is listed twice, while 99999 keeps its place and, as the
    // log check shows, causes no error.
    ASSERT_EQ(zone->FacilityMap.size(), 3u);
    EXPECT_EQ(zone->FacilityMap.at(10011), first);
    EXPECT_EQ(zone->FacilityMap.at(10013), third);
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              std::vector<std::string>{"DevZone 1001: facility id 10011 is listed twice; the first one is kept"});
    // This zone has no StarDrop object like the one the fixture's zones carry, so another
    // transform has to stand in.
    EXPECT_EQ(zone->StarDropTransform, &third->transform()); // the first child
}

} // namespace
