/*
 * Checks the line under the upgrade button that tells the player what the next level still needs,
 * and the jump made when it is clicked. Each case builds a zone whose next level has certain costs
 * or conditions, lets SetData choose the text, arrow and action, then clicks and compares the
 * recorded calls. The same logic is tried on facilities and on a special zone that is an entry in
 * its own list.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"

namespace operatetest {
namespace {

using OperateRequirementLine = OperatePageTest;

TEST_F(OperateRequirementLine, TheLineNamesTheFirstUnmetRequirementAndJumpsToIt) {
    auto &power = Zone(1005, DevZoneType::PowerRoom, {ZoneLevel({})});
    // The electricity case jumps to this zone and the facility case looks its target up by id, so
    // both have to be registered with the fake services before a page is filled.
    fake.powerRoom = &power;
    auto &other = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto &desk = Facility(other, 10021, {FacilityLevel({}), FacilityLevel({})});
    fake.facilities[10021] = &desk;

    auto playerLevel = std::make_shared<Condition_GlobalPlayerLevel>();
    playerLevel->Level = 99;
    auto deskLevel = std::make_shared<Condition_FacilityLevel>();
    deskLevel->Id = 10021;
    deskLevel->Level = 2;
    struct Case {
        const char *name;
        std::shared_ptr<FacilityLevelInfo> next;
        bool line, arrow, powerOut;
        std::string text, click;
    };
    auto level = [](std::vector<GameCurrencyNum> cost, ConsumeList consume, SimObjectModel::ConditionList conditions) {
        auto l = SimModelTest::FacilityLevel({}, std::move(cost), std::move(consume));
        l->UnlockConditions = std::move(conditions);
        return l;
    };
    // Electricity goes before cash: the second case lacks both, since 1000 cash is short in the
    // third, yet it names electricity and jumps to the power room. The arrow belongs to the cash
    // case alone. A player level condition by itself gives no line and no jump.
    const std::vector<Case> cases = {
        {"player level only", level({}, {}, {playerLevel}), false, false, false, "", ""},
        {"electricity and cash", level({Cash(1000)}, {Power(50)}, {}), true, false, true,
         "Ui_RequirementTip_PrefixGeneral_Req_Electric", "select 1005 -1"},
        {"cash only", level({Cash(1000)}, {}, {}), true, true, false, "Ui_RequirementTip_PrefixGeneral_Req_Cash",
         "goto " + std::to_string(static_cast<int>(GameCurrencyType::Cash))},
        {"a facility level", level({}, {}, {deskLevel}), true, false, false,
         "Ui_RequirementTip_PrefixGeneral_Req_Facility_Level(" + desk.NameIdt() + ",2)", "select 1002 10021"},
    };
    int id = 1100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id per case keeps the zones apart: the first is 1101 with facility 11010, the
        // next 1102 with 11020.
        auto &room = Zone(++id, DevZoneType::SimpleRoom, {ZoneLevel({})});
        Facility(room, id * 10, {FacilityLevel({}), c.next});
        page->SetData(room, false);
        EXPECT_EQ(page->textRequirement->gameObject().activeSelf(), c.line);
        EXPECT_EQ(shown(page->RequirmentArrow.get()), c.arrow);
        EXPECT_EQ(shown(page->BtnPowerOut.get()), c.powerOut);
        // The power-out button takes the place of the upgrade button, so the two must not be shown
        // together.
        if (c.powerOut) {
            EXPECT_FALSE(upgradeShown());
        }
        EXPECT_EQ(page->textRequirement->text, c.text);
        // Filling the page may have recorded calls too. Clearing them leaves those made by the
        // click.
        fake.calls.clear();
        page->OnBtnRequirementClick();
        std::vector<std::string> jumps;
        // A search from position 0 matches at the start of the text alone, so this drops the click
        // sounds and keeps real jumps. Where a case expects no jump, the list must come out empty.
        for (const auto &call : fake.calls)
            if (call.rfind("sound", 0) != 0) jumps.push_back(call);
        EXPECT_EQ(jumps, c.click.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.click});
    }
}

TEST_F(OperateRequirementLine, EachRefreshClearsTheTextAndTheActionFirst) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // The first facility is short of 1000 cash and the second needs nothing. The Sort value set
    // below places the second one after it, at Cells[1].
    Facility(room, 1, {FacilityLevel({}), FacilityLevel({}, {Cash(1000)})});
    Facility(room, 2, {FacilityLevel({}), FacilityLevel({})});
    facilityInfos.back()->Sort = 1;
    page->SetData(room, false);
    // Proves there was a text to clear; with an empty line from the start, the checks after the
    // switch would pass without testing anything.
    ASSERT_FALSE(page->textRequirement->text.empty());
    page->Cells[1]->OnBtnClick(); // nothing is short for the second
    EXPECT_EQ(page->textRequirement->text, "");
    EXPECT_FALSE(page->_btnRequirementAction);
    fake.calls.clear();
    // The click must cope with an empty action. A leftover one from the first facility would show
    // up as a "goto" call.
    page->OnBtnRequirementClick();
    EXPECT_EQ(fake.count("goto"), 0);
}

TEST_F(OperateRequirementLine, ASpecialZonesOwnEntryNamesItsNextLevelsNeedUnlessItBuilds) {
    auto &other = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({})});
    fake.zones[1002] = &other;
    auto otherLevel = std::make_shared<Condition_DevZoneLevel>();
    otherLevel->Id = 1002;
    otherLevel->Level = 3;
    struct Case {
        const char *name;
        std::vector<GameCurrencyNum> cost;
        SimObjectModel::ConditionList conditions;
        DevZoneState state;
        bool line, arrow;
        std::string text, click;
    };
    // The first and last cases have the same unaffordable cost and differ in state alone: while
    // the zone is upgrading, the line, the arrow and the jump must all be gone. The -1 in "select
    // 1002 -1" stands where a facility id would be, as the target is the zone itself.
    const std::vector<Case> cases = {
        {"cash short", {Cash(1000000)}, {}, DevZoneState::Operational, true, true,
         "Ui_RequirementTip_PrefixGeneral_Req_Cash", "goto " + std::to_string(static_cast<int>(GameCurrencyType::Cash))},
        {"another zone's level", {}, {otherLevel}, DevZoneState::Operational, true, false,
         "Ui_RequirementTip_PrefixGeneral_Req_Building_Level(" + other.NameIdt() + ",3)", "select 1002 -1"},
        {"while it builds", {Cash(1000000)}, {}, DevZoneState::Upgrading, false, false, "", ""},
    };
    int id = 1200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto next = ZoneLevel({}, {}, c.cost);
        next->UnlockConditions = c.conditions;
        auto &shop = Zone(++id, DevZoneType::Level1Shop, {ZoneLevel({}), next});
        // The facility's next level has no cost or condition, so any requirement on show must come
        // from the zone's own entry.
        Facility(shop, id * 10, {FacilityLevel({}), FacilityLevel({})});
        // The state has to be set before SetData, which fills the line from it.
        shop.CurrentState = c.state;
        page->SetData(shop, false);
        ASSERT_EQ(page->CurrentSelectedCellIndex, 0); // the zone itself comes first
        EXPECT_EQ(page->textRequirement->gameObject().activeSelf(), c.line);
        EXPECT_EQ(shown(page->RequirmentArrow.get()), c.arrow);
        EXPECT_EQ(page->textRequirement->text, c.text);
        fake.calls.clear();
        page->OnBtnRequirementClick();
        std::vector<std::string> jumps;
        for (const auto &call : fake.calls)
            if (call.rfind("sound", 0) != 0) jumps.push_back(call);
        EXPECT_EQ(jumps, c.click.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.click});
    }
}

} // namespace
} // namespace operatetest
