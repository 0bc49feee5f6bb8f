// The reward sequence and the pages the message service opens and fills.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "MessagesFixture.h"

#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "game/messages/TriggeredEvents.h"

namespace messagetest {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;

// Steps frames, closing each reward page the frame after it opened, until the sequence calls back.
void PlayThrough(engine::Harness &h, FakeUI &ui, const bool &done, int maxFrames = 60) {
    // done is taken by reference, so the loop sees the callback change it and stops early. The
    // frame limit turns a sequence that never finishes into a failed expectation in the test
    // instead of an endless loop.
    for (int i = 0; i < maxFrames && !done; ++i) {
        h.step();
        // The pages are closed whether or not they are open, so one helper serves every kind of
        // reward.
        for (UIPageId id : {UIPageId::SingleRewardDialogPage, UIPageId::LuckDropPage, UIPageId::TenantExpIncreasePage,
                            UIPageId::CardCollectionResultPage})
            ui.close(id);
    }
}

TEST_F(GameMessage, MergeDuplicateRewardsSumsEachCurrencyInFirstSeenOrderAndKeepsTheRest) {
    RewardsDisplayData data;
    // Cash comes before and after the diamonds: the sums must be 100 + 50 = 150 at the place where
    // cash was first seen, with the diamonds second.
    data.RewardCurrencies = {
        {GameCurrencyType::Cash, 100}, {GameCurrencyType::Diamond, 5}, {GameCurrencyType::Cash, 50}};
    data.RewardItems = {std::make_shared<cfg::Hearthold::GameItemPet>()};
    data.StarLevelUpgradeApartmentId = 3;
    auto merged = GameMessageManager::MergeDuplicateRewards(data);
    ASSERT_EQ(merged.RewardCurrencies.size(), 2u);
    EXPECT_EQ(merged.RewardCurrencies[0].Num, 150);
    EXPECT_EQ(merged.RewardCurrencies[1].Type, GameCurrencyType::Diamond);
    // Only the currencies are merged. The item list and the apartment id must come through
    // unchanged, or those rewards would be lost on the way to their pages.
    EXPECT_EQ(merged.RewardItems.size(), 1u);
    EXPECT_EQ(merged.StarLevelUpgradeApartmentId, 3);
}

TEST_F(GameMessage, TheRewardSequenceShowsMergedCurrenciesThenPetsThenTenantsOnePageAtATime) {
    auto pet = std::make_shared<cfg::Hearthold::GameItemPet>();
    auto tenant = std::make_shared<cfg::Hearthold::GameItemTenant>();
    RewardsDisplayData data;
    data.RewardCurrencies = {
        {GameCurrencyType::Cash, 100}, {GameCurrencyType::Diamond, 5}, {GameCurrencyType::Cash, 50}};
    // The tenant is listed before the pet on purpose: the pages must come out pet first, so the
    // sequence orders items by kind and not by their place in the list.
    data.RewardItems = {tenant, pet};
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage(data, [&] { done = true; });
    // The first page opens inside the call itself, before any frame has run, and already shows the
    // merged 150.
    EXPECT_EQ(ui.pageLog, (std::vector<std::string>{"SingleRewardDialogPage Cash 150"}));
    h.step();
    EXPECT_EQ(ui.pageLog.size(), 1u); // waits for the player
    PlayThrough(h, ui, done);
    EXPECT_TRUE(done);
    // Three currency entries give two pages, and each item gets its own. The full list also proves
    // that no page was opened twice.
    EXPECT_EQ(ui.pageLog, (std::vector<std::string>{
                              "SingleRewardDialogPage Cash 150", "SingleRewardDialogPage Diamond 5",
                              "SingleRewardDialogPage GameItemPet", "SingleRewardDialogPage GameItemTenant"}));
}

TEST_F(GameMessage, ThreeLuckDropsOpenTheirPageOneAfterAnother) {
    RewardsDisplayData data;
    AppLogic::LuckDropProcessData box;
    box.LuckDropType = cfg::Hearthold::LuckDropType::OneStarBox;
    // Equal boxes are not merged the way currencies are; three entries must give three openings.
    data.LuckDropProcessDatasResults = {box, box, box};
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage(data, [&] { done = true; });
    EXPECT_EQ(Opened(), (std::vector<std::string>{"LuckDropPage"}));
    ui.open.insert(UIPageId::CardCollectionResultPage); // the box handed its packs on
    // Closing the box's page is not enough to move on. While the card result page is open the
    // second box has to wait, which the two frames and the unchanged count of 1 show.
    ui.close(UIPageId::LuckDropPage);
    h.step();
    h.step();
    EXPECT_EQ(Opened().size(), 1u);
    ui.close(UIPageId::CardCollectionResultPage);
    PlayThrough(h, ui, done);
    // The parentheses matter: this constructor builds a vector of three equal strings, one for
    // each box.
    EXPECT_EQ(Opened(), (std::vector<std::string>(3, "LuckDropPage")));
}

// Without the box's own page a box's drawn rewards show in the rewards dialog; one that drew nothing shows none.
TEST_F(GameMessage, ABoxWhosePageCannotOpenShowsWhatItDrewInTheRewardsDialog) {
    // These rows live on the stack and the box data below holds only pointers to them, so they
    // must stay alive until the sequence has been played through.
    cfg::Hearthold::LuckDropRewardPoolConfig diamonds, cash;
    diamonds.RewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    diamonds.RewardInfo->GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(GameCurrencyType::Diamond, 5);
    cash.RewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    cash.RewardInfo->GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(GameCurrencyType::Cash, 300);
    ui.cannotOpen.insert(UIPageId::LuckDropPage);
    RewardsDisplayData data;
    // The second box keeps its default contents, so it stands for a box that drew nothing and must
    // not add a page.
    data.LuckDropProcessDatasResults.resize(2);
    // The diamond row is listed twice around the cash row: the dialog must show 5 + 5 = 10
    // diamonds first, then 300 cash, all in one batch page.
    data.LuckDropProcessDatasResults[0].LuckDropRewardData = {&diamonds, &cash, &diamonds};
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage(data, [&] { done = true; });
    PlayThrough(h, ui, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(ui.pageLog, (std::vector<std::string>{"SingleRewardDialogPage batch Diamond 10 Cash 300"}));
}

TEST_F(GameMessage, CloseAndOpenWithNothingToShowClosesItsPageAndCallsBack) {
    ui.open.insert(UIPageId::GoodsItemPopCommomPage);
    bool done = false;
    // The braces pass an empty set of rewards. With no reward page to take over, the given page
    // must still be closed and the callback must still run, here within one frame.
    GameMessageManager::CloseAndOpenMultiRewardsDialogPage(UIPageId::GoodsItemPopCommomPage, {}, [&] { done = true; });
    h.step();
    EXPECT_TRUE(done);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"close GoodsItemPopCommomPage"}));
}

TEST_F(GameMessage, CloseAndOpenLetsTheFirstRewardPageTakeThePlaceOfThePageToClose) {
    ui.open.insert(UIPageId::GoodsItemPopCommomPage);
    RewardsDisplayData data;
    // Two rewards are needed to show that the page to close is handled once, before the first
    // reward page, and not again before the second.
    data.RewardCurrencies = {{GameCurrencyType::Cash, 1}, {GameCurrencyType::Diamond, 2}};
    bool done = false;
    GameMessageManager::CloseAndOpenMultiRewardsDialogPage(UIPageId::GoodsItemPopCommomPage, data,
                                                           [&] { done = true; });
    PlayThrough(h, ui, done);
    // The closes made by the helper do not appear in this list; the one recorded comes from the
    // code under test. It must precede the first open so that the two pages are not up together.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"close GoodsItemPopCommomPage", "open SingleRewardDialogPage",
                                                  "open SingleRewardDialogPage"}));
}

TEST_F(GameMessage, RewardPagesThatCannotOpenCountAsClosedAndTheCallbackStillRuns) {
    // Both the reward page and the input blocker fail to open. If the sequence waited for a page
    // that never appeared, the callback would not run and the player would be stuck.
    ui.cannotOpen = {UIPageId::SingleRewardDialogPage, UIPageId::Tutorial_DisableUIInput};
    RewardsDisplayData data;
    data.RewardCurrencies = {{GameCurrencyType::Cash, 1}};
    data.StarLevelUpgradeApartmentId = 4;
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage(data, [&] { done = true; });
    PlayThrough(h, ui, done);
    EXPECT_TRUE(done);
    // The star level step comes after the failed page and must still take effect, with the
    // apartment id 4 from the data.
    EXPECT_EQ(features.calls, (std::vector<std::string>{"ApplyStarLevelArt 4"}));
}

TEST_F(GameMessage, DuringTheNewLevelGuideTheBlockerIsLiftedAndOpenedAgain) {
    // The special handling depends on this guide running, and the blocker has to be open
    // beforehand so that there is something to lift.
    features.runningGuides = {"进入新关卡"};
    ui.open.insert(UIPageId::Tutorial_DisableUIInput);
    RewardsDisplayData data;
    data.RewardCurrencies = {{GameCurrencyType::Diamond, 5}};
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage(data, [&] { done = true; });
    // The blocker goes away within the call, before a frame runs; otherwise it would still be up
    // when the reward page appears.
    EXPECT_FALSE(ui.IsPageOpen(UIPageId::Tutorial_DisableUIInput));
    PlayThrough(h, ui, done);
    // The order is the point: blocker closed, reward shown, blocker opened again. Reopening it
    // earlier would bring it back while the reward page is still showing.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"plain close Tutorial_DisableUIInput", "open SingleRewardDialogPage",
                                                  "plain Tutorial_DisableUIInput"}));
    EXPECT_TRUE(ui.IsPageOpen(UIPageId::Tutorial_DisableUIInput));
}

TEST_F(GameMessage, HeldCardPacksQueueTheAlbumGuideAtTheEndOfTheSequence) {
    // Held packs and the guide are both set up before the call, and the rewards are empty, so the
    // queued guide can only come from the end of the sequence.
    features.cardPacks = 2;
    features.guides = {{"卡牌收集册", true}};
    bool done = false;
    GameMessageManager::OpenMultiRewardsDialogPage({}, [&] { done = true; });
    h.step();
    // The waiting id is the guide's name with "Tutorial_" in front, so a guide name must match the
    // one set up above exactly.
    EXPECT_EQ(WaitingIds(), (std::vector<std::string>{"Tutorial_卡牌收集册"}));
}

TEST_F(GameMessage, QuickPurchaseAndTipPagesReceiveWhatTheCallerPassed) {
    GameMessageManager::OpenQuickDiamondPage(100);
    // The largest 32-bit signed value is passed to check that the amount reaches the page
    // unchanged.
    GameMessageManager::OpenQuickCashPage(2147483647);
    GameMessageManager::OpenQuickContractPage(7);
    // The currency case works from the last argument alone, so null is passed for the others.
    GameMessageManager::OnClickItemDetail(nullptr, ShopItemType::Currency, nullptr,
                                          GameCurrencyNum(GameCurrencyType::Cash, 9));
    // 5 is a type without a branch of its own: it must open nothing, which the four page entries
    // show, and leave one warning.
    GameMessageManager::OnClickItemDetail(nullptr, static_cast<ShopItemType>(5), nullptr, std::nullopt);
    EXPECT_EQ(ui.pageLog, (std::vector<std::string>{"QuickDiamondPage amount 100", "QuickCashPage amount 2147483647",
                                                    "QuickContractPage amount 7", "ItemsTipsPage tip currency 9"}));
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning), (std::vector<std::string>{"Unhandled ShopItemType."}));
}

TEST_F(GameMessage, TheMessageDialogOpensWithoutChangingTheUiStateAndARepeatRefillsIt) {
    GameMessageManager::OpenMessageDialogPage("Title_A", "Content", "Ok");
    GameMessageManager::OpenMessageDialogPage("Title_B", "Content", "Ok");
    // Two calls, one opening: the second fills the page that is already up. The page log therefore
    // has two entries while the call list has one.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"plain MessageDialogPage"}));
    EXPECT_EQ(ui.pageLog,
              (std::vector<std::string>{"MessageDialogPage dialog Title_A", "MessageDialogPage dialog Title_B"}));
}

} // namespace messagetest
