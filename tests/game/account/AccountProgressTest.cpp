// The account's progress on an injected clock with recording neighbours: the day check and the daily refresh,
// the global player level and its events, the rating prompt's triggers, the bought managers and the save.
#include "AccountFixture.h"

#include "game/account/AccountEvents.h"
#include "game/account/AccountProgressNeighbours.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"

#include <cmath>
#include <functional>

namespace accounttest {
namespace {

using AppLogic::AccountManager;
using AppLogic::DailyReset;
using cfg::Hearthold::EmployeeBuffType;
using Nerith::Framework::AppTimeUtil;
using RatingTrigger = AccountManager::RatingTrigger;

// 2026-03-10 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1773100800;

// Two offline managers of 2 and 4 hours and a revenue manager of 20 %.
cfg::ByteBuf EmployeeTable() {
    struct Row {
        int id;
        EmployeeBuffType type;
        float value;
    };
    const Row rows[] = {{1, EmployeeBuffType::OfflineMaxTime, 2},
                        {2, EmployeeBuffType::OfflineMaxTime, 4},
                        {3, EmployeeBuffType::SimRevenue, 20}};
    cfg::ByteWriter w;
    w.WriteSize(static_cast<int>(std::size(rows)));
    for (const Row &r : rows) {
        w.WriteInt(r.id);
        // The four text columns share one filler, so rows differ only in id, type and value.
        for (int i = 0; i < 4; ++i)
            w.WriteString("text");
        w.WriteBool(false);
        w.WriteInt(static_cast<int>(r.type));
        w.WriteFloat(r.value);
    }
    return cfg::ByteBuf(w.take());
}

struct Toast {
    int messageId;
    std::string key, argument;
};

// Every call goes into one journal; the level sources are kept so tests can raise them.
struct RecordingProgress final : AppLogic::AccountProgressNeighbours {
    // Refers to the fixture's journal, which also takes saves and the midnight event, so the order
    // between all of them can be compared.
    std::vector<std::string> &journal;
    explicit RecordingProgress(std::vector<std::string> &j) : journal(j) {}
    std::map<int, int> simPlayerLevels;
    int tenantLevel = 0;
    // Empty until the account subscribes, and calling an empty std::function throws. Tests
    // therefore run the account's Init or registration steps before raising a source.
    std::function<void(int)> onSimScore, onTenantLevel;
    std::function<void(int, int)> onUpgrade;
    std::vector<std::pair<int, std::string>> scores;
    std::vector<Toast> toasts;
    int ratingPages = 0;

    void RebuildSimContrastTable() override { journal.push_back("RebuildSimContrastTable"); }
    void InitSimPlayerLevelPart() override { journal.push_back("InitSimPlayerLevelPart"); }
    // A level without an entry counts as player level 0.
    int GetTargetSimPlayerLevel(int id) const override {
        return simPlayerLevels.count(id) ? simPlayerLevels.at(id) : 0;
    }
    int GetTotalTenantLevel() const override { return tenantLevel; }
    void UpdateAllSimObjectUnlockCondition() override { journal.push_back("UpdateAllSimObjectUnlockCondition"); }
    void SubscribeLevelSources(std::function<void(int)> sim, std::function<void(int)> tenant) override {
        onSimScore = std::move(sim);
        onTenantLevel = std::move(tenant);
    }
    void SubscribeDevZoneUpgrade(std::function<void(int, int)> upgrade) override { onUpgrade = std::move(upgrade); }
    // Journals the reset under its name, which AllResets builds the same way for the expected
    // list.
    void ResetOnDayPass(DailyReset reset) override { journal.push_back(AppLogic::DailyResetName(reset)); }
    void OnScoreValueUp(int delta, const std::string &source) override { scores.emplace_back(delta, source); }
    void QueueRatingPage() override { ++ratingPages; }
    void ShowHintToast(int id, const std::string &key, const std::string &argument) override {
        toasts.push_back({id, key, argument});
    }
};

class AccountProgress : public AccountTest {
public:
    AccountProgress() {
        // The base constructor has already loaded with its own loader. Unloading makes the tables
        // be built again through the loader below, which adds the employee table.
        cfg::TableManager::Unload();
        cfg::TableManager::SetLoader([](const std::string &file) {
            if (file == "hearthold_tbgamecurrency")
                return CurrencyTable();
            if (file == "hearthold_tbemployeebuff")
                return EmployeeTable();
            return cfg::TableManager::LoadByteBuf(file);
        });
        // Set before the second Load, so that load runs with the neighbours in place. The one in
        // the base constructor ran without them.
        account.SetProgressNeighbours(&progress);
        RecordManager::Load();
        auto &bus = Nerith::Framework::EventBus::Global();
        tokens.push_back(bus.Subscribe<AppLogic::CrossingMidnightEvent>(
            [this](AppLogic::CrossingMidnightEvent &) { journal.push_back("CrossingMidnightEvent"); }));
        tokens.push_back(bus.Subscribe<AppLogic::GlobalPlayerLevelChangeEvent>(
            [this](AppLogic::GlobalPlayerLevelChangeEvent &) { ++levelEvents; }));
        // Filled before the handler is registered, because Save calls it without testing for an
        // empty function.
        saveHook.onSave = [this] { journal.push_back("save"); };
        RecordManager::AddRecorderHandler(&saveHook);
    }
    ~AccountProgress() override {
        for (auto &t : tokens)
            t.Dispose();
        // The neighbours are a member of this class and die before the account in the base class,
        // so the account must let go of them here.
        account.SetProgressNeighbours(nullptr);
    }
    // Sets the clock the account reads. The fraction lets a test stand less than a second from
    // midnight.
    static void At(double unixSeconds) { AppTimeUtil::SetTimeStartUp(unixSeconds); }
    // Picks the resets out of the journal by the "DayPass" in their names, leaving out saves and
    // other calls.
    std::vector<std::string> Resets() const {
        std::vector<std::string> out;
        for (const auto &line : journal)
            if (line.find("DayPass") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // Walks the enum from 0 to Turntable, so it counts on the values being contiguous and
    // Turntable being the last. A reset placed after it would be missing from the expected lists.
    static std::vector<std::string> AllResets() {
        std::vector<std::string> out;
        for (int r = 0; r <= static_cast<int>(DailyReset::Turntable); ++r)
            out.push_back(AppLogic::DailyResetName(static_cast<DailyReset>(r)));
        return out;
    }

    // Unlike the base class's counter, this puts each save into the journal, where its place among
    // the resets can be seen.
    struct SaveHook final : IRecorderHandler {
        std::function<void()> onSave;
        void Load(const GameRecord &) override {}
        void Save(GameRecord &) override { onSave(); }
        bool IsAllowSave() override { return true; }
        bool Validate(const GameRecord &) override { return true; }
    } saveHook;
    // Declared before progress, which binds a reference to it on construction.
    std::vector<std::string> journal;
    RecordingProgress progress{journal};
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
    int levelEvents = 0;
};

TEST_F(AccountProgress, ANewAccountRunsEveryResetOnceInOneSaveWithoutCrossingMidnight) {
    // One hour into the day, so a first login rounded down to midnight would be noticed.
    At(kMidnight + 3600);
    account.CheckDay();
    EXPECT_EQ(account.GetFirstLoginTimestamp(), kMidnight + 3600);
    EXPECT_EQ(account.LastSyncTime(), kMidnight + 3600);
    EXPECT_EQ(account.PlayerLoginDay, 1);
    std::vector<std::string> expected = AllResets();
    expected.push_back("save");
    // Comparing the whole journal checks the order, that nothing runs twice, that there is one
    // save, and that no CrossingMidnightEvent came.
    EXPECT_EQ(journal, expected);
}

TEST_F(AccountProgress, MidnightRaisesTheDayWithinASecondThenTheResetsInOneSaveThenTheEvent) {
    At(kMidnight - 0.6);
    account.CheckDay();
    // Forgets the resets of the first login, so the journal holds only what the ticks cause.
    journal.clear();
    account.Tick(0.5f); // 23:59:59.9: not yet a second
    EXPECT_TRUE(journal.empty());
    At(kMidnight + 0.4);
    // The second half second completes one, and only then does the tick look at the day.
    account.Tick(0.5f);
    EXPECT_EQ(account.PlayerLoginDay, 2);
    // The clock stood at midnight plus 0.4 s; the mark keeps whole seconds.
    EXPECT_EQ(account.LastSyncTime(), kMidnight);
    // Two ticks of 0.5 s make one second online. The jump of the clock adds nothing to it.
    EXPECT_EQ(account.AccumulatedOnlineDuration(), 1);
    std::vector<std::string> expected = AllResets();
    expected.push_back("save");
    // The event comes last, so its listeners run after the resets and the save.
    expected.push_back("CrossingMidnightEvent");
    EXPECT_EQ(journal, expected);

    // The rest of the day only moves the last check.
    journal.clear();
    // 80000 s is short of the day's 86400, so this is still the same date.
    At(kMidnight + 80000);
    account.Tick(1.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(account.PlayerLoginDay, 2);
    EXPECT_EQ(account.LastSyncTime(), kMidnight + 80000);
}

using DailyRefreshClock = AccountProgress;

TEST_F(DailyRefreshClock, DaysAwayCountOneLoginDayAndAClockBehindTheLastDayCountsNothing) {
    At(kMidnight + 100);
    account.CheckDay();
    // Five dates later the login day goes from 1 to 2, not to 6, and the resets run one more round
    // rather than five.
    At(kMidnight + 5 * 86400 + 100);
    account.CheckDay();
    EXPECT_EQ(account.PlayerLoginDay, 2);
    EXPECT_EQ(Resets().size(), 2 * AllResets().size());

    journal.clear();
    // Day 2 lies behind the last counted day 5. No reset runs and the mark stays at day 5,
    // otherwise day 5 could be counted a second time.
    At(kMidnight + 2 * 86400);
    account.CheckDay();
    EXPECT_TRUE(Resets().empty());
    EXPECT_EQ(account.LastSyncTime(), kMidnight + 5 * 86400 + 100);
    At(kMidnight + 5 * 86400 + 50); // back within the counted day: still nothing, the mark stays
    account.CheckDay();
    EXPECT_EQ(account.LastSyncTime(), kMidnight + 5 * 86400 + 100);
    // The first date after the marked one counts again, giving login day 3 and a single round of
    // resets.
    At(kMidnight + 6 * 86400 + 5);
    account.CheckDay();
    EXPECT_EQ(account.PlayerLoginDay, 3);
    EXPECT_EQ(Resets().size(), AllResets().size());
}

// Starts on the clock of today, a day back and today again, one after another on the same save.
TEST_F(DailyRefreshClock, AClockSetBackAndForthNeverReplaysADay) {
    struct Step {
        std::int64_t offset;
        int day;
        bool reset;
    };
    // Only the first visit to today and the first visit to tomorrow reset. When today comes round
    // again after tomorrow, and tomorrow after that, the login day stays 2.
    const Step steps[] = {{0, 1, true}, {-86400, 1, false}, {0, 1, false}, {-86400, 1, false},
                          {0, 1, false}, {86400, 2, true},  {0, 2, false}, {86400, 2, false}};
    for (const Step &step : steps) {
        journal.clear();
        // 40000 s is 11:06:40, well inside the day, so each step of 86400 s changes the date and
        // nothing else.
        At(kMidnight + 40000 + step.offset);
        account.CheckDay();
        EXPECT_EQ(account.PlayerLoginDay, step.day) << step.offset;
        EXPECT_EQ(!Resets().empty(), step.reset) << step.offset;
    }
}

TEST_F(AccountProgress, TheGlobalLevelAddsTheCountedLevelsTheTenantsAndFollowsTheirChanges) {
    GameRecord record;
    // The set is optional in the record and has to be created before an id can go in.
    record.SimSystemRecord.UnlockedLevelIds.emplace();
    record.SimSystemRecord.UnlockedLevelIds->insert(102);
    account.Load(record);
    progress.simPlayerLevels = {{101, 5}, {102, 7}, {103, 11}};
    progress.tenantLevel = 3;
    account.Init();
    account.InitGlobalPlayerLevel();
    // Level 102 gives 7 and the tenants 3. Levels 101 and 103 are not in the unlocked set, so
    // their 5 and 11 stay out.
    EXPECT_EQ(account.GlobalPlayerLevel, 7 + 3); // 101 is not counted before it was entered
    EXPECT_EQ(levelEvents, 0);
    account.RegisterEventGlobalPlayerLevel();
    // Registering publishes one event itself, while computing the level before it published none.
    EXPECT_EQ(levelEvents, 1);

    account.OnEnterNewLevel(103);
    // Entering 103 adds its 11 to the 10. This changes the level without an event.
    EXPECT_EQ(account.GlobalPlayerLevel, 21);
    EXPECT_EQ(levelEvents, 1);
    progress.onSimScore(2);
    progress.onTenantLevel(1);
    // The sources report increases, not totals: 21 + 2 + 1 = 24, with one event for each.
    EXPECT_EQ(account.GlobalPlayerLevel, 24);
    EXPECT_EQ(levelEvents, 3);
    // Each source passes its own text on with the score: "build facility" for the sim and "upgrade
    // tenant" for the tenants.
    EXPECT_EQ(progress.scores, (std::vector<std::pair<int, std::string>>{{2, "建造设施"}, {1, "升级租客"}}));
    // A change of 0 publishes nothing, so the count stays at 3.
    account.ChangeGlobalPlayerLevel(0);
    EXPECT_EQ(levelEvents, 3);
}

TEST_F(AccountProgress, RatingThresholdsPromptOnceEachAndNeverAfterAFiveStarRating) {
    account.Init();
    account.GlobalPlayerLevel = 30;
    // The jump passes 40, 80 and 120 at once, but only the highest of them is left waiting.
    account.ChangeGlobalPlayerLevel(100); // 30 → 130
    EXPECT_TRUE(account.IsRatingPageWaiting(RatingTrigger::Rank120));
    EXPECT_FALSE(account.IsRatingPageWaiting(RatingTrigger::Rank80));
    EXPECT_FALSE(account.IsRatingPageWaiting(RatingTrigger::Rank40));
    account.TryTriggerEventRatingPage();
    EXPECT_EQ(progress.ratingPages, 1);
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Rank120));

    // Each further change walks down to the next threshold not yet shown, then nothing.
    for (int i = 0; i < 4; ++i) {
        // At 131 the prompt for 80 comes, at 132 the one for 40, and 133 and 134 find nothing.
        // With the first page that makes 3.
        account.ChangeGlobalPlayerLevel(1);
        account.TryTriggerEventRatingPage();
    }
    EXPECT_EQ(progress.ratingPages, 3);
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Rank80));
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Rank40));
    EXPECT_FALSE(account.IsRatingPagePoped(RatingTrigger::Rank180));

    // From here the level goes from 134 to 234, past the unused threshold of 180, and the shop is
    // built too. Neither adds a page once the rating is marked.
    account.MarkRating();
    account.ChangeGlobalPlayerLevel(100);
    progress.onUpgrade(1005, 1);
    account.TryTriggerEventRatingPage();
    EXPECT_EQ(progress.ratingPages, 3);
}

TEST_F(AccountProgress, AJumpTo85PromptsFor80AndLaterFor40AndTheBuiltShopOnce) {
    account.Init();
    account.GlobalPlayerLevel = 30;
    // 30 + 55 = 85 passes 40 and 80, and 80 is taken first.
    account.ChangeGlobalPlayerLevel(55);
    account.TryTriggerEventRatingPage();
    // The second try finds nothing waiting. The prompt for 40 needs another level change to be
    // queued, which the step to 86 below provides.
    account.TryTriggerEventRatingPage();
    EXPECT_EQ(progress.ratingPages, 1);
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Rank80));
    EXPECT_FALSE(account.IsRatingPagePoped(RatingTrigger::Rank40));
    account.ChangeGlobalPlayerLevel(1);
    account.TryTriggerEventRatingPage();
    account.TryTriggerEventRatingPage();
    EXPECT_EQ(progress.ratingPages, 2);
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Rank40));

    progress.onUpgrade(1005, 2); // an upgrade, not the build
    // Another facility id does not count, even when it is built.
    progress.onUpgrade(1004, 1);
    EXPECT_FALSE(account.IsWaitingPopRatingPage());
    progress.onUpgrade(1005, 1);
    account.TryTriggerEventRatingPage();
    EXPECT_EQ(progress.ratingPages, 3);
    EXPECT_TRUE(account.IsRatingPagePoped(RatingTrigger::Facility1005));
}

TEST_F(AccountProgress, ManagersSumTheirBuffsAndAGrantAgainKeepsOne) {
    account.AddEmployeeBuff(1);
    account.AddEmployeeBuff(2);
    // The repeated grant leaves the count at 1 but still shows a toast, which is why four toasts
    // are expected after grants of 1, 2, 2 and 3.
    account.AddEmployeeBuff(2);
    EXPECT_EQ(account.InEffectEmployeeBuffs().at(2), 1);
    // In seconds: (2 + 4) * 3600 = 21600. Counting manager 2 twice would give 36000.
    EXPECT_FLOAT_EQ(account.GetCurrentEmployeeBuffFactor(EmployeeBuffType::OfflineMaxTime), 21600.f);
    EXPECT_FLOAT_EQ(account.GetCurrentEmployeeBuffFactor(EmployeeBuffType::SimRevenue), 0.f);
    account.AddEmployeeBuff(3);
    // The table holds percent and the factor is a fraction, so 20 becomes 0.2. The figure for the
    // UI is 100 + 20 = 120.
    EXPECT_FLOAT_EQ(account.GetCurrentEmployeeBuffFactor(EmployeeBuffType::SimRevenue), 0.2f);
    EXPECT_FLOAT_EQ(account.GetEmployeeIncomeBuffUITips(), 120.f);
    EXPECT_TRUE(account.CheckIsEmployeeBoughted(3));
    ASSERT_EQ(progress.toasts.size(), 4u);
    EXPECT_EQ(progress.toasts[0].messageId, 1001);
    EXPECT_EQ(progress.toasts[0].key, "Shop_Pack_Manager_Tips_01");
    EXPECT_EQ(progress.toasts[0].argument, "2");
    EXPECT_EQ(progress.toasts[3].key, "Shop_Pack_Manager_Tips_02");
    EXPECT_EQ(progress.toasts[3].argument, "120");

    h.log().clear();
    account.AddEmployeeBuff(99);
    // An id without a table row logs one error, "wrong manager id", and leaves neither a purchase
    // nor a toast.
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error), std::vector<std::string>{"经理ID错误：99"});
    EXPECT_FALSE(account.IsEmployeeBuffBought(99));
    EXPECT_EQ(progress.toasts.size(), 4u);
}

TEST_F(AccountProgress, AdRevenueAddsOnlyAPositiveAmountInItsOwnTransaction) {
    h.log().clear();
    // NaN compares false with everything, so a check written as "skip if not above 0" rejects it,
    // while "skip if 0 or below" would let it through and spoil the sum.
    for (double revenue : {0.0, -1.0, std::nan("")})
        account.AddAdRevenue(revenue);
    account.AddAdRevenue(0.25);
    account.AddAdRevenue(0.5);
    EXPECT_DOUBLE_EQ(account.AdRevenue(), 0.75);
    auto infos = h.log().texts(engine::LogLevel::Info);
    // Two transactions for five calls: the rejected amounts do not open one.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "RecordManager BeginTransaction AccountRevenueChange"), 2);
}

TEST_F(AccountProgress, EveryFieldOfTheAccountRecordSurvivesASaveAndALoad) {
    // The values set from here on differ from those of an untouched account, so a field lost on
    // the way shows.
    At(kMidnight + 10);
    account.CheckDay();
    account.SetNoAds(true);
    account.AddEmployeeBuff(2);
    account.Tick(1.0f);
    account.ToDoListFingerCountDic.insert_or_assign(4, 2);
    account.GameHelpUnlockIds = {3, 1};
    account.GameHelpRewardGainIds = {1};
    account.PurchaseIAPSet.insert("pack_a");
    account.Init();
    // 45 lies past 40 and below 80, so Rank40 is the one threshold prompted and saved as shown.
    account.GlobalPlayerLevel = 45;
    account.ChangeGlobalPlayerLevel(0);
    account.CheckRatingPagePopByRank();
    account.TryTriggerEventRatingPage();

    GameRecord record;
    // Filled by a direct call, so the test reads the record itself without going through
    // RecordManager.
    account.Save(record);
    const auto &saved = record.AccountSystemRecord;
    EXPECT_EQ(saved.PlayerLoginDay, 1);
    EXPECT_EQ(saved.GlobalPlayerLevelCache, 45);
    EXPECT_EQ(saved.AccountVersion, AccountRecordVersion::Init);
    EXPECT_TRUE(saved.RatingPageRecord.IsRatingPagePoped_Rank40);

    // A second account without any neighbours, so what it knows comes from the record.
    AppLogic::AccountManager loaded;
    loaded.Load(record);
    EXPECT_EQ(loaded.GetFirstLoginTimestamp(), kMidnight + 10);
    EXPECT_EQ(loaded.LastSyncTime(), kMidnight + 10);
    EXPECT_EQ(loaded.PlayerLoginDay, 1);
    EXPECT_TRUE(loaded.IsNoAds());
    EXPECT_EQ(loaded.AccumulatedOnlineDuration(), 1);
    // Managers not bought are kept with a count of 0, so the map has an entry for each of the
    // three table rows.
    EXPECT_EQ(loaded.InEffectEmployeeBuffs(), (std::map<int, int>{{1, 0}, {2, 1}, {3, 0}}));
    // Called after loading and before the factor is read. Manager 2 alone gives 4 hours.
    loaded.InitEmployeeBuffPart();
    EXPECT_FLOAT_EQ(loaded.GetCurrentEmployeeBuffFactor(EmployeeBuffType::OfflineMaxTime), 4 * 3600.f);
    EXPECT_EQ(loaded.ToDoListFingerCountDic.at(4), 2);
    EXPECT_EQ(loaded.GameHelpUnlockIds, (std::vector<int>{3, 1}));
    EXPECT_EQ(loaded.GameHelpRewardGainIds, (std::vector<int>{1}));
    EXPECT_TRUE(loaded.PurchaseIAPSet.contains("pack_a"));
    EXPECT_TRUE(loaded.IsRatingPagePoped(RatingTrigger::Rank40));
    // A threshold already shown must not come back as waiting after a restart.
    EXPECT_FALSE(loaded.IsRatingPageWaiting(RatingTrigger::Rank40));

    // The saved set is a copy: the save thread never sees later purchases.
    account.PurchaseIAPSet.insert("pack_b");
    EXPECT_FALSE(saved.PurchaseIAPSet->contains(std::optional<std::string>("pack_b")));
}

} // namespace
} // namespace accounttest
