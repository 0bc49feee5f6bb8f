/*
 * Plays the star pages and the to-do list as a player would, by taps on hierarchy paths, and
 * checks the result against labels, open pages, manager state and the account's currency. Each
 * test boots its game on a PlayerFolder of its own; the star page test boots a second game on the
 * same folder to see what was saved. The path constants end in a slash, so a node name is appended
 * directly. Small helpers open and close the star page and count the shown children of a row,
 * which is how stars and reward cells are read.
 */
#include "PlayGame.h"

#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"
#include "engine/scene/World.h"

// The star sign over the first level's office opens its star page: the player-level task is claimed there by a
// tap, signing a tenant and building the power room meet the other two, and with all three claimed the page's
// upgrade raises the star through its reward page; the star's daily reward is then claimed on its own page,
// whose tip lists every star's reward. The main page's to-do entry opens the secretary's list, whose row jumps
// to the empty room with the hand.

namespace play::starpages {
namespace {

// The star test's second game starts at this time plus 60 and expects the daily claim to still
// hold, so a new value must keep both starts within one reward day.
constexpr std::int64_t kStart = 1767225600;
const std::string kStar = "UIRoot/Popup Layer/ApartmentStarLevelPage/MainLayer/";
// Built from kStar, so it has to stay below it: strings at namespace scope in one file are
// initialised in the order they are written.
const std::string kTasks = kStar + "TaskLayer/_rectTaskInProgressLayer/_rectTaskRoot/";
const std::string kDaily = "UIRoot/Popup Layer/ApartmentStarDailyRewardPage/MainLayer/";
const std::string kToDo = "UIRoot/Popup Layer/ToDoListPage/MainLayer/_itemLayer/";

// The first of several cells with the same name carries no index: cell(0) ends in
// "ApartmentStarTaskCell/", cell(2) in "ApartmentStarTaskCell[2]/".
std::string cell(int i) { return kTasks + "ApartmentStarTaskCell" + (i ? "[" + std::to_string(i) + "]" : "") + "/"; }

std::int64_t cash() { return PlayGame::currency(GameCurrencyType::Cash); }

// Counts the direct children whose own active flag is on, whatever the state of their parents. A
// path that finds nothing gives 0, the same answer as a row whose children are all off.
int shownChildren(const std::string &path) {
    auto *row = engine::ui::findPath(path);
    int n = 0;
    for (int i = 0; row && i < row->transform().childCount(); ++i)
        n += row->transform().child(i)->gameObject().activeSelf() ? 1 : 0;
    return n;
}

// An ASSERT that fails in here returns from this helper alone; the calling test records the
// failure and runs on with its next line.
void openStarPageFromTheSign(PlayGame &g) {
    ASSERT_TRUE(g.tapScene("ApartmentStarLevelEntry3D"));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::ApartmentStarLevelPage); }, "the star page to open"));
    // Thirty more frames run once the page counts as open, before the caller reads its labels or
    // taps in it.
    g.frames(30);
}

// Waits until the page is really gone, so that what follows acts on the scene and not on a page
// that is still closing.
void closeStarPage(PlayGame &g) {
    ASSERT_TRUE(g.tap(kStar + "btnClose"));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::ApartmentStarLevelPage); }, "the star page to close"));
}

TEST(Play, TheStarSignOpensTheStarPageWhereTasksAreClaimedByTapsAndTheUpgradeRaisesTheStar) {
    PlayerFolder folder("starpages");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        // The manager is kept by reference because its upgrade flag is polled later, while the
        // reward pages run.
        auto &stars = *AppLogic::ApartmentStarLevelManager::Instance();
        openStarPageFromTheSign(g);
        EXPECT_EQ(PlayGame::text(kStar + "LevelInfoLayer/_rectStarDes/textStarLevelInfo"), "Apartment");
        EXPECT_EQ(shownChildren(kStar + "LevelInfoLayer/_rectStarFull"), 0);
        // The player-level task is already met in a new game, so its cell can be claimed at once,
        // while the tenant task below still stands at 0 of 1.
        EXPECT_EQ(PlayGame::text(cell(0) + "_textProgress"), "(2/2)");
        EXPECT_EQ(PlayGame::text(cell(0) + "Reward/_textRewardValue"), "200");
        EXPECT_EQ(PlayGame::text(cell(1) + "_textProgress"), "(0/1)");
        EXPECT_TRUE(PlayGame::shown("_objInProgress")) << "signing tenants has no go-to";
        EXPECT_TRUE(PlayGame::shown("_btnGoto")) << "the power room does";
        EXPECT_EQ(shownChildren(kStar + "UpgradeStarRewardLayer/_rectUpgradeRewardRoot"), 2) << "diamonds, the art";

        std::int64_t before = cash();
        ASSERT_TRUE(g.tap(cell(0) + "Action/_btnClaim"));
        g.frames(5);
        EXPECT_EQ(cash(), before + 200);
        EXPECT_TRUE(PlayGame::shown("_btnClaimed"));
        // A level never entered keeps the page where it is.
        ASSERT_TRUE(g.tap(kStar + "_rectApartmentRoot/ApartmentTabCell[1]"));
        g.frames(5);
        EXPECT_EQ(PlayGame::text(cell(0) + "_textProgress"), "(2/2)") << "still level 101's tasks";
        // The page is closed before the tenant is signed and the room built, then opened afresh
        // from the sign, so the second look reads the tasks' new state.
        closeStarPage(g);

        signFirstListedTenant(g);
        buildZone(g, 1006);
        g.script("close-popups");
        openStarPageFromTheSign(g);
        // Read again here, since signing and building lie between this and the first claim and may
        // move the cash themselves. Nothing but the two claims should count, 400 together.
        before = cash();
        ASSERT_TRUE(g.tap(cell(1) + "Action/_btnClaim"));
        g.frames(5);
        // Tasks 0 and 1 are claimed by now and task 2 is only completed, which must not be enough
        // for the upgrade button.
        EXPECT_FALSE(PlayGame::shown("btnUpgradeStar")) << "one task still to claim";
        ASSERT_TRUE(g.tap(cell(2) + "Action/_btnClaim"));
        g.frames(5);
        EXPECT_EQ(cash(), before + 400);
        ASSERT_TRUE(PlayGame::shown("btnUpgradeStar")) << "the last claim brings the upgrade up";

        const std::int64_t gems = PlayGame::currency(GameCurrencyType::Diamond);
        ASSERT_TRUE(g.tap(kStar + "TaskLayer/_rectUpgradeStarLayer/btnUpgradeStar"));
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage); }, "the star's reward page"));
        EXPECT_FALSE(g.pageOpen(UIPageId::ApartmentStarLevelPage));
        // The ten diamonds are already in the account while the reward page is still open; closing
        // the page is not what pays them.
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), gems + 10);
        EXPECT_TRUE(stars.IsUpgradeAniming) << "until the player has gone through the reward pages";
        g.frames(30);
        ASSERT_TRUE(g.tap("UIRoot/Popup Layer/SingleRewardDialogPage/MainLayer/@BtnClose"));
        // The building's star sequence plays first (about 7 s).
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return !stars.IsUpgradeAniming; }, "the reward pages to end the upgrade"));

        // The upgrade closed the star page, so it takes another tap on the sign to see the new
        // star, and that tap waits for the upgrade flag to clear.
        openStarPageFromTheSign(g);
        EXPECT_EQ(PlayGame::text(kStar + "LevelInfoLayer/_rectStarDes/textStarLevelInfo"), "1-star apartment");
        EXPECT_EQ(shownChildren(kStar + "LevelInfoLayer/_rectStarFull"), 1);
        EXPECT_TRUE(PlayGame::shown("_rectDailyRewardRedPoint"));
        ASSERT_TRUE(g.tap(kStar + "LevelInfoLayer/btnDailyReward"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::ApartmentStarDailyRewardPage); }, "the daily reward page"));
        // Seventy frames are a little over a second at sixty a second. The countdown is checked
        // for having text, not for a value, as that depends on the clock.
        g.frames(70);
        EXPECT_EQ(PlayGame::text(kDaily + "Reward/_textRewardValue"), "100");
        EXPECT_FALSE(PlayGame::text(kDaily + "NextTime/_textNextTime").empty()) << "the countdown runs";
        before = cash();
        ASSERT_TRUE(g.tap(kDaily + "_btnClaim"));
        g.frames(5);
        EXPECT_EQ(cash(), before + 100);
        EXPECT_TRUE(PlayGame::shown("_objClaimed"));
        EXPECT_FALSE(PlayGame::shown("_rectDailyRewardRedPoint")) << "the star page follows the claim";

        ASSERT_TRUE(g.tap(kDaily + "_btnTip"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::ApartmentStarDailyRewardTipPage); }, "the tip page"));
        g.frames(30);
        // Index [2] under this root is the third cell, the one for star 3, which is why its Stars
        // row must show three children.
        const std::string tip = "UIRoot/Popup Layer/ApartmentStarDailyRewardTipPage/MainLayer/_transRewardInfoRoot/";
        EXPECT_EQ(shownChildren(tip), 3) << "stars 1 to 3";
        EXPECT_EQ(PlayGame::text(tip + "StarLevelRewardInfoCell/_textDailyReward"), "Cash,100");
        EXPECT_EQ(shownChildren(tip + "StarLevelRewardInfoCell[2]/Stars"), 3);
        auto *firstLine = engine::ui::findPath(tip + "StarLevelRewardInfoCell/_objLine");
        auto *lastLine = engine::ui::findPath(tip + "StarLevelRewardInfoCell[2]/_objLine");
        // Both lines must be found before their flags are read, or a changed path would end in a
        // null pointer instead of a failed check.
        ASSERT_TRUE(firstLine && lastLine);
        EXPECT_TRUE(firstLine->activeSelf());
        EXPECT_FALSE(lastLine->activeSelf()) << "no line under the last star";
        g.backKey();
        g.frames(30);
        EXPECT_FALSE(g.pageOpen(UIPageId::ApartmentStarDailyRewardTipPage));
    }
    // The first game ended with its block, so this one starts from what that game left in the
    // folder.
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    again.script("close-popups");
    openStarPageFromTheSign(again);
    EXPECT_EQ(shownChildren(kStar + "LevelInfoLayer/_rectStarFull"), 1) << "the save keeps the star";
    EXPECT_FALSE(PlayGame::shown("_rectDailyRewardRedPoint")) << "and today's claim";
}

TEST(Play, TheToDoEntryOpensTheSecretarysListWhoseRowJumpsToTheEmptyRoomWithTheHand) {
    PlayerFolder folder("todopage");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    auto &todo = *AppLogic::ToDoListManager::Instance();
    // The entry is waited for through the manager, since the list may not be ready in the first
    // frames after the boot.
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return todo.IsShowToDoListEntry(); }, "the to-do entry to show"));
    g.frames(30);
    ASSERT_TRUE(g.tap("ToDoListEntry"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ToDoListPage); }, "the to-do page"));
    g.frames(30);
    EXPECT_FALSE(PlayGame::shown("_noneDesc"));
    EXPECT_EQ(PlayGame::text(kToDo + "ToDoListItem_NoTenant/_descText"), "Room 1A has no tenant");
    EXPECT_TRUE(PlayGame::shown("ToDoListItem_RoomUnlock"));
    EXPECT_FALSE(PlayGame::shown("ToDoListItem_ElectricError")) << "no power cut";

    g.backKey();
    g.frames(30);
    EXPECT_FALSE(g.pageOpen(UIPageId::ToDoListPage)) << "the back key closes it";
    // The entry is tapped a second time to show that closing the list with the back key leaves it
    // usable.
    ASSERT_TRUE(g.tap("ToDoListEntry"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ToDoListPage); }, "the to-do page again"));
    g.frames(30);
    ASSERT_TRUE(g.tap(kToDo + "ToDoListItem_NoTenant/_jumpBtn"));
    g.frames(30);
    EXPECT_FALSE(g.pageOpen(UIPageId::ToDoListPage)) << "the jump goes back to the main page";
    EXPECT_TRUE(todo.IsShowingToDoListFinger());
    // The hand count is kept in the account under key 3. The folder is new and this test jumps
    // once, so the count must be exactly 1.
    const auto *count = g.app().AccountManager()->ToDoListFingerCountDic.find(3);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 1);
}


// The secretary's walk points are read under a root found by name and kept while it lives: a kept root that
// was renamed or hidden is given up for what a search finds once the hierarchy moves.
TEST(Play, TheSecretarysWalkPointsGiveUpAKeptRootThatWasRenamedOrHidden) {
    PlayerFolder folder("todo-walk-root");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(30);
    const std::string kRoot = "策划-关卡1秘书闲逛点位";
    auto &todo = AppLogic::ToDoListManager::Instance()->Neighbours();
    auto &world = engine::world();
    auto *root = world.find(kRoot);
    ASSERT_NE(root, nullptr);
    const std::int32_t points = root->transform().childCount();
    ASSERT_GT(points, 1);
    EXPECT_EQ(todo.SecretaryWalkPointCount(), points);
    // Creating and destroying an object moves the hierarchy, which is what makes the kept root be
    // checked again; a rename alone does not.
    auto nudge = [&] { world.destroyImmediate(world.createObject("nudge")); };
    root->name = "renamed";
    nudge();
    // With the root renamed no object bears the name, so the count falls to 0 instead of staying
    // with the old points.
    EXPECT_EQ(todo.SecretaryWalkPointCount(), 0);
    root->name = kRoot;
    nudge();
    EXPECT_EQ(todo.SecretaryWalkPointCount(), points);
    // No nudge is needed in this step: creating the other root and its point already moves the
    // hierarchy.
    root->setActive(false);
    auto *other = world.createObject(kRoot);
    world.createObject("point", &other->transform());
    EXPECT_EQ(todo.SecretaryWalkPointCount(), 1) << "the other root of that name";
    // The other root goes before the first is shown again, so that one object alone bears the name
    // when the search runs.
    world.destroyImmediate(other);
    root->setActive(true);
    nudge();
    EXPECT_EQ(todo.SecretaryWalkPointCount(), points);
}

} // namespace
} // namespace play::starpages

namespace {

using namespace play;

// The room's star bubble opens the star page as the 3D star sign does, and the tap goes no further: no
// operate page opens under it.
TEST(Play, TheRoomsStarBubbleOpensTheStarPage) {
    PlayerFolder folder("starbubble");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    const std::string bubble = "@_btnBubble";
    // The manager's office lies right of the first view: the player drags the building into sight.
    for (int i = 0; i < 4 && !PlayGame::shown(bubble); ++i) {
        // The finger moves left, from x 700 to x 300 at one height, which brings what lies to the
        // right into view. The loop ends as soon as the bubble shows, after four drags at most.
        g.script("drag 700 1200 300 1200 20");
        g.frames(30);
    }
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return PlayGame::shown(bubble); }, "the star bubble"));
    g.frames(30);
    // The script's answer names the object that was clicked, so the test can tell that the bubble
    // itself took the tap.
    const std::string answer = g.script("tap " + bubble);
    EXPECT_NE(answer.find("clicked WorldUIRoot/WorldUI_DevZoneApartmentStarLevelBubble/@_btnBubble"), std::string::npos)
        << answer;
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::ApartmentStarLevelPage); }, "the star page to open"));
    // Checked once the star page is open, when a tap that had also reached the room would have had
    // time to open its operate page.
    EXPECT_FALSE(g.pageOpen(UIPageId::DevZoneOperatePage)) << "the tap fell through to the scene";
    g.frames(30);
    g.backKey();
    EXPECT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::ApartmentStarLevelPage); }, "the star page to close"));
}

} // namespace
