/*
 * Checks the facility cells the page makes for a room: the texts and ids they take on binding, and
 * the bounce they play on selection. Cells are reached through the page, because a click on one
 * cell also changes the one selected before it.
 */
#include "tests/game/sim/operate/OperateFixture.h"

namespace operatetest {
namespace {

using SimObjectCellTest = OperatePageTest;

TEST_F(SimObjectCellTest, TheTopLevelShowsMaxAndNoBadge) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 1, {FacilityLevel({}), FacilityLevel({})}, 2);
    // One of two level rows reached, so this cell still has a next level and shows its number,
    // where the cell above is at its last row and shows Max.
    Facility(room, 2, {FacilityLevel({}), FacilityLevel({}, {Cash(10)})}, 1);
    facilityInfos.back()->Sort = 1;
    page->SetData(room, false);
    SimObjectCell *top = page->GridDatas()[0]->LastBindCell;
    SimObjectCell *lower = page->GridDatas()[1]->LastBindCell;
    EXPECT_EQ(top->TextLevelStrReady->text, "Max");
    EXPECT_FALSE(shown(top->CanLevelup.get()));
    EXPECT_EQ(lower->TextLevelStrReady->text, "1");
    // The hint and tutorial ids follow the binding.
    EXPECT_EQ(top->WeakGuideUiId, "Facility1");
    EXPECT_EQ(lower->TutorialUiId, "FacilityCell2");
    EXPECT_EQ(page->GetCurrSelectedCellTutorialUIId(), top->TutorialUiId);
}

TEST_F(SimObjectCellTest, ASecondClickRestartsTheBounceAndDeselectingEndsItAtScaleOne) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    Facility(room, 1, {FacilityLevel({}), FacilityLevel({})});
    Facility(room, 2, {FacilityLevel({}), FacilityLevel({})});
    facilityInfos.back()->Sort = 1;
    page->SetData(room, false);
    SimObjectCell *second = page->Cells[1].get();
    second->OnBtnClick();
    h.step(18, 1.0 / 60); // 0.3 s into the bounce
    EXPECT_GT(second->transform().localScale().x, 1.0f);
    second->OnBtnClick();
    // The restart takes effect inside the click: scale 0.9 and time 0 are read before another
    // frame runs.
    EXPECT_FLOAT_EQ(second->transform().localScale().x, 0.9f);
    EXPECT_NEAR(second->SequenceSelect.time, 0, 1e-6);

    // Six frames are 0.1 s, so the second bounce is still running when the selection moves.
    h.step(6, 1.0 / 60);
    page->Cells[0]->OnBtnClick(); // moves the selection away mid-bounce
    EXPECT_FALSE(second->SequenceSelect.Running());
    EXPECT_FLOAT_EQ(second->transform().localScale().x, 1.0f);
    // A full second lets the first cell's own bounce run out, and it too must rest at scale one.
    h.step(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(page->Cells[0]->transform().localScale().x, 1.0f);
}

} // namespace
} // namespace operatetest
