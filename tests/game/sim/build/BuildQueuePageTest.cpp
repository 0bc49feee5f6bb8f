/*
 * Drives a build queue page, wired by hand onto bare objects, against the fakes inherited from
 * BuildPagesTest. The tests set what the fake reports, such as the zones in fake.upgrading, call
 * RefreshPanel, and then read the page's texts and rows or the calls the fake has recorded. The
 * constructor clears those calls last, so a test sees only what it caused itself.
 */
#include "tests/game/sim/build/BuildFixture.h"

#include "game/account/GoodsItemManager.h"
#include "game/sim/build/BuildQueuePage.h"

namespace buildtest {
namespace {

class QueuePageTest : public BuildPagesTest {
public:
    QueuePageTest() {
        pageObject = add(root, "BuildQueuePage");
        // The object stays inactive while the component's references are assigned and is switched
        // on before OnCreate, so the page is not active while half wired.
        pageObject->setActive(false);
        page = pageObject->addComponent<AppLogic::BuildQueuePage>();
        page->txtTitle = comp<engine::Text>(pageObject, "Title");
        page->txtGiftDesc = comp<engine::Text>(pageObject, "Gift/Desc");
        page->txtGiftPrice = comp<engine::Text>(pageObject, "Gift/Price");
        page->rectGiftRoot = add(pageObject, "Gift");
        auto *rowObject = add(pageObject, "Rows/BuildQueueItem");
        auto *row = rowObject->addComponent<AppLogic::BuildQueueItem>();
        row->txtTime = comp<engine::Text>(rowObject, "Time");
        row->txtCompletePrice = comp<engine::Text>(rowObject, "Complete/Price");
        row->btnComplete = comp<engine::Button>(rowObject, "Complete");
        row->rectComplete = add(rowObject, "Complete");
        row->btnAccelerate = AccButton(rowObject, "Accelerate");
        page->rowTemplate = row;
        page->rowRoot = &add(pageObject, "Rows")->transform();
        pageObject->setActive(true);
        page->OnCreate();
        fake.calls.clear();
    }
    ~QueuePageTest() override { pageObject->setActive(false); }

    // The loop allows for null and switched-off entries in Rows(), so a row that is kept but
    // hidden does not count as shown.
    int RowsShown() const {
        int n = 0;
        for (const auto &r : page->Rows()) n += r && r->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    engine::GameObject *pageObject = nullptr;
    AppLogic::BuildQueuePage *page = nullptr;
};
using BuildQueuePage = QueuePageTest;

TEST_F(BuildQueuePage, WithNothingUnderWayTheListIsEmptyAndTheCountZero) {
    page->RefreshPanel();
    EXPECT_EQ(RowsShown(), 0);
    EXPECT_EQ(page->txtTitle->text, "Queue (<color=#FF4444>0</color>/2)");
    EXPECT_EQ(page->txtGiftPrice->text, "$0.99");
    EXPECT_FALSE(page->rowTemplate->gameObject().activeSelf());
}

TEST_F(BuildQueuePage, BuyingThePackHidesItsRootAndTheTitleShowsTheLargerCapacity) {
    auto &a = BuildingZone(1001, DevZoneType::SimpleRoom, 600, 10);
    auto &b = BuildingZone(1002, DevZoneType::PowerRoom, 600, 10);
    fake.upgrading = {&a, &b};
    page->RefreshPanel();
    EXPECT_EQ(RowsShown(), 2);
    EXPECT_EQ(page->txtTitle->text, "Queue (<color=#FF4444>2</color>/2)");
    EXPECT_TRUE(page->rectGiftRoot->activeSelf());

    // No RefreshPanel follows the click: the page itself has to hide the pack and raise the
    // capacity from 2 to 3, while the count stays at 2.
    page->OnGiftClick();
    EXPECT_TRUE(fake.Has("purchase 83 1"));
    EXPECT_FALSE(page->rectGiftRoot->activeSelf());
    EXPECT_EQ(page->txtTitle->text, "Queue (<color=#FF4444>2</color>/3)");
    // A finished build drops out of the list on the next refresh.
    fake.upgrading = {&b};
    page->RefreshPanel();
    EXPECT_EQ(RowsShown(), 1);
    EXPECT_EQ(page->Rows()[0]->Zone(), &b);
}

TEST_F(BuildQueuePage, InstantCompletionHidesBelowTheThresholdAndCostsTheSimsPrice) {
    // The last argument is the time already spent, so 600 - 100 leaves 100 s and 600 - 200 leaves
    // 200 s. The price counts started minutes: 200 / 60 is 3.33, charged as 4.
    auto &shortLeft = BuildingZone(1001, DevZoneType::SimpleRoom, 600, 600 - 100);
    auto &longLeft = BuildingZone(1002, DevZoneType::SimpleRoom, 600, 600 - 200);
    fake.upgrading = {&shortLeft, &longLeft};
    page->RefreshPanel();
    ASSERT_EQ(page->Rows().size(), 2u);
    EXPECT_FALSE(page->Rows()[0]->rectComplete->activeSelf()); // 100 s < 120 s
    EXPECT_TRUE(page->Rows()[1]->rectComplete->activeSelf());
    EXPECT_EQ(page->Rows()[1]->txtCompletePrice->text, AppLogic::FormatUtility::FormatDiamond(20)); // 4 minutes x 5
    page->Rows()[1]->OnCompleteClick();
    EXPECT_TRUE(fake.Has("complete 1002"));
}

TEST_F(BuildQueuePage, TheExpansionComesFromGoods83AndAMissingPackLogsAndGivesZero) {
    // fake.goods is not set yet, so this refresh has no pack to read: the description carries no
    // bonus and a warning is logged.
    page->RefreshPanel();
    EXPECT_EQ(page->txtGiftDesc->text, "Build_Queue_Desc");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "[BuildQueuePage] 未找到礼包ID: 83"));

    AppLogic::GoodsItemManager goods;
    goods.Init();
    fake.goods = goods.FindModel(83);
    ASSERT_NE(fake.goods, nullptr);
    page->RefreshPanel();
    EXPECT_EQ(page->txtGiftDesc->text, "Build_Queue_Desc<color=#00A000>+1</color>");
    // The pack's exposure is reported on opening while it has not been bought.
    page->OnOpenBefore();
    EXPECT_EQ(fake.Count("exposure 1 "), 1);
    fake.bought = true;
    page->OnOpenBefore();
    // The calls are not cleared between the two openings, so a count still at 1 means the second
    // one reported nothing.
    EXPECT_EQ(fake.Count("exposure 1 "), 1);
}

} // namespace
} // namespace buildtest
