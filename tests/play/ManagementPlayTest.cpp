// The management panel and the story event as a new player meets them: the panel opens from the main page and
// shows each tab, the story page calls to level 102 until it is entered and then pays its reward, and the
// one-key upgrade of a level pays what its confirmation named.
#include "PlayGame.h"

#include "game/level/LevelSystem.h"
#include "game/management/GameManager.h"
#include "game/management/ManagementPages.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/DevZoneModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace play;

// A path that finds nothing gives false, just as a hidden dot does. The tests therefore also
// expect each entry's dot lit at some point, which proves the path behind the false checks.
bool dotShown(const std::string &entry) {
    auto *dot = engine::ui::findPath("UIRoot/Normal Layer/MainPage/bg/" + entry + "/RedPoint");
    return dot && engine::ui::visible(*dot);
}

// The area's unlock button, then the pop-up's buy and enter buttons, as they call the level system.
void buyAndEnter(PlayGame &g, int levelId) {
    auto *levels = g.app().LevelSystem();
    levels->UnlockArea(levelId);
    // ASSERT_TRUE leaves just this helper on failure, so the calling test runs on to its own
    // checks.
    ASSERT_TRUE(levels->TryUnlockLevel(levelId));
    bool shown = false;
    // The callback sets a local by reference, so the stepping that waits for it is done here,
    // before the helper returns.
    levels->EntryLevel(levelId, [&] { shown = true; }).forget();
    g.stepUntil(
        600, [&] { return shown; }, "level " + std::to_string(levelId) + " to show");
}

// Gives null when the page is missing or of another type, because dynamic_cast passes null
// through. Callers wait for the page to open before they use the result.
AppLogic::UI::GameManagerPage *panel(PlayGame &g) {
    return dynamic_cast<AppLogic::UI::GameManagerPage *>(g.app().UIManager()->GetPage(UIPageId::GameManagerPage));
}

// Ends in a slash, so child paths are appended without one.
const std::string kPanel = "UIRoot/Normal Layer/GameManagerPage/MainLayer/";

TEST(Play, TheManagementPanelOpensFromTheMainPageOnItsIncomeTabAndShowsTheLevelsZonesAndTenants) {
    PlayerFolder folder("panel");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    ASSERT_TRUE(g.tap("GameManagerEntry"));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::GameManagerPage); }, "the panel to open"));
    g.frames(30);
    auto *page = panel(g);
    ASSERT_NE(page, nullptr);
    // The status line names the tab, the level's number with its id, the sub tab and the count of
    // cells. One comparison thus covers all four, and it changes with each tab tapped below.
    EXPECT_EQ(page->StatusLine(), "management page: Gold level 1 (101) sub Room, cells 0");
    // The period and the income come from the simulation, not from fixed numbers, and no frame
    // runs between reading them and reading the label. An income of 12 over 5 seconds would have
    // to read "+12/5s".
    const int period = g.sim().GetCurrentRealTimeCd();
    EXPECT_EQ(PlayGame::text(kPanel + "bg/Content/GoldContent/Root/Bg/IncomeGroup/@_txtTotalIncome"),
              "+" + std::to_string(g.sim().Income().GetPlayerIncomeTotalWithBuff()) + "/" + std::to_string(period) + "s");
    // The label's raw text is compared, colour tag included. 100% is the neutral factor, which
    // leaves income as it is.
    EXPECT_EQ(PlayGame::textIn("GameManagerGoldItem", "@_txtBuffValue"), "<color=#5BE2A4>x100%</color>")
        << "no room-upgrade buff yet";

    ASSERT_TRUE(g.tap("@_tabBuildTab"));
    g.frames(30);
    EXPECT_EQ(page->StatusLine(), "management page: Build level 1 (101) sub Room, cells 2");
    EXPECT_EQ(PlayGame::textIn("IncomeStatisticsLevelItem", "@_txtLevelProgress"), "0.00%");
    EXPECT_TRUE(PlayGame::shown("@_RectBuildTabRedPoint")) << "room 1A waits for a tenant";
    EXPECT_EQ(PlayGame::textIn("GameManagerBuildItem", "@_txtIncome"), "No tenant");

    ASSERT_TRUE(g.tap("@_tabManagerZoneTab"));
    g.frames(30);
    // The sub tab is checked by its enum here and by name after the next tap: "sub Manager" on the
    // Tenant tab shows that the choice outlives a change of main tab.
    EXPECT_EQ(page->SubTab(), AppLogic::GameManagerDevZoneType::Manager);
    ASSERT_TRUE(g.tap("@_tabTenantTab"));
    g.frames(30);
    EXPECT_EQ(page->StatusLine(), "management page: Tenant level 1 (101) sub Manager, cells 1")
        << "the one built room of level 101";
    EXPECT_TRUE(PlayGame::shown("@_btnNewTenant"));
    // A locked tab stays in the scene and is scaled to nothing, so the object has to be found
    // first and its scale read afterwards.
    auto *petTab = engine::ui::findPath(kPanel + "FirstTabRoot/@_tabPetTab");
    ASSERT_NE(petTab, nullptr);
    EXPECT_EQ(petTab->transform().localScale().x, 0.0f) << "pets are locked";

    ASSERT_TRUE(g.tap(kPanel + "@_btnClose"));
    g.frames(60);
    EXPECT_FALSE(g.pageOpen(UIPageId::GameManagerPage));
}

TEST(Play, TheStoryPageCallsANewPlayerToLevel102AndOnceItIsEnteredPaysItsRewardOnce) {
    PlayerFolder folder("story");
    // The path and the balance are declared outside the block because they are needed after the
    // first game has been destroyed at its end.
    std::filesystem::path save;
    std::int64_t diamonds = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        EXPECT_TRUE(PlayGame::shown("ZevedizAdozEntry")) << "player level 2 opens the story event";
        EXPECT_TRUE(dotShown("ZevedizAdozEntry"));
        EXPECT_FALSE(dotShown("GameManagerEntry")) << "level 101 is the only level entered";

        ASSERT_TRUE(g.tap("ZevedizAdozEntry"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::ZevedizAdozPage); }, "the story page to open"));
        g.frames(30);
        // Only the progress part of the sentence is matched, so the wording around it may change.
        // The 0 carries a red tag while the task is open; once it is done the same place reads a
        // plain (1/1).
        EXPECT_NE(PlayGame::text("@_txtTaskDesc").find("(<color=#FF0000>0</color>/1)"), std::string::npos)
            << PlayGame::text("@_txtTaskDesc");
        // The page offers one of two buttons: go while the task is open, finish once it is done.
        // Both are checked, so showing them together would fail.
        EXPECT_TRUE(PlayGame::shown("@_btnGoto"));
        EXPECT_FALSE(PlayGame::shown("@_btnFinished"));
        EXPECT_EQ(PlayGame::textIn("ZevedizAdozRewardCell0", "@_textRewardValue"), "50");
        ASSERT_TRUE(g.tap("@_btnCloseBg"));
        g.frames(60);
        EXPECT_FALSE(g.pageOpen(UIPageId::ZevedizAdozPage));

        buyAndEnter(g, 102);
        g.frames(120);
        EXPECT_FALSE(dotShown("ZevedizAdozEntry")) << "the task is done";
        EXPECT_TRUE(dotShown("GameManagerEntry")) << "level 101's room without a tenant calls from level 102";

        ASSERT_TRUE(g.tap("ZevedizAdozEntry"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::ZevedizAdozPage); }, "the story page to open"));
        g.frames(30);
        EXPECT_NE(PlayGame::text("@_txtTaskDesc").find("(1/1)"), std::string::npos);
        // Read after level 102 has been entered and just before the claim, so the difference is
        // the reward alone: the 50 that the reward cell showed earlier.
        diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        ASSERT_TRUE(g.tap("@_btnFinished"));
        // Two frames are enough for the page to close but leave the reward its own time, which the
        // longer wait below gives it.
        g.frames(2);
        EXPECT_FALSE(g.pageOpen(UIPageId::ZevedizAdozPage)) << "the page closes before the reward shows";
        g.frames(120);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 50);
        EXPECT_FALSE(PlayGame::shown("ZevedizAdozEntry")) << "the entry goes once the reward is taken";
        save = Nerith::Framework::RecordHelper::RecordManager::SavePath() / "SaveData.sav";
    }
    std::ifstream in(save, std::ios::binary);
    // Reads the raw file after the first game is gone. The iterators do not convert to bytes, so
    // the braces select the range constructor; a file that cannot be opened yields an empty
    // vector.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto record = Nerith::Framework::RecordHelper::DeserializeGameRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->ScenePlotSystemRecord.IsZevedizAdozTakeReward);

    // The same folder loads the save just read. The clock is set to ten minutes past midnight UTC.
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    EXPECT_FALSE(PlayGame::shown("ZevedizAdozEntry"));
    // The exact balance checks two things: a lost save would give less, a second payment more.
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 50) << "paid once";
}

TEST(Play, TheStoryPagesGoButtonOpensTheWorldMapOnLevel102AndItsPopUp) {
    PlayerFolder folder("storygo");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    ASSERT_TRUE(g.tap("ZevedizAdozEntry"));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::ZevedizAdozPage); }, "the story page to open"));
    g.frames(30);
    ASSERT_TRUE(g.tap("@_btnGoto"));
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::LevelSystemPage); }, "the world map to open"));
    // By the time the map is open the story page has to be gone. The pop-up comes later than the
    // map, hence its separate wait.
    EXPECT_FALSE(g.pageOpen(UIPageId::ZevedizAdozPage));
    EXPECT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::LevelUnlockPopPage); }, "level 102's pop-up a moment later"));
}

TEST(Play, TheOneKeyUpgradeOfLevel101PaysWhatItsConfirmationNamedWithItsPageOverTheScene) {
    PlayerFolder folder("onekey");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    auto *manager = g.app().GameManager();
    std::int64_t cash = 0, gems = 0;
    // Fills both amounts through its reference parameters. Asked before anything is spent, it
    // gives the price the run is later held to.
    manager->CheckUpgradeConsumeNum(101, cash, gems);
    ASSERT_GT(cash, 0) << "a new player can afford something in level 101";
    const std::int64_t cashBefore = PlayGame::currency(GameCurrencyType::Cash);
    const std::int64_t gemsBefore = PlayGame::currency(GameCurrencyType::Diamond);

    // This button leads to the same panel as the main page's entry in the first test.
    ASSERT_TRUE(g.tap("IncomeInfoButton"));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::GameManagerPage); }, "the panel to open"));
    ASSERT_TRUE(g.tap("@_tabBuildTab"));
    g.frames(30);
    // The panel keeps its one-key buttons hidden; their handler raises the confirmation the player taps.
    panel(g)->OnBtnOneLevelUp();
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WarningPopPage); }, "the confirmation to open"));
    g.frames(30);
    // Checked while the confirmation is still open, so a run started by the button's handler alone
    // would be caught.
    EXPECT_FALSE(manager->IsUpgrading()) << "nothing runs before the confirmation";
    ASSERT_TRUE(g.tap("@Button_confirm"));
    g.frames(2);
    EXPECT_TRUE(manager->IsUpgrading());
    EXPECT_FALSE(g.pageOpen(UIPageId::GameManagerPage));
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::OneLevelupPage); }, "the one-key page to open");
    ASSERT_TRUE(manager->IsUpgrading()) << "the camera frames the power room for 0.3 s";
    g.backKey();
    g.frames(2);
    EXPECT_TRUE(g.pageOpen(UIPageId::OneLevelupPage)) << "the back key does nothing while the run lasts";
    // Income keeps coming while the run goes on; the run spends only what it named.
    ASSERT_TRUE(g.stepUntil(
        6000, [&] { return !manager->IsUpgrading(); }, "the one-key run to end"));
    // The page may outlast the run by a moment, so its closing is awaited apart from the run's
    // end.
    g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::OneLevelupPage); }, "the one-key page to close");
    // Diamonds must match exactly, but cash has just a lower bound because income arrives during
    // the run. From 1000 cash with 400 named and 50 earned, the player ends with 650, which passes
    // against 600.
    EXPECT_EQ(gemsBefore - PlayGame::currency(GameCurrencyType::Diamond), gems) << "the diamonds it named";
    EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashBefore - cash) << "no more cash than it named";
    EXPECT_EQ(g.sim().GetDevZoneModelById(1006)->Level(), 2) << "the power room went first, two levels up";
    std::int64_t cashLeft = 0, gemsLeft = 0;
    // The question from the start is asked again with fresh variables: a finished run leaves no
    // upgrade the player can still pay for.
    manager->CheckUpgradeConsumeNum(101, cashLeft, gemsLeft);
    EXPECT_EQ(cashLeft + gemsLeft, 0) << "nothing left that the player can pay for";
}

} // namespace
