// The tower's and the wealth ladder's pages in the whole game, on the shipped templates: what the build button,
// the claims, the ladder's rows and the promotion page do under a player's taps. Units and wealth are handed
// over on the account where earning them is not what a case checks.
#include "PlayGame.h"

#include "game/app/UIStateMachine.h"
#include "game/features/TowerEventManager.h"
#include "game/features/TowerEventPages.h"
#include "game/features/WealthRankManager.h"
#include "game/features/WealthRankPages.h"
#include "game/level/LevelSystem.h"

#include "cfg/rows/WealthRankDetailInfo.h"
#include "engine/ui/Dropdown.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "tests/game/platform/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace {

using namespace play;
using NxGame::GameApp::UIStateMachine;

constexpr std::int64_t kStart = 1767225600 + 6 * 3600; // 2026-01-01 06:00 UTC
const std::string kPage = "UIRoot/Popup Layer/TowerEventPage/MainLayer/";

bool toastShows(const std::string &text) {
    return PlayGame::textIn("HintToast", "@DescriptionText") == text;
}

void give(GameCurrencyType type, std::int64_t amount) {
    AppLogic::AccountManager::Instance()->AddCurrency(type, amount);
}

void openTower(PlayGame &g) {
    g.tap("TowerEventEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TowerEventPage); }, "the tower page"));
    g.frames(20);
}

void closeTower(PlayGame &g) {
    g.tap(kPage + "CloseBtn");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::TowerEventPage); }, "the tower page to close"));
}

AppLogic::TowerRewardRow *row(int floor) {
    auto *go = engine::ui::findPath(kPage + "TowerRewardGrid" + std::to_string(floor));
    return go ? go->getComponent<AppLogic::TowerRewardGrid>() : nullptr;
}

// Without units the build button wears its cannot-build look and a press builds nothing; with three units held
// down it builds three steps and then only clicks.
TEST(TowerEventPages, TheBuildButtonSpendsOneUnitAStepAndNothingWithoutUnits) {
    PlayerFolder folder("tower-build");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    auto &tower = *g.app().TowerEventManager();
    openTower(g);
    EXPECT_TRUE(PlayGame::shown("CannotBuildBg"));
    EXPECT_FALSE(PlayGame::shown("CanBuildBg"));
    g.script("hold BuildBtn 0.5");
    EXPECT_EQ(tower.CurrentFloorUnlockCosted, 0);
    closeTower(g);

    const std::string entry =
        "UIRoot/Normal Layer/MainPage/bg/@_rightButtonRoot/@_rootRightButton/TowerEventEntry/Btn/";
    EXPECT_FALSE(engine::ui::findPath(entry + "RedPoint")->activeSelf()) << "no units, nothing to claim";
    give(GameCurrencyType::TowerEvent, 3);
    g.frames(2);
    EXPECT_TRUE(engine::ui::findPath(entry + "RedPoint")->activeSelf()) << "units to build with";
    EXPECT_EQ(PlayGame::text(entry + "Units"), "3");
    openTower(g);
    EXPECT_TRUE(PlayGame::shown("CanBuildBg"));
    EXPECT_EQ(PlayGame::textIn("Currency", "Value"), "3");
    g.script("hold BuildBtn 1.5");
    EXPECT_EQ(tower.CurrentFloorUnlockCosted, 3);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), 0);
    EXPECT_EQ(PlayGame::textIn("Progress", "Text"), "3/10");
    EXPECT_TRUE(PlayGame::shown("CannotBuildBg")) << "spent: the cannot-build look again";
}

// Claims go in floor order: a built floor above an unclaimed one toasts; a row's red dot waits for its unlock
// clip; a second press while a floor's ad runs asks for no second ad; after a restart the clip is not replayed.
TEST(TowerEventPages, FloorsAreClaimedInOrderAndTheirClipsPlayOnce) {
    PlayerFolder folder("tower-claims");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        auto &tower = *g.app().TowerEventManager();
        give(GameCurrencyType::TowerEvent, 10);
        openTower(g);
        g.script("hold BuildBtn 0.8");
        ASSERT_EQ(tower.CurrentFloorId, 1);
        auto *dot = engine::ui::findPath(kPage + "TowerRewardGrid1/RedDot");
        ASSERT_NE(dot, nullptr);
        EXPECT_FALSE(dot->activeSelf()) << "no dot before the floor's clip has played";
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return tower.HasPlayedUnlockAnim(1); }, "floor 1's unlock clip"));
        EXPECT_TRUE(dot->activeSelf());
        give(GameCurrencyType::TowerEvent, 20);
        g.script("hold BuildBtn 1.2");
        ASSERT_EQ(tower.CurrentFloorId, 2);
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return tower.HasPlayedUnlockAnim(2); }, "floor 2's unlock clip"));

        g.tap(kPage + "TowerRewardGrid2/ButtonRoot/AdEventBtn");
        g.frames(5);
        EXPECT_TRUE(toastShows("Claim the floors below first"));
        EXPECT_EQ(tower.NextWaitClaimFloorId, 1);

        g.tap(kPage + "TowerRewardGrid1/ButtonRoot/FreeBtn");
        EXPECT_EQ(tower.NextWaitClaimFloorId, 2);
        for (int i = 0;
             i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
            g.frames(30);
            g.backKey();
        }
        g.frames(30);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap(kPage + "TowerRewardGrid2/ButtonRoot/AdEventBtn");
        ASSERT_NE(row(2), nullptr);
        if (tower.NextWaitClaimFloorId == 2) {
            EXPECT_TRUE(row(2)->ClaimRunning()) << "the ad is playing";
            g.tap(kPage + "TowerRewardGrid2/ButtonRoot/AdEventBtn");
        }
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return tower.NextWaitClaimFloorId == 3; }, "the ad's claim"));
        g.frames(60);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 20) << "one ad, one claim";
        EXPECT_FALSE(row(2)->ClaimRunning());
    }
    PlayGame g(folder.path, kStart + 60);
    ASSERT_TRUE(g.booted());
    openTower(g);
    auto *clip = engine::ui::findPath(kPage + "TowerRewardGrid1/UnlockArea");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->activeSelf()) << "a played clip does not come back";
    EXPECT_FALSE(g.app().TowerEventManager()->HasPlayedUnlockAnim(3));
}

// Each opening of the tower reports its big floor pack as seen, with the pack's store product and name.
TEST(TowerEventPages, EachOpeningReportsTheBigFloorPackAsSeen) {
    PlayerFolder folder("tower-exposure");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    hh::testsupport::RecordingAnalytics analytics;
    auto *before = AppLogic::SdkAnalyticsManager::Handler();
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    const auto exposures = [&] {
        std::vector<std::string> out;
        for (const auto &c : analytics.calls)
            if (c.sink == "event" && c.name == "IAP_Exposure")
                out.push_back(c.text("Is_Active") + " " + c.text("purchase_id") + " " + c.text("purchase_name"));
        return out;
    };
    openTower(g);
    const std::string seen = "1 com.hearthold.towerevent2 TowerEvent2";
    EXPECT_EQ(exposures(), std::vector<std::string>{seen});
    closeTower(g);
    openTower(g);
    EXPECT_EQ(exposures(), (std::vector<std::string>{seen, seen}));
    AppLogic::SdkAnalyticsManager::Init(before);
}

// Every floor cleaned: the build button goes and the big reward's button shows; once the tower's time is up the
// main page's entry is gone.
TEST(TowerEventPages, TheLastFloorHidesTheBuildButtonAndTheEntryLeavesWithTheTower) {
    PlayerFolder folder("tower-end");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        give(GameCurrencyType::TowerEvent, 150);
        openTower(g);
        g.script("hold BuildBtn 4");
        ASSERT_EQ(g.app().TowerEventManager()->CurrentFloorId, 5);
        EXPECT_FALSE(PlayGame::shown("BuildBtn"));
        EXPECT_TRUE(engine::ui::visible(*engine::ui::findPath(kPage + "TowerRewardBigReward/ButtonRoot")));
    }
    PlayGame late(folder.path, kStart + 72 * 3600);
    ASSERT_TRUE(late.booted());
    ASSERT_TRUE(late.stepUntil(
        120, [&] { return late.app().TowerEventManager()->IsActivityFinished; }, "the tower's end"));
    late.frames(5);
    auto *entry =
        engine::ui::findPath("UIRoot/Normal Layer/MainPage/bg/@_rightButtonRoot/@_rootRightButton/TowerEventEntry/Btn");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->activeSelf());
}

AppLogic::WealthRankPage *ladderPage(PlayGame &g) {
    return dynamic_cast<AppLogic::WealthRankPage *>(g.app().UIManager()->GetPage(UIPageId::WealthRankPage));
}

// The ladder of a new game: N + 1 rows with the player below the last rival and no button; the next rank, not
// entered, shows the mask and "???" for the player's place and the rivals' wealth, still without a button.
TEST(WealthRankPages, TheLadderListsThePlayerBelowTheRivalsAndHidesARankNotEntered) {
    PlayerFolder folder("ladder");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    UIStateMachine::OpenPage(UIPageId::WealthRankPage, true); // as the ladder's entries open it
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPage); }, "the ladder page"));
    g.frames(20);
    auto *page = ladderPage(g);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Cells().size(), 4u);
    EXPECT_EQ(page->PlayerCell(), page->Cells().back());
    EXPECT_EQ(page->PlayerCell()->Rank(), 3);
    EXPECT_FALSE(PlayGame::shown("_updateButton"));
    EXPECT_FALSE(PlayGame::shown("_promoteButton"));
    EXPECT_TRUE(PlayGame::shown("_bottomPlayerCell"));
    EXPECT_FALSE(PlayGame::shown("_notEnterMask"));

    g.tap("DropdownSorting"); // the next rank
    g.frames(5);
    EXPECT_EQ(page->ShownRank()->Id(), 2);
    EXPECT_TRUE(PlayGame::shown("_notEnterMask"));
    EXPECT_EQ(page->PlayerCell()->_rankText->text, "???");
    EXPECT_EQ(page->Cells().front()->_wealthText->text, "???");
    EXPECT_FALSE(PlayGame::shown("_updateButton"));
    EXPECT_FALSE(PlayGame::shown("_promoteButton"));
}

// Wealth above every rival: the rank-up pays every place at once and plays the climb, the rivals' rows each moved
// down a place and the player's row numbered 1; then the rank is complete with the player first, and the bottom
// offers the promotion.
TEST(WealthRankPages, ARankUpToTheTopMovesEveryRivalDownAndPaysEveryPlace) {
    PlayerFolder folder("ladder-top");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    give(GameCurrencyType::WealthValue, 6000);
    UIStateMachine::OpenPage(UIPageId::WealthRankPage, true);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPage); }, "the ladder page"));
    g.frames(20);
    EXPECT_EQ(PlayGame::textIn("_updateButton", "Amount"), "60") << "30 + 20 + 10";
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap("_updateButton");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 60);
    auto *page = ladderPage(g);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return !page->IsAnimating; }, "the climb to play"));
    ASSERT_EQ(page->Cells().size(), 4u);
    for (auto *cell : page->Cells()) {
        const float y = cell->Rect()->anchoredPosition.y;
        const int place = cell->IsPlayer() ? 1 : cell->Info()->RankNum + 1;
        EXPECT_FLOAT_EQ(y, -(5 + 190.f * static_cast<float>(place - 1))) << "place " << place;
        EXPECT_EQ(cell->Rank(), place);
    }
    EXPECT_TRUE(PlayGame::shown("_promoteButton"));
    EXPECT_EQ(PlayGame::textIn("_promoteButton", "Amount"), "150");
}

// Rank 1 complete with the player first and every requirement of rank 2 met: the promote button pays rank 2's
// diamonds, the promotion page closes after its show, and the ladder plays the new rank in, the player below it.
TEST(WealthRankPages, APromotionWithEveryRequirementMetOpensTheNextRank) {
    PlayerFolder folder("ladder-promote");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    auto &ladder = *g.app().WealthRankManager();
    give(GameCurrencyType::WealthValue, 60000);
    ladder.TryRankUp(); // the rank-up button, played in the case above
    ASSERT_TRUE(ladder.IsShowPromoteBtn());
    // Rank 2 asks for player level 20 and level 102: reached here on the account and the map.
    AppLogic::AccountManager::Instance()->ChangeGlobalPlayerLevel(
        20 - AppLogic::AccountManager::Instance()->GlobalPlayerLevel);
    g.app().LevelSystem()->UnlockArea(102);
    give(GameCurrencyType::Cash, 10000000);
    ASSERT_TRUE(g.app().LevelSystem()->TryUnlockLevel(102));
    g.frames(30);
    for (int i = 0; i < 5 && g.app().UIManager()->IsPageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock); ++i) {
        g.backKey();
        g.frames(30);
    }

    UIStateMachine::OpenPage(UIPageId::WealthRankPage, true);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPage); }, "the ladder page"));
    g.frames(20);
    g.tap("_promoteButton");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPromotePage); }, "the promotion page"));
    g.frames(20);
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap("_promoteBtn");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 150);
    ASSERT_NE(ladder.CurrentRank, nullptr);
    EXPECT_EQ(ladder.CurrentRank->Id(), 2);
    ASSERT_TRUE(g.stepUntil(
        180, [&] { return !g.pageOpen(UIPageId::WealthRankPromotePage); }, "the promotion page to close itself"));
    auto *page = ladderPage(g);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return !page->IsAnimating; }, "the new rank to play in"));
    EXPECT_EQ(page->ShownRank()->Id(), 2);
    EXPECT_FALSE(PlayGame::shown("_notEnterMask"));
    EXPECT_EQ(page->PlayerCell(), page->Cells().back()) << "below the new rank's rivals";
}

// A promotion with a requirement missing tells the player and leaves the page open; the help page ignores its
// close button until its steps have faded in.
TEST(WealthRankPages, AMissingRequirementToastsAndTheHelpPageClosesOnceShown) {
    PlayerFolder folder("promote");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    UIStateMachine::OpenPage(UIPageId::WealthRankPromotePage, true); // as the ladder's promote button does
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPromotePage); }, "the promotion page"));
    g.frames(20);
    EXPECT_EQ(PlayGame::textIn("_playerLevelCell", "_progressText"), "(2/20)");
    g.tap("_promoteBtn");
    g.frames(5);
    EXPECT_TRUE(toastShows("Meet every requirement first"));
    EXPECT_TRUE(g.pageOpen(UIPageId::WealthRankPromotePage));
    EXPECT_EQ(g.app().WealthRankManager()->CurrentRank->Id(), 1);
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::WealthRankPromotePage); }, "the promotion page to close"));

    UIStateMachine::OpenPage(UIPageId::WealthRankHelpPage, true); // as the ladder's info button does
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankHelpPage); }, "the help page"));
    g.frames(5);
    g.tap("UIRoot/Popup Layer/WealthRankHelpPage/Main/_btnClose");
    g.frames(10);
    EXPECT_TRUE(g.pageOpen(UIPageId::WealthRankHelpPage)) << "the steps are still fading in";
    g.wait(2);
    g.tap("UIRoot/Popup Layer/WealthRankHelpPage/Main/_btnClose");
    EXPECT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::WealthRankHelpPage); }, "the help page to close"));
}

} // namespace
