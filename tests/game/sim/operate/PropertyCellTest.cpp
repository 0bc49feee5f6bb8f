/*
 * Covers the cells that show a property as text, from a single row up to the whole property block
 * of the page. Cells are built by hand, their text and image fields are wired to scene objects,
 * and SetData then fills them from a display record. The last test hands such cells to the page,
 * which decides how many rows show, how tall the window is and which row plays the upgrade pop.
 */
#include "tests/game/sim/operate/OperateFixture.h"

namespace operatetest {
namespace {

using AppLogic::SimObjectPropertyCell;
using SimObjectPropertyCellTest = OperatePageTest;

TEST_F(SimObjectPropertyCellTest, ASelectedPropertyRowColoursItsDifferenceByKind) {
    auto *cell = add("Row")->addComponent<SimObjectPropertyCell>();
    cell->TextPropertyValue = comp<engine::Text>("Row/Value");
    cell->TextNextLvDiffValue = comp<engine::Text>("Row/Diff");
    struct Case {
        std::int16_t kind;
        bool special, diffShown;
        const char *value;
        engine::Color colour;
    };
    // Kind 1 is green, kind 2 red, and kind 0 hides the difference. A special row shows its own
    // text in place of "10" and hides the difference even with kind 1. Where the difference is
    // hidden, the colour column is not compared.
    const Case cases[] = {{1, false, true, "10", SimObjectPropertyCell::DiffGreen},
                          {2, false, true, "10", SimObjectPropertyCell::DiffRed},
                          {0, false, false, "10", SimObjectPropertyCell::DiffRed},
                          {1, true, false, "special", SimObjectPropertyCell::DiffGreen}};
    // One cell serves all the cases, so each SetData must also undo what the case before it left
    // behind, such as the red colour or a shown difference.
    for (const auto &c : cases) {
        AppLogic::SelfPropertyDisplayData d;
        d.PropertyCurrentValueStr = "10";
        d.NextLvDiffType = c.kind;
        d.PropertyNextLvDiffStr = "+2";
        d.IsSpecialDisplay = c.special;
        d.SpecialDisplayStr = "special";
        cell->SetData(d);
        EXPECT_EQ(cell->TextPropertyValue->text, c.value) << c.kind;
        EXPECT_EQ(shown(&cell->TextNextLvDiffValue->gameObject()), c.diffShown) << c.kind;
        if (c.diffShown) {
            EXPECT_EQ(cell->TextNextLvDiffValue->color, c.colour) << c.kind;
        }
    }
    // An unknown kind leaves the difference as it was.
    cell->TextNextLvDiffValue->gameObject().setActive(true);
    // The special case left the difference hidden, so it had to be switched on beforehand;
    // otherwise this check could not tell "left alone" from "shown again".
    AppLogic::SelfPropertyDisplayData odd;
    odd.NextLvDiffType = 7;
    cell->SetData(odd);
    EXPECT_TRUE(shown(&cell->TextNextLvDiffValue->gameObject()));
}

TEST_F(SimObjectPropertyCellTest, TheUpgradePopPeaksAtOnePointThreeAndAZoneRowResetsIt) {
    auto *cell = add("Row")->addComponent<SimObjectPropertyCell>();
    cell->TextPropertyValue = comp<engine::Text>("Row/Value");
    cell->PlayUpgradeAnim();
    // The pop reaches its top 0.2 s after the start, and at 0.4 s the scale must already be below
    // it.
    h.stepFor(0.2);
    EXPECT_NEAR(cell->TextPropertyValue->transform().localScale().x, 1.3f, 1e-4);
    h.stepFor(0.2);
    EXPECT_LT(cell->TextPropertyValue->transform().localScale().x, 1.3f);
    // Filling the cell must stop the pop as well as set the scale to 1, because an animation left
    // running could write the scale again on a later step.
    AppLogic::EntireZonePropertyDisplayData zone;
    zone.PropertyCurrentValueStr = "5";
    cell->SetData(zone);
    EXPECT_FLOAT_EQ(cell->TextPropertyValue->transform().localScale().x, 1);
    EXPECT_FALSE(cell->UpgradeAnimRunning());
    EXPECT_EQ(cell->TextPropertyValue->text, "5");
}

TEST_F(SimObjectPropertyCellTest, FameClerkAndTheLevelSwitchPage) {
    auto *fame = add("Fame")->addComponent<AppLogic::FramePropertyCell>();
    fame->TextPropertyValue = comp<engine::Text>("Fame/Value");
    fame->process = comp<engine::Image>("Fame/Fill");
    AppLogic::EntireZonePropertyDisplayData d;
    d.PropertyCurrentValueStr = "42";
    // The text comes from the string and the bar from the number, so a record needs both. 42 fills
    // 0.42 of the bar, which makes 100 a full one.
    d.PropertyCurrentValue = 42;
    fame->SetData(d);
    EXPECT_EQ(fame->TextPropertyValue->text, "42");
    EXPECT_FLOAT_EQ(fame->process->fillAmount(), 0.42f);

    auto *clerk = add("Clerk")->addComponent<AppLogic::ClerkRoomPanel>();
    clerk->contractCapacityText = comp<engine::Text>("Clerk/Capacity");
    clerk->contractGainSpeedText = comp<engine::Text>("Clerk/Speed");
    AppLogic::EntireZonePropertyDisplayData speed;
    speed.PropertyCurrentValueStr = "3/s";
    // Both arguments have the same type, so swapping them would still compile. Capacity comes
    // first, gain speed second.
    clerk->SetData(d, speed);
    EXPECT_EQ(clerk->contractCapacityText->text, "42");
    EXPECT_EQ(clerk->contractGainSpeedText->text, "3/s");

    AppLogic::SimLevelSwitchPage switchPage;
    EXPECT_FALSE(switchPage.OnMobileNativeBackEvent());
}

TEST_F(SimObjectPropertyCellTest, TheZonePropertyUnitSizesTheWindowAndAnimatesGradeOnUpgrade) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(10)})});
    // The list order is the row order: Grade goes to row 0 and Tip to row 1. The third row built
    // below has no entry and must be hidden.
    InfoOf(room).DevzoneUiPropertyList = {DevZoneUiPropertyType::Grade, DevZoneUiPropertyType::Tip};
    page->RectMainWindow = add("RectMainWindow");
    for (int i = 0; i < 3; ++i) {
        auto *row = add("Props/Row" + std::to_string(i))->addComponent<SimObjectPropertyCell>();
        row->TextPropertyValue = comp<engine::Text>("Props/Row" + std::to_string(i) + "/Value");
        page->DevZonePropertyCells.push_back(row);
    }
    page->SetData(room, false);
    EXPECT_FLOAT_EQ(page->RectMainWindow->rectTransform()->sizeDelta.y, 1185);
    EXPECT_TRUE(shown(&page->DevZonePropertyCells[1]->gameObject()));
    EXPECT_FALSE(shown(&page->DevZonePropertyCells[2]->gameObject()));
    EXPECT_FALSE(page->DevZonePropertyCells[0]->UpgradeAnimRunning());
    // A plain SetData leaves the rows still; passing true here sets off the pop, and on the Grade
    // row but not on the Tip row.
    page->SetDevZonePropertyUnitStyle_Normal(true);
    EXPECT_TRUE(page->DevZonePropertyCells[0]->UpgradeAnimRunning());
    EXPECT_FALSE(page->DevZonePropertyCells[1]->UpgradeAnimRunning());

    // The same page moves from a room to a laundry, so nothing may linger: the height drops from
    // 1185 to 940, and the tenant unit and the tabs disappear.
    auto &laundry = Zone(1002, DevZoneType::LaundryRoom, {ZoneLevel({})});
    page->SetData(laundry, false);
    EXPECT_FLOAT_EQ(page->RectMainWindow->rectTransform()->sizeDelta.y, 940);
    EXPECT_FALSE(shown(page->TenantUnit.get()));
    EXPECT_FALSE(shown(page->TabRoot.get()));
}

} // namespace
} // namespace operatetest
