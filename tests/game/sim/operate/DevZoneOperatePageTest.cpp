/*
 * Exercises the operate page of a zone: its entry list, selection, costs, upgrade clicks, closing
 * and side panels. A test builds a zone with facilities, calls SetData, acts on the page and then
 * reads widgets and the calls recorded in fake and panels. fake.upgrade decides whether an upgrade
 * succeeds and fills in the costs and conditions that were short, so the page's reaction is tested
 * apart from the upgrade rules. Recorded calls are often cleared between SetData and the action,
 * because SetData records calls of its own.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "game/sim/operate/OperatePageEvents.h"
#include "game/framework/events/EventBus.h"

#include <stdexcept>

namespace operatetest {
namespace {

using DevZoneOperatePage = OperatePageTest;

// This and the next two helpers return the base type, so different kinds of condition can share
// one list.
std::shared_ptr<ConditionBase> PlayerLevel(int level) {
    auto c = std::make_shared<Condition_GlobalPlayerLevel>();
    c->Level = level;
    return c;
}
std::shared_ptr<ConditionBase> FacilityLevelReq(int id, int level) {
    auto c = std::make_shared<Condition_FacilityLevel>();
    c->Id = id;
    c->Level = level;
    return c;
}
std::shared_ptr<ConditionBase> ZoneLevelReq(int id, int level) {
    auto c = std::make_shared<Condition_DevZoneLevel>();
    c->Id = id;
    c->Level = level;
    return c;
}

TEST_F(DevZoneOperatePage, ASpecialZoneListsItselfFirstThenItsFacilitiesBySort) {
    auto &shop = Zone(1010, DevZoneType::Level1Shop, {ZoneLevel({}), ZoneLevel({})});
    // Sort values for ids 100, 101 and 102. In ascending order they give 101, 102, 100, which
    // differs from the order of creation.
    const int sorts[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) {
        auto &f = Facility(shop, 100 + i, {FacilityLevel({}), FacilityLevel({})});
        // back() is the info of the facility just created, so Sort has to be set before the next
        // Facility call.
        facilityInfos.back()->Sort = sorts[i];
        (void)f;
    }
    page->SetData(shop, true);
    const auto &grid = page->GridDatas();
    // The zone's own entry plus three facilities.
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0]->RefSimObjectModel, &shop);
    EXPECT_EQ(grid[1]->RefSimObjectModel->Id(), 101);
    EXPECT_EQ(grid[2]->RefSimObjectModel->Id(), 102);
    EXPECT_EQ(grid[3]->RefSimObjectModel->Id(), 100);
    EXPECT_EQ(page->CurrentSelectedCellIndex, 0);
    EXPECT_TRUE(grid[0]->IsSelected);
    EXPECT_EQ(fake.calls.front(), "focus 1010");
    EXPECT_EQ(page->TextDevZoneLevel->text, "Lv.1");

    // Reopening hands the entries back: the list is rebuilt, not appended to.
    page->SetData(shop, false);
    EXPECT_EQ(page->GridDatas().size(), 4u);
}

TEST_F(DevZoneOperatePage, TheTenantGuideMakesTheFirstUpgradeFreeThenTheCostReturns) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // Three levels leave two upgrades to click through, both priced at 100 cash.
    Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(100)}), FacilityLevel({}, {Cash(100)})});
    // The free first upgrade depends on this guide being the running one.
    fake.running = "租客需求";
    // Reports success without raising the level, so the second click meets the same facility at
    // the same price.
    fake.upgrade = [](SimObjectModel &, auto &, auto &, bool) { return true; };
    page->SetData(room, false);
    EXPECT_EQ(page->TextSelectedTargetCostValue->text, "0");
    EXPECT_TRUE(shown(freeLayer));
    EXPECT_FALSE(shown(costLayer));

    page->OnBtnUpgradeClick();
    page->OnBtnUpgradeClick();
    // The flag tells the upgrade whether to charge: the free click passes false, the next one
    // true.
    EXPECT_EQ(fake.isCostFlags, (std::vector<bool>{false, true}));
    // The free upgrade is spent by the first click, which is why the cost layer comes back.
    EXPECT_EQ(page->TutorialFreeUpgradeCount(), 0);
    EXPECT_TRUE(shown(costLayer));
    EXPECT_FALSE(shown(freeLayer));
    EXPECT_EQ(page->TextSelectedTargetCostValue->text, Cash(100).FormatValue());
}

TEST_F(DevZoneOperatePage, CostLayersAndThePlayerLevelLock) {
    struct Case {
        const char *name;
        int reduction;
        std::vector<std::shared_ptr<ConditionBase>> conditions;
        bool buff, plain, frame, upgrade;
    };
    // The frame showing the required level replaces the upgrade button when the player level is
    // the one unmet condition. In the last row a facility condition is unmet too, and the upgrade
    // button stays. The reduction is a percentage, so 30 turns 1000 into 700.
    const std::vector<Case> cases = {
        {"plain cost", 0, {}, false, true, false, true},
        {"reduced cost shows both values", 30, {}, true, false, false, true},
        {"only the player level unmet", 0, {PlayerLevel(99)}, false, true, true, false},
        {"two unmet keep the upgrade button", 0, {PlayerLevel(99), FacilityLevelReq(555, 3)}, false, true, false, true},
    };
    int id = 1001;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new zone for each case, with a facility id derived from it, keeps levels and
        // conditions from carrying over.
        auto &room = Zone(++id, DevZoneType::SimpleRoom, {ZoneLevel({})});
        auto next = FacilityLevel({}, {Cash(1000)});
        next->UnlockConditions = c.conditions;
        Facility(room, id * 10, {FacilityLevel({}), next});
        // Written in every case, zero included; otherwise the 30 of the second row would also
        // reduce the costs of the rows after it.
        tenants.buffs[TenantBuffType::RoomUpgradeCost] = c.reduction;
        page->SetData(room, false);
        EXPECT_EQ(shown(buffLayer), c.buff);
        EXPECT_EQ(shown(costLayer), c.plain);
        EXPECT_EQ(shown(page->Btn_Frame.get()), c.frame);
        EXPECT_EQ(upgradeShown(), c.upgrade);
        if (c.buff) {
            EXPECT_EQ(buffValue->text, Cash(700).FormatValue());
            EXPECT_EQ(normalValue->text, Cash(1000).FormatValue());
        }
        if (c.frame) {
            // The frame shows the level that is required, not the player's own.
            EXPECT_EQ(page->tmpFrameValue->text, "99");
        }
    }
}

TEST_F(DevZoneOperatePage, RefusalsNameWhatIsShort) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(1000)})});
    auto &other = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // A refusal toast names the facility or zone, and these maps are where the simulation finds
    // them by id. Id 4242 is left out on purpose of the unknown-facility row, which expects no
    // toast.
    fake.facilities[10011] = &bed;
    fake.zones[1002] = &other;
    page->SetData(room, false);
    const std::string prefix = "toast Ui_RequirementTip_Prefix";

    struct Case {
        const char *name;
        std::vector<GameCurrencyNum> costs;
        SimObjectModel::ConditionList conditions;
        std::vector<std::string> calls;
    };
    // One refusal leads to at most one toast. Diamonds win over cash even though cash is listed
    // first in the costs. For conditions the first failed one decides: a player level in front
    // keeps the page silent although a facility level follows it.
    const std::vector<Case> cases = {
        {"diamonds and cash short", {Cash(700), Diamonds(60)}, {},
         {"toast General_Req_Diamond 7301", "quick diamond 60"}},
        {"cash short", {Cash(700)}, {}, {"toast General_Req_Cash 7301", "quick cash 700"}},
        {"a facility level", {}, {FacilityLevelReq(10011, 4)},
         {prefix + "General_Req_Facility_Level(" + bed.NameIdt() + ",4) 0"}},
        {"a zone level", {}, {ZoneLevelReq(1002, 2)},
         {prefix + "General_Req_Building_Level(" + other.NameIdt() + ",2) 0"}},
        {"a facility the sim does not hold", {}, {FacilityLevelReq(4242, 2)}, {}},
        {"first failed condition of another kind", {}, {PlayerLevel(9), FacilityLevelReq(10011, 4)}, {}},
        {"top level or electricity: nothing failed", {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Costs and conditions come in by reference; overwriting them is how a failed upgrade
        // tells the page what was short.
        fake.upgrade = [&c](SimObjectModel &, std::vector<GameCurrencyNum> &costs, auto &conditions, bool) {
            costs = c.costs;
            conditions = c.conditions;
            return false;
        };
        // Drops what SetData or the previous case recorded.
        fake.calls.clear();
        page->OnBtnUpgradeClick();
        std::vector<std::string> seen;
        // rfind with position 0 tests for a prefix, so sounds are left out and the remaining calls
        // must match exactly and in order.
        for (const auto &call : fake.calls)
            if (call.rfind("sound", 0) != 0) seen.push_back(call);
        EXPECT_EQ(seen, c.calls);
    }
}

TEST_F(DevZoneOperatePage, ASpecialZonesOwnEntryShowsTheCostToastButOpensNoSecondQuickPage) {
    auto &shop = Zone(1010, DevZoneType::Level1Shop, {ZoneLevel({}), ZoneLevel({}, {}, {Cash(10)})});
    Facility(shop, 100, {FacilityLevel({}), FacilityLevel({})});
    // The zone's own entry comes first and is selected by default, so the click below upgrades the
    // zone, not the facility.
    page->SetData(shop, false);
    fake.upgrade = [](SimObjectModel &, std::vector<GameCurrencyNum> &costs, auto &, bool) {
        costs = {Cash(10)};
        return false;
    };
    page->OnBtnUpgradeClick();
    EXPECT_EQ(fake.count("toast General_Req_Cash 7301"), 1);
    // A facility short of cash gets both the toast and the quick page; for the zone's own entry
    // the page stops at the toast.
    EXPECT_EQ(fake.count("quick"), 0);
}

TEST_F(DevZoneOperatePage, ASuccessfulUpgradePlaysItsSoundsFlightAndTheStarLater) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(100)})});
    page->SetData(room, false);
    // Raises the level as a real upgrade would. The bed has two levels, so this one step reaches
    // the top and brings in the max-level sound.
    fake.upgrade = [](SimObjectModel &o, auto &, auto &, bool) {
        o.SetLevel(o.Level() + 1);
        return true;
    };
    // SetData recorded calls too; clearing them lets the list below be compared as a whole, order
    // included.
    fake.calls.clear();
    page->OnBtnUpgradeClick();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"sound sfx_ui_common_click", "sound sfx_ui_common_cost_cash",
                                                     "sound sfx_ui_devzone_maxlevel", "pigbank"}));
    EXPECT_EQ(panels.count("fly PlayerLevelPlus Cell0 Star0"), 1);
    EXPECT_TRUE(bed.IsMaxLevel());
    EXPECT_TRUE(page->GridDatas()[0]->LastBindCell->SequenceUpgrade.Running());
    auto *star = page->GetCurrentPlayerLevelStarCell();
    ASSERT_NE(star, nullptr);
    // The star effect is delayed: after 44 frames it has not played, and after 46 frames, about
    // 0.767 s, it has played exactly once.
    h.step(44, 1.0 / 60); // 0.733 s
    EXPECT_EQ(star->EffectsPlayed, 0);
    h.step(2, 1.0 / 60);
    EXPECT_EQ(star->EffectsPlayed, 1);
}

TEST_F(DevZoneOperatePage, SelectingAFacilityGoesByItsIndexAndClickingTheSelectedOneOnlyMarksTheCamera) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    for (int i = 0; i < 3; ++i) {
        Facility(room, 10 + i, {FacilityLevel({}), FacilityLevel({})});
        // Sort equals the creation index, so id 10 + i sits at grid index i.
        facilityInfos.back()->Sort = i;
    }
    page->SetData(room, false);
    // A cell rebound to another entry must not decide which entry gets selected.
    page->GridDatas()[2]->LastBindCell = page->GridDatas()[0]->LastBindCell;
    EXPECT_TRUE(page->TrySelectTargetFacility(12));
    EXPECT_EQ(page->CurrentSelectedCellIndex, 2);
    EXPECT_TRUE(page->GridDatas()[2]->IsSelected);
    EXPECT_FALSE(page->GridDatas()[0]->IsSelected);
    // An unknown id is refused and leaves the selection where it was.
    EXPECT_FALSE(page->TrySelectTargetFacility(99));
    EXPECT_EQ(page->CurrentSelectedCellIndex, 2);

    // Reset by hand, so that a later true can only come from a click.
    page->_backInitCamera = false;
    fake.calls.clear();
    page->Cells[1]->OnBtnClick();
    EXPECT_EQ(page->CurrentSelectedCellIndex, 1);
    // Selecting another cell moves the focus to its facility and records nothing else.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"focus 11"}));
    page->_backInitCamera = false;
    fake.calls.clear();
    // Cell 1 is already selected now, so this click makes no call and just sets the camera flag.
    page->OnCellClick(*page->Cells[1]);
    EXPECT_TRUE(page->_backInitCamera);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(DevZoneOperatePage, CloseSwitchAndTheBadgeClock) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 10011, {FacilityLevel({}), FacilityLevel({})});
    page->SetData(room, false);
    EXPECT_FALSE(shown(page->rectSwitchGroup.get())); // no switch group in the row
    // The back key closes the page itself, with the sound, and returns false.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_EQ(fake.count("close 1"), 1);
    EXPECT_EQ(fake.count("sound sfx_ui_common_page_close"), 1);

    // Nine frames add 0.15 s: 2.2 + 0.15 = 2.35, which wraps at 2.3 to 0.05.
    page->levelUpAnimationTime = 2.2f;
    h.step(9, 1.0 / 60); // +0.15 s wraps past 2.3 s
    EXPECT_NEAR(page->levelUpAnimationTime, 0.05f, 0.01f);
    // The cell follows the page's clock, which keeps its badge in step with it.
    EXPECT_NEAR(page->GridDatas()[0]->LastBindCell->levelUpAnimationTime, page->levelUpAnimationTime, 1e-6);

    // A value outside the tab enum must throw rather than be ignored.
    EXPECT_THROW(page->SwitchTab(static_cast<AppLogic::DevZoneOperateTabType>(7)), std::invalid_argument);
}

TEST_F(DevZoneOperatePage, ThePowerRoomShowsItsMeterInPlaceOfTheZoneProperties) {
    auto &power = Zone(1005, DevZoneType::PowerRoom, {ZoneLevel({})});
    Facility(power, 10051, {FacilityLevel({}), FacilityLevel({})});
    // 80 of 100 is a share of 80%, high enough for the red line and the last scale mark.
    fake.generation = 100;
    fake.consumption = 80;
    page->SetData(power, false);
    EXPECT_TRUE(shown(page->_rectElectricityUnit.get()));
    EXPECT_FALSE(shown(page->_rectDevZonePropertyUnit.get()));
    EXPECT_TRUE(shown(page->_imgPowerRedLine.get()));
    EXPECT_EQ(page->_txtPowerProgress->text, "80%");
    // Euler angles read back between 0 and 360, so -4 appears as 356.
    EXPECT_NEAR(page->_imgElectricityMeterPointer->localEulerAngles().z, 356.f, 1e-3); // -4 degrees
    auto *scales = page->_rectElectricityMeterScales.get();
    // Of the five scale marks just the one at index 4 is lit.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scales->child(i)->gameObject().activeSelf(), i == 4) << i;

    // Same page, ordinary zone: SetData has to switch the panels back as well as forth.
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 10011, {FacilityLevel({}), FacilityLevel({})});
    page->SetData(room, false);
    EXPECT_FALSE(shown(page->_rectElectricityUnit.get()));
    EXPECT_TRUE(shown(page->_rectDevZonePropertyUnit.get()));
}

} // namespace
} // namespace operatetest

namespace operatetest {
namespace {

// Adds property rows to the page, for tests that look at the details of the selected entry or at
// the pet slot.
class DevZoneOperatePagePanels : public OperatePageTest {
public:
    // Icons, values and diffs are parallel lists: index i in all three is one row. Set "1" fills
    // the first group and any other name the second. Call it before SetData, so the rows exist
    // when the page fills them.
    void Rows(const std::string &set, int n) {
        for (int i = 0; i < n; ++i) {
            const std::string row = "Props" + set + "/Row" + std::to_string(i) + "/";
            auto &icons = set == "1" ? page->SelectedPropertyIcons1 : page->SelectedPropertyIcons2;
            auto &values = set == "1" ? page->SelectedPropertyValues1 : page->SelectedPropertyValues2;
            auto &diffs = set == "1" ? page->SelectedPropertyDiffs1 : page->SelectedPropertyDiffs2;
            icons.push_back(comp<engine::Image>(row + "Icon"));
            values.push_back(comp<engine::Text>(row + "Value"));
            diffs.push_back(comp<engine::Text>(row + "Diff"));
        }
    }
};

TEST_F(DevZoneOperatePagePanels, TheSelectedEntrysRowsShowItsPropertiesAndHideTheChangeAtTheTop) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(10)}), FacilityLevel({})});
    Rows("1", 2);
    Rows("2", 1);
    page->_rectSelectedPropertyUnit2 = add("Props2");
    page->SetData(room, false);
    // A bed shows its tip: one row of set 1; power consumption has no row without consumption.
    EXPECT_TRUE(shown(&page->SelectedPropertyValues1[0]->gameObject()));
    EXPECT_FALSE(shown(&page->SelectedPropertyValues1[1]->gameObject()));
    EXPECT_FALSE(shown(&page->SelectedPropertyValues2[0]->gameObject()));
    // The second unit stays visible below the top level, even though its one row has nothing to
    // show.
    EXPECT_TRUE(shown(page->_rectSelectedPropertyUnit2.get()));

    // Two levels and a current level of 2 put this facility at its top.
    auto &top = Facility(room, 10012, {FacilityLevel({}), FacilityLevel({})}, 2);
    facilityInfos.back()->Sort = 1;
    // The page has to be given the room again before the new facility can be selected.
    page->SetData(room, false);
    panels.calls.clear();
    page->TrySelectTargetFacility(top.Id());
    EXPECT_EQ(panels.count("highlight 10012"), 1);
    // At the top the current value stays, while the change to a next level and the second unit
    // disappear.
    EXPECT_TRUE(shown(&page->SelectedPropertyValues1[0]->gameObject()));
    EXPECT_FALSE(shown(&page->SelectedPropertyDiffs1[0]->gameObject()));
    EXPECT_FALSE(shown(page->_rectSelectedPropertyUnit2.get()));
}

TEST_F(DevZoneOperatePagePanels, EveryPetAndTroubleEventRefreshesTheSlotWhileThePageIsEnabledOnly) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    page->SetData(room, false);
    FakePet pet;
    auto &bus = Nerith::Framework::EventBus::Global();
    // One entry for each event type, so a forgotten subscription shows up under its own index.
    const std::vector<std::function<void()>> events = {
        [&] { AppLogic::PetSignEvent e; bus.Publish(e); },
        [&] { AppLogic::PetUnSignEvent e; bus.Publish(e); },
        [&] { AppLogic::DevZonePetSickTroubleEvent e; bus.Publish(e); },
        [&] { AppLogic::DevZonePetSickTroubleFinishEvent e; bus.Publish(e); },
        [&] { AppLogic::DevZoneNoPetProtestTroubleEvent e; bus.Publish(e); },
        [&] { AppLogic::DevZoneNoPetProtestTroubleFinishEvent e; bus.Publish(e); },
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The pet comes and goes in turn, so each event has to change the slot; a missed one would
        // leave the previous state and fail the check.
        room.SetPet(i % 2 == 0 ? &pet : nullptr);
        events[i]();
        EXPECT_EQ(shown(page->PetNormalLayer.get()), i % 2 == 0) << i;
    }
    // The last event left the slot empty. With the page disabled, giving the room a pet and
    // publishing again must not change that.
    pageObject->setActive(false);
    room.SetPet(&pet);
    events[0]();
    EXPECT_FALSE(shown(page->PetNormalLayer.get()));
    pageObject->setActive(true);
}

} // namespace
} // namespace operatetest
