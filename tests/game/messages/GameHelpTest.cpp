// The help entries: which show when, the red point, and the one-time rewards; over rows made here and
// recording neighbours.
#include "cfg/rows/GameHelpInfo.h"
#include "game/messages/GameHelpEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameHelpManager.h"
#include "game/messages/GameHelpNeighbours.h"
#include "game/messages/GuideEvents.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gamehelptest {

using namespace cfg::Hearthold;
using AppLogic::GameHelpManager;
using Nerith::Framework::EventBus;

// The saved id lists and the state of the world live here and not in the manager, so they survive
// when Start builds a new manager. That is how the tests act out a restart.
struct FakeHelpNeighbours final : AppLogic::IGameHelpNeighbours {
    std::vector<int> unlockIds, gainIds;
    int level = 0, targetLevel = 101;
    std::set<std::string> guidesDone;
    std::set<int> builtZones; // built zones of the current level
    bool luckDropOpened = false;
    std::vector<std::string> calls;

    // Handed out by reference: the manager adds ids straight to these vectors, and a test can fill
    // them beforehand to act as an existing save.
    std::vector<int> &GameHelpUnlockIds() override { return unlockIds; }
    std::vector<int> &GameHelpRewardGainIds() override { return gainIds; }
    int GlobalPlayerLevel() const override { return level; }
    bool IsGuideCompleted(const std::string &id) const override { return guidesDone.count(id) > 0; }
    int TargetLevelId() const override { return targetLevel; }
    bool IsDevZoneBuilt(int id) const override { return builtZones.count(id) > 0; }
    bool IsLuckDropOpened() const override { return luckDropOpened; }
    // What the game watches (a level entered, a zone upgraded; the player's level) comes in through these.
    std::function<void()> conditionsChanged, playerLevelChanged;
    std::vector<Nerith::Framework::SubscriptionToken>
    WatchConditionSources(std::function<void()> onConditions, std::function<void()> onPlayerLevel) override {
        // The callbacks are kept so that a test can fire them by hand after it has changed a
        // field. A second Start overwrites them with those of the new manager.
        conditionsChanged = std::move(onConditions);
        playerLevelChanged = std::move(onPlayerLevel);
        return {};
    }
    // Confirms at once, so the reward is finished by the time TryGetGameHelpReward returns. The
    // "guard" entry shows that the question came before the report and the grant.
    void TryPopCashLimitMessagePage(const CommonRewardInfo &, const std::function<void()> &onConfirm) override {
        calls.push_back("guard");
        onConfirm();
    }
    void ApplyReward(const std::shared_ptr<CommonRewardInfo> &r) override {
        // Reads the currency without a check, so every row used here must carry a currency reward,
        // as Entry makes sure.
        calls.push_back("grant " + std::string(EnumName(r->GameCurrencyReward->Type)) + " " +
                        std::to_string(r->GameCurrencyReward->Num));
    }
    void OnCashGet(const std::string &source, std::int64_t amount) override {
        calls.push_back("cash " + source + " " + std::to_string(amount));
    }
};

// Builds help rows and a manager over the fake neighbours. The usual order is Entry for each row,
// then Start, then changes to the fake followed by a callback or an event. The neighbours are
// declared before the manager and so outlive it.
class GameHelp : public ::testing::Test {
public:
    GameHelp() {
        tokens.push_back(EventBus::Global().Subscribe<AppLogic::GameHelpRedPointChangedEvent>(
            [this](auto &) { ++redPointEvents; }));
        tokens.push_back(EventBus::Global().Subscribe<AppLogic::GameHelpRewardGainEvent>(
            [this](AppLogic::GameHelpRewardGainEvent &e) { gained.push_back(e.Id); }));
    }
    // The handlers capture this, so they have to leave the global bus before the fixture is
    // destroyed.
    ~GameHelp() override {
        for (auto &t : tokens) t.Dispose();
    }

    // Makes a condition of type K and lets the caller fill it in. The setter may be left out for
    // conditions without data, hence the check before it is called.
    template <class K> static std::shared_ptr<GameHelpUnlockType> Cond(std::function<void(K &)> set = {}) {
        auto c = std::make_shared<K>();
        if (set) set(*c);
        return c;
    }
    // Rows must be added before Start, which takes its pointers from this list. The returned
    // reference stays good when more rows are added, because the list holds shared pointers and
    // not the rows themselves.
    GameHelpInfo &Entry(int id, std::vector<std::shared_ptr<GameHelpUnlockType>> conditions,
                        GameCurrencyType type = GameCurrencyType::Diamond, std::int64_t amount = 5) {
        auto row = std::make_shared<GameHelpInfo>();
        row->Id = id;
        row->GameHelpUnlockType = std::move(conditions);
        row->Reward = std::make_shared<CommonRewardInfo>();
        row->Reward->GameCurrencyReward = GameCurrencyNum{type, amount};
        rows.push_back(row);
        return *row;
    }
    // Can be called again to act as a restart. Rows, unlock level and neighbours are set before
    // Init, because Init already runs the first check over them.
    GameHelpManager &Start() {
        manager = std::make_unique<GameHelpManager>();
        GameHelpManager::Rows ptrs;
        for (auto &r : rows) ptrs.push_back(r.get());
        manager->SetRows(ptrs);
        // The player level from which the help feature itself is open. It governs the red point
        // and not which entries show.
        manager->SetUnlockPlayerLevel(3);
        manager->SetNeighbours(&n);
        manager->Init();
        return *manager;
    }
    // Keeps the order in which the manager shows the entries, since the tests compare order as
    // well as content.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto *row : manager->CurrentShowHelps) ids.push_back(row->Id);
        return ids;
    }
    template <class E> static void Publish(E e = {}) { EventBus::Global().Publish(e); }

    engine::Harness h;
    FakeHelpNeighbours n;
    std::vector<std::shared_ptr<GameHelpInfo>> rows;
    std::unique_ptr<GameHelpManager> manager;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
    int redPointEvents = 0;
    std::vector<int> gained;
};

TEST_F(GameHelp, EntriesShowOnceTheirConditionsHoldAndStayShown) {
    Entry(1, {});
    // Both conditions have to hold. They are met one after the other below, and the entry appears
    // only with the second.
    Entry(2, {Cond<PlayerLevel>([](auto &c) { c.Level = 3; }), Cond<InLevel>([](auto &c) { c.Level = 102; })});
    // The null stands for an empty cell in the condition list. It must be skipped, neither
    // blocking the entry nor being dereferenced.
    Entry(3, {Cond<TutorialComplete>([](auto &c) { c.TutorialId = "Guide_A"; }), nullptr});
    Entry(4, {Cond<LuckDropOpened>()});
    Entry(5, {Cond<DevZoneBuilt>([](auto &c) { c.DevZoneId = 7; })});
    Start();
    EXPECT_EQ(Shown(), std::vector<int>{1}) << "no conditions: shown from the first check";
    EXPECT_EQ(n.unlockIds, std::vector<int>{1});

    n.level = 3;
    n.playerLevelChanged();
    EXPECT_EQ(Shown(), std::vector<int>{1}) << "entry 2 also needs level 102";
    n.targetLevel = 102;
    n.conditionsChanged();
    n.guidesDone.insert("Guide_A");
    // Adding the guide to the set changes nothing by itself; the end of a guide is what makes the
    // manager check again.
    Publish<AppLogic::GuideEndEvent>();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3})) << "an empty condition entry is skipped";

    n.builtZones.insert(7);
    n.conditionsChanged();
    n.luckDropOpened = true;
    Publish<AppLogic::LuckDropOpenEvent>();
    // Entry 5 comes before entry 4 because its zone was built before the luck drop was opened.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 5, 4})) << "later unlocks in the order they happened";

    // Two conditions are taken back before the restart, so entries 2 and 4 can show only because
    // their ids were saved.
    n.level = 0;
    n.luckDropOpened = false;
    Start();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5})) << "saved ids show in table order after a restart";
    EXPECT_TRUE(manager->UnShowHelps().empty());
}

TEST_F(GameHelp, AZoneOfAnotherLevelKeepsItsEntryWaiting) {
    Entry(1, {Cond<DevZoneBuilt>([](auto &c) { c.DevZoneId = 2001; })});
    Start();
    // A check that finds the zone not built leaves the entry among the waiting ones, so a later
    // check can still unlock it.
    n.conditionsChanged();
    EXPECT_TRUE(Shown().empty());
    n.builtZones.insert(2001); // entering that zone's level, built
    n.conditionsChanged();
    EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(GameHelp, TheRedPointWaitsForTheFeatureAndFollowsTheRewards) {
    Entry(1, {});
    Entry(2, {}, GameCurrencyType::Cash, 200);
    Start();
    EXPECT_FALSE(manager->IsUnlock);
    EXPECT_FALSE(manager->HasRedPoint) << "locked: no red point though entries show";

    n.level = 3;
    // Reaching the level must refresh the red point as well, because no entry changes at this
    // moment that could trigger it.
    n.playerLevelChanged();
    EXPECT_TRUE(manager->IsUnlock);
    EXPECT_TRUE(manager->HasRedPoint) << "the unlocking level raises it";
    EXPECT_EQ(redPointEvents, 1);

    manager->TryGetGameHelpReward(2);
    // The fixed order is the question about the cash limit, then the report, then the grant. The
    // report belongs to cash only; a diamond reward goes from the guard straight to the grant.
    EXPECT_EQ(n.calls, (std::vector<std::string>{"guard", "cash 管理指南获取 200", "grant Cash 200"}));
    EXPECT_EQ(gained, std::vector<int>{2});
    // Entry 1 still has a reward waiting, so nothing changes and no event is sent. Only taking the
    // last one lowers the point, which brings the count to 2.
    EXPECT_TRUE(manager->HasRedPoint);
    manager->TryGetGameHelpReward(1);
    EXPECT_FALSE(manager->HasRedPoint);
    EXPECT_EQ(redPointEvents, 2);
    EXPECT_EQ(n.gainIds, (std::vector<int>{2, 1}));
}

TEST_F(GameHelp, ARestartWithEveryEntryShownKeepsAWaitingRedPoint) {
    Entry(1, {});
    Entry(2, {});
    n.level = 5;
    // A save from an earlier session: both entries unlocked, one reward taken. No entry is newly
    // unlocked at this start, so the red point must be worked out from the saved ids alone.
    n.unlockIds = {1, 2};
    n.gainIds = {1};
    Start();
    EXPECT_TRUE(manager->UnShowHelps().empty());
    EXPECT_TRUE(manager->HasRedPoint) << "entry 2's reward still waits";
    n.gainIds = {1, 2};
    Start();
    EXPECT_FALSE(manager->HasRedPoint);
}

TEST_F(GameHelp, ASecondRewardAndAnUnknownIdAreRefused) {
    Entry(1, {});
    Start();
    manager->TryGetGameHelpReward(1);
    manager->TryGetGameHelpReward(1);
    manager->TryGetGameHelpReward(9);
    // Only the first call gets as far as the guard, so both refusals come before any question to
    // the player.
    EXPECT_EQ(n.calls, (std::vector<std::string>{"guard", "grant Diamond 5"}));
    EXPECT_EQ(n.gainIds, std::vector<int>{1});
    EXPECT_EQ(gained, std::vector<int>{1});
    // The two refusals leave one warning between them.
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning).size(), 1u);
}

} // namespace gamehelptest

// --- The help page from its sample template.
#include "SamplePageFixture.h"
#include "game/messages/GameHelpPages.h"

namespace gamehelptest {

// Adds the real page on top of the manager fixture. The pages belong to the derived class and are
// therefore destroyed before the manager and the neighbours.
class GameHelpPageTest : public GameHelp {
public:
    AppLogic::GameHelpPage *Open() {
        pages.ui->OpenPage(Nerith::LightWeightUI::UIPageId::GameHelpPage, false);
        return pages.Page<AppLogic::GameHelpPage>(Nerith::LightWeightUI::UIPageId::GameHelpPage);
    }
    // A missing component counts as hidden, so a check for false does not prove that the button
    // exists.
    static bool Shown(engine::Component *c) { return c && c->gameObject().activeSelf(); }
    // The index of the lit point, or -1 when none is lit. If several were lit, the last one would
    // be returned.
    static int ActivePoint(AppLogic::GameHelpPage &page) {
        int active = -1, i = 0;
        for (auto *p : page.IndexPoints()) {
            if (p->transform().find("@_imgActive")->gameObject().activeSelf()) active = i;
            ++i;
        }
        return active;
    }
    pagetest::SamplePages pages;
};
using GameHelpPage = GameHelpPageTest;

TEST_F(GameHelpPage, OpeningJumpsToTheFirstWaitingRewardAndTheArrowsFollowTheIndex) {
    Entry(1, {});
    Entry(2, {});
    Entry(3, {});
    // The reward of entry 1 is taken, so the first waiting one belongs to entry 2, which has index
    // 1. Both neighbours exist there, so both arrows show.
    n.gainIds = {1};
    n.level = 3;
    Start();
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    auto *scroller = page->Scroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->Count(), 3);
    EXPECT_EQ(scroller->CurrentIndex(), 1) << "entry 1's reward was taken";
    EXPECT_EQ(page->IndexPoints().size(), 3u);
    EXPECT_EQ(ActivePoint(*page), 1);
    EXPECT_TRUE(Shown(page->BtnLeft()));
    EXPECT_TRUE(Shown(page->BtnRight()));

    pagetest::SamplePages::Click(*page, "MainLayer/@_btnRight");
    EXPECT_EQ(scroller->CurrentIndex(), 2);
    EXPECT_FALSE(Shown(page->BtnRight())) << "the last entry";
    pagetest::SamplePages::Click(*page, "MainLayer/@_btnLeft");
    pagetest::SamplePages::Click(*page, "MainLayer/@_btnLeft");
    EXPECT_EQ(scroller->CurrentIndex(), 0);
    EXPECT_FALSE(Shown(page->BtnLeft())) << "the first entry";
    EXPECT_EQ(ActivePoint(*page), 0);

    // The cells carry their entries; a waiting reward's button pays and hides.
    h.step(2);
    auto *list = scroller->List();
    ASSERT_NE(list, nullptr);
    // Data indices start at 0, so index 1 holds the entry with id 2.
    auto *cell = dynamic_cast<AppLogic::GameHelpItem *>(list->cellAtDataIndex(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Id(), 2);
    // Searching backwards from position 0 tests for a prefix, so the name may carry a suffix after
    // the template name.
    EXPECT_EQ(cell->gameObject().name.rfind("HelpEntry2", 0), 0u) << "entry 2's own page template";
    ASSERT_TRUE(Shown(cell->BtnReward()));
    // The button is invoked directly, and the reward goes through the same manager path as in the
    // tests above, up to the saved id.
    cell->BtnReward()->onClick.invoke();
    EXPECT_EQ(n.gainIds, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Shown(cell->BtnReward()));
}

TEST_F(GameHelpPage, ASwipeOfAnyLengthMovesOneEntryWhileThereIsOne) {
    Entry(1, {});
    Entry(2, {});
    Start();
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    auto *scroller = page->Scroller();
    // Only the two ends of the drag are sent, with no movement in between, so the scroller has to
    // decide from the difference of the positions. A negative dx moves on to the next entry, a
    // positive one back.
    auto swipe = [&](float dx) {
        engine::PointerEventData e;
        e.position = {500, 900};
        scroller->onBeginDrag(e);
        e.position.x += dx;
        scroller->onEndDrag(e);
    };
    swipe(3); // to the right: the previous entry, and there is none
    EXPECT_EQ(scroller->CurrentIndex(), 0);
    // A single unit is enough to turn the page, and the 400 units below would still move by no
    // more than one entry.
    swipe(-1);
    EXPECT_EQ(scroller->CurrentIndex(), 1);
    swipe(-400);
    EXPECT_EQ(scroller->CurrentIndex(), 1) << "the last entry";
    swipe(50);
    EXPECT_EQ(scroller->CurrentIndex(), 0);
    EXPECT_EQ(ActivePoint(*page), 0);
}

TEST_F(GameHelpPage, AllTakenStaysOnTheFirstAndASingleEntryShowsNoArrows) {
    Entry(1, {});
    n.gainIds = {1};
    Start();
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    // No reward is waiting, so there is no entry to jump to and the page falls back to index 0.
    // That entry is both first and last, which hides both arrows.
    EXPECT_EQ(page->Scroller()->CurrentIndex(), 0);
    EXPECT_FALSE(Shown(page->BtnLeft()));
    EXPECT_FALSE(Shown(page->BtnRight()));
    EXPECT_FALSE(page->OnMobileNativeBackEvent()) << "the back key closes and goes no further";
    EXPECT_FALSE(pages.IsOpen(Nerith::LightWeightUI::UIPageId::GameHelpPage));
}

TEST_F(GameHelpPage, OpeningRunsACheckSoANewlyMetEntryShowsAndRaisesTheRedPoint) {
    Entry(1, {Cond<LuckDropOpened>()});
    n.level = 3;
    Start();
    EXPECT_FALSE(manager->HasRedPoint);
    // The condition changes without a callback or an event, so only the check that runs on opening
    // the page can notice it.
    n.luckDropOpened = true; // no event reached the manager
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Scroller()->Count(), 1);
    // The level is 3, so the feature is open and the new entry's untaken reward raises the point
    // within the same check.
    EXPECT_TRUE(manager->HasRedPoint);
}

} // namespace gamehelptest
