/*
 * Checks the rules for rewards and upgrades: the daily claim, the rise to the next star with and
 * without a change of level, the red point, the badge and the sign in the scene. The tests call
 * the manager or publish on the global event bus, then read the fake's lists, the event counts and
 * the model. The order of calls matters: InitDelay unlocks the tasks,
 * UpdateApartmentModelTaskCount counts them, and a claim pays just for a task that the count has
 * completed.
 */
#include "tests/game/task/star/StarFixture.h"
#include "tests/game/EventCount.h"
#include "game/framework/events/EventBus.h"

namespace startest {
namespace {

// 101 with its star-1 tasks all claimed, so it may rise.
void claimAll(Stars &s) {
    // These two facts meet the tenant and the room task; the fake's player level 2 already meets
    // the first. They must stand before the count below reads them.
    s.game.diffTenants[101] = 1;
    s.game.zones = {{1003, 101, true, false, 0, 0}};
    s.m->InitDelay();
    s.m->UpdateApartmentModelTaskCount(101);
    // Three is the number of star-1 tasks that sample() gives 101.
    for (int i = 0; i < 3; ++i)
        s.m->TryClaimTaskReward(101, i);
    // Drops the three task payments, so a test sees just what the upgrade pays.
    s.game.paid.clear();
}

TEST(StarLevel, TheDailyRewardPaysOnceADayAndTheResetAlwaysPublishes) {
    Stars s;
    EventCount<ApartmentStarDailyClaimRewardEvent> events;
    EXPECT_TRUE(s.m->TryClaimApartmentDailyReward(101));
    EXPECT_FALSE(s.m->TryClaimApartmentDailyReward(101));
    // An unknown apartment is refused like a second claim, without payment or event, so the event
    // count below is still 1.
    EXPECT_FALSE(s.m->TryClaimApartmentDailyReward(555));
    EXPECT_EQ(s.game.paid, (std::vector<std::string>{"daily Cash 0"}));
    EXPECT_EQ(events.n, 1);
    s.m->ResetOnDayPass();
    EXPECT_EQ(events.n, 2);
    EXPECT_TRUE(s.m->TryClaimApartmentDailyReward(101));
    s.m->ResetOnDayPass(); // publishes with nothing claimed too
    s.m->ResetOnDayPass();
    // One for each of the two successful claims and one for each of the three resets, whether or
    // not there was anything to reset.
    EXPECT_EQ(events.n, 5);
}

TEST(StarLevel, AnUpgradeOnScreenRisesPaysPublishesSavesOnceAndWaitsForTheRewardPages) {
    Stars s;
    claimAll(s);
    ASSERT_TRUE(s.m->CheckApartmentCanUpgrade(101));
    EventCount<ApartmentStarUpgradeEvent> events;
    // The setup may have saved already, so the test compares with this number and not with zero.
    const int saves = s.counter.saves;
    s.m->TryApplyUpgradeReward(101);
    // The counter is read only after the pending writes have finished; otherwise it could lag
    // behind.
    Rec::RecordManager::WaitForPendingWrites();
    // The upgrade changes the model in place, so this reference also shows the second rise further
    // down.
    const auto &a = s.apt(101);
    EXPECT_EQ(a.CurrStarLevel, 1);
    EXPECT_EQ(s.game.paid, (std::vector<std::string>{"star Diamond 10"}));
    EXPECT_EQ(events.n, 1);
    EXPECT_EQ(s.counter.saves, saves + 1);
    EXPECT_EQ(s.game.did, (std::vector<std::string>{"refresh", "unlock"}));
    // The star-2 tasks are fresh and at once unlocked; the page goes on only after the reward pages.
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::InProgress}));
    EXPECT_FALSE(a.CanUpgradeStar);
    EXPECT_TRUE(s.m->IsUpgradeAniming);
    // Stands for the player closing the reward pages, which ends the upgrade.
    s.game.rewardsDone();
    EXPECT_FALSE(s.m->IsUpgradeAniming);

    // The last star: no next star, the claimed task stays.
    s.game.playerLevel = 6;
    // The claim needs a Completed task, so the new player level has to be counted first.
    s.m->UpdateApartmentModelTaskCount(101);
    s.m->TryClaimTaskReward(101, 0);
    s.m->TryApplyUpgradeReward(101);
    EXPECT_EQ(a.CurrStarLevel, 2);
    EXPECT_TRUE(a.IsMaxLevel);
    EXPECT_EQ(a.NextStarLevelInfo, nullptr);
    // With no further star there is no new task list to put in its place.
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Claimed}));
    EXPECT_FALSE(a.CanUpgradeStar);
}

TEST(StarLevel, AnotherApartmentRisesOnlyOnceItsLevelIsEntered) {
    for (const bool entryOk : {true, false}) {
        SCOPED_TRACE(entryOk ? "entered" : "refused");
        Stars s;
        // Without this record the task of 102 would stay Locked; player level 3 below then meets
        // it.
        s.game.levelRecords.insert(102);
        s.game.playerLevel = 3;
        s.m->InitDelay();
        s.m->UpdateApartmentModelTaskCount(102);
        s.m->TryClaimTaskReward(102, 0);
        s.game.entryOk = entryOk;
        EventCount<ApartmentStarUpgradeEvent> events;
        s.game.paid.clear();
        s.m->TryApplyUpgradeReward(102);
        // The level on screen is 101, so the upgrade of 102 first asks for an entry, and nothing
        // rises or is paid before that succeeds.
        EXPECT_EQ(s.game.did, (std::vector<std::string>{"enter 102"}));
        EXPECT_EQ(s.apt(102).CurrStarLevel, 0);
        EXPECT_EQ(events.n, 0);
        EXPECT_TRUE(s.game.paid.empty());
        // The flag is up while the entry is awaited and down again once it is refused.
        EXPECT_EQ(s.m->IsUpgradeAniming, entryOk);
        if (!entryOk)
            continue;
        // Puts the fake on level 102 and lets the upgrade go on. The flag stays up afterwards
        // because rewardsDone is not called here.
        s.game.entrySuccess();
        EXPECT_EQ(s.apt(102).CurrStarLevel, 1);
        EXPECT_EQ(s.game.paid, (std::vector<std::string>{"star Diamond 10"}));
        EXPECT_EQ(events.n, 1);
        EXPECT_EQ(s.game.did, (std::vector<std::string>{"enter 102", "refresh", "unlock"}));
        EXPECT_TRUE(s.m->IsUpgradeAniming);
    }
}

TEST(StarLevel, UpgradeNeedsEveryNextTaskClaimedAndAnEmptyListCounts) {
    StarLevelTables t = sample();
    // One star with an empty task list: "every task claimed" holds when there is no task.
    t.Rows.push_back(apartment(103, {{}}));
    Stars s(t);
    EXPECT_FALSE(s.apt(103).CanUpgradeStar); // not before the delayed start
    s.m->InitDelay();
    EXPECT_TRUE(s.apt(103).CanUpgradeStar);
    EXPECT_FALSE(s.apt(101).CanUpgradeStar);
    EXPECT_FALSE(s.m->CheckApartmentCanUpgrade(555));
}

TEST(StarLevel, TheRedPointAndTheBadges) {
    Stars s;
    s.m->InitDelay();
    EXPECT_FALSE(s.m->CheckApartmentCanUpgradeOrClaimReward(101)); // star 0: the daily reward does not count
    // The player level task stands at 2 of 2, but it turns Completed only through this count.
    s.m->UpdateApartmentModelTaskCount(101);
    EXPECT_TRUE(s.m->CheckApartmentCanUpgradeOrClaimReward(101)); // a completed task
    EXPECT_FALSE(s.m->CheckApartmentCanUpgradeOrClaimReward(555));
    // Values outside 0 to 5 take the nearest badge: -3 that of star 0 and 9 that of star 5.
    const std::vector<std::pair<int, std::string>> badges = {{-3, "零星"}, {0, "零星"}, {3, "三星"}, {5, "五星"}, {9, "五星"}};
    for (const auto &[star, name] : badges)
        EXPECT_NE(ApartmentStarLevelManager::GetTargetStarLevelApartmentIconPath(star).find(name + "徽章.png"),
                  std::string::npos)
            << star;
}

TEST(StarLevel, LevelEntryPlacesTheSignByTheUnlockAndClearsTheUpgradeFlag) {
    // Declared before Stars, so it outlives the manager that points to it.
    struct Scene : FakeGame {
        std::vector<std::string> scene;
        bool HasArtControl() const override { return true; }
        void UpdateArt(std::int32_t star) override { scene.push_back("art " + std::to_string(star)); }
        void PlaceStarSign(const std::string &, bool visible) override { scene.push_back(visible ? "sign" : "hidden sign"); }
        void SetStarSignVisible(bool visible) override { scene.push_back(visible ? "show" : "hide"); }
        void RemoveStarSign() override { scene.push_back("remove"); }
    } game;
    Stars s(sample(5));
    // Replaces the fixture's own fake, so from here s.game no longer answers the manager.
    s.m->SetNeighbours(&game);
    s.m->IsUpgradeAniming = true;
    s.m->OnLevelEnter();
    EXPECT_FALSE(s.m->IsUpgradeAniming);
    game.playerLevel = 5;
    // Player level 5 now equals the unlock level, and the sign placed hidden at level 2 is shown.
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    s.m->OnLevelExit();
    // After the exit the same event must do nothing; if it still reached the manager, a further
    // entry would follow "remove".
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(game.scene, (std::vector<std::string>{"hidden sign", "art 0", "show", "remove"}));
}

} // namespace
} // namespace startest
