/*
 * Drives the sim's zone selection against a recording presentation and a real camera object, and
 * checks the balance between what a selection takes and what a close gives back. A fresh selection
 * pushes one camera state and one move lock, then opens the page that fits the zone; moving to
 * another zone reuses both. Closing pops them and either restores the saved view, keeps the
 * current offset or frames the zone at the initial size. The tests read the outcome from the
 * selected zone, the stack and lock counts and the recorded calls, so they drain the record with
 * Take before the step they want to see alone.
 */
#include "tests/game/sim/PresentationFixture.h"

#include "game/ui/framework/UIPageId.h"

#include <gtest/gtest.h>

using namespace simtest;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;

namespace {

// Adds short helpers to the presentation fixture. The camera belongs to the fixture, so Stack and
// Locks also count what an earlier selection in the same test left behind.
class ZoneSelection : public PresentationTest {
public:
    // A room at level 1 of two, in the given state; its tenant's lease expired when asked.
    DevZoneModel &Room(int id, DevZoneState state, bool leaseExpired = false, DevZoneType type = DevZoneType::SimpleRoom) {
        // The second level leaves the zone something to upgrade to. Only Unbuilt makes a zone that
        // is not built, so UnderConstruction and Upgrading rooms count as built here.
        DevZoneModel &zone = Zone(id, type, {ZoneLevel({}), ZoneLevel({})}, state != DevZoneState::Unbuilt);
        if (leaseExpired) {
            // The tenant is held through a pointer, so its address stays the same when the vector
            // grows and the zone it was signed to keeps a valid tenant for the whole test.
            auto &t = ownTenants.emplace_back(std::make_unique<FakeTenant>());
            t->leaseExpired = true;
            SignTenant(zone, *t);
        }
        // The state is written last, so the requested one stands whatever creating the zone or
        // signing the tenant did to it.
        zone.CurrentState = state;
        return zone;
    }
    // Lets a test name a state by number. Passing 0 means that no state was chosen: the selection
    // then records state 1, as the table below expects.
    UIStateId S(int v) { return static_cast<UIStateId>(v); }
    int Stack() const { return static_cast<int>(camera->cameraStateStack.size()); }
    int Locks() const { return camera->DisableMovesCount(); }
    std::vector<std::unique_ptr<FakeTenant>> ownTenants;
};

// Runs one table over fresh selections and switches. The guide flag matters only for a fresh
// selection: an expired lease then gives the operate page, while a switch during a guide still
// gives the lease page.
TEST_F(ZoneSelection, ThePageFitsTheZoneAndTheSelectionSavesTheCameraOnce) {
    struct Case {
        const char *name;
        DevZoneState state;
        bool leaseExpired, guide, alreadyOnPage;
        // The state handed to the selection, to be compared with fromState, the state it should
        // remember. A fresh selection given 9 keeps 9, but a switch given 9 still expects 1,
        // because the state of the first opening is retained.
        int assignState;
        Kind page;
        int fromState, stack, locks;
    };
    const Case cases[] = {
        {"operational", DevZoneState::Operational, false, false, false, 0, Kind::Operate, 1, 1, 1},
        {"a chosen state to return to", DevZoneState::Operational, false, false, false, 9, Kind::Operate, 9, 1, 1},
        {"unbuilt", DevZoneState::Unbuilt, false, false, false, 0, Kind::Build, 1, 1, 1},
        {"under construction", DevZoneState::UnderConstruction, false, false, false, 0, Kind::Build, 1, 1, 1},
        {"upgrading", DevZoneState::Upgrading, false, false, false, 0, Kind::Build, 1, 1, 1},
        {"lease expired", DevZoneState::Operational, true, false, false, 0, Kind::RenewContract, 1, 1, 1},
        {"lease expired in a guide", DevZoneState::Operational, true, true, false, 0, Kind::Operate, 1, 1, 1},
        // Already on a focus page (opened from state 1 for another zone): a switch, no second save or lock.
        {"switch to an operational zone", DevZoneState::Operational, false, false, true, 9, Kind::Operate, 1, 1, 1},
        {"switch to an expired lease in a guide", DevZoneState::Operational, true, true, true, 0, Kind::RenewContract, 1, 1, 1},
        {"switch to an unbuilt zone", DevZoneState::Unbuilt, false, false, true, 0, Kind::Build, 1, 1, 1},
    };
    int id = 2000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases leave their pages open, so the shared presentation and camera are brought back
        // to zero by hand. Without this the second case would already find one saved camera state
        // and one lock.
        presentation = FakePresentation();
        camera->cameraStateStack.clear();
        while (camera->DisableMovesCount() > 0) camera->SetDisableMoves(false);
        // Each case gets its own sim, so no selection carries over from the case before. It has to
        // be given the presentation and camera here, since the fixture wires only its own sim.
        AppLogic::SimManager s;
        s.SetPresentationNeighbours(&presentation);
        s.MainCamera = camera;
        if (c.alreadyOnPage) {
            DevZoneModel &first = Room(++id, DevZoneState::Operational);
            // Opens a focus page for a different zone first, which takes the one save and lock
            // that the switch must not repeat. Its calls are then thrown away, so the checks below
            // see those of the switch alone.
            ASSERT_TRUE(s.SelectDevZone(first, -1, false, S(0), true, false));
            presentation.Take();
        }
        // Set after the first selection, so the guide influences only the selection under test.
        presentation.guideRunning = c.guide;
        DevZoneModel &zone = Room(++id, c.state, c.leaseExpired);
        ASSERT_TRUE(s.SelectDevZone(zone, -1, false, S(c.assignState), true, false));
        EXPECT_TRUE(presentation.pages[c.page].open);
        EXPECT_EQ(presentation.pages[c.page].zone, &zone);
        // A switch must also close the page it came from; a page left open next to the right one
        // fails here.
        for (Kind other : {Kind::Build, Kind::Operate, Kind::RenewContract})
            if (other != c.page) {
                EXPECT_FALSE(presentation.pages[other].open);
            }
        EXPECT_EQ(s.SelectedDevZone, &zone);
        EXPECT_EQ(static_cast<int>(s.fromState), c.fromState);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Locks(), c.locks);
        // Only a fresh selection opens animated (the lease page never) and opens the top bar.
        const auto calls = presentation.Take();
        // Guards the front and back reads below, which are undefined on an empty vector.
        ASSERT_FALSE(calls.empty());
        // The first recorded call is the page opening and the last is the top bar, if it was
        // opened at all. For a fresh lease page the first must lack the word animated while the
        // last is still the animated top bar.
        const bool animated = calls.front().find("animated") != std::string::npos;
        EXPECT_EQ(animated, !c.alreadyOnPage && c.page != Kind::RenewContract) << calls.front();
        EXPECT_EQ(calls.back() == "top bar animated", !c.alreadyOnPage) << calls.back();
    }
}

// The same facility id is passed to both zones. For the unbuilt one the build page opens and the
// id goes nowhere; for the operational one it reaches the operate page.
TEST_F(ZoneSelection, AFacilityIsSelectedOnlyOnTheOperatePage) {
    DevZoneModel &unbuilt = Room(3001, DevZoneState::Unbuilt);
    ASSERT_TRUE(sim.SelectDevZone(unbuilt, 10011, true, S(0), true, false));
    EXPECT_TRUE(presentation.pages[Kind::Build].open);
    EXPECT_TRUE(presentation.pages[Kind::Operate].selectedFacilities.empty());
    // Ends the first selection, so the next call is a fresh one and not a switch from the build
    // page.
    sim.CloseDevZoneFocusPage(UIPageId::DevZoneBuildPage, false);

    DevZoneModel &room = Room(3002, DevZoneState::Operational);
    ASSERT_TRUE(sim.SelectDevZone(room, 10011, true, S(0), true, true));
    EXPECT_EQ(presentation.pages[Kind::Operate].selectedFacilities, std::vector<int>{10011});
    EXPECT_EQ(presentation.pages[Kind::Operate].guidance, 1);
    EXPECT_TRUE(presentation.pages[Kind::Operate].backInitCamera);
    EXPECT_TRUE(presentation.pages[Kind::Operate].lastNeedCameraFocus);
}

// A switch to the zone already shown must not even reopen its page, hence the empty record.
TEST_F(ZoneSelection, SwitchingToTheShownZoneDoesNothingAndAnotherKindReplacesThePage) {
    DevZoneModel &a = Room(3101, DevZoneState::Operational);
    DevZoneModel &expired = Room(3102, DevZoneState::Operational, true);
    ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(4), true, false));
    presentation.Take();
    sim.SwitchSelectedDevZone(a, true);
    EXPECT_TRUE(presentation.Take().empty());

    sim.SwitchSelectedDevZone(expired, true);
    // The old page closes before the new one opens, and the new page inherits state 4 from the
    // original selection.
    EXPECT_EQ(presentation.Take(), (std::vector<std::string>{"close DevZoneOperatePage", "open TenantRenewContractPage from 4"}));
    EXPECT_EQ(sim.SelectedDevZone, &expired);
    // The first zone stays on record while the current one moves on. Comparing the two tells
    // whether the selection has moved by the time it closes.
    EXPECT_EQ(sim.InitSelectedDevZone, &a);
    EXPECT_EQ(Stack(), 1);
    EXPECT_EQ(Locks(), 1);
}

TEST_F(ZoneSelection, EveryCloseKindGivesBackExactlyWhatItsSelectionTook) {
    DevZoneModel &a = Room(3201, DevZoneState::Operational);
    DevZoneModel &b = Room(3202, DevZoneState::Operational);
    for (DevZoneModel *m : {&a, &b}) {
        DevZone &controller = ZoneObject(m->Id());
        // Places the anchors at x = 1 and x = 2, so the final framing check can tell which of the
        // two zones the camera went to.
        controller.transform().setPosition({static_cast<float>(m->Id() - 3200), 0, 7});
        controller.Init(*m);
        m->SetDevZoneControllerRef(&controller);
    }
    camera->sizeInit = 12;
    // The three ways to end a selection: back to the earlier view, to the initial framing, or on
    // to another page.
    const std::function<void()> closes[] = {
        [&] { sim.CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, false); },
        [&] { sim.CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, true); },
        [&] { sim.CloseDevZoneFocusPageAndOpen(UIPageId::DevZoneOperatePage, UIPageId::IncomeStatisticsPage); },
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // Repeating makes an imbalance add up: a close that forgot one lock would leave 10 of them
        // after the loop. The odd rounds move to the second zone first, so both kinds of ending
        // are covered.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(0), true, false));
            if (i % 2) sim.SwitchSelectedDevZone(b, true); // a selection that moved on
            closes[kind]();
        }
        EXPECT_EQ(Stack(), 0);
        EXPECT_EQ(Locks(), 0);
        EXPECT_EQ(sim.SelectionLine(), "sim selection: none");
    }
    // The initial framing looks at the selected zone's anchor at the initial size.
    ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(0), true, false));
    sim.SwitchSelectedDevZone(b, true);
    sim.CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, true);
    // Jumps the camera tween to its end, so the final view can be read without stepping frames.
    // The expected x of 2 is that of zone 3202, the zone switched to, not the one first selected.
    camera->focusTween.complete();
    EXPECT_EQ(camera->FinalOffset(), engine::vec3(2, 0, 7));
    EXPECT_EQ(camera->Size(), 12);
}

TEST_F(ZoneSelection, ClosingRestoresTheViewAndTellsTheNeighbours) {
    DevZoneModel &a = Room(3301, DevZoneState::Operational);
    DevZoneModel &b = Room(3302, DevZoneState::Operational);
    // This is the view the selection saves. The camera is moved away afterwards, so getting (1, 2,
    // 3) and size 10 back proves a restore and not a camera that stood still.
    camera->DirectSet({1, 2, 3}, 10);
    ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(0), true, false));
    EXPECT_EQ(sim.SelectionLine(), "sim selection: zone 3301 from state1, camera states 1, move locks 1");
    camera->DirectSet({9, 9, 9}, 5);
    presentation.Take();
    sim.CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, false);
    // The order is part of the check: the page closes first, then the tasks hear of the zone, then
    // the pig bank is unselected.
    EXPECT_EQ(presentation.Take(), (std::vector<std::string>{"close page 6 animated", "task check 3301", "pig bank unselect"}));
    camera->focusTween.complete();
    EXPECT_EQ(camera->FinalOffset(), engine::vec3(1, 2, 3)); // same zone: back to the saved view
    EXPECT_EQ(camera->Size(), 10);
    EXPECT_FALSE(camera->LastPopKeepOffset);

    // A selection that moved on keeps the current offset and zooms out to the largest size.
    ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(0), true, false));
    sim.SwitchSelectedDevZone(b, true);
    // Differs from both the saved view and the anchors, so the offset (4, 4, 4) afterwards can
    // only be the one the player had.
    camera->DirectSet({4, 4, 4}, 30);
    sim.CloseDevZoneFocusPage(UIPageId::DevZoneOperatePage, false);
    camera->focusTween.complete();
    EXPECT_EQ(camera->FinalOffset(), engine::vec3(4, 4, 4));
    EXPECT_EQ(camera->Size(), camera->sizeMinMax.y);
    EXPECT_TRUE(camera->LastPopKeepOffset && camera->LastPopMaxSize);
}

// Calls the framing four times, supplying one more piece before each of the first three repeats
// and removing the camera for the last, so every call names a different missing piece.
TEST_F(ZoneSelection, TheInitialFramingSaysWhatIsMissingAndChangesNothing) {
    DevZoneModel &a = Room(3401, DevZoneState::Operational);
    sim.SetCameraInitState();
    ASSERT_TRUE(sim.SelectDevZone(a, -1, false, S(0), true, false));
    sim.SetCameraInitState();
    // A controller on a plain object exists but has no zone transform, which separates the third
    // warning from the second.
    DevZone &bare = *engine::world().createObject("DevZone_3401")->addComponent<DevZone>();
    a.SetDevZoneControllerRef(&bare);
    sim.SetCameraInitState();
    auto *savedCamera = sim.MainCamera;
    DevZone &controller = ZoneObject(3401);
    a.SetDevZoneControllerRef(&controller);
    sim.MainCamera = nullptr;
    sim.SetCameraInitState();
    sim.MainCamera = savedCamera;
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"SimManager.SetCameraInitState skipped: SelectedDevZone is null.",
                                        "SimManager.SetCameraInitState skipped: RefController is null for DevZone 3401.",
                                        "SimManager.SetCameraInitState skipped: DevZoneTransform is null for DevZone 3401.",
                                        "SimManager.SetCameraInitState skipped: MainCamera is null."}));
    // Both counts come from the single selection above; the skipped framings neither add to them
    // nor focus the camera.
    EXPECT_EQ(Stack(), 1);
    EXPECT_EQ(Locks(), 1);
    EXPECT_EQ(camera->FocusCount, 0);
}

TEST_F(ZoneSelection, AnUnknownIdOrAPageThatDoesNotOpenChangesNothing) {
    DevZoneModel &a = Room(3501, DevZoneState::Operational);
    EXPECT_FALSE(sim.SelectDevZone(999, -1));
    EXPECT_FALSE(sim.SelectDevZoneWithId(998, -1, false, S(0), true));
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              (std::vector<std::string>{"SimManager.SelectDevZone: no DevZone 999 in the current level",
                                        "SimManager.SelectDevZoneWithId: no DevZone 998 in the current level"}));
    EXPECT_TRUE(presentation.Take().empty());
    h.log().clear();

    // The fake now declines to open the operate page. The selection must return false and end with
    // no saved state, no lock and no selected zone, or the camera would stay locked with no page
    // to close.
    presentation.refuse.insert(Kind::Operate);
    EXPECT_FALSE(sim.SelectDevZone(a, -1, false, S(0), true, false));
    EXPECT_EQ(Stack(), 0);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(sim.SelectedDevZone, nullptr);
    EXPECT_EQ(sim.SelectionLine(), "sim selection: none");
}

TEST_F(ZoneSelection, FramingNeedsAControllerWithAFocusBoxAndKeepsTheTopBarClear) {
    DevZoneModel &a = Room(3601, DevZoneState::Operational);
    // Three calls that must be ignored: no zone, a zone without a controller, and a controller
    // without a focus box.
    sim.FocusCameraAtSimObject(nullptr, nullptr, 1);
    sim.FocusCameraAtSimObject(&a, nullptr, 1); // no controller
    DevZone &bare = *engine::world().createObject("DevZone_3601")->addComponent<DevZone>();
    bare.Init(a);
    a.SetDevZoneControllerRef(&bare);
    sim.FocusCameraAtSimObject(&a, nullptr, 1); // no focus box
    EXPECT_EQ(camera->FocusCount, 0);

    // The box is given by its full size, 6 by 2 by 8, while bounds hold half sizes, hence the
    // extents (3, 1, 4) below. The centre follows the zone's position.
    DevZone &controller = ZoneObject(3601, {6, 2, 8});
    controller.transform().setPosition({10, 0, 0});
    controller.Init(a);
    a.SetDevZoneControllerRef(&controller);
    auto *view = engine::world().createUiObject("View")->getComponent<engine::RectTransform>();
    auto *mask = engine::world().createUiObject("Mask")->getComponent<engine::RectTransform>();
    view->sizeDelta = {1000, 1800};
    mask->sizeDelta = {1000, 200};
    mask->anchoredPosition = {0, 800};
    presentation.mask = mask;
    sim.FocusCameraAtSimObject(&a, view, 1.5f);
    EXPECT_EQ(camera->FocusCount, 1);
    EXPECT_EQ(camera->LastFocusBounds.center, engine::vec3(10, 0, 0));
    EXPECT_EQ(camera->LastFocusBounds.extents, engine::vec3(3, 1, 4));
    EXPECT_EQ(camera->LastViewMultiple, 1.5f);
    // Equality alone would also hold if the mask made no difference to the space; the check after
    // it rules that out.
    EXPECT_EQ(camera->LastFocusSpace, camera->GetAvailableSpaceUpon(view, mask));
    EXPECT_NE(camera->LastFocusSpace, camera->GetAvailableSpaceUpon(view, nullptr));
}

TEST_F(ZoneSelection, AZoneSoundLoopsWhileTheOperatePageShowsAndARoomPlaysNothing) {
    DevZoneModel &laundry = Room(3701, DevZoneState::Operational, false, DevZoneType::LaundryRoom);
    DevZoneModel &room = Room(3702, DevZoneState::Operational);
    ASSERT_TRUE(sim.SelectDevZone(laundry, -1, false, S(0), true, false));
    presentation.Take();
    // Without an argument the selected zone's sound plays.
    sim.PlayDevZoneSound(); // the operate state's entry
    ASSERT_NE(sim.audioSource, nullptr);
    sim.StopDevZoneSound();
    EXPECT_EQ(sim.audioSource, nullptr);
    EXPECT_EQ(presentation.Take(), (std::vector<std::string>{"play sfx_amb_devzone_laundryroom", "stop Sound0 fade 0"}));
    // A simple room has no clip, so no source is made, and the stop that follows has nothing to do
    // and records nothing.
    sim.PlayDevZoneSound(&room);
    EXPECT_EQ(sim.audioSource, nullptr);
    sim.StopDevZoneSound();
    EXPECT_TRUE(presentation.Take().empty());

    // The clip names can't be derived from the type names: PowerRoom, for one, plays the
    // electricroom clip. A type without a clip gives null, which callers must expect.
    const std::pair<DevZoneType, const char *> clips[] = {
        {DevZoneType::LaundryRoom, "sfx_amb_devzone_laundryroom"}, {DevZoneType::PropertyOffice, "sfx_amb_devzone_propertyroom"},
        {DevZoneType::ManagerOffice, "sfx_amb_devzone_managerroom"}, {DevZoneType::PowerRoom, "sfx_amb_devzone_electricroom"},
        {DevZoneType::Gym, "sfx_amb_devzone_gymroom"},           {DevZoneType::ClerksRoom, "sfx_amb_devzone_clerkroom"},
        {DevZoneType::Lounge, "sfx_amb_devzone_loungeroom"},       {DevZoneType::CleanRoom, "sfx_amb_devzone_cleanroom"},
    };
    for (auto [type, clip] : clips) EXPECT_STREQ(AppLogic::SimManager::DevZoneSoundName(type), clip);
    EXPECT_EQ(AppLogic::SimManager::DevZoneSoundName(DevZoneType::Level1Shop), nullptr);
}

TEST_F(ZoneSelection, AMissingCurrencyGoesToItsShopCategory) {
    using T = cfg::Hearthold::GameCurrencyType;
    // Cash and diamonds open their shop category and then report why the player came, with texts
    // meaning not enough cash and not enough diamonds. Contracts open category 1 and report
    // nothing.
    sim.OnCurrencyRequirementGoTo(T::Cash);
    sim.OnCurrencyRequirementGoTo(T::Diamond);
    sim.OnCurrencyRequirementGoTo(T::Contract);
    EXPECT_EQ(presentation.Take(), (std::vector<std::string>{"shop 4", "shop enter 现金不足", "shop 6",
                                                             "shop enter 钻石不足", "shop 1"}));
}

} // namespace
