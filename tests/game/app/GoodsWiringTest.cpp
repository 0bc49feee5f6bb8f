// The scene root hands goods the platform's store, and the platform's sold and restored orders the goods grant.
#include "AppFixture.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/platform/PlatformPorts.h"
#include "game/record/GameRecord.h"
#include "game/shop/PigBankManager.h"
#include "game/ui/framework/UIManager.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

// The store restores paid orders as soon as it is up, which is before the save is loaded and the goods are
// built: those orders wait, in order, and are granted once when the features have started.
TEST(GoodsItemWiring, OrdersHandedOverWhileTheGameStartsAreGrantedOnceWhenItHasStarted) {
    AppFixture f;
    f.h.step();
    AppLogic::PlatformPorts().ApplyGoodsItem(1, false); // before the load
    auto h = f.app->startRoutine(f.app->Init());
    AppLogic::PlatformPorts().ApplyGoodsItem(11, false); // after the load, before step 4
    auto *goods = f.app->GoodsItemManager();
    EXPECT_FALSE(goods->IsGoodsItemBuyOnce(1));
    ASSERT_TRUE(f.h.stepUntil([&] { return !h.running(); }, 20));
    auto *account = f.app->AccountManager();
    EXPECT_TRUE(goods->IsGoodsItemBuyOnce(1));
    EXPECT_TRUE(goods->IsGoodsItemBuyOnce(11));
    // A new game's 50, each pack with its first-purchase bonus of 50.
    EXPECT_EQ(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond), 50 + 250 + 550);
    EXPECT_TRUE(account->PurchaseIAPSet.contains("com.hearthold.diamond200"));
    // Once started, an order is granted at once.
    AppLogic::PlatformPorts().ApplyGoodsItem(1, false);
    EXPECT_EQ(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond), 50 + 250 + 550 + 200);
    EXPECT_TRUE(goods->Store().ProductId(cfg::Hearthold::IAPID::Diamond200).has_value());
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// A new game's save holds the shop-side records from the start: the gift with its three offers, the fund at
// its first grade, both packs unbought at day 0 and the bank at level 1 of the first country.
TEST(GoodsItemWiring, ANewGamesSaveHoldsTheShopSideRecords) {
    AppFixture f;
    f.h.step();
    auto h = f.app->startRoutine(f.app->Init());
    ASSERT_TRUE(f.h.stepUntil([&] { return !h.running(); }, 20));
    using namespace Nerith::Framework::RecordHelper;
    { RecordTransaction save(ETransactionName::Debug); }
    RecordManager::WaitForPendingWrites();
    const GameRecord r = RecordManager::GetCurrentGameRecord();
    EXPECT_EQ(r.OnlyOneGiftRecord.onlyOneGiftState, 0);
    EXPECT_EQ(r.OnlyOneGiftRecord.pushCount, 3);
    EXPECT_EQ(r.GrowthFundSystemRecord.GrowthFundVersion, GrowthFundSystemVersion::Init);
    EXPECT_EQ(r.GrowthFundSystemRecord.CurrentSeasonId, 1);
    EXPECT_EQ(r.NoviceThreeDaySignInRecord.Version, NoviceThreeDayRecordVersion::Init);
    EXPECT_EQ(r.NoviceThreeDaySignInRecord.CurrentSignInDay, 0);
    EXPECT_FALSE(r.NovicePetThreeDaySignInRecord.IsPurchased);
    EXPECT_EQ(r.PhoneBankRecord.MapId, 1);
    EXPECT_EQ(r.PhoneBankRecord.PhoneBankLevel, 1);
    EXPECT_EQ(r.PigBankSystemRecord.PigBankRecordVersion, PigBankRecordVersion::Init);
    EXPECT_EQ(r.PigBankSystemRecord.CurrentPigBankLevel, 0);
}

// The banked diamonds are the pig bank goods' grant: an order the store restores (no purchase running, no
// page) pays them once, empties the bank and raises its level; the next order of an empty bank pays nothing.
TEST(GoodsItemWiring, ARestoredPigBankOrderPaysTheBankOnceWithoutAPage) {
    AppFixture f;
    f.h.step();
    auto h = f.app->startRoutine(f.app->Init());
    ASSERT_TRUE(f.h.stepUntil([&] { return !h.running(); }, 20));
    auto *bank = f.app->PigBankManager();
    bank->UnlockPigBankSystem();
    bank->AddGems(60);
    auto *account = f.app->AccountManager();
    const auto diamonds = account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond);
    AppLogic::PlatformPorts().ApplyGoodsItem(6, false);
    f.h.step(10);
    EXPECT_EQ(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 60);
    EXPECT_EQ(bank->StatusLine(), "pig bank: level 2, 0/200, can buy no");
    EXPECT_FALSE(f.app->UIManager()->IsPageOpen(Nerith::LightWeightUI::UIPageId::RewardsDialogPage));
    AppLogic::PlatformPorts().ApplyGoodsItem(24, false);
    EXPECT_EQ(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 60);
    EXPECT_EQ(bank->CurrentPigBankLevel, 2);
}

} // namespace
} // namespace apptest
