// The battle pass on a fake game with a stepped clock: seasons by time, experience, claims, premium, the
// save, and the stars over the rooms.
#include "cfg/rows/CommonRewardInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassStar.h"
#include "tests/game/shop/BattlePassFixture.h"
#include "tests/game/record/RecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace battlepass {

// Each jump crosses several state ends within a single Tick, so this checks that the manager
// catches up instead of moving one state per tick.
TEST(BattlePass, AFirstRunOpensSeasonOneAndTimeRunsItThroughEveryStateIntoTheNext) {
    Pass p;
    const double opened = p.game.clock;
    EXPECT_EQ(p.manager.CurrentId(), 1);
    EXPECT_EQ(p.current().CurrState, State::Activation);
    EXPECT_EQ(p.current().ActivationTimestamp, opened);
    EXPECT_EQ(p.current().ActivationTime, 3600) << "1 means one hour";
    p.manager.CurrBattlePassGetExp(25);
    p.manager.UnlockCurrBattlePassPremium();

    // Back after more than a whole season: one evaluation settles, cools with a reset and opens season 2.
    p.advance(3 * 3600 + 5);
    EXPECT_EQ(p.manager.CurrentId(), 2);
    EXPECT_EQ(p.current().CurrState, State::Activation);
    // Season 2 starts at the time of the evaluation, 10805 seconds after the first opening, and
    // not at the 10800 where cooling ended. Players coming back late therefore get a full season.
    EXPECT_EQ(p.current().ActivationTimestamp, p.game.clock);
    const BattlePassModel &first = *p.manager.GetBattlePass(1);
    EXPECT_EQ(first.CurrState, State::Cooling);
    // The 25 points had brought season 1 to level 2, so zero here proves the reset.
    EXPECT_EQ(first.Level, 0);
    EXPECT_FALSE(first.HasUnlockedPremium);

    // The last season closes for good, keeps its progress and refuses claims.
    p.manager.CurrBattlePassGetExp(12);
    // Two hours are enough because the last season has no cooling: after activation and settlement
    // it closes. The 12 points gave level 1, which would cover this free reward, so the claim is
    // refused because of the state and not the level.
    p.advance(2 * 3600 + 5);
    EXPECT_EQ(p.current().CurrState, State::ClosedForever);
    EXPECT_TRUE(p.manager.IsOver());
    EXPECT_EQ(p.current().Level, 1);
    EXPECT_FALSE(p.manager.TryClaimCurrBattlePassReward(BattlePassRewardType::Free,
                                                        p.current().LevelsData[0].BattlePassReward_Free));
    EXPECT_FALSE(p.manager.StartPurchasePremiumBattlePass({}));
}

// Each state ends on its own tick: a state's last second keeps it, the next moves it on, whichever state it is.
TEST(BattlePass, EachStateMovesOnTheFirstTickPastItsEndAndNotBefore) {
    Pass p;
    const double opened = p.game.clock;
    // Times are seconds since the opening. The ends stay fixed to that opening: settlement is
    // entered at 3601 yet ends after 7200, so the late tick does not push later states back.
    const struct {
        double at;
        int season;
        State state;
    } steps[] = {
        {3600, 1, State::Activation},     {3601, 1, State::Settlement}, {7200, 1, State::Settlement},
        {7201, 1, State::Cooling},        {10800, 1, State::Cooling},   {10801, 2, State::Activation},
    };
    for (const auto &s : steps) {
        // Set from the opening and not added to the last step, so each row reads as an absolute
        // time.
        p.game.clock = opened + s.at;
        p.manager.Tick(0);
        EXPECT_EQ(p.manager.CurrentId(), s.season) << s.at;
        EXPECT_EQ(p.current().CurrState, s.state) << s.at;
    }
}

// Built by hand because the level must be lowered before Init, and the subscription must exist
// before Load to count the start-up event.
TEST(BattlePass, SeasonsWaitForTheUnlockAndOverEventsComeOnChangeOnly) {
    engine::Harness h;
    FakeGame game;
    game.level = 1;
    BattlePassManager manager;
    manager.SetNeighbours(&game);
    int overEvents = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<BattlePassOverEvent>([&](auto &) { ++overEvents; });
    manager.Load({});
    manager.Init();
    EXPECT_EQ(overEvents, 1) << "once at start-up";
    EXPECT_EQ(manager.GetCurrBattlePassState(), State::Locked);
    for (int i = 0; i < 10; ++i)
        manager.Tick(0.1f);
    EXPECT_EQ(overEvents, 1) << "not every frame";
    game.level = 2;
    // The new level is picked up by this call alone; no Tick runs before the state is checked.
    manager.OnDevZoneUpgrade();
    EXPECT_EQ(manager.GetCurrBattlePassState(), State::Activation);
    // The bus is global and the handler refers to a local counter, so the subscription must end
    // before the test does.
    token.Dispose();
}

TEST(BattlePass, ExperienceRaisesOneLevelAtATimeAndKeepsGrowingAtTheCap) {
    Pass p;
    int levelUps = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<CurrBattlePassLevelUp>([&](auto &) { ++levelUps; });
    p.manager.CurrBattlePassGetExp(25);
    EXPECT_EQ(p.current().Level, 2);
    EXPECT_EQ(p.current().CurrExp, 5);
    EXPECT_EQ(levelUps, 2);
    // The 5 left over plus 40 make 45; the third and last level takes 10 and the other 35 stay as
    // experience. ExpRequired is then 0 because no level follows.
    p.manager.CurrBattlePassGetExp(40);
    EXPECT_TRUE(p.current().IsMaxLevel());
    EXPECT_EQ(p.current().CurrExp, 35);
    EXPECT_EQ(p.current().ExpRequired(), 0);
    token.Dispose();
}

// The rows share one pass and depend on their order: the 10 points from the second row allow the
// free claim in the third, which in turn makes the fourth a repeat.
TEST(BattlePass, ClaimsRefuseInOrderAndPremiumOpensItsTrack) {
    Pass p;
    // References into the live model, so a claim made through the manager shows up in the rows
    // that follow.
    auto &free1 = p.current().LevelsData[0].BattlePassReward_Free;
    auto &premium1 = p.current().LevelsData[0].BattlePassReward_Premium;
    struct Case {
        const char *what;
        std::function<void()> setUp;
        BattlePassRewardModel *reward;
        BattlePassRewardType type;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"level too low", [] {}, &free1, BattlePassRewardType::Free, false},
        {"premium not bought", [&] { p.manager.CurrBattlePassGetExp(10); }, &premium1, BattlePassRewardType::Premium,
         false},
        {"free claim", [] {}, &free1, BattlePassRewardType::Free, true},
        {"already claimed", [] {}, &free1, BattlePassRewardType::Free, false},
        {"premium after purchase", [&] { EXPECT_TRUE(p.manager.StartPurchasePremiumBattlePass({})); }, &premium1,
         BattlePassRewardType::Premium, false},
    };
    for (const auto &c : cases) {
        c.setUp();
        if (std::string(c.what) == "premium after purchase") {
            // The store sells goods 4; its grant unlocks the premium.
            EXPECT_EQ(p.game.journal.back(), "buy 4");
            // Buying alone opens nothing. Level 1 reaches only the first level's rewards, and its
            // free one is already claimed, so the count goes from 0 to 1 when the grant adds the
            // premium one.
            EXPECT_EQ(p.manager.GetCurrBattlePassClaimableRewardCount(), 0);
            p.manager.UnlockCurrBattlePassPremium();
            EXPECT_EQ(p.manager.GetCurrBattlePassClaimableRewardCount(), 1);
            EXPECT_TRUE(p.manager.TryClaimCurrBattlePassReward(c.type, *c.reward));
            continue;
        }
        EXPECT_EQ(p.manager.TryClaimCurrBattlePassReward(c.type, *c.reward), c.ok) << c.what;
    }
    p.current().CurrState = State::Cooling;
    EXPECT_FALSE(p.manager.TryClaimCurrBattlePassReward(BattlePassRewardType::Free,
                                                        p.current().LevelsData[1].BattlePassReward_Free));
}

TEST(BattlePass, APremiumDeliveredWhileCoolingGoesToTheNextSeasonAndOneBeforeStartUpIsKept) {
    {
        Pass p;
        // Past activation and settlement, 5 seconds into cooling. The further hour below ends the
        // cooling and opens season 2.
        p.advance(2 * 3600 + 5);
        ASSERT_EQ(p.current().CurrState, State::Cooling);
        EXPECT_FALSE(p.manager.StartPurchasePremiumBattlePass({})) << "a cooling season sells nothing";
        // The store may deliver after the season stopped selling. The grant is held for the next
        // season, since the cooling one gets reset and would lose it.
        p.manager.UnlockCurrBattlePassPremium();
        EXPECT_FALSE(p.current().HasUnlockedPremium);
        p.advance(3600);
        EXPECT_EQ(p.manager.CurrentId(), 2);
        EXPECT_TRUE(p.current().HasUnlockedPremium);
    }

    // Before Load, and between Load and Init: kept, and a save in between writes the record it read plus it.
    for (bool beforeLoad : {true, false}) {
        engine::Harness h;
        FakeGame game;
        BattlePassManager manager;
        manager.SetNeighbours(&game);
        if (beforeLoad)
            manager.UnlockCurrBattlePassPremium();
        manager.Load({});
        if (!beforeLoad)
            manager.UnlockCurrBattlePassPremium();
        RH::GameRecord early;
        manager.Save(early);
        // The loaded record had no season dictionary, so the save has to create one with an entry
        // for season 1 to carry the premium.
        ASSERT_TRUE(early.BattlePassSystemRecord.BattlePassRecordDict);
        EXPECT_TRUE(early.BattlePassSystemRecord.BattlePassRecordDict->find(1)->HasUnlockedPremium);
        manager.Init();
        EXPECT_TRUE(manager.HasCurrBattlePassPremiumUnlocked()) << (beforeLoad ? "before Load" : "before Init");
    }
}

// A save at these moments must not overwrite a player's progress with a model that was never
// built. Comparing encoded bytes also catches an absent collection turned into an empty one, which
// differ in the format.
TEST(BattlePass, ASaveBeforeInitOrWithThePassOffWritesTheLoadedRecordUnchanged) {
    RH::GameRecord loaded;
    auto &r = loaded.BattlePassSystemRecord;
    r.Version = RH::BattlePassRecordVersion::Init;
    r.CurrentId = 2;
    r.IsOver = false;
    r.timestamp_rewardGrant = 12.5;
    r.BattlePassRecordDict.emplace();
    RH::BattlePassRecord season;
    season.Level = 3;
    season.CurrState = RH::BattlePassState::Settlement;
    // The set is optional and starts absent, so it has to be created before the insert.
    season.CollectedRewards_Free.emplace().insert(1);
    r.BattlePassRecordDict->insert_or_assign(2, season);
    const auto bytes = recordtest::encode(r);
    for (bool enabled : {true, false}) {
        engine::Harness h;
        FakeGame game;
        game.settings.Enable = enabled;
        BattlePassManager manager;
        manager.SetNeighbours(&game);
        manager.Load(loaded);
        RH::GameRecord out;
        manager.Save(out);
        EXPECT_EQ(recordtest::encode(out.BattlePassSystemRecord), bytes) << "before Init";
        manager.Init();
        // With the pass on, Init may move the season on, so unchanged bytes are expected only when
        // it is off.
        if (!enabled) {
            manager.Save(out);
            EXPECT_EQ(recordtest::encode(out.BattlePassSystemRecord), bytes) << "switched off";
        }
    }
}

TEST(BattlePass, TheRecordBytesRoundTripWithLegacyMembersEmpty) {
    RH::GameRecord out;
    {
        Pass p;
        p.manager.CurrBattlePassGetExp(12);
        p.manager.TryClaimCurrBattlePassReward(BattlePassRewardType::Free,
                                               p.current().LevelsData[0].BattlePassReward_Free);
        p.manager.Save(out);
    }
    // A copy, so changing its timestamp leaves the saved record as it was for the second load.
    RH::BattlePassRecord season = *out.BattlePassSystemRecord.BattlePassRecordDict->find(1);
    // The real value depends on the fake clock; 0.5 has a short exact encoding, 3FE0000000000000,
    // stored low byte first.
    season.ActivationTimestamp = 0.5;
    using namespace recordtest;
    // The leading 0c counts twelve members. No FFFFFFFF appears, so the empty collections are
    // written with a count of zero and not as absent.
    expectBytes(season, hex("0c 01000000 02000000 000000000000e03f 02000000 01000000 01000000 00000000 00000000 00 "
                            "00 00000000 00000000 00000000"));
    // The new fake game starts at the same clock value as the first, so the saved season is still
    // active when it loads.
    Pass again(out);
    EXPECT_EQ(again.current().Level, 1);
    EXPECT_EQ(again.current().CurrExp, 2);
    EXPECT_TRUE(again.current().LevelsData[0].BattlePassReward_Free.HasBeenCollected);
}

TEST(BattlePass, ASeasonTableWithAGapTurnsThePassOff) {
    engine::Harness h;
    FakeGame game;
    // Season ids must run on without a hole; 1 followed by 3 makes Init switch the pass off and
    // leave the state uninitialized.
    game.settings.Seasons[1].Id = 3;
    BattlePassManager manager;
    manager.SetNeighbours(&game);
    manager.Load({});
    manager.Init();
    EXPECT_TRUE(manager.IsOff());
    EXPECT_EQ(manager.GetCurrBattlePassState(), State::Uninitialized);
    h.log().clear();
}

TEST(BattlePassStars, AZoneFillsToItsLimitAndATapCollectsNewestFirstApart) {
    Pass p;
    p.game.endPoint = &engine::world().createObject("End")->transform();
    // The drop probability is 1, so only the limit of 3 can refuse the last two. Zone 1002 still
    // gets its star because the limit counts per zone.
    for (int i = 0; i < 5; ++i)
        p.manager.TrySpawnStar(1001, nullptr);
    p.manager.TrySpawnStar(1002, nullptr);
    auto stars = p.manager.GetBattlePassStars(1001);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_TRUE(p.manager.OnStarClicked(stars.front()));
    EXPECT_TRUE(p.manager.GetBattlePassStars(1001).empty()) << "the zone's list empties at once";
    EXPECT_FALSE(p.manager.OnStarClicked(p.manager.GetBattlePassStars(1002).front())) << "one collection at a time";
    // The first star pays at the tap and the others follow one by one as the world steps, which is
    // why experience reads 1, then 2, then 3.
    EXPECT_EQ(p.current().CurrExp, 1);
    p.h.stepFor(0.25);
    EXPECT_EQ(p.current().CurrExp, 2);
    ASSERT_TRUE(p.h.stepUntil([&] { return !p.manager.IsCollecting(); }, 120));
    EXPECT_EQ(p.current().CurrExp, 3);
    // The refused tap left this star in place, so it can be collected once the first collection
    // ends.
    EXPECT_EQ(p.manager.GetBattlePassStars(1002).size(), 1u);
    // With premium each star gives BattlePassStarExp.
    p.manager.UnlockCurrBattlePassPremium();
    EXPECT_TRUE(p.manager.OnStarClicked(p.manager.GetBattlePassStars(1002).front()));
    // Without premium a star was worth 1; now it is worth the configured StarExp of 2, so 3
    // becomes 5.
    EXPECT_EQ(p.current().CurrExp, 5);
}

TEST(BattlePassStars, TheCapStopsSpawnsButNotTheTutorialsAndAutoPickCollectsEverything) {
    {
        Pass p;
        // Three levels of 10 points reach the cap exactly.
        p.manager.CurrBattlePassGetExp(30);
        ASSERT_TRUE(p.current().IsMaxLevel());
        p.manager.TrySpawnStar(1001, nullptr);
        EXPECT_EQ(p.manager.StarCount(), 0);
        p.manager.TutorialTrySpawnStar(1001);
        EXPECT_EQ(p.manager.StarCount(), 0) << "a zone the level lacks";
        p.h.log().clear();
    }

    Pass q;
    q.manager.TrySpawnStar(1001, nullptr);
    q.manager.TrySpawnStar(1002, nullptr);
    // Starts the automatic collection, which runs on the delta given to Tick. The clock does not
    // move here.
    q.manager.GetAdBuff();
    // The interval is 5: 4 seconds collect nothing, and 2 more make 6, which empties both zones.
    q.manager.Tick(4);
    EXPECT_EQ(q.manager.StarCount(), 2);
    q.manager.Tick(2);
    EXPECT_EQ(q.manager.StarCount(), 0);
    // Both stars pay 1 each within that tick, with no world step between them, unlike the spaced
    // payments after a tap.
    EXPECT_EQ(q.current().CurrExp, 2);
    // Another full interval passes with no stars left, which must not pay again.
    q.manager.Tick(6);
    EXPECT_EQ(q.current().CurrExp, 2) << "nothing to pick";
}

} // namespace battlepass
