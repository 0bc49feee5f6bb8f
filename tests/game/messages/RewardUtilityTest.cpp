// The grant path: list order, callbacks, what is collected for the pages, the album guide and cash values.
#include "RewardFixture.h"

#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"

namespace messagetest {

using RewardUtility = RewardTest;
namespace H = cfg::Hearthold;

// The alias above gives the fixture the name RewardUtility inside this namespace, so the code
// under test has to be written with AppLogic:: in front.
TEST_F(RewardUtility, ThreeCurrencyRewardsWithoutPagesGrantAllCallBackInOrderAndOpenNothing) {
    std::vector<std::string> seen;
    int finished = 0;
    std::int64_t diamonds = Held(GameCurrencyType::Diamond);
    AppLogic::RewardUtility::ApplyReward(
        {Currency(GameCurrencyType::Diamond, 5), Currency(GameCurrencyType::Cash, 100),
         Currency(GameCurrencyType::Diamond, 7)},
        false,
        [&](const GameCurrencyNum &n) {
            // Called once per entry with that entry's own amount. The two diamond rewards
            // therefore appear as 5 and 7 and are not merged, though the balance grows by 12.
            seen.push_back(std::string(H::EnumName(n.Type)) + " " + std::to_string(n.Num));
        },
        {}, [&] { ++finished; });
    EXPECT_EQ(seen, (std::vector<std::string>{"Diamond 5", "Cash 100", "Diamond 7"}));
    EXPECT_EQ(Held(GameCurrencyType::Diamond), diamonds + 12);
    // The final callback has already run when ApplyReward returns, since there are no pages to
    // wait for.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(RewardUtility, AGrantWithPagesPlaysItsItemsBackInTheirOrder) {
    auto pet = Make<H::GameItemPet>();
    pet->PetId = 3;
    auto tenant = Make<H::GameItemTenant>();
    tenant->TenantId = 9;
    bool done = false;
    AppLogic::RewardUtility::ApplyReward({Reward(pet), Reward(tenant), Currency(GameCurrencyType::Cash, 10)}, true, {},
                                         {}, [&] { done = true; });
    // The owners have been called before any frame is stepped: granting happens inside ApplyReward
    // in list order, and only the showing is left for later.
    EXPECT_EQ(owners.calls, (std::vector<std::string>{"Pet 3 宠物三日礼包 1", "Tenant 9"}));
    EXPECT_FALSE(done);
    // Each round lets the queue open its next page and then closes it, which makes way for the
    // following one. The limit of 20 ends the loop if the final callback does not come.
    for (int i = 0; i < 20 && !done; ++i) {
        h.step();
        ui.close(UIPageId::SingleRewardDialogPage);
    }
    EXPECT_TRUE(done);
    // The cash page comes first although the cash stood last in the list; pet and tenant follow in
    // the order they were given.
    EXPECT_EQ(ui.pageLog,
              (std::vector<std::string>{"SingleRewardDialogPage Cash 10", "SingleRewardDialogPage GameItemPet",
                                        "SingleRewardDialogPage GameItemTenant"}));
}

// Upgrades to 101 and then 102 in one grant lead to a single change of the star level art, made
// with the later id.
TEST_F(RewardUtility, TheLastOfTwoStarUpgradesWins) {
    auto first = Make<H::GameItemApartmentStarUpgrade>();
    first->LevelID = 101;
    auto second = Make<H::GameItemApartmentStarUpgrade>();
    second->LevelID = 102;
    bool done = false;
    AppLogic::RewardUtility::ApplyReward({Reward(first), Reward(second)}, true, {}, {}, [&] { done = true; });
    // No page is closed here, so done has to come without a reward page being dismissed.
    for (int i = 0; i < 10 && !done; ++i)
        h.step();
    EXPECT_EQ(features.calls, (std::vector<std::string>{"ApplyStarLevelArt 102"}));
}

// The boxes are opened one by one, but the event comes once, after the last of them, with all 3
// results. The source text given to ApplyReward is the one the event reports.
TEST_F(RewardUtility, ALuckDropOfThreeOpensThreeBoxesInOrderAndReportsOnce) {
    auto drop = Make<H::GameItemLuckDrop>();
    drop->Count = 3;
    AppLogic::RewardUtility::ApplyReward(Reward(drop), false, {}, {}, {}, std::nullopt, true, "财务室");
    EXPECT_EQ(owners.calls, (std::vector<std::string>{"Box 0", "Box 1", "Box 2", "LuckyDropEvent 3 财务室"}));
}

TEST_F(RewardUtility, BothPartsGrantTheCurrencyOnlyLogTheRowAndCountOnlyThatPart) {
    // A row with both parts filled: 4 diamonds and cash for 2 minutes, which alone would be worth
    // 2 * 10 = 20.
    auto both = Currency(GameCurrencyType::Diamond, 4);
    auto cash = Make<H::GameItemDynamicCash>();
    cash->RewardMinutes = 2;
    both->GameItemReward = cash;
    std::int64_t diamonds = Held(GameCurrencyType::Diamond);
    AppLogic::RewardUtility::ApplyReward(both, false);
    EXPECT_EQ(Held(GameCurrencyType::Diamond), diamonds + 4);
    // No CashGet line, so the item part was not granted; the single error below is the sign of the
    // doubled row.
    EXPECT_TRUE(owners.calls.empty());
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    // The value follows the grant: the currency part is the one that counts, and diamonds are no
    // cash, so the 20 of the item part is not used as a fallback.
    EXPECT_EQ(AppLogic::RewardUtility::GetRewardCashValue(*both), 0);

    auto cashAndCash = Currency(GameCurrencyType::Cash, 30);
    cashAndCash->GameItemReward = cash;
    // Here the part that counts is cash itself, giving 30 and not 30 + 20.
    EXPECT_EQ(AppLogic::RewardUtility::GetRewardCashValue(*cashAndCash), 30);
    // Summed over the list: 30 from the doubled row, 20 from the plain dynamic cash at 10 a
    // minute, and 0 for the diamonds.
    EXPECT_EQ(AppLogic::RewardUtility::GetRewardCashValue(
                  {cashAndCash, Reward(cash), Currency(GameCurrencyType::Diamond, 9)}),
              30 + 20);
    EXPECT_EQ(AppLogic::RewardUtility::GetRewardCashValue(AppLogic::RewardUtility::Rewards{}), 0);
}

TEST_F(RewardUtility, AnItemWithoutAGrantIsLoggedAndSkippedAndTheRestIsStillGranted) {
    // The car stands first, so a grant that stopped at the failing item would leave the tenant
    // out.
    auto car = Make<H::GameItemHomeCar>();
    auto tenant = Make<H::GameItemTenant>();
    tenant->TenantId = 2;
    std::vector<std::string> items;
    bool done = false;
    AppLogic::RewardUtility::ApplyReward(
        {Reward(car), Reward(tenant)}, true, {},
        [&](const H::GameItem &item) { items.push_back(AppLogic::GameItemUtility::KindName(item)); },
        [&] { done = true; });
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[游戏物品] GameItemHomeCar 类型的游戏物品，未实现通用添加方法，无法通过通用接口添加"}));
    // The skipped car reaches neither the item callback nor the pages, so a reward that was not
    // given is not announced.
    EXPECT_EQ(items, (std::vector<std::string>{"GameItemTenant"}));
    for (int i = 0; i < 10 && !done; ++i) {
        h.step();
        ui.close(UIPageId::SingleRewardDialogPage);
    }
    EXPECT_EQ(ui.pageLog, (std::vector<std::string>{"SingleRewardDialogPage GameItemTenant"}));
}

TEST_F(RewardUtility, HeldCardPacksQueueTheAlbumGuideOnEveryGrantWithoutPagesUntilItIsDone) {
    features.guides = {{"卡牌收集册", true}};
    // The guide is known from the start, but a grant alone does not queue it; that takes a card
    // pack in the account.
    AppLogic::RewardUtility::ApplyReward(Currency(GameCurrencyType::Diamond, 1), false);
    EXPECT_TRUE(WaitingIds().empty()); // no pack held
    AppLogic::RewardUtility::ApplyReward(Currency(GameCurrencyType::CardPackRare, 1), false);
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"Tutorial_卡牌收集册"}));
    // Moves the waiting guide to the active place, so the next grant meets one that is already
    // running.
    queue.Update();
    AppLogic::RewardUtility::ApplyReward(Currency(GameCurrencyType::Diamond, 1), false);
    EXPECT_EQ(ActiveId(), "Tutorial_卡牌收集册"); // queued again, refused by its ID while it runs
    // The pack granted above is not used up anywhere in the test, so it is the completed guide
    // that keeps the last grant from queueing another.
    features.completedGuides.insert("卡牌收集册");
    queue.Update();
    AppLogic::RewardUtility::ApplyReward(Currency(GameCurrencyType::Diamond, 1), false);
    EXPECT_TRUE(WaitingIds().empty());
}

} // namespace messagetest
