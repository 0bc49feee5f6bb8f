// The task page from its sample template: the cells by phase, the claim with its flies and the re-sort.
#include "ProgressFixture.h"

#include "cfg/rows/TenantTaskData.h"
#include "cfg/rows/TenantTaskInfo.h"
#include "game/tenant/TenantTasks.h"
#include "game/tenant/progresspages/TenantTaskPage.h"
#include "game/ui/phone/PhoneUI.h"
#include "engine/ui/Selectable.h"

namespace progresstest {

using AppLogic::TenantTaskGridCell;

// Sets up one country with two tasks on opposite sides of their targets, so a single page shows a
// running and a claimable cell. Tables are filled before w.init(), the signed flags are set after
// it, and the level is entered last.
struct TenantTaskPage : ProgressTest {
    // The target is the sole parameter of a SignedTenantNum task: progress is the number of signed
    // tenants held against it.
    static std::shared_ptr<TenantTaskInfo> task(std::int32_t id, std::int32_t target, std::vector<GameCurrencyNum> rewards) {
        auto t = std::make_shared<TenantTaskInfo>();
        t->Id = id;
        t->TaskPurpose = TenantTaskPurpose::SignedTenantNum;
        t->IntParameterList = {target};
        t->GameCurrencyReward = std::move(rewards);
        t->DescIdt = "Task_" + std::to_string(id);
        return t;
    }
    TenantTaskPage() {
        // Three signed tenants: task 1 (5) runs, task 2 (2) is claimable with four rewards for three slots.
        for (int id = 1; id <= 3; ++id) w.tenant(id);
        auto row = std::make_shared<TenantTaskData>();
        row->CountryId = 1;
        // The running task stands first in the table, yet the page lists 2 before 1. The order
        // checked later therefore comes from sorting and not from the table.
        row->TaskList = {task(1, 5, {GameCurrencyNum(GameCurrencyType::Cash, 10)}),
                         task(2, 2,
                              {GameCurrencyNum(GameCurrencyType::Cash, 100), GameCurrencyNum(GameCurrencyType::Diamond, 5),
                               GameCurrencyNum(GameCurrencyType::Contract, 2),
                               GameCurrencyNum(GameCurrencyType::TenantExpCard, 1)})};
        w.tables->Tasks[1] = row;
        w.init();
        // Three signed tenants put task 1 at 3 of 5 and carry task 2 past its target of 2.
        for (int id = 1; id <= 3; ++id) w.archive(id).IsSigned = true;
        w.tm.OnEnterLevel(101);
    }
    // Hands a null page back untouched for the caller's ASSERT. For an open page it steps twice
    // before the tests read cells, then clears the records so they begin at the test's own
    // actions.
    AppLogic::TenantTaskPage *OpenTasks() {
        auto *page = Open<AppLogic::TenantTaskPage>(UIPageId::TenantTaskPage);
        if (page) w.h.step(2);
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
    // Gives null for a missing grid, for an index without a cell and for a cell of another type,
    // since dynamic_cast passes null through.
    static TenantTaskGridCell *cellOf(AppLogic::TenantTaskPage &page, int index) {
        return page.EGrid ? dynamic_cast<TenantTaskGridCell *>(page.EGrid->cellAt(index)) : nullptr;
    }
    // Reads the page's list of models, not its cells. The list changes at once on a claim, while
    // the cells are looked at after a further step.
    static std::vector<std::int32_t> order(AppLogic::TenantTaskPage &page) {
        std::vector<std::int32_t> ids;
        for (auto *m : page.Datas()) ids.push_back(m->Id);
        return ids;
    }
};

TEST_F(TenantTaskPage, CellsShowTheirPhaseWithRawNumbersOverAClampedBar) {
    auto *page = OpenTasks();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(order(*page), (std::vector<std::int32_t>{2, 1}));
    auto *claimable = cellOf(*page, 0);
    auto *running = cellOf(*page, 1);
    ASSERT_NE(claimable, nullptr);
    ASSERT_NE(running, nullptr);
    // Three tenants are signed, but the shown count stops at the target: min(3, 2) gives 2/2 and a
    // full bar.
    EXPECT_EQ(text(claimable->TextTaskProgress.get()), "2/2") << "the task counts up to its target";
    EXPECT_FLOAT_EQ(claimable->processImage->fillAmount(), 1);
    EXPECT_TRUE(shown(claimable->redPoint.get()));
    EXPECT_TRUE(shown(claimable->NormalBg.get()));
    EXPECT_FLOAT_EQ(claimable->BtnCompleteTone->toneIntensity(), 0);
    EXPECT_EQ(text(running->TextTaskProgress.get()), "3/5");
    // 3 of 5 is a fill of 0.6.
    EXPECT_FLOAT_EQ(running->processImage->fillAmount(), 0.6f);
    EXPECT_TRUE(shown(running->GrayBg.get()));
    EXPECT_FALSE(shown(running->redPoint.get()));
    // The button stays visible on a running task; a click on it is refused by the claim itself, as
    // the next test shows.
    EXPECT_TRUE(shown(&running->BtnComplete->gameObject()));
    EXPECT_TRUE(shown(&running->CommonRewardItemList[0]->gameObject()));
    EXPECT_FALSE(shown(&running->CommonRewardItemList[1]->gameObject())) << "one reward, one slot";
    // Index 2 is the last of the three slots and holds the third reward; the fourth, the card, has
    // no slot. The expected text comes from FormatValue, so a change of number format does not
    // break this check.
    EXPECT_EQ(text(claimable->CommonRewardItemList[2]->TextRewardValue.get()), GameCurrencyNum(GameCurrencyType::Contract, 2).FormatValue());
}

TEST_F(TenantTaskPage, ClaimingPaysAllFliesOnePerSlotAndResorts) {
    auto *page = OpenTasks();
    ASSERT_NE(page, nullptr);
    // The refusal comes before any payment or flight, but the click still makes its sound, which
    // is why the count at the end is 2.
    cellOf(*page, 1)->OnClickComplete();   // the running task: refused
    EXPECT_EQ(fake.count("fly"), 0);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 0);

    cellOf(*page, 0)->OnClickComplete();
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 100);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::TenantExpCard], 1) << "a reward without a slot is still paid";
    // The flights follow the slots, so four rewards give three flights, while the wallet receives
    // the fourth as well.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"fly Cash", "fly Diamond", "fly Contract"}));
    EXPECT_EQ(order(*page), (std::vector<std::int32_t>{1, 2})) << "the claimed task moves down at once";
    // The list is sorted again inside the click. The cell is read after one step, when index 1
    // shows task 2 in its finished form.
    w.h.step(1);
    auto *done = cellOf(*page, 1);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->Model()->Id, 2);
    EXPECT_TRUE(shown(done->ImgTaskDone.get()));
    EXPECT_FALSE(shown(&done->BtnComplete->gameObject()));
    EXPECT_TRUE(shown(done->bgFinished.get()));
    EXPECT_EQ(fake.soundCount("sfx_ui_common_click"), 2);
}

TEST_F(TenantTaskPage, ThePhoneBackClosesAndTheBackKeyDoesNothing) {
    auto *page = OpenTasks();
    ASSERT_NE(page, nullptr);
    // The event reports false and leaves the page open; the phone's own back button is the way out
    // that closes it.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantTaskPage));
    page->PhoneUIRef->PhoneBackBtn->onClick.invoke();
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantTaskPage));
    // Closing plays the page-close sound alone, without the common click that the claim button
    // makes.
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"sfx_ui_common_page_close"});
}

TEST_F(TenantTaskPage, ACellIndexOutsideTheListOrAnotherCellKindIsLeftUnfilled) {
    auto *page = OpenTasks();
    ASSERT_NE(page, nullptr);
    auto *cell = cellOf(*page, 0);
    ASSERT_NE(cell, nullptr);
    auto *before = cell->Model();
    // With two tasks the valid indices are 0 and 1, so 5 and -1 lie on either side. The cell must
    // keep the model it had, not be emptied.
    page->fillCell(*page->EGrid, *cell, 5, 0);
    page->fillCell(*page->EGrid, *cell, -1, 0);
    EXPECT_EQ(cell->Model(), before);
    // Index 0 is valid here, so the cell's type is the one reason left for skipping it.
    auto *other = engine::world().createUiObject("Other")->addComponent<engine::GridCell>();
    page->fillCell(*page->EGrid, *other, 0, 0);   // not a task cell: nothing happens
    // The object was made by hand in the shared world, so the test removes it itself, at once,
    // instead of leaving it for later tests.
    engine::world().destroyImmediate(&other->gameObject());
}

} // namespace progresstest
