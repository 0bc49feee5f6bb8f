// The pass, fund and gift pages in the complete game on the sample seasons: season 1 has five levels (level 1
// pays 200 cash free and 10 diamonds premium, level 5 is the super reward), the fund's grade 1 three targets
// (player levels 2, 5 and 10 for 50, 100 and 150 diamonds).
#include "PageCheck.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GrowTargetFundInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/account/GoodsItemEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/hud/BattlePassEntry.h"
#include "game/hud/MainPage.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassPages.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/GrowthFundPage.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "game/shop/OnlyOneGiftPage.h"
#include "game/shop/PassPageServices.h"
#include "game/ui/framework/UIManager.h"
#include "tests/game/platform/RecordingAnalytics.h"
#include "tests/play/PlayStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pages {
namespace {

using namespace AppLogic;

BattlePassManager &passManager() { return *PassPageServices::Installed().Pass; }
bool passShown(engine::GameObject *o) { return o && o->activeInHierarchy(); }
std::string passText(engine::Text *t) { return t ? t->text : std::string(); }

BattlePassPage *openPass(Game &game) {
    game.script("tutorial complete-all\nclose-popups\n");
    auto *page = dynamic_cast<BattlePassPage *>(game.open(UIPageId::BattlePassPage));
    game.step(10);
    return page;
}

TEST(BattlePassPage, TheSeasonTitleKeyHoldsTheIdInTwoDigitsOrMore) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Season_Pass_Title_01"}, {9, "Season_Pass_Title_09"}, {10, "Season_Pass_Title_10"},
        {11, "Season_Pass_Title_11"}};
    for (const auto &[season, key] : cases)
        EXPECT_EQ(BattlePassSeasonTitleKey(season), key);
}

TEST(BattlePassPage, TheBubbleHidesOnceTheLastRowInViewReachesTheSeasonsLastSuperRow) {
    std::vector<BattlePassLevelModel> levels(40);
    levels[9].IsSuperReward = levels[19].IsSuperReward = true;
    std::vector<BattlePassLevelModel *> rows;
    for (auto &l : levels) rows.push_back(&l);
    const std::vector<std::pair<int, bool>> cases = {{5, true}, {18, true}, {19, false}, {34, false}, {39, false}};
    for (const auto &[lastIndex, bubble] : cases)
        EXPECT_EQ(BattlePassBubbleShown(rows, lastIndex), bubble) << "last row in view " << lastIndex;
}

// Level 0: every row locked and no jump; level 3 with rows 0 and 1 taken: the page opens at row 2; all reached
// rewards taken: at the current level's row. The unbought premium of a reached row glows with no get icon.
TEST(BattlePassPage, OpensAtTheFirstUnclaimedReachedRowWithTheMarksOfEachReward) {
    Game game;
    auto *page = openPass(game);
    ASSERT_TRUE(page);
    auto &pass = passManager();
    EXPECT_EQ(BattlePassFirstUnclaimedRow(pass), -1);
    auto *row0 = page->RowInView(0);
    ASSERT_TRUE(row0);
    EXPECT_TRUE(passShown(row0->lockedMask.get()) && passShown(row0->black_mask.get()));
    EXPECT_TRUE(passShown(row0->rewardBtn_free->lockedMark.get()));

    ASSERT_TRUE(pass.TryCurrBattlePassLevelUp(3));
    auto &levels = pass.CurrBattlePass()->LevelsData;
    levels[0].BattlePassReward_Free.HasBeenCollected = levels[1].BattlePassReward_Free.HasBeenCollected = true;
    EXPECT_EQ(BattlePassFirstUnclaimedRow(pass), 2) << "premium rewards count only once bought";
    levels[2].BattlePassReward_Free.HasBeenCollected = true;
    EXPECT_EQ(BattlePassFirstUnclaimedRow(pass), 2) << "all taken: the current level's row";

    page->SetData(false);
    game.step(2);
    auto *row1 = page->RowInView(1);
    ASSERT_TRUE(row1);
    EXPECT_FALSE(passShown(row1->lockedMask.get()));
    EXPECT_TRUE(passShown(row1->rewardBtn_free->collectedMark.get()));
    EXPECT_FALSE(passShown(row1->rewardBtn_free->getIcon.get()));
    EXPECT_TRUE(passShown(row1->rewardBtn_premium->glow.get()));
    EXPECT_FALSE(passShown(row1->rewardBtn_premium->getIcon.get()));
    EXPECT_EQ(passText(page->levelText.get()), "3");
}

// A claim reports what it paid: diamonds as a diamond gain from the free track; a pet medical kit is no diamond
// gain and goes unreported.
TEST(BattlePassPage, OnlyDiamondsAreReportedAsADiamondGain) {
    Game game;
    auto *page = openPass(game);
    ASSERT_TRUE(page);
    auto &pass = passManager();
    ASSERT_TRUE(pass.TryCurrBattlePassLevelUp(2));
    auto &levels = pass.CurrBattlePass()->LevelsData;
    // The free rewards of levels 1 and 2 as this case needs them (the table's rows, so the claim pays them).
    const auto pays = [&](int level, cfg::Hearthold::GameCurrencyType type, int num) {
        auto &row = const_cast<cfg::Hearthold::CommonRewardInfo &>(*pass.GetRewardInfo(level, BattlePassRewardType::Free));
        row.GameItemReward.reset();
        row.GameCurrencyReward = cfg::Hearthold::GameCurrencyNum{};
        row.GameCurrencyReward->Type = type;
        row.GameCurrencyReward->Num = num;
        auto &model = levels[std::size_t(level - 1)].BattlePassReward_Free;
        model.Reward.reset();
        model.Reward_Currency = row.GameCurrencyReward;
    };
    pays(1, cfg::Hearthold::GameCurrencyType::MedicalKit, 3);
    pays(2, cfg::Hearthold::GameCurrencyType::Diamond, 7);
    page->SetData(false);
    game.step(2);
    hh::testsupport::RecordingAnalytics analytics;
    auto *before = SdkAnalyticsManager::Handler();
    SdkAnalyticsManager::Init(&analytics);
    struct Case {
        int row;
        int diamondGains;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        auto *row = page->RowInView(c.row);
        ASSERT_TRUE(row) << c.row;
        row->rewardBtn_free->OnBtnClick();
        game.step(2);
        EXPECT_TRUE(levels[std::size_t(c.row)].BattlePassReward_Free.HasBeenCollected) << c.row;
        EXPECT_EQ(analytics.count("event", "diamondget"), c.diamondGains) << c.row;
        game.script("close-popups\n");
    }
    const auto *gain = analytics.last("event", "diamondget");
    SdkAnalyticsManager::Init(before);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->text("res_source"), "通行证免费档位");
    EXPECT_EQ(gain->text("obtained_amount"), "7");
}

TEST(BattlePassPage, AtTheLastLevelTheBarIsFullAndReadsTheMaxText) {
    Game game;
    auto *page = openPass(game);
    ASSERT_TRUE(page);
    ASSERT_TRUE(passManager().TryCurrBattlePassLevelUp(5));
    game.step(2);
    EXPECT_EQ(page->upgradeProgressBarSlider->value(), 1.f);
    EXPECT_EQ(passText(page->upgradeProgressText.get()), "Top level");
}

// The premium buy button shows only while the season sells it.
TEST(BattlePassPage, TheBuyButtonShowsOnlyWhileTheSeasonRunsOrSettles) {
    Game game;
    auto *page = openPass(game);
    ASSERT_TRUE(page);
    EXPECT_TRUE(passShown(&page->BuyBtn->gameObject()));
    passManager().SwitchCurrBattlePassState(BattlePassState::Cooling);
    page->RefreshBuyBtn();
    EXPECT_FALSE(passShown(&page->BuyBtn->gameObject()));
}

// A cooling season warns with its time left as the page opens.
TEST(BattlePassPage, InACoolingSeasonTheOpeningWarnsWithTheTimeLeft) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    passManager().SwitchCurrBattlePassState(BattlePassState::Cooling);
    game.open(UIPageId::BattlePassPage);
    game.step(10);
    EXPECT_TRUE(game.isOpen(UIPageId::WarningPopPage));
}

TEST(BattlePassPurchasePage, ListsEachCurrencyOnceSummedThenTheItemsAndPassesTheBackKeyOn) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *page = dynamic_cast<BattlePassPurchasePage *>(game.open(UIPageId::BattlePassPurchasePage));
    ASSERT_TRUE(page);
    // Season 1's premium: 10, 20 and 30 diamonds, a tenant-experience card and a pet.
    ASSERT_EQ(page->Items().size(), 3u);
    EXPECT_EQ(passText(page->Items()[0]->num.get()), "60");
    EXPECT_EQ(passText(page->Items()[2]->num.get()), "1") << "one pet";
    EXPECT_TRUE(passShown(page->_rectseason1.get()));
    EXPECT_FALSE(passShown(page->_rectseason2.get()));
    EXPECT_TRUE(page->OnMobileNativeBackEvent()) << "the page below hears the back key too";
    BattlePassPosterPage poster;
    EXPECT_FALSE(poster.OnMobileNativeBackEvent()) << "the poster keeps the back key";
}

// The main page shows the pass entry from its creation or a player level on: with the pass guide completed
// after the page was made, the entry comes with the next level, as it does in play.
void nextPlayerLevel() {
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
}

UI::BattlePassEntry *passEntry(Game &game) {
    auto *main = dynamic_cast<UI::MainPage *>(game.page(UIPageId::MainPage));
    auto *root = main ? main->BattlePassRoot.get() : nullptr;
    return root ? root->getComponent<UI::BattlePassEntry>() : nullptr;
}

// Activation: the progress panel, then the claim panel once a level waits; at the last level with nothing to
// claim the max panel and a full bar. It refreshes by itself once every 32 frames.
TEST(BattlePassEntry, ShowsThePanelOfItsStateAndRefreshesEvery32Frames) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    nextPlayerLevel();
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(passShown(&entry->gameObject()));
    EXPECT_TRUE(passShown(entry->BottomBar_UpgradeProgressPanel.get()));
    EXPECT_EQ(passText(entry->BottomBar_UpgradeProgressText.get()), "0/10");

    auto &pass = passManager();
    ASSERT_TRUE(pass.TryCurrBattlePassLevelUp(5));
    game.step(1);
    EXPECT_TRUE(passShown(entry->BottomBar_ClaimableRewardExistAlertPanel.get()));
    EXPECT_TRUE(passShown(entry->ClaimableRewardAlert.get()));
    for (auto &level : pass.CurrBattlePass()->LevelsData) level.BattlePassReward_Free.HasBeenCollected = true;
    entry->SetData(false);
    EXPECT_TRUE(passShown(entry->BottomBar_MaxLevelPanel.get()));
    EXPECT_EQ(entry->BottomBar_ProgressSlider->value(), 1.f);

    const int before = entry->Refreshes();
    game.step(64);
    EXPECT_EQ(entry->Refreshes() - before, 2);

    // The entry only reads: a season whose time ran out moves on the manager's tick, not on a refresh.
    pass.FastForwardCurrBattlePassTimer(400 * 3600);
    entry->SetData(false);
    EXPECT_EQ(pass.GetCurrBattlePassState(), BattlePassState::Activation);
}

// Before it opens, the entry names the player level it opens at, read from the settings: never a fixed level.
TEST(BattlePassEntry, InPreviewItNamesTheLevelThePassOpensAt) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    nextPlayerLevel();
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry);
    auto &config = const_cast<cfg::Hearthold::GlobalSystemConfig &>(
        cfg::TableManager::Tables().TbGlobalSystemConfig().Data());
    const int kept = config.BattlePassStarDropUnlockLevel;
    config.BattlePassStarDropUnlockLevel = 7;
    passManager().SwitchCurrBattlePassState(BattlePassState::Preview);
    entry->SetData(false);
    config.BattlePassStarDropUnlockLevel = kept;
    EXPECT_TRUE(passShown(entry->UpperPanel_ScoreRequired.get()));
    EXPECT_EQ(passText(entry->UpperPanel_ScoreRequiredText.get()), "Opens at Lv 7");
    EXPECT_FALSE(passShown(entry->BottomBar.get())) << "no progress before it opens";
    EXPECT_FALSE(passShown(entry->UpperPanel_ActivationTimeLeft.get()));
}

TEST(BattlePassEntry, InTheFirstSeasonsCoolingItShowsTheSecondSeasonsArt) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    nextPlayerLevel();
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry);
    passManager().SwitchCurrBattlePassState(BattlePassState::Cooling);
    entry->SetData(false);
    EXPECT_TRUE(passShown(&entry->cooling_txt->gameObject()));
    const auto season2 = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(
        "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/battlepass_entry_2.png");
    ASSERT_TRUE(season2.get());
    EXPECT_EQ(entry->entryImage->sprite.get(), season2.get());
}

// A refresh that finds the state it showed changes no panel, so the hierarchy and the UI's layout stay as they
// are; the art follows the state when it moves and is put back when something else replaced it.
TEST(IdleFrame, ThePassEntrysRefreshTogglesNoPanelAndItsArtFollowsTheState) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    nextPlayerLevel();
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(passShown(entry->BottomBar_UpgradeProgressPanel.get()));
    const std::uint64_t structure = engine::world().structureVersion();
    entry->SetData(false);
    entry->SetData(false);
    EXPECT_EQ(engine::world().structureVersion(), structure);
    EXPECT_TRUE(passShown(entry->BottomBar_UpgradeProgressPanel.get()));

    auto art = [](int season) {
        return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(
                   "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/battlepass_entry_" + std::to_string(season) + ".png")
            .get();
    };
    ASSERT_TRUE(art(1) && art(2));
    EXPECT_EQ(entry->entryImage->sprite.get(), art(1));
    passManager().SwitchCurrBattlePassState(BattlePassState::Cooling);
    entry->SetData(false);
    EXPECT_EQ(entry->entryImage->sprite.get(), art(2));
    passManager().SwitchCurrBattlePassState(BattlePassState::Activation);
    entry->SetData(false);
    EXPECT_EQ(entry->entryImage->sprite.get(), art(1));
    entry->entryImage->sprite = nullptr;
    entry->SetData(false);
    EXPECT_EQ(entry->entryImage->sprite.get(), art(1));
}

// The star boost's labels swap each frame the boost starts or ends: the pick label while it is off, the time
// left while it runs.
TEST(IdleFrame, ThePassEntrysBoostLabelsFollowTheBoost) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    nextPlayerLevel();
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry && entry->pick_txt && entry->left_pickup_time);
    auto &services = PassPageServices::Installed();
    const auto was = services.BoostInEffect;
    bool running = false;
    services.BoostInEffect = [&running] { return running; };
    for (bool on : {false, true, true, false, true}) {
        running = on;
        game.step(1);
        EXPECT_EQ(entry->pick_txt->gameObject().activeSelf(), !on);
        EXPECT_EQ(entry->left_pickup_time->gameObject().activeSelf(), on);
    }
    services.BoostInEffect = was;
}

// The time left and the title are kept between refreshes while what they show holds; a language switch in
// between reads them anew.
TEST(BattlePassEntry, ARefreshAfterALanguageSwitchReadsTheTextsInTheNewLanguage) {
    using Nerith::Framework::LocalizationHelper;
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    game.step(10);
    auto *entry = passEntry(game);
    ASSERT_TRUE(entry);
    auto read = [&] {
        entry->SetData(false);
        return passText(entry->UpperPanel_ActivationTimeLeftText.get()) + "|" + passText(entry->titleName.get());
    };
    const std::string english = read();
    LocalizationHelper::SetCurrentLanguage(*engine::culture::get("zh-Hans"));
    const std::string chinese = read();
    LocalizationHelper::SetCurrentLanguage(*engine::culture::get("en"));
    EXPECT_NE(chinese, english);
    EXPECT_EQ(read(), english);
}

// The entry formats its time left again only when what it shows changes: two times that show alike must read
// alike, across the unit boundaries and the lone-unit form ("1 days" against "1d" with minutes left).
TEST(BattlePassEntry, TimesLeftThatShowAlikeReadAlike) {
    Game game;
    const std::vector<double> times = {-1, 0, 0.5, 1, 1.5, 59, 60, 61, 119, 120, 3599, 3600, 3600.5, 3601, 3660,
                                       7199, 7200, 86399, 86400, 86401, 86460, 90000, 90001, 90060, 93600, 172805,
                                       1e7, std::numeric_limits<double>::quiet_NaN()};
    for (double a : times)
        for (double b : times)
            if (FormatUtility::SplitTime(a) == FormatUtility::SplitTime(b))
                EXPECT_EQ(FormatUtility::FormatTimeLocalize(a, "0"), FormatUtility::FormatTimeLocalize(b, "0"))
                    << a << " and " << b;
}

TEST(BattlePassStarView, ATapWhereTheStarShowsCollectsItsZone) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto &pass = passManager();
    pass.TutorialTrySpawnStar(1001);
    game.step(30);
    ASSERT_EQ(pass.GetBattlePassStars(1001).size(), 1u);
    game.script("tap WorldUI_BattlePassStar\n");
    game.stepUntil([&] { return !pass.IsCollecting(); }, 120);
    EXPECT_TRUE(pass.GetBattlePassStars(1001).empty());
    EXPECT_EQ(pass.GetCurrBattlePassCurrExp(), 1);
}

TEST(GrowthFundPage, TheTrackFillsTheWayFromThePreviousTarget) {
    struct Case {
        int level, last, target;
        float fill;
    };
    const std::vector<Case> cases = {{1, 0, 2, 0.5f}, {2, 0, 2, 1}, {3, 2, 5, 1.f / 3}, {2, 2, 5, 0}, {9, 5, 10, 0.8f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(GrowthFundTrackFill(c.level, c.last, c.target), c.fill) << c.level << " " << c.target;
}

// What buying gives sums the diamonds and names any other currency beside them.
TEST(GrowthFundPage, WhatBuyingGivesSumsOnlyTheDiamonds) {
    Game game;
    GrowthFundModel model;
    std::vector<std::unique_ptr<cfg::Hearthold::GrowTargetFundInfo>> rows;
    for (auto [type, num] : {std::pair{cfg::Hearthold::GameCurrencyType::Diamond, 50},
                             std::pair{cfg::Hearthold::GameCurrencyType::Cash, 300},
                             std::pair{cfg::Hearthold::GameCurrencyType::Diamond, 100}}) {
        rows.push_back(std::make_unique<cfg::Hearthold::GrowTargetFundInfo>());
        rows.back()->GameCurrencyReward.Type = type;
        rows.back()->GameCurrencyReward.Num = num;
        auto target = std::make_unique<GrowthFundTargetModel>();
        target->Info = rows.back().get();
        model.GetAllTargetGroupModel().push_back(std::move(target));
    }
    const std::string text = GrowthFundRewardsText(model, false);
    EXPECT_EQ(text.rfind("150", 0), 0u) << text;
    EXPECT_NE(text.find("Cash"), std::string::npos) << text;
}

// Unbought: the hint and a list 420 shorter; bought: no hint, the full list, the buy button shown but dead.
TEST(GrowthFundPage, TheBoughtAndUnboughtLayouts) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *page = dynamic_cast<GrowthFundPage *>(game.open(UIPageId::GrowthFundPage));
    ASSERT_TRUE(page);
    EXPECT_TRUE(passShown(page->RectPurchaseHintUnit.get()));
    EXPECT_EQ(page->RectGridViewport->sizeDelta.y, -420.f);
    EXPECT_EQ(page->JumpToUnClaimedReward(), -1) << "an unbought grade does not jump";
    PassPageServices::Installed().Fund->UnlockIAPGrade(1);
    page->RefreshSeasonData();
    EXPECT_FALSE(passShown(page->RectPurchaseHintUnit.get()));
    EXPECT_EQ(page->RectGridViewport->sizeDelta.y, 0.f);
    EXPECT_TRUE(passShown(&page->BtnPurchase->gameObject()));
    EXPECT_FALSE(page->BtnPurchase->interactable());
    EXPECT_EQ(page->JumpToUnClaimedReward(), -1) << "the waiting target is row 0";
}

// Bought, the page slides to the first waiting target, the longer the further down it stands: 2.2 s from row
// 1, 3.0 s from row 5.
TEST(GrowthFundPage, TheJumpToTheFirstWaitingTargetTakesLongerFurtherDown) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *page = dynamic_cast<GrowthFundPage *>(game.open(UIPageId::GrowthFundPage));
    ASSERT_TRUE(page);
    auto &fund = *PassPageServices::Installed().Fund;
    fund.UnlockIAPGrade(1);
    // Copies of the first target make the grade six rows long, so a waiting one can stand in row 5.
    auto &targets = fund.GetGrowthFundModel()->GetAllTargetGroupModel();
    while (targets.size() < 6) targets.push_back(std::make_unique<GrowthFundTargetModel>(*targets.front()));
    for (const auto &[waiting, seconds] : {std::pair{1, 2.2f}, std::pair{5, 3.0f}}) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            targets[i]->CurrentState = static_cast<int>(i) < waiting ? GrowthFundTargetState::Claimed
                                       : static_cast<int>(i) == waiting ? GrowthFundTargetState::WaitingClaim
                                                                        : GrowthFundTargetState::Locked;
        page->RefreshSeasonData();
        EXPECT_EQ(page->JumpToUnClaimedReward(), waiting);
        EXPECT_FLOAT_EQ(page->LastJumpSeconds(), seconds) << "row " << waiting;
    }
}

// A bought gift closes its page and tells the pack slots which pack it was.
// Before the store has its products the price reads "loading"; the page reads it again until the store answers,
// so the real price replaces it while the page stays open.
TEST(OnlyOneGiftPage, ThePriceIsReadAgainUntilTheStoreAnswers) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    play::PlayStore store;
    store.pricesAnswered = false;
    auto *page = dynamic_cast<OnlyOneGiftPage *>(game.open(UIPageId::OnlyOneGiftPage));
    ASSERT_TRUE(page);
    game.step(30);
    EXPECT_EQ(passText(page->_txtPrice.get()), "loading");
    store.pricesAnswered = true;
    game.step(2);
    EXPECT_NE(passText(page->_txtPrice.get()), "loading");
    EXPECT_EQ(passText(page->_txtPrice.get()).rfind("HK$", 0), 0u) << passText(page->_txtPrice.get());
}

// The pushed opening reports the gift as seen unasked ("0"); once it was closed, a later opening counts as the
// player's own ("1").
TEST(OnlyOneGiftPage, APushedOpeningIsSeenUnaskedAndALaterOneAsked) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    hh::testsupport::RecordingAnalytics analytics;
    auto *before = SdkAnalyticsManager::Handler();
    SdkAnalyticsManager::Init(&analytics);
    std::vector<std::string> seen;
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(game.open(UIPageId::OnlyOneGiftPage));
        game.backToMain();
    }
    for (const auto &c : analytics.calls)
        if (c.sink == "event" && c.name == "IAP_Exposure") seen.push_back(c.text("Is_Active"));
    SdkAnalyticsManager::Init(before);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1"}));
}

TEST(OnlyOneGiftPage, BuyingClosesThePageAndNamesPack17) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *page = dynamic_cast<OnlyOneGiftPage *>(game.open(UIPageId::OnlyOneGiftPage));
    ASSERT_TRUE(page);
    int pack = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<GoodsItemPurchaseEvent>(
        [&](const GoodsItemPurchaseEvent &e) { pack = e.PackId; });
    page->BuySucc();
    game.step(60);
    token.Dispose();
    EXPECT_EQ(pack, 17);
    EXPECT_FALSE(game.isOpen(UIPageId::OnlyOneGiftPage));
    EXPECT_TRUE(page->IsClickShow()) << "the next opening counts as a tap";
}

} // namespace
} // namespace pages
