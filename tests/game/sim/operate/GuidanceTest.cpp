/*
 * Tests when the operate page points the player at something: a facility, the upgrade button, or
 * signing a tenant. It also covers the push sent on closing short of cash and the clean-up in the
 * close hooks. Hints are read as "guide ..." entries in panels.calls, which SetData and
 * OnCellClick add to, so tests clear the list before the action they judge.
 */
#include "tests/game/sim/operate/OperateFixture.h"

namespace operatetest {
namespace {

class OperateGuidance : public OperatePageTest {
public:
    // A room of five facilities of these levels; the first (selected) costs more cash than is held.
    DevZoneModel &Room(std::vector<int> levels, std::vector<std::int64_t> cash) {
        auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Facility i gets levels[i] free rows and then one that costs cash[i]. Its current
            // level is levels[i], so that last row is exactly its next upgrade. cash therefore
            // needs an entry for every entry in levels.
            std::vector<std::shared_ptr<FacilityLevelInfo>> rows;
            for (int l = 0; l < levels[i]; ++l) rows.push_back(FacilityLevel({}));
            rows.push_back(FacilityLevel({}, {Cash(cash[i])}));
            Facility(room, 100 + static_cast<int>(i), rows, levels[i]);
            facilityInfos.back()->Sort = static_cast<int>(i);
        }
        return room;
    }
};

TEST_F(OperateGuidance, TheFacilityHintGoesToTheLowestAffordableFacilityUntilTheUpgradeLimit) {
    // 500 cash held: facility 100 is too dear; 101 (level 3) and 102 (level 2) are affordable.
    auto &room = Room({1, 3, 2, 2}, {10'000, 100, 100, 10'000});
    page->SetData(room, false);
    // 102 beats 101 by level, 2 against 3. Facility 103 is at level 2 as well, but costs 10,000.
    EXPECT_EQ(panels.count("guide facility 102"), 1);
    EXPECT_EQ(panels.count("guide upgrade"), 0);

    // An affordable selection: the hint is the upgrade button itself.
    panels.calls.clear();
    page->OnCellClick(*page->GridDatas()[1]->LastBindCell);
    EXPECT_EQ(panels.count("guide upgrade"), 1);
    EXPECT_EQ(panels.count("guide facility"), 0);

    // At 25 upgrades neither hint may appear, not for the expensive facility selected by SetData
    // and not for the affordable 102 clicked after it.
    panels.upgradeActions = 25;
    panels.calls.clear();
    page->SetData(room, false);
    page->OnCellClick(*page->GridDatas()[2]->LastBindCell);
    EXPECT_EQ(panels.count("guide upgrade"), 0);
    EXPECT_EQ(panels.count("guide facility"), 0);
}

TEST_F(OperateGuidance, TheSignHintNeedsTheFirstFiveBuiltAndALowPlayerLevel) {
    struct Case {
        const char *name;
        std::vector<int> levels;
        int playerLevel;
        bool hint;
    };
    // Level 0 means unbuilt. The first row passes with its sixth facility unbuilt, because the
    // first five count. Player level 20 still gets the hint and 21 does not. A room with fewer
    // than five facilities qualifies once all of them are built.
    const Case cases[] = {{"level 20", {1, 1, 1, 1, 1, 0}, 20, true},
                          {"level 21", {1, 1, 1, 1, 1}, 21, false},
                          {"fourth unbuilt", {1, 1, 1, 0, 1}, 1, false},
                          {"three, all built", {1, 1, 1}, 1, true}};
    int id = 1001;
    for (const auto &c : cases) {
        auto &room = Zone(id++, DevZoneType::SimpleRoom, {ZoneLevel({})});
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            Facility(room, id * 10 + static_cast<int>(i), {FacilityLevel({}), FacilityLevel({}), FacilityLevel({})},
                     c.levels[i]);
        // Set before SetData, because the sign hint is for a room without a tenant.
        room.CurDevZoneRoomStatus = DevZoneRoomStatus::NoTenant;
        panels.playerLevel = c.playerLevel;
        panels.calls.clear();
        page->SetData(room, false);
        EXPECT_EQ(panels.count("guide sign"), c.hint ? 1 : 0) << c.name;
    }
    // A room with a tenant gets no sign hint.
    auto &taken = Zone(id, DevZoneType::SimpleRoom, {ZoneLevel({})});
    taken.CurDevZoneRoomStatus = DevZoneRoomStatus::LeaseNotExpired;
    panels.calls.clear();
    page->SetData(taken, false);
    EXPECT_EQ(panels.count("guide sign"), 0);
}

TEST_F(OperateGuidance, ClosingShortOfCashPushesOncePerCashCostNeverForDiamonds) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto &dear = Facility(room, 100, {FacilityLevel({}), FacilityLevel({}, {Cash(501), Diamonds(1000), Cash(600)})});
    Facility(room, 101, {FacilityLevel({}), FacilityLevel({}, {Diamonds(1000)})});
    Facility(room, 102, {FacilityLevel({}), FacilityLevel({}, {Cash(1)})});
    // Puts facilities 101 and 102 at the indices 1 and 2 used in the loop below.
    facilityInfos[1]->Sort = 1;
    facilityInfos[2]->Sort = 2;
    (void)dear;
    page->SetData(room, false);
    page->OnCloseClick();
    // Against 500 cash held, 501 and 600 are both short and give one push each; the diamonds give
    // none.
    EXPECT_EQ(panels.count("push 724687860"), 2);
    // The diamond cost is still listed among the failures, though it is not pushed.
    EXPECT_EQ(page->_upgradeFailList.size(), 3u);

    // Index 1 costs diamonds and index 2 a single cash, so neither closing may push.
    for (int index : {1, 2}) {
        page->OnCellClick(*page->GridDatas()[index]->LastBindCell);
        panels.calls.clear();
        page->OnCloseClick();
        EXPECT_EQ(panels.count("push"), 0) << index;
    }
}

TEST_F(OperateGuidance, TheTutorialHintPicksTheCheapestFirstCostAndIsForced) {
    auto &room = Room({1, 1, 1}, {300, 200, 200});
    page->SetData(room, false);
    panels.calls.clear();
    page->ShowWeakGuidance();
    // The selected facility 100 is affordable, yet the tutorial hint goes to the cheapest. 101 and
    // 102 tie at 200 and the earlier one wins.
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"guide facility 101 forced"}));
    // Once the cheapest facility is selected, the hint moves on to the upgrade button.
    page->OnCellClick(*page->GridDatas()[1]->LastBindCell);
    panels.calls.clear();
    page->ShowWeakGuidance();
    EXPECT_EQ(panels.calls, (std::vector<std::string>{"guide upgrade forced"}));
    EXPECT_EQ(page->GetCurrSelectedCellTutorialUIId(), "FacilityCell101");
    EXPECT_EQ(page->DevZoneCellListUiRefId, "DevZoneCellList");
}

TEST_F(OperateGuidance, TheCloseHooksStopTheHintAndClearTheForcedGuidance) {
    auto &room = Room({1}, {100});
    page->SetData(room, false);
    EXPECT_FALSE(shown(page->AvoidCilckImage.get()));
    // Sets the forced state that closing has to undo.
    page->ForceEnableUpgradeClickGuidance();
    page->OnCloseBefore();
    EXPECT_EQ(panels.count("guide stop"), 1);
    // Stopping the hint is checked after the first hook alone, the forced flag after both have
    // run.
    page->OnCloseAfter();
    EXPECT_FALSE(page->_forceEnableUpgradeClickGuidance);
}

} // namespace
} // namespace operatetest
