// Goods items on the account fixture: rows made here, a scripted store, a clock and neighbours of the test's own.
#include "GoodsFixture.h"

#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/TriggeredEvents.h"

namespace goodstest {

using GoodsItemLock = GoodsTest;
using GoodsItemPurchase = GoodsTest;
using GoodsItemStore = GoodsTest;
using StoreVerified = GoodsTest;
using GoodsItemRecord = GoodsTest;
using ShopPackPush = GoodsTest;
using FreeDiamonds = GoodsTest;

// --- Lock phase, stock and availability.

TEST_F(GoodsItemLock, StockUnlimitedOnceAndDailyRefill) {
    // The three rows differ only in stock: -1 is unlimited and reads as 999999 left, and the two
    // stocks of 1 differ in whether the day change refills them.
    Row(1, GoodsPaymentType::Exchange, -1);
    Row(2, GoodsPaymentType::Exchange, 1).ReplenishType = GoodsReplenishType::Everyday;
    Row(3, GoodsPaymentType::Exchange, 1);
    auto &g = Start();
    EXPECT_EQ(g.GetGoodsQuantityLeft(1), 999999);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    EXPECT_EQ(g.GetGoodsQuantityLeft(1), 999999);
    EXPECT_TRUE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    EXPECT_TRUE(g.StartPurchaseGoodsItem(3, false, nullptr, "1"));
    EXPECT_FALSE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    EXPECT_FALSE(g.FindModel(2)->IsAvailable());
    // The day change gives goods 2 its single piece back. Goods 3 goes through the same reset and
    // stays sold out, because its row sets no refill.
    g.ResetOnDayPass();
    EXPECT_TRUE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    EXPECT_FALSE(g.StartPurchaseGoodsItem(3, false, nullptr, "1")); // Never refills
    // Six purchases went through: three of goods 1, two of goods 2 and one of goods 3. At 10
    // wealth each they make 60, so the refused starts granted nothing.
    EXPECT_EQ(Wealth(), 60);
}

TEST_F(GoodsItemLock, TimedPackEndsAfterItsMinutes) {
    auto &timed = Row(5, GoodsPaymentType::IAP, 1);
    timed.NeedUnlcok = true;
    // The duration is in minutes while the test clock runs in seconds: 60 here means the pack ends
    // 3600 after its unlock.
    timed.UnlockDuration = 60;
    std::vector<int> finished;
    // The bus is global and the handler writes to a local vector by reference, so the token has to
    // be disposed before the test returns.
    auto token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GoodsItemUnlockFinishEvent>(
        [&](AppLogic::GoodsItemUnlockFinishEvent &e) { finished.push_back(e.PackId); });
    const double t = n.now;
    auto &g = Start(); // unlocked now: no conditions
    EXPECT_EQ(g.FindModel(5)->CurrentLockPhase, GoodsItemLockPhase::Unlocked);
    // One second short of the end, a tick must not report the pack as finished.
    n.now = t + 3599;
    g.Tick();
    EXPECT_TRUE(finished.empty());
    // The end itself still belongs to the pack. It expires only once the clock is past t + 3600,
    // which is why the next check moves on by half a second.
    n.now = t + 3600;
    EXPECT_EQ(g.GetGoodsItemLockPhase(5), GoodsItemLockPhase::Unlocked); // at the instant, still
    n.now = t + 3600.5;
    EXPECT_EQ(g.GetGoodsItemLockPhase(5), GoodsItemLockPhase::Expired);
    // By the end of this tick the finish event has arrived exactly once, carrying the pack's id.
    g.Tick();
    EXPECT_EQ(finished, std::vector<int>{5});
    EXPECT_FALSE(g.StartPurchaseGoodsItem(5, false, nullptr, "1"));
    g.Tick();
    EXPECT_EQ(finished.size(), 1u); // leaves the timer list once
    token.Dispose();
}

TEST_F(GoodsItemLock, OneTimeGiftGroupsAndContentChoice) {
    // Goods 17 takes its phase from the neighbour's gift state and its availability from the
    // neighbour's gift flag, so the two can disagree: it is Expired and still available further
    // down.
    auto &gift = Row(17, GoodsPaymentType::IAP, 1);
    gift.NeedUnlcok = true;
    gift.UnlockDuration = 60;
    // Both rows name the same group of two ids. Buying goods 1 once takes both off offer, although
    // goods 1 has 4 of its 5 pieces left and goods 2 all 5.
    Row(1, GoodsPaymentType::Exchange, 5).SameTypeGIftId = {1, 2};
    Row(2, GoodsPaymentType::Exchange, 5).SameTypeGIftId = {1, 2};
    auto &multi = Row(3, GoodsPaymentType::Exchange, 5);
    auto high = std::make_shared<Condition_GlobalPlayerLevel>();
    high->Level = 99;
    auto first = Content({{GameCurrencyType::WealthValue, 1}}), second = Content({{GameCurrencyType::WealthValue, 2}});
    // Both contents share one condition, level 99, and start with equal priority, so at first
    // neither the condition nor the priority favours one of them.
    first->UsePriorityCondition = second->UsePriorityCondition = high;
    first->Priority = second->Priority = 5;
    multi.GoodsContentList_Ref = {first.get(), second.get()};
    auto &g = Start();

    n.giftAvailable = true;
    n.giftState = 1;
    EXPECT_EQ(g.GetGoodsItemLockPhase(17), GoodsItemLockPhase::Unlocked);
    // The clock has not moved since the start, so only the gift's state can have ended the phase,
    // not the 60 minutes of the row.
    n.giftState = 2;
    EXPECT_EQ(g.GetGoodsItemLockPhase(17), GoodsItemLockPhase::Expired); // within its time, by the gift's state
    EXPECT_TRUE(g.FindModel(17)->IsAvailable());
    n.giftAvailable = false;
    EXPECT_FALSE(g.FindModel(17)->IsAvailable());

    EXPECT_TRUE(g.FindModel(2)->IsAvailable());
    EXPECT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    EXPECT_FALSE(g.FindModel(2)->IsAvailable());
    EXPECT_FALSE(g.FindModel(1)->IsAvailable());

    EXPECT_EQ(g.FindModel(3)->CurrentGoodsContent, first.get()); // every condition fails: the first row
    // Level 99 now meets both conditions and priority decides: 6 beats 5. The second content also
    // comes last in the list, so list order alone could not have picked it.
    account.GlobalPlayerLevel = 99;
    second->Priority = 6;
    // The model keeps its choice in CurrentGoodsContent, so the update is called here to choose
    // again after the level and the priority have changed.
    g.FindModel(3)->UpdateGoodsContent();
    EXPECT_EQ(g.FindModel(3)->CurrentGoodsContent, second.get());
}

TEST_F(GoodsItemLock, ABoughtNovicePackStaysOnOfferWhileARowIsLeftYetIsNeitherPushedNorSoldAgain) {
    // With a stock of 1, the single purchase below is enough to sell the pack out.
    Row(53, GoodsPaymentType::Exchange, 1).NeedPackPush = true;
    auto &g = Start();
    auto &pack = *g.FindModel(53);
    EXPECT_TRUE(pack.IsAvailable());
    EXPECT_TRUE(pack.IsAvailablePushPack());
    ASSERT_TRUE(g.StartPurchaseGoodsItem(53, false, nullptr, "1"));
    EXPECT_FALSE(pack.IsAvailable()) << "sold out, while its pack has not been delivered";
    // From here IsAvailable means that the entry is shown, not that the pack can be bought: the
    // push check and the purchase both still refuse it. Code that is about to sell must not rely
    // on IsAvailable alone.
    n.noviceBought = n.noviceRowLeft = true;
    EXPECT_TRUE(pack.IsAvailable()) << "its entry leads to the rows left";
    EXPECT_FALSE(pack.IsAvailablePushPack());
    EXPECT_FALSE(g.StartPurchaseGoodsItem(53, false, nullptr, "1"));
    // Only the rows left are cleared and the pack still counts as bought, so it is the remaining
    // rows that keep the entry on offer.
    n.noviceRowLeft = false;
    EXPECT_FALSE(pack.IsAvailable());
}

// --- Purchases.

TEST_F(GoodsItemPurchase, ExchangePaysGrantsAndCountsInOneSave) {
    // The last argument is the wealth that the goods grant, 100 here and 7 for the free row, so
    // the total shows which of the two was delivered.
    auto &row = Row(24, GoodsPaymentType::Exchange, 3, 100);
    row.ExchangeCost = GameCurrencyNum{GameCurrencyType::Diamond, 20};
    auto &free = Row(25, GoodsPaymentType::Exchange, 3, 7);
    (void)free;
    auto &g = Start();
    const int diamonds = Diamonds(), savesBefore = static_cast<int>(probe.saves.size());
    // The log is emptied after the start-up so that the transaction count below covers this one
    // purchase only.
    h.log().clear();
    EXPECT_TRUE(g.StartPurchaseGoodsItem(24, false, nullptr, "1"));
    EXPECT_EQ(Diamonds(), diamonds - 20);
    EXPECT_EQ(Wealth(), 100);
    // Payment, grant and purchase count must reach the save together. Two transactions begin, yet
    // only one save is added, so the nested grant does not write a save of its own.
    EXPECT_EQ(static_cast<int>(probe.saves.size()), savesBefore + 1);
    EXPECT_EQ(probe.last.GoodsItemPurchaseRecords->at(24).PurchasedTimes, 1);
    EXPECT_EQ(Count("RecordManager BeginTransaction GoodsItemPurchase"), 2); // the purchase and its nested grant

    // The whole balance is spent, so the cost of 20 cannot be met although goods 24 still has 2 of
    // its 3 pieces.
    account.CostCurrency(GameCurrencyType::Diamond, Diamonds());
    EXPECT_FALSE(g.StartPurchaseGoodsItem(24, false, nullptr, "1")); // unaffordable
    // A row without an exchange cost sells even at a balance of zero, and its 7 wealth brings the
    // total from 100 to 107.
    EXPECT_TRUE(g.StartPurchaseGoodsItem(25, false, nullptr, "1"));  // no cost: free
    EXPECT_EQ(Wealth(), 107);
}

TEST_F(GoodsItemPurchase, FirstPurchaseGiftOnceThenGiftContent) {
    // The gifts are 5 and 1 diamonds so that the balance tells them apart: +5 is the
    // first-purchase gift, +1 the regular one, and +6 both of them in turn.
    auto firstGift = Content({{GameCurrencyType::Diamond, 5}}), gift = Content({{GameCurrencyType::Diamond, 1}});
    auto &with = Row(1, GoodsPaymentType::Exchange, -1);
    with.FirstPurchaseGiftContent_Ref = firstGift.get();
    with.GiftContent_Ref = gift.get();
    Row(2, GoodsPaymentType::Exchange, -1).GiftContent_Ref = gift.get(); // no first gift: never its GiftContent
    auto &g = Start();
    const int d0 = Diamonds();
    int done = 0;
    // The first purchase gives the first gift instead of the regular one, not on top of it: the
    // balance rises by 5, not 6. The second argument is true here, and one reward page is counted.
    g.StartPurchaseGoodsItem(1, true, [&] { ++done; }, "1");
    EXPECT_EQ(Diamonds(), d0 + 5);
    EXPECT_TRUE(g.CheckIsFirstPurchaseGiftApplied(1));
    EXPECT_FALSE(g.FindModel(1)->HasFirstPurchaseGift);
    EXPECT_EQ(n.rewardPages, 1);
    EXPECT_EQ(done, 1); // the action runs at the end of the reward pages
    // The first gift is used up, so this purchase falls back to the regular gift and adds 1.
    g.StartPurchaseGoodsItem(1, false, nullptr, "1");
    EXPECT_EQ(Diamonds(), d0 + 6);
    // Goods 2 is bought twice to cover a first and a later purchase. Neither moves the balance, as
    // the regular gift follows only on a first gift that has been applied.
    g.StartPurchaseGoodsItem(2, false, nullptr, "1");
    g.StartPurchaseGoodsItem(2, false, nullptr, "1");
    EXPECT_EQ(Diamonds(), d0 + 6);
    EXPECT_FALSE(g.CheckIsFirstPurchaseGiftApplied(2));
}

TEST_F(GoodsItemPurchase, PriceTexts) {
    Row(1, GoodsPaymentType::IAP, -1);
    Row(2, GoodsPaymentType::IAP, -1);
    Row(3, GoodsPaymentType::IAP, -1);
    Row(4, GoodsPaymentType::IAP, -1);
    Row(5, GoodsPaymentType::Exchange, -1);
    store.prices = {{IAPID(1), "9.0"}, {IAPID(2), "9.99"}, {IAPID(3), ""}};
    store.missing = {IAPID(4)};
    auto &g = Start();
    // A price loses its zero fraction, so 9.0 reads as 9, while 9.99 is kept whole. Goods 4, whose
    // product the store does not have, and goods 5, which are not sold through the store, both
    // show dashes.
    const std::pair<int, const char *> cases[] = {{1, "9"}, {2, "9.99"}, {3, "..."}, {4, "---"}, {5, "---"}};
    for (auto [id, text] : cases) EXPECT_EQ(g.FindModel(id)->GetIAPPriceStr(), text) << "goods " << id;
}

// --- The store's answers.

TEST_F(GoodsItemStore, OpenPurchaseLocksUntilItsOwnAnswer) {
    Row(1, GoodsPaymentType::IAP, -1, 10);
    Row(2, GoodsPaymentType::IAP, 1, 1000);
    Row(3, GoodsPaymentType::Exchange, -1, 1);
    auto &g = Start();
    // The scripted store only notes the call, so goods 1 stays in progress until the test answers
    // it. That lock is shared by all three goods.
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    EXPECT_FALSE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    EXPECT_FALSE(g.StartPurchaseGoodsItem(3, false, nullptr, "1")); // exchange goods wait too
    // The refused starts never got as far as the store: its single call is the one for goods 1.
    ASSERT_EQ(store.calls.size(), 1u);

    // Its answer verified another product: delivered as that product's goods, never as the goods in progress,
    // and the purchase is over (each call is answered once).
    store.calls[0].ok(FakeStore::Sku(IAPID(2)));
    // The amounts tell the goods apart: 1000 belongs to goods 2, whose product was verified, while
    // goods 1 would have given 10.
    EXPECT_EQ(Wealth(), 1000);
    EXPECT_FALSE(g.IsGoodsItemBuyOnce(1));
    EXPECT_TRUE(g.IsGoodsItemBuyOnce(2));
    EXPECT_FALSE(g.ProcessingGoodsItemId());

    // The running purchase's failure (or the adapter's time-out) frees it; a late success is still delivered.
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    store.calls[1].fail();
    EXPECT_FALSE(g.ProcessingGoodsItemId());
    // The same call is answered again after its failure. No purchase is in progress any more, so
    // the goods are found through the product, and 1000 + 10 makes 1010.
    store.calls[1].ok(FakeStore::Sku(IAPID(1)));
    EXPECT_TRUE(g.IsGoodsItemBuyOnce(1));
    EXPECT_EQ(Wealth(), 1010);

    // A success that comes some frames later ends the lock and grants.
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    EXPECT_TRUE(g.ProcessingGoodsItemId());
    store.calls[2].ok(FakeStore::Sku(IAPID(1)));
    EXPECT_FALSE(g.ProcessingGoodsItemId());
    EXPECT_EQ(Wealth(), 1020);
    EXPECT_TRUE(g.StartPurchaseGoodsItem(3, false, nullptr, "1"));
}

// An order is granted once, whichever purchase its answers reach and whenever they come.
TEST_F(StoreVerified, TheSameOrderAnsweredTwiceGrantsOnceBeforeAndAfterTheLockEnded) {
    // With grants of 10 and 1000, the wealth shows what was delivered and how often: 1010 is one
    // of each, 1020 would be goods 1 twice.
    Row(1, GoodsPaymentType::IAP, -1, 10);
    Row(2, GoodsPaymentType::IAP, -1, 1000);
    auto &g = Start();
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    store.calls[0].answer(FakeStore::Sku(IAPID(1)), "order-A");
    EXPECT_EQ(Wealth(), 10);
    EXPECT_FALSE(g.ProcessingGoodsItemId());
    // After the lock ended: the repeat would go down the other-sale road.
    store.calls[0].answer(FakeStore::Sku(IAPID(1)), "order-A");
    EXPECT_EQ(Wealth(), 10);
    // The warning shows that the repeat was recognised by its order id, not dropped for some other
    // reason.
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "order order-A of product sku.1 was delivered already"));

    // While another purchase is open: the repeat grants nothing and leaves that purchase open.
    ASSERT_TRUE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    store.calls[0].answer(FakeStore::Sku(IAPID(1)), "order-A");
    // A repeated order from an earlier call must not end the purchase that is open now, or the
    // answer for goods 2 would find no purchase waiting.
    EXPECT_EQ(g.ProcessingGoodsItemId(), 2);
    store.calls[1].answer(FakeStore::Sku(IAPID(2)), "order-B");
    EXPECT_EQ(Wealth(), 1010);
    // The running purchase's own answer naming a granted order ends it without a grant.
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    // The product matches the running purchase but order-B was already granted for goods 2. The
    // order id alone decides, so goods 1 keeps its count of 1, while the lock is still released.
    store.calls[2].answer(FakeStore::Sku(IAPID(1)), "order-B");
    EXPECT_FALSE(g.ProcessingGoodsItemId());
    EXPECT_EQ(Wealth(), 1010);
    EXPECT_EQ(probe.last.GoodsItemPurchaseRecords->at(1).PurchasedTimes, 1);
}

TEST_F(StoreVerified, AVerifiedProductOtherThanTheRunningOrdersGoesDownTheRestoreRoad) {
    Row(1, GoodsPaymentType::IAP, -1, 10);
    Row(2, GoodsPaymentType::IAP, 1, 1000);
    auto &g = Start();
    bool action = false;
    ASSERT_TRUE(g.StartPurchaseGoodsItem(
        1, false, [&] { action = true; }, "1"));
    // The answer comes through the call of goods 1 but names the product of goods 2, so delivery
    // follows the product and the caller's action is left out.
    store.calls[0].answer(FakeStore::Sku(IAPID(2)), "order-C");
    EXPECT_EQ(Wealth(), 1000) << "the product paid for, not the one asked for";
    EXPECT_FALSE(g.IsGoodsItemBuyOnce(1));
    EXPECT_FALSE(action) << "the running purchase's action is not this order's";
    EXPECT_FALSE(g.ProcessingGoodsItemId()) << "its own answer ended the running purchase";
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    // A new order id with the matching product is granted as usual: 1000 + 10 makes 1010, so the
    // mismatch before it left nothing blocked.
    store.calls[1].answer(FakeStore::Sku(IAPID(1)), "order-E");
    EXPECT_EQ(Wealth(), 1010);
    // A product that sells no goods grants nothing.
    store.calls[0].answer("com.elsewhere.product", "order-D");
    // The order id is new here, so it is the unknown product that stops the grant, not the check
    // for repeated orders.
    EXPECT_EQ(Wealth(), 1010);
}

TEST_F(GoodsItemStore, NoStoreRowAndRestoredOrders) {
    Row(1, GoodsPaymentType::IAP, -1);
    Row(2, GoodsPaymentType::IAP, 1, 50);
    store.missing = {IAPID(1)};
    auto &g = Start();
    EXPECT_FALSE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    // The refused start must leave nothing in progress, otherwise the purchase of goods 2 below
    // would be turned away.
    EXPECT_FALSE(g.ProcessingGoodsItemId());

    ASSERT_TRUE(g.StartPurchaseGoodsItem(2, false, nullptr, "1"));
    store.calls[0].ok(FakeStore::Sku(IAPID(2)));
    EXPECT_EQ(g.GetGoodsQuantityLeft(2), 0);
    // A restored order has been paid for, so it ignores the stock: the grant goes from 50 to 100
    // and the count to 2, above the row's stock of 1.
    g.ApplyRestoredGoodsItem(2); // a paid order of a sold-out pack
    EXPECT_EQ(Wealth(), 100);
    EXPECT_EQ(probe.last.GoodsItemPurchaseRecords->at(2).PurchasedTimes, 2);
    g.ApplyGoodsItem(2, false); // the plain grant still refuses a sold-out pack
    EXPECT_EQ(Wealth(), 100);
}

// --- Record.

TEST_F(GoodsItemRecord, LoadSaveKeepsArchives) {
    auto &timed = Row(1, GoodsPaymentType::Exchange, -1);
    timed.NeedUnlcok = true;
    auto firstGift = Content({{GameCurrencyType::Diamond, 5}});
    timed.FirstPurchaseGiftContent_Ref = firstGift.get();
    Pack(2, {Timing<ShopPackPushTiming_OnLogin>()});
    auto &g = Start();
    // This purchase fills the purchase record and the list of applied first gifts, so the
    // comparison after the reload has real entries to work on.
    g.StartPurchaseGoodsItem(1, false, nullptr, "1");
    g.OnTrigger_Login();
    // The reference r points into this copy, which therefore has to stay alive and unchanged until
    // the last comparison.
    GameRecord saved = Saved();
    const auto &r = saved.GoodsItemSystemRecord;
    EXPECT_EQ(r.Version, GoodsItemRecordVersion::Init);
    EXPECT_EQ(r.GoodsItemUnlockRecords->at(1).UnlockTimeStamp, n.now);
    EXPECT_FALSE(r.GoodsItemPushRecords.has_value());
    ASSERT_EQ(r.ShopPackPushRecords->size(), 2u); // one per row
    EXPECT_EQ(r.ShopPackPushRecords->at(2).PushedTimes, 1);
    // The push is counted, but its time is saved as 0. Only the number of pushes survives a
    // restart, not the running cool-down.
    EXPECT_EQ(r.ShopPackPushRecords->at(2).LastPushTimeStamp, 0.0);
    EXPECT_FALSE(r.ShopPackPushRecords->at(2).VersionStr.has_value());

    // The second start loads the saved record, and saving again must give the same unlocks,
    // purchases and applied gifts. A field that is written but not read back would show up here.
    Start(&saved);
    GameRecord again = Saved();
    EXPECT_EQ(again.GoodsItemSystemRecord.GoodsItemUnlockRecords, r.GoodsItemUnlockRecords);
    EXPECT_EQ(again.GoodsItemSystemRecord.GoodsItemPurchaseRecords, r.GoodsItemPurchaseRecords);
    EXPECT_EQ(again.GoodsItemSystemRecord.AppliedFirstPurchaseGiftGoodsItemId, r.AppliedFirstPurchaseGiftGoodsItemId);
    EXPECT_EQ(again.GoodsItemSystemRecord.ShopPackPushRecords->at(2).PushedTimes, 1);
}

// --- Pushes.

TEST_F(ShopPackPush, PushTimesAndDailyRecovery) {
    // The last two numbers are the pushes a pack may make and how many of them each day gives
    // back. Pack 1 recovers one a day, pack 2 none.
    Pack(1, {Timing<ShopPackPushTiming_OnLogin>()}, 1, 1);
    Pack(2, {Timing<ShopPackPushTiming_OnLogin>()}, 1, 0);
    auto &g = Start();
    for (int day = 0; day < 3; ++day) {
        g.OnTrigger_Login();
        g.OnTrigger_Login();
        g.Tick();
        g.ResetOnDayPass();
    }
    // The first day hands over 1 and 2, the next two days only 1. The second login of a day adds
    // nothing, as the single push is already used.
    EXPECT_EQ(n.handedOver, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(g.GetGoodsItemPushPhase(2), GoodsItemPushPhase::RunOut);
}

TEST_F(ShopPackPush, DuePacksQueueInRowOrderAndWaitForTheMainPage) {
    // The rows are made in the order 3, 1, 2 so that row order and id order differ. The queue has
    // to follow the rows.
    Pack(3, {Timing<ShopPackPushTiming_MainPage>()});
    Pack(1, {Timing<ShopPackPushTiming_MainPage>()});
    Pack(2, {Timing<ShopPackPushTiming_MainPage>()});
    AppLogic::TriggeredEventManager popups;
    popups.Init();
    n.realPopupQueue = true;
    auto &g = Start();
    // A busy main page holds pushes back without losing them: the tick hands over nothing and all
    // three keep waiting.
    n.mainFree = false;
    g.OnTrigger_MainPage();
    g.Tick();
    EXPECT_TRUE(n.handedOver.empty());
    EXPECT_EQ(g.WaitingPushCount(), 3u);
    EXPECT_TRUE(g.FindModel(1)->IsInPushQueue());
    n.mainFree = true;
    // One tick with the main page free empties the whole queue, not just its first entry.
    g.Tick();
    EXPECT_EQ(n.handedOver, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(g.WaitingPushCount(), 0u);
    int kept = 0;
    for (int id : {1, 2, 3}) kept += popups.CheckIsShopPackInPushQueue(id);
    EXPECT_EQ(kept, 2); // the pop-up queue keeps two waiting pushes
}

TEST_F(ShopPackPush, AdsWatchCountsPastItsTargetWhileCooling) {
    // The target is 3 ads, with 10 pushes allowed and a cool-down of 60 minutes, so the limit on
    // pushes plays no part here.
    Pack(1, {Timing<ShopPackPushTiming_AdsWatch>([](auto &t) { t.TargetTimes = 3; })}, 10, 0, 60);
    auto &g = Start();
    for (int i = 0; i < 3; ++i) g.OnAdWatched();
    EXPECT_EQ(g.WaitingPushCount(), 1u); // on the third ad
    for (int i = 0; i < 3; ++i) g.OnAdWatched(); // cooling down: counted, not pushed
    EXPECT_EQ(g.WaitingPushCount(), 1u);
    n.now += 3600;
    // The three ads of the cool-down already fill the target, so this one goes beyond it. The
    // target has to be read as "at least 3": a check for exactly 3 would miss it.
    g.OnAdWatched(); // past the target: met at the next ad
    // No tick runs in this test, so nothing leaves the queue and the same pack waits in it twice.
    EXPECT_EQ(g.WaitingPushCount(), 2u);
    GoodsItemPushArchive *archive = nullptr;
    ASSERT_TRUE(g.TryGetGoodsItemPushRecord(1, archive));
    // A push sets the ad count back to zero, and the next one needs the full target again.
    EXPECT_EQ(archive->AdsPushTimes, 0);
}

TEST_F(ShopPackPush, OnlineTimeCountsTicksWithNoPushWaiting) {
    Pack(1, {Timing<ShopPackPushTiming_OnLineTimeCount>([](auto &t) { t.OnLineTimeCount = 5; })});
    auto &g = Start();
    // The main page is kept busy so that the push stays in the queue. A free page would let the
    // next tick hand it over and the waiting count would drop.
    n.mainFree = false;
    // The target of 5 seconds is reached at 60 ticks a second: 299 ticks are one short and the
    // 300th queues the push.
    for (int i = 0; i < 299; ++i) g.Tick();
    EXPECT_EQ(g.WaitingPushCount(), 0u);
    g.Tick();
    EXPECT_EQ(g.WaitingPushCount(), 1u);
    // 400 ticks are more than another full 300, so a second push would appear if time were counted
    // while one is waiting.
    for (int i = 0; i < 400; ++i) g.Tick(); // waiting: not counted
    GoodsItemPushArchive *archive = nullptr;
    ASSERT_TRUE(g.TryGetGoodsItemPushRecord(1, archive));
    EXPECT_EQ(archive->OnLineTimeCount, 0);
    EXPECT_EQ(g.WaitingPushCount(), 1u);
}

TEST_F(ShopPackPush, LevelOnceEverGachaOncePerRunNoCoolDownAfterRestart) {
    Pack(1, {Timing<ShopPackPushTiming_ReachPlayerLevel>([](auto &t) { t.TargetLevel = 3; })});
    Pack(2, {Timing<ShopPackPushTiming_PetFirstGacha>()}, 5, 0, 60);
    auto &g = Start();
    n.level = 2;
    g.OnGlobalRatingChanged();
    n.level = 3;
    g.OnGlobalRatingChanged();
    // The level is still 3, and the repeated call must not queue the pack a second time.
    g.OnGlobalRatingChanged();
    n.now += 3600;
    g.OnPetGachaEvent();
    const double pushedAt = n.now;
    // Two hours are well past the 60 minutes of cool-down, so the once-per-run rule is all that
    // can stop this second push.
    n.now += 3600 * 2;
    g.OnPetGachaEvent(); // waiting again, but once per run
    // The clock is set back to one minute after the push. The phase then reads as cooling down, so
    // it is worked out from the clock at each call.
    n.now = pushedAt + 60;
    EXPECT_EQ(g.WaitingPushCount(), 2u);
    EXPECT_EQ(g.GetGoodsItemPushPhase(2), GoodsItemPushPhase::CoolingDown);

    GameRecord saved = Saved();
    auto &again = Start(&saved);
    EXPECT_EQ(again.GetGoodsItemPushPhase(2), GoodsItemPushPhase::WaitingTrigger); // nothing cools down
    // The level is still 3 after the restart, so only the saved push count keeps this pack from
    // being queued again.
    again.OnGlobalRatingChanged();
    again.OnPetGachaEvent();
    EXPECT_EQ(again.WaitingPushCount(), 1u); // only the gacha pack: the level push is saved
    EXPECT_FALSE(again.CheckIsInPushQueue(1));
}

// --- Free diamonds.

TEST_F(FreeDiamonds, AvailableOnANewGameThenCoolDown) {
    auto &g = Start();
    EXPECT_EQ(g.GetFreeDiamondsState(), AppLogic::FreeDiamondsState::None);
    // The state is None until the first tick works it out, and that tick also raises the hint.
    g.Tick();
    EXPECT_EQ(g.GetFreeDiamondsState(), AppLogic::FreeDiamondsState::Avaliable);
    EXPECT_EQ(n.hints, (std::vector<std::pair<int, bool>>{{700, true}}));

    const int d0 = Diamonds();
    const std::size_t savesBefore = probe.saves.size();
    g.TakeFreeDiamonds();
    EXPECT_EQ(Diamonds(), d0 + 10);
    ASSERT_EQ(probe.saves.size(), savesBefore + 1); // one save holds the diamonds and the take time
    // The take time saved with the new balance comes from the device clock, not from the game
    // clock that drives the timed packs.
    EXPECT_EQ(probe.saves.back(), (std::pair<std::int64_t, std::int32_t>{n.device, d0 + 10}));
    g.Tick();
    EXPECT_EQ(g.GetFreeDiamondsState(), AppLogic::FreeDiamondsState::CoolDown);
    EXPECT_EQ(n.hints.back(), (std::pair<int, bool>{700, false}));

    // One second short of four hours, the take is refused and the balance stays as it was.
    n.device += 4 * 3600 - 1;
    g.TakeFreeDiamonds();
    EXPECT_EQ(Diamonds(), d0 + 10);
    n.device += 1;
    // At exactly four hours the diamonds are ready again. This answer is already right before a
    // tick, while the hint follows on the tick.
    EXPECT_TRUE(g.HaveFreeDiamonds());
    g.Tick();
    EXPECT_EQ(n.hints.back(), (std::pair<int, bool>{700, true}));
}

// The bought product is saved with the grant that delivers it, on the purchase road and the restore road.
TEST_F(GoodsItemStore, EveryDeliveryRoadSavesTheBoughtProductWithItsGrant) {
    Row(1, GoodsPaymentType::IAP, -1, 10);
    Row(2, GoodsPaymentType::Exchange, -1, 1);
    auto &g = Start();
    EXPECT_TRUE(account.PurchaseIAPSet.empty());
    ASSERT_TRUE(g.StartPurchaseGoodsItem(1, false, nullptr, "1"));
    // The saves are counted after the start of the purchase, so the difference belongs to the
    // store's answer alone.
    const auto before = probe.saves.size();
    store.calls[0].ok(FakeStore::Sku(IAPID(1)));
    EXPECT_EQ(probe.saves.size(), before + 1) << "one save holds the grant and the product";
    EXPECT_TRUE(account.PurchaseIAPSet.contains(FakeStore::Sku(IAPID(1))));
    g.ApplyRestoredGoodsItem(1);
    // The restored order grants another 10 wealth, but its product is already in the set, which
    // therefore stays at one entry.
    EXPECT_EQ(account.PurchaseIAPSet.size(), 1u);
    EXPECT_EQ(Wealth(), 20);
    // Goods bought with diamonds are no store purchase.
    account.PurchaseIAPSet.clear();
    g.ApplyGoodsItem(2, false);
    EXPECT_TRUE(account.PurchaseIAPSet.empty());
}

} // namespace goodstest
