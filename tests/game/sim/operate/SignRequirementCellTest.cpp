/*
 * Binds a requirement cell to a room whose facility meets or misses a required level, then checks
 * what the cell shows and what a tap does. A test builds the room first, shows it on the page,
 * makes a requirement from a table row and joins page, requirement and cell through SetData. The
 * tap is judged by its effect on the page: its recorded calls, its tab and its selected facility.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "cfg/rows/TenantRoomRequireInfo.h"
#include "game/sim/DevZoneSignRequireModel.h"
#include "game/sim/operate/DevZoneTenantSignReqCell.h"

namespace operatetest {
namespace {

class SignRequirementCell : public OperatePageTest {
public:
    AppLogic::DevZoneTenantSignReqCell *Cell() {
        auto *cell = add("SignReqCell")->addComponent<AppLogic::DevZoneTenantSignReqCell>();
        cell->BgNotEnough = add("SignReqCell/BgNotEnough");
        cell->BgNotEnough2 = add("SignReqCell/BgNotEnough2");
        cell->BgEnough = add("SignReqCell/BgEnough");
        cell->reqLevl = comp<engine::Text>("SignReqCell/reqLevl");
        return cell;
    }
    // The row takes its type from the facility passed in, so the requirement is about that
    // facility's category and only the level varies.
    std::unique_ptr<AppLogic::DevZoneSignRequireModel> Requirement(DevZoneModel &zone, FacilityModel &f, int level) {
        TenantRoomRequireInfo row;
        row.Type = f.FacilityCategory();
        row.Level = level;
        return std::make_unique<AppLogic::DevZoneSignRequireModel>(zone, row);
    }
};

TEST_F(SignRequirementCell, ExactlyTheRequiredLevelIsMetAndATapDoesNothing) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // Four level rows with the facility at level 2: the requirement of 2 is met by equality, well
    // below the top.
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}), FacilityLevel({}), FacilityLevel({})}, 2);
    page->SetData(room, false);
    auto req = Requirement(room, bed, 2);
    auto *cell = Cell();
    cell->SetData(page, req.get());
    EXPECT_TRUE(shown(cell->BgEnough.get()));
    EXPECT_FALSE(shown(cell->BgNotEnough.get()) || shown(cell->BgNotEnough2.get()));
    EXPECT_EQ(cell->reqLevl->text, "2");
    fake.calls.clear();
    cell->OnJumpClick();
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(SignRequirementCell, AnUnmetOneShowsTheRoomTabAndSelectsItsFacility) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 10010, {FacilityLevel({}), FacilityLevel({})}, 1, FacilityType::Desk);
    // Sort 0 puts the desk first and the bed at index 1, so a selection left on the first cell
    // would fail the test.
    facilityInfos.back()->Sort = 0;
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}), FacilityLevel({})}, 1);
    facilityInfos.back()->Sort = 1;
    page->SetData(room, false);
    // Starts on the Tenant tab, so that ending on Room can only come from the tap.
    page->OnTenantTabClick();
    ASSERT_EQ(page->pageIndex, AppLogic::DevZoneOperateTabType::Tenant);
    auto req = Requirement(room, bed, 2);
    auto *cell = Cell();
    cell->SetData(page, req.get());
    EXPECT_TRUE(shown(cell->BgNotEnough.get()) && shown(cell->BgNotEnough2.get()));
    EXPECT_FALSE(shown(cell->BgEnough.get()));
    cell->OnJumpClick();
    EXPECT_EQ(page->pageIndex, AppLogic::DevZoneOperateTabType::Room);
    EXPECT_EQ(page->CurrentSelectedCellIndex, 1);
    EXPECT_TRUE(page->GridDatas()[1]->IsSelected);
}

} // namespace
} // namespace operatetest
