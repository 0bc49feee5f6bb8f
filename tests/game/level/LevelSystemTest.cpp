// Areas, level purchase, the map entry checks, entered levels, the price-off, level numbers and the level
// entry, on a hand-made country of levels 1 to 3 (and a second country with level 4).
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using Nerith::LightWeightUI::UIPageId;

// Level 2 previews at player level 5, opens at 10 and costs 300; level 3 does so at 20, 30 and
// 4000. The two flags make level 1 open and owned from the start. Level 4 belongs to country 2 and
// serves as the foreign level. The 500 cash pays for level 2 but not for level 3.
struct Map : LevelWorld {
    Map() {
        area(1, 1, 0, 0, 0, true, true);
        area(1, 2, 5, 10, 300);
        area(1, 3, 20, 30, 4000);
        area(2, 4, 0, 0, 100);
        n.wallet[GameCurrencyType::Cash] = 500;
        start();
    }
};

TEST(LevelSystem, AnAreaOpenFromTheStartAndAnOwnedLevelNeedNothing) {
    Map m;
    // Player level 0 is included because an area opened by its row must not depend on the player
    // level at all.
    for (int p : {0, 1, 50}) {
        m.n.playerLevel = p;
        EXPECT_EQ(m.levels.GetAreaState(1), AreaState::Unlocked) << p;
    }
    EXPECT_TRUE(m.levels.IsLevelUnlocked(1));
    // Saves are counted as a difference from here, so those made while the world started do not
    // matter. An owned level answers true without a charge, a save or an event.
    const int saves = m.counter.saves;
    EXPECT_TRUE(m.levels.TryUnlockLevel(1));
    EXPECT_EQ(m.n.wallet[GameCurrencyType::Cash], 500);
    EXPECT_EQ(m.counter.saves, saves);
    EXPECT_TRUE(m.events.empty());
}

TEST(LevelSystem, AnAreaPreviewsAndUnlocksByPlayerLevel) {
    Map m;
    // Both limits are inclusive: 4 is still locked, 5 already previews, 9 still previews and 10
    // can be unlocked.
    const std::pair<int, AreaState> cases[] = {{4, AreaState::Locked},
                                               {5, AreaState::Preview},
                                               {9, AreaState::Preview},
                                               {10, AreaState::Unlockable},
                                               {11, AreaState::Unlockable}};
    for (auto [p, state] : cases) {
        m.n.playerLevel = p;
        EXPECT_EQ(m.levels.GetAreaState(2), state) << "player level " << p;
        // Area 3 needs player level 30, so up to 11 the answer for the whole map depends on area 2
        // alone.
        EXPECT_EQ(m.levels.IsNewAreaUnlockable(), state == AreaState::Unlockable) << p;
    }
    EXPECT_EQ(m.levels.GetAreaUnlockFameRequirement(2), 10);
    m.levels.UnlockArea(2);
    // Dropping to player level 0 shows that an opened area is remembered and not worked out again
    // from the player level.
    m.n.playerLevel = 0;
    EXPECT_EQ(m.levels.GetAreaState(2), AreaState::Unlocked);
    EXPECT_FALSE(m.levels.IsNewAreaUnlockable());
    // A level of another country is no area of this map.
    EXPECT_EQ(m.levels.GetAreaState(4), AreaState::Locked);
    EXPECT_EQ(m.levels.GetAreaUnlockFameRequirement(4), 0);
}

TEST(LevelSystem, UnlockingAnAreaTwicePublishesTwiceAndSavesOnce) {
    Map m;
    const int saves = m.counter.saves;
    // The second call finds area 2 already in the set. Listeners still hear of it, but there is
    // nothing new to save.
    m.levels.UnlockArea(2);
    m.levels.UnlockArea(2);
    EXPECT_EQ(m.events, (std::vector<std::string>{"area 2", "area 2"}));
    EXPECT_EQ(m.counter.saves, saves + 1);
    EXPECT_EQ(*m.n.areas, (std::set<std::int32_t>{2}));
}

TEST(LevelSystem, WithoutASimOrCountryStateNothingOpens) {
    // The country's state can be out of reach in two ways: there is no sim, or the sim has no set
    // of opened areas. Both must give the same refusals; only the map entry tells them apart,
    // since it needs the sim but not the areas.
    for (bool noSim : {true, false}) {
        Map m;
        if (noSim)
            m.n.sim = false;
        else
            m.n.areas.reset();
        // Level 40 is past the 10 and 30 that areas 2 and 3 ask for, so the refusals below cannot
        // come from the player level.
        m.n.playerLevel = 40;
        EXPECT_EQ(m.levels.GetAreaState(2), AreaState::Locked);
        EXPECT_EQ(m.levels.GetAreaUnlockFameRequirement(2), 0);
        EXPECT_FALSE(m.levels.IsLevelUnlocked(2));
        EXPECT_TRUE(m.levels.IsLevelUnlocked(1)); // owned by its row
        EXPECT_FALSE(m.levels.TryUnlockLevel(2));
        EXPECT_FALSE(m.levels.IsNewAreaUnlockable());
        EXPECT_FALSE(m.levels.IsNewLevelUnlockable(false));
        m.levels.UnlockArea(2);
        EXPECT_TRUE(m.events.empty());
        EXPECT_EQ(m.levels.IsMapEntryUnlocked(), !noSim);
    }
}

TEST(LevelSystem, BuyingALevelChargesItsFullPriceThenReportsInOrder) {
    Map m;
    m.levels.UnlockArea(2);
    // Exactly the price: 300 − 300 = 0 shows that an equal amount is enough, and any discount
    // would leave cash over.
    m.n.wallet[GameCurrencyType::Cash] = 300;
    m.levels.StartUnlockLevelPriceOff(); // the offer shows the price; it never lowers it
    // Opening the area and starting the offer have published events of their own; clearing them
    // leaves only what the purchase publishes.
    m.events.clear();
    const int saves = m.counter.saves;
    EXPECT_TRUE(m.levels.TryUnlockLevel(2));
    EXPECT_EQ(m.n.wallet[GameCurrencyType::Cash], 0);
    EXPECT_TRUE(m.levels.IsLevelUnlocked(2));
    EXPECT_EQ(m.counter.saves, saves + 1);
    EXPECT_EQ(m.events, (std::vector<std::string>{"level 2"}));
    // The order is part of the check: the cash spent is reported first, then the map switch, then
    // the key event and the user property that is set once.
    EXPECT_EQ(m.n.reports(),
              (std::vector<std::string>{"OnCashConsume 购买新关卡 300", "OnMapSwitch 购买新关卡 2",
                                        "OnKeyLevelSwitch_Buy  2", "ShuShuUserSetOnce first_purcharse_map 2"}));
    // The wallet is empty by now, so a true answer means that ownership is looked at before the
    // price.
    EXPECT_TRUE(m.levels.TryUnlockLevel(2)); // owned now: nothing more
    EXPECT_EQ(m.counter.saves, saves + 1);
}

TEST(LevelSystem, RefusedPurchasesChangeNothingAndOpenNoTransaction) {
    // Each case breaks just one condition: 299 against a price of 300, enough cash with the area
    // closed, and enough cash with the area open but in country 2.
    struct Case {
        const char *what;
        std::int32_t level;
        bool openArea;
        std::int64_t cash;
    } cases[] = {
        {"one cash short", 2, true, 299},
        {"the area is not open", 2, false, 1000},
        {"another country's level", 4, true, 1000},
    };
    for (const auto &c : cases) {
        Map m;
        // The area goes straight into the fake's set. UnlockArea would publish an event, and the
        // empty event list checked below would no longer hold.
        if (c.openArea)
            m.n.areas->insert(c.level);
        m.n.wallet[GameCurrencyType::Cash] = c.cash;
        const int saves = m.counter.saves;
        EXPECT_FALSE(m.levels.TryUnlockLevel(c.level)) << c.what;
        EXPECT_EQ(m.n.wallet[GameCurrencyType::Cash], c.cash) << c.what;
        // No value means that no state was created for the level, which is stricter than a state
        // that says false.
        EXPECT_FALSE(m.n.LevelRecordIsUnlocked(c.level).has_value()) << c.what;
        EXPECT_EQ(m.counter.saves, saves) << c.what;
        EXPECT_TRUE(m.events.empty() && m.n.reports().empty()) << c.what;
    }
}

TEST(LevelSystem, ANewOrAnEnteredLevelsStateGainsTheFlag) {
    Map m;
    // Level 2 has no state yet and level 3 has one that says false, so one purchase must create an
    // entry and the other must change one. The 10000 cash covers 300 + 4000.
    m.n.areas->insert({2, 3});
    m.n.wallet[GameCurrencyType::Cash] = 10000;
    m.n.levelStates[3] = false; // entered before, not bought
    EXPECT_TRUE(m.levels.TryUnlockLevel(2));
    EXPECT_TRUE(m.levels.TryUnlockLevel(3));
    EXPECT_EQ(m.n.levelStates, (std::map<std::int32_t, bool>{{2, true}, {3, true}}));
}

TEST(LevelSystem, ANewLevelCountsTheCashOnlyWhenAsked) {
    Map m;
    // Only area 3 is open. Level 2 costs 300 and would be affordable, so the false at 3999 also
    // shows that a level in a closed area is not counted. At 4000 the price is just met.
    m.n.areas->insert(3);
    m.n.wallet[GameCurrencyType::Cash] = 3999;
    EXPECT_FALSE(m.levels.IsNewLevelUnlockable(true));
    EXPECT_TRUE(m.levels.IsNewLevelUnlockable(false));
    m.n.wallet[GameCurrencyType::Cash] = 4000;
    EXPECT_TRUE(m.levels.IsNewLevelUnlockable(true));
    m.n.levelStates[3] = true;
    EXPECT_FALSE(m.levels.IsNewLevelUnlockable(false));
}

TEST(LevelSystem, PreviouslyEnteredLevelsLeaveOutTheNewest) {
    Map m;
    // The list is in order of entry, so the newest is the last element, 2, and not the highest id.
    // With a single entry nothing is left over.
    m.n.entered = {1, 3, 2};
    EXPECT_EQ(m.levels.GetPreviouslyEnteredLevelsId(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(m.levels.CheckHistoryMapId(3));
    EXPECT_FALSE(m.levels.CheckHistoryMapId(2));
    m.n.entered = {1};
    EXPECT_TRUE(m.levels.GetPreviouslyEnteredLevelsId().empty());
}

TEST(LevelSystem, ThePriceOffRunsAnHourFromItsLastStart) {
    Map m;
    EXPECT_LT(m.levels.UnlockLevelPriceOffTimeLeft(), 0); // never started: the end time is 0
    m.levels.StartUnlockLevelPriceOff();
    EXPECT_NEAR(m.levels.UnlockLevelPriceOffTimeLeft(), 3600, 0.01);
    // The clock is moved and then one frame is stepped, so that the game sees the new time. That
    // frame takes a little time of its own, hence the wider tolerance on 3600 − 1200 = 2400.
    m.h.clock().advanceSeconds(1200);
    m.h.step();
    EXPECT_NEAR(m.levels.UnlockLevelPriceOffTimeLeft(), 2400, 0.1);
    // A restart sets the full hour again and does not add to the rest, which would give 2400 +
    // 3600 = 6000.
    m.levels.StartUnlockLevelPriceOff();
    EXPECT_NEAR(m.levels.UnlockLevelPriceOffTimeLeft(), 3600, 0.01);
    // Using up the offer puts its end one second into the past, so the time left is below 0 at
    // once and not just 0.
    m.levels.UseUnlockLevelPriceOff();
    EXPECT_NEAR(m.levels.UnlockLevelPriceOffTimeLeft(), -1, 0.01);
    // Using it up saves under the start's name, as saves always carried it.
    using Nerith::Framework::RecordHelper::ETransactionName;
    using Nerith::Framework::RecordHelper::RecordManager;
    ASSERT_NE(RecordManager::CurrentRecord(), nullptr);
    EXPECT_EQ(RecordManager::CurrentRecord()->transactionName, ETransactionName::StartUnlockLevelPriceOff);
    // Both starts and the use publish the same event, so a listener has to read the time left to
    // tell them apart.
    EXPECT_EQ(m.events, (std::vector<std::string>{"priceoff", "priceoff", "priceoff"}));
}

TEST(LevelSystem, LevelNumbersArePositionsInTheLevelTable) {
    Map m;
    // Numbers count from 1 across countries: level 4 belongs to country 2 and still gets number 4.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (auto [id, number] : cases) {
        EXPECT_EQ(m.levels.GetLevelNumber(id), number) << id;
        EXPECT_EQ(m.levels.GetLevelIdByNumber(number), id) << number;
    }
    // With four levels, 0, 5 and −1 lie outside the numbers 1 to 4, and the ids 100, 105 and 99
    // are in no row. Both directions answer 0 for not found, which is free because numbers begin
    // at 1.
    for (std::int32_t none : {0, 5, -1}) {
        EXPECT_EQ(m.levels.GetLevelNumber(none + 100), 0);
        EXPECT_EQ(m.levels.GetLevelIdByNumber(none), 0) << none;
    }
}

TEST(LevelSystem, TheMapEntryOpensAtItsPlayerLevelAndBeforeInitToastsIt) {
    // Uses the bare LevelWorld and calls Load and Init itself, because the first half has to run
    // between the two. There the click only toasts the needed player level, 2, and opens no page.
    LevelWorld w;
    w.area(1, 1, 0, 0, 0, true, true);
    w.levels.Load({});
    w.levels.LevelSystemUIEnter();
    EXPECT_EQ(w.n.toasts, (std::vector<std::string>{"General_SystemUnlock(2)"}));
    EXPECT_TRUE(w.n.calls.empty());
    w.n.playerLevel = 1;
    EXPECT_FALSE(w.levels.IsMapEntryUnlocked());
    w.n.playerLevel = 2;
    EXPECT_TRUE(w.levels.IsMapEntryUnlocked());
    w.levels.Init();
    w.levels.LevelSystemUIEnter();
    // The top bar and the report follow only once page 90 has opened; when the opening fails
    // below, neither is called.
    EXPECT_EQ(w.n.calls, (std::vector<std::string>{"OpenPage 90", "TopInfoPage", "OnMapSwitch 大地图页面曝光 -1"}));
    // Without its page the map opens nothing and says so once.
    w.n.calls.clear();
    w.n.pageOpens = false;
    w.levels.LevelSystemUIEnter();
    w.levels.LevelSystemUIEnter();
    EXPECT_EQ(w.n.calls, (std::vector<std::string>{"OpenPage 90", "OpenPage 90"}));
    EXPECT_EQ(w.h.log().count(engine::LogLevel::Info) >= 1, true);
}

} // namespace
} // namespace level_test
