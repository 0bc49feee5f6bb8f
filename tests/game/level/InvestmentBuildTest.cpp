// Investment buildings: production, building and skins, upgrades, collecting, likability and the
// new-building notice.
#include "tests/game/level/LevelFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <functional>

namespace level_test {
namespace {

// Country 1 holds level 1, open and owned, and level 2 at 300 cash; country 2 holds level 4 at 100
// cash. The player starts in country 1, level 1, which is also where a building added without a
// level goes.
struct Invest : LevelWorld {
    Invest() {
        area(1, 1, 0, 0, 0, true, true);
        area(1, 2, 0, 0, 300);
        area(2, 4, 0, 0, 100);
        n.level = 1;
    }
};

TEST(InvestmentBuild, ProductionYieldsOneBatchAtATime) {
    struct Case {
        const char *what;
        Lv lv;
        std::function<void(Invest &)> act;
        float amount, cumulative;
        bool exhausted;
    } cases[] = {
        {"120 s at 2 minutes a batch: one batch, held",
         {2, 100, 150},
         [](Invest &w) {
             // The four calls add up to 240 s. The batch is complete after 120 s and then held, so
             // the other 120 s add nothing, although the storage of 150 has room left.
             for (int i = 0; i < 4; ++i)
                 w.levels.BuildProduction(60);
         },
         100,
         100,
         false},
        {"a batch above the storage fills it",
         {1, 100, 60},
         [](Invest &w) { w.levels.BuildProduction(60); },
         60,
         60,
         false},
        {"a life limit of 250 cuts the third batch to 50",
         {1, 100, 500, 250},
         [](Invest &w) {
             // Collecting in each round makes way for the next batch: 100, 100, then 250 - 200 =
             // 50. The last two rounds find the limit reached and add nothing.
             for (int i = 0; i < 5; ++i) {
                 w.levels.BuildProduction(60);
                 w.levels.TryClaimInvestmentBuild(1);
             }
         },
         0,
         250,
         true},
        {"three hours away yield one batch",
         {10, 100, 5000},
         [](Invest &w) { w.levels.OfflineProduction(3 * 3600.0); },
         100,
         100,
         false},
        {"time away counts whole seconds",
         {1, 100, 500},
         [](Invest &w) { w.levels.OfflineProduction(59.99); },
         0,
         0,
         false},
    };
    // A new world for each case keeps one case's cumulative amount out of the next. The building
    // must be in the tables before start, which makes the models.
    for (auto &c : cases) {
        Invest w;
        w.building(1, BuildType::Cash, {c.lv});
        w.start();
        w.model(1).Build(1);
        // In the row with three hours away, 10800 s would be enough for 18 batches of 600 s, but
        // nobody collects in between, so one batch comes out.
        c.act(w);
        EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, c.amount) << c.what;
        EXPECT_FLOAT_EQ(w.model(1).CumulativeProductionAmount, c.cumulative) << c.what;
        EXPECT_EQ(w.model(1).IsExhausted(), c.exhausted) << c.what;
    }
}

TEST(InvestmentBuild, AHeldBatchStopsProgressUntilCollected) {
    Invest w;
    w.building(1, BuildType::Cash, {{2, 100, 150}});
    w.start();
    w.model(1).Build(1);
    w.levels.BuildProduction(120);
    // These 500 s are lost, not banked: progress stays at 1 while the batch waits, and collecting
    // puts it back to 0 rather than part of the way into the next batch.
    w.levels.BuildProduction(500);
    EXPECT_FLOAT_EQ(w.model(1).ProductionProcess(), 1);
    EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, 100);
    w.levels.TryClaimInvestmentBuild(1);
    EXPECT_EQ(w.n.wallet[GameCurrencyType::Cash], 100);
    EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, 0);
    EXPECT_FLOAT_EQ(w.model(1).ProductionProcess(), 0);
    EXPECT_EQ(w.n.reports(), (std::vector<std::string>{"OnCashGet 投资建筑 100"}));
}

TEST(InvestmentBuild, OnlyTheCurrentCountrysBuildingsProduce) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}}, 1);
    w.building(4, BuildType::Cash, {{1, 100, 500}}, 4);
    w.start();
    w.model(1).Build(1);
    w.model(4).Build(1);
    w.levels.BuildProduction(60);
    EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, 100);
    EXPECT_FLOAT_EQ(w.model(4).ProductionAmount, 0);
}

// The walk is kept between calls: it must follow a move to another country and the models a load makes anew.
TEST(InvestmentBuild, ProductionFollowsTheCountryAndTheLoadedModels) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}}, 1);
    w.building(4, BuildType::Cash, {{1, 100, 500}}, 4);
    w.start();
    w.model(1).Build(1);
    w.model(4).Build(1);
    // Each country gets half a batch's time. If the kept walk did not follow the move, building 1
    // would have all 60 s and building 4 none; instead both stand at 30 / 60 = 0.5, and building 1
    // keeps its half while the player is away.
    w.levels.BuildProduction(30);
    w.n.country = 2;
    w.levels.BuildProduction(30);
    EXPECT_FLOAT_EQ(w.model(1).ProductionProcessExact(), 0.5);
    EXPECT_FLOAT_EQ(w.model(4).ProductionProcessExact(), 0.5);

    // The player is still in country 2 after this load, so building 4 is the one to watch. A walk
    // that still held the old models would leave the new one's amount at 0.
    w.levels.Load({});
    w.levels.BuildProduction(60);
    EXPECT_FLOAT_EQ(w.model(4).ProductionAmount, 0) << "a fresh model is not built";
    w.model(4).Build(1);
    w.levels.BuildProduction(60);
    EXPECT_FLOAT_EQ(w.model(4).ProductionAmount, 100);
}

TEST(InvestmentBuild, TheTickRunsOnRealTimeTimesTheMultiple) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}});
    w.start();
    w.model(1).Build(1);
    // Frames of 0.04 s: the second produces with 0.08 s.
    w.h.step(1, 0.04);
    // The first frame's time is carried over, not dropped: no progress shows after 0.04 s, and the
    // next Update produces for both frames.
    w.levels.Update();
    EXPECT_DOUBLE_EQ(w.model(1).ProductionProcessExact(), 0);
    w.h.step(1, 0.04);
    w.levels.Update();
    EXPECT_NEAR(w.model(1).ProductionProcessExact(), 0.08 / 60, 1e-6);
    // Ten times as fast: the batch comes after 6 s.
    w.levels.SetProductionMultiple(10);
    // Each 0.1 s frame now counts as 1 s. With 0.08 s already done, 59.92 s remain, so the batch
    // falls due in frame 60. The bound of 100 ends the loop if no batch comes, and the frame count
    // then fails the check.
    int frames = 0;
    while (frames < 100 && w.model(1).ProductionAmount == 0) {
        w.h.step(1, 0.1);
        w.levels.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, 100);
    w.levels.Init(); // a new start
    EXPECT_FLOAT_EQ(w.levels.ProductionMultiple(), 1);
}

TEST(InvestmentBuild, LikabilityAddsTheBuiltBuildingsOfTheCurrentLevel) {
    Invest w;
    // For this type the batch field is a percentage and the minutes are 0. Buildings 1 and 2 give
    // 1 + (10 + 15) / 100 = 1.25; building 3 is never built, so its 40 must not show.
    w.building(1, BuildType::Likability, {{0, 10}});
    w.building(2, BuildType::Likability, {{0, 15}});
    w.building(3, BuildType::Likability, {{0, 40}});
    w.start();
    EXPECT_FLOAT_EQ(w.levels.GetCurrLevelLikabilityMultiple(), 1);
    w.model(1).Build(1);
    w.model(2).Build(1);
    EXPECT_FLOAT_EQ(w.levels.GetCurrLevelLikabilityMultiple(), 1.25f);
    w.levels.BuildProduction(1e6f);
    EXPECT_FLOAT_EQ(w.model(1).ProductionAmount, 0);
    w.n.level = 99; // a level without an area
    EXPECT_FLOAT_EQ(w.levels.GetCurrLevelLikabilityMultiple(), 1);
}

TEST(InvestmentBuild, CollectingPublishesOnlyWhatWasCollected) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}});
    w.building(2, BuildType::PlayerLevel, {{1, 2.5f, 500}});
    w.start();
    w.model(1).Build(1);
    w.model(2).Build(1);
    w.events.clear();
    w.levels.TryClaimInvestmentBuild(1);
    w.levels.TryClaimInvestmentBuild(2);
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(w.n.calls.empty());
    w.levels.BuildProduction(60);
    // Drops anything published while producing, so the list compared below holds the claim alone.
    w.events.clear();
    w.levels.TryClaimInvestmentBuild(2);
    // The player level is granted in part as well as whole; the report counts the whole points.
    EXPECT_DOUBLE_EQ(w.n.exact[GameCurrencyType::GlobalPlayerLevel], 2.5);
    EXPECT_EQ(w.n.calls,
              (std::vector<std::string>{"OnScoreValueUp 投资建筑领取 2", "UpdateAllSimObjectUnlockCondition"}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"claim 2"}));
}

TEST(InvestmentBuild, BuildingAndSkins) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}});
    w.start();
    // One short of skin 1's price of 100. The refusal opens the quick page with the whole price,
    // not with the missing 1.
    w.n.wallet[GameCurrencyType::Cash] = 99;
    EXPECT_FALSE(w.levels.TryBuildInvestmentBuild(1, 1, false));
    EXPECT_EQ(w.n.calls, (std::vector<std::string>{"QuickPage Cash 100"}));
    EXPECT_FALSE(w.model(1).IsBuild());
    // The ad road pays only for the building's own skins, and builds with skin 1.
    EXPECT_FALSE(w.levels.TryBuildInvestmentBuild(1, 7, true));
    EXPECT_FALSE(w.levels.TryBuildInvestmentBuild(1, 2, true));
    EXPECT_TRUE(w.levels.TryBuildInvestmentBuild(1, 1, true));
    EXPECT_EQ(w.n.wallet[GameCurrencyType::Cash], 99);
    EXPECT_EQ(w.model(1).CurrLevel, 1);
    EXPECT_FALSE(w.levels.TryBuildInvestmentBuild(1, 1, false)); // owned
    w.n.wallet[GameCurrencyType::Diamond] = 80;
    EXPECT_TRUE(w.levels.TryBuildInvestmentBuild(1, 2, false));
    EXPECT_EQ(w.n.wallet[GameCurrencyType::Diamond], 0);
    EXPECT_EQ(w.model(1).CurrSkinId, 2);
    EXPECT_EQ(w.model(1).CurrSkinIconPath(), "ui/invest/skin2");
    EXPECT_FALSE(w.levels.TryBuildInvestmentBuild(1, 9, false)); // not one of its skins
    w.levels.SelectInvestmentBuildSkin(1, 1);
    w.levels.SelectInvestmentBuildSkin(1, 5); // not owned: nothing changes, still announced
    EXPECT_EQ(w.model(1).CurrSkinId, 1);
    // The number is the building's id, not the skin's. The ad gives the build, buying skin 2 the
    // first skin change, and the two selections the others; refusals publish nothing.
    EXPECT_EQ(w.events, (std::vector<std::string>{"build 1", "skin 1", "skin 1", "skin 1"}));
    EXPECT_EQ(w.n.reports(), (std::vector<std::string>{"OnGemConsume 投资建筑皮肤 80"}));
}

TEST(InvestmentBuild, UpgradesRefuseAtTheTopAndForWantOfMoneyWithoutASave) {
    Invest w;
    // A level's row carries the price of leaving it: 1000 cash from level 1 to 2, then 50 diamonds
    // from 2 to 3. The last row's default price is never charged, as no level follows.
    w.building(1, BuildType::Cash,
               {{1, 100, 500, -1, 1000}, {1, 100, 500, -1, 50, GameCurrencyType::Diamond}, {1, 100, 900}});
    w.start();
    EXPECT_FALSE(w.levels.TryUpgradeInvestmentBuild(1)); // not built
    w.model(1).Build(1);
    w.n.wallet[GameCurrencyType::Cash] = 1000;
    // Read after the setup, so that only saves from here on count. Two paid upgrades add two,
    // which shows that the refusals between and after them asked for none.
    const int saves = w.counter.saves;
    EXPECT_TRUE(w.levels.TryUpgradeInvestmentBuild(1));
    EXPECT_EQ(w.model(1).CurrLevel, 2);
    EXPECT_EQ(w.n.wallet[GameCurrencyType::Cash], 0);
    EXPECT_EQ(w.counter.saves, saves + 1);
    EXPECT_FALSE(w.levels.TryUpgradeInvestmentBuild(1)); // 50 diamonds short
    EXPECT_EQ(w.n.calls.back(), "QuickPage Diamond 50");
    w.n.wallet[GameCurrencyType::Diamond] = 50;
    EXPECT_TRUE(w.levels.TryUpgradeInvestmentBuild(1));
    EXPECT_TRUE(w.model(1).IsMaxLevel());
    w.n.wallet[GameCurrencyType::Cash] = 10000;
    EXPECT_FALSE(w.levels.TryUpgradeInvestmentBuild(1)); // the top: nothing paid
    EXPECT_EQ(w.n.wallet[GameCurrencyType::Cash], 10000);
    EXPECT_EQ(w.counter.saves, saves + 2);
    EXPECT_EQ(w.n.reports(),
              (std::vector<std::string>{"OnCashConsume 投资建筑升级 1000", "OnGemConsume 投资建筑升级 50"}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"upgrade 1", "upgrade 1"}));
}

TEST(InvestmentBuild, ANewBuildableBuildingWaitsToBeSeenOnTheMap) {
    Invest w;
    w.building(1, BuildType::Cash, {{1, 100, 500}}, 1, 3);
    w.n.playerLevel = 2;
    w.start();
    EXPECT_FALSE(w.levels.CheckInvestmentBuildCanOperate());
    w.n.playerLevel = 3;
    // Changing the fake's level tells nobody, so the test publishes the event that makes the
    // system count the buildable buildings again. The count goes from 0 to 1, which is announced.
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(w.events, (std::vector<std::string>{"canunlock"}));
    EXPECT_TRUE(w.levels.CheckInvestmentBuildCanOperate());
    w.levels.ViewLevelSystemPage();
    EXPECT_FALSE(w.levels.CheckInvestmentBuildCanOperate());
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{}); // the same count: no news
    EXPECT_EQ(w.events.size(), 1u);
    // A batch waiting also raises the dot.
    w.waiting(1);
    EXPECT_TRUE(w.levels.CheckInvestmentBuildCanOperate());
    // At the next start an unbuilt building that can be built waits again; the first of its level is the event one.
    LevelSystem again;
    // The second system shares the neighbours, with player level 3, and the tables, but makes its
    // own models, so building 1 is unbuilt here though it is built in `w`.
    again.SetNeighbours(&w.n);
    again.SetTables(w.tables);
    again.Load({});
    again.Init();
    EXPECT_TRUE(again.CheckInvestmentBuildCanOperate());
    EXPECT_TRUE(again.TryGetInvestmentBuildModel(1)->IsEventBuild);
}

} // namespace
} // namespace level_test
