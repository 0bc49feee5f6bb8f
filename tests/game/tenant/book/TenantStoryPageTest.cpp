// The story chat on its sample template: one line per tap and none while the content scrolls (in unscaled
// time), the end paying like skip and reading the story at once, a tutorial story paying nothing, a story
// without a row, and the unlock-condition texts.
#include "BookFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace booktest {
namespace {

using StoryPage = AppLogic::TenantStoryPage;

// A test calls make() first, since w and page stay null until then. The page is a borrowed pointer
// obtained from w, so it must not be used once w is replaced or destroyed. The real page class
// goes by the alias StoryPage here, because TenantStoryPage names the fixture, which gives the
// suite its name.
struct StoryFixture : ::testing::Test {
    std::unique_ptr<BookWorld> w;
    StoryPage *page = nullptr;
    // Story 21 of tenant 1 in the room: the tenant, the player, then tenant 2 speak; it pays 30 cash and 5 diamonds.
    void make(bool withRow = true) {
        // The callback fills the sample tables. With withRow false it returns after listing story
        // 21 for tenant 1, so the id is known to the tenant but has no row behind it.
        w = std::make_unique<BookWorld>([withRow](BookWorld &b) {
            b.row(1).StoryList = {21};
            if (!withRow) return;
            b.story(21, 0, true);
            auto &s = b.storyRow(21);
            const std::pair<int, SayingTarget> lines[] = {{0, SayingTarget::Tenant}, {0, SayingTarget::Self}, {2, SayingTarget::Tenant}};
            int n = 0;
            for (auto [tenantId, who] : lines) {
                auto seg = std::make_shared<TenantStorySegmentsInfo>();
                seg->Id = ++n;
                seg->ContentIdt = "Line_" + std::to_string(n);
                seg->TenantId = tenantId;
                seg->SayingTarget = who;
                s.StorySegments.push_back(seg);
            }
            s.DialogReward = {cashReward(30), std::make_shared<CommonRewardInfo>()};
            s.DialogReward[1]->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Diamond, 5);
        });
        w->obtain(1);
        w->sign(1, *w->room);
        // The tenant is obtained and signed into the room before this check for new stories, and
        // the page opens last, so it meets a tenant whose story state is already settled.
        w->model(1).CheckHaveNewStoryUnlock();
        page = w->open<StoryPage>(UIPageId::TenantStoryPage);
        ASSERT_NE(page, nullptr);
    }
    // Asks the tenant manager and not the page, so it shows whether the story was recorded as
    // read. Despite the method's name, the tests expect false for a story that was skipped in the
    // tutorial and true once the reward is paid.
    bool read() { return w->tm.CheckStoryIsUnlockById(1, 21); }
};
using TenantStoryPage = StoryFixture;

TEST_F(TenantStoryPage, EachTapAddsOneLineAndTapsDuringTheScrollAreDroppedEvenWhilePaused) {
    make();
    page->SetData(w->room);
    EXPECT_EQ(w->fake.count("top bar hidden"), 1);
    EXPECT_EQ(w->fake.count("camera 1001"), 1);
    ASSERT_EQ(page->Lines().size(), 1u);
    auto *first = page->Lines()[0].get();
    EXPECT_TRUE(BookWorld::On(first->TenantRoot.get()));
    EXPECT_EQ(BookWorld::Txt(first->TenantContentIdt.get()), "Line_1");
    EXPECT_EQ(BookWorld::Txt(first->TenantName.get()), "Tenant_1");

    // With the time scale at 0, anything driven by scaled time would stand still, so the scroll
    // can finish below only if it counts unscaled time.
    w->h.engine().time().timeScale = 0;
    page->OnBgClick();
    EXPECT_EQ(page->Lines().size(), 1u) << "still scrolling";
    // After 0.2 s the scroll is still running and the tap is dropped, not queued. The next 0.15 s
    // bring the total to 0.35 s, by which time it has ended and a tap counts again.
    w->h.stepFor(0.2);
    page->OnBgClick();
    EXPECT_EQ(page->Lines().size(), 1u);
    w->h.stepFor(0.15);
    EXPECT_FALSE(page->IsAnimating()) << "the scroll runs on unscaled time";
    page->OnBgClick();
    ASSERT_EQ(page->Lines().size(), 2u);
    auto *second = page->Lines()[1].get();
    EXPECT_TRUE(BookWorld::On(second->MyselfRoot.get()));
    EXPECT_FALSE(BookWorld::On(second->TenantRoot.get()));
    EXPECT_EQ(BookWorld::Txt(second->PlayerName.get()), "Player_Name");
    EXPECT_EQ(w->fake.sprites.back(), "player_icon");
    w->h.stepFor(0.35);
    page->OnBgClick();
    EXPECT_EQ(BookWorld::Txt(page->Lines()[2]->TenantName.get()), "Tenant_2") << "a line names its own speaker";
    // The content moves by 160 per line, so three lines put it at 480.
    EXPECT_FLOAT_EQ(page->ContentY(), 3 * 160.f);
    w->h.engine().time().timeScale = 1;
}

TEST_F(TenantStoryPage, TheEndPaysLikeSkipReadsTheStoryAtOnceAndTheRewardButtonOnlyFlies) {
    make();
    page->SetData(w->room);
    for (int i = 0; i < 3; ++i) {
        w->h.stepFor(0.35);
        page->OnBgClick();
    }
    EXPECT_EQ(w->fake.count("dialog reward 2 closes TenantStoryPage"), 1) << "the tap after the last line ends the story";
    EXPECT_EQ(w->fake.count("top bar shown"), 1);
    EXPECT_TRUE(read()) << "read when it pays";
    // The story pays both currencies, but just the 5 diamonds are reported under this label; the
    // 30 cash must leave no such report.
    EXPECT_EQ(w->fake.count("report OnGemGet 租客故事获取 5"), 1);
    EXPECT_EQ(w->fake.count("report OnCashGet 租客故事获取 30"), 0);
    ASSERT_TRUE(w->fake.onGet);
    // The fake keeps the reward page's callback, so the test can press its button by hand. By now
    // the story is read and the diamonds are reported; the callback adds the two flying icons.
    w->fake.onGet();
    EXPECT_EQ(w->fake.count("fly Cash"), 1);
    EXPECT_EQ(w->fake.count("fly Diamond"), 1);

    // The story is now read, so skipping closes the page without a second reward, and the count
    // stays at 1.
    page->OnSkip();
    EXPECT_EQ(w->fake.count("dialog reward 2 closes TenantStoryPage"), 1) << "a read story pays no more";
    EXPECT_FALSE(w->pages.IsOpen(UIPageId::TenantStoryPage));
}

TEST_F(TenantStoryPage, ATutorialStoryPaysNothingAndGivesTheInputBlockerBack) {
    make();
    // Passing a story id instead of a room is what makes this a tutorial story: no camera move, no
    // reward on skip, and the story stays unread.
    page->SetData(21);
    EXPECT_TRUE(page->IsTutorialStory());
    EXPECT_EQ(w->fake.count("camera 1001"), 0);
    page->OnSkip();
    EXPECT_EQ(w->fake.count("close TenantStoryPage"), 1);
    EXPECT_EQ(w->fake.count("plain open Tutorial_DisableUIInput"), 1);
    EXPECT_EQ(w->fake.count("dialog reward 2 closes TenantStoryPage"), 0);
    EXPECT_FALSE(read());
}

TEST_F(TenantStoryPage, ARoomStoryWithoutARowClosesOnSkipWithTheTopBarBackAndNothingPaid) {
    make(false);
    page->SetData(w->room);
    EXPECT_TRUE(page->Lines().empty());
    // With no lines there is no scroll to wait for, so the first tap already counts as the end.
    // onGet staying null shows that no reward page was asked for.
    page->OnBgClick();
    EXPECT_EQ(w->fake.count("top bar shown"), 1);
    EXPECT_EQ(w->fake.count("close TenantStoryPage"), 1);
    EXPECT_EQ(w->fake.onGet, nullptr);
}

TEST_F(TenantStoryPage, UnlockConditionLinesNameThePackTheLevelStillToReachOrTheListing) {
    make();
    auto goods = std::make_shared<Condition_GoodsItemTenantIsBuy>();
    auto level = playerLevelAtLeast(5);
    using Item = AppLogic::TenantStoryUnlockItem;
    EXPECT_EQ(Item::GetConditionDesc(goods.get(), 0), "Tenant_Unlock_Condition_01");
    // The second argument is compared with the level the condition asks for: 4 is below 5 and
    // gives the level text, while 5 meets it and falls back to the listing text, as a null
    // condition does.
    EXPECT_EQ(Item::GetConditionDesc(level.get(), 4), "Tenant_Unlock_Condition_03");
    EXPECT_EQ(Item::GetConditionDesc(level.get(), 5), "Tenant_Unlock_Condition_02") << "a met level reads the listing text";
    EXPECT_EQ(Item::GetConditionDesc(nullptr, 0), "Tenant_Unlock_Condition_02");
}

TEST_F(TenantStoryPage, AListEntryOfALockedStoryKeepsItsDotAndOpensTheDescriptionOnlyForAnUnlockedTenant) {
    make();
    // Requiring level 2 keeps the story locked for the tenant, who has not reached it in this
    // setup.
    w->storyRow(21).StoryUnlockLevel = 2;
    auto *go = engine::world().createUiObject("TenantStoryItem");
    // The entry is put together by hand from the parts this test reads, each a child of go, so
    // destroying go at the end removes them as well.
    auto part = [go](const char *name) { return engine::world().createUiObject(name, &go->transform()); };
    auto *item = go->addComponent<AppLogic::TenantStoryItem>();
    item->LockRoot = part("LockRoot");
    item->UnLockRoot = part("UnLockRoot");
    item->RedPoint = part("RedPoint");
    item->ConditionText = part("ConditionText")->addComponent<engine::Text>();
    item->SetData(21, &w->model(1));
    EXPECT_TRUE(BookWorld::On(item->LockRoot.get()));
    EXPECT_FALSE(BookWorld::On(item->UnLockRoot.get()));
    EXPECT_TRUE(BookWorld::On(item->RedPoint.get())) << "locked, its watch reward still untaken";
    EXPECT_EQ(BookWorld::Txt(item->ConditionText.get()), "Gallery_Story_Limit_Desc1");

    auto *detail = w->open<AppLogic::TenantDetailPage>(UIPageId::TenantDetailPage);
    detail->setData(&w->model(1));
    // The flag is flipped directly on the model, so the same click is tried on both sides of the
    // condition with nothing else changed.
    w->model(1).IsUnLock = false;
    item->OnDescDetail();
    EXPECT_EQ(w->fake.count("open TenantDescDetailPage"), 0);
    w->model(1).IsUnLock = true;
    item->OnDescDetail();
    EXPECT_EQ(w->fake.count("open TenantDescDetailPage"), 1);
    EXPECT_FALSE(BookWorld::On(detail->Obj("MainLayer/@_rectBtnArrowRoot")));

    // SetData is not called again after this claim, so the dot can go out only if the entry
    // listens for the event.
    w->tm.UnlockWatchStoryById(&w->model(1), 21, w->storyRow(21));
    EXPECT_FALSE(BookWorld::On(item->RedPoint.get())) << "the claim's event refreshes the entry";
    // The object was created in the global world and w does not own it, so the test removes it
    // itself.
    engine::world().destroyImmediate(go);
}

} // namespace
} // namespace booktest
