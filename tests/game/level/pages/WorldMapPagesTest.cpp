// The world map's widgets on a small world: the map's focus and home road, an area's look per state, the
// level pop-up's states, prices and roads, the investment cell's parts and the skin list's place.
#include "WorldMapFakes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/EventBus.h"
#include "game/level/pages/InvestmentBuildCell.h"
#include "game/level/pages/InvestmentBuildPages.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/LevelUnlockPopPage.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

// At player level 7 area 2 is in preview (5 to 9) and areas 3 and 4 are locked. start() is left to
// the tests and derived worlds, because buildings and further areas have to be in the tables
// before it.
struct World : LevelWorld {
    InstalledWorldMap map;
    World() {
        area(1, 1, 0, 0, 0, true, true);
        area(1, 2, 5, 10, 1500000);
        area(1, 3, 20, 30);
        area(1, 4, 40, 50);
        n.playerLevel = 7;
        map.fake.levels = &levels;
        map.fake.n = &n;
    }
};

// --- The map page's focus and home road ---------------------------------------------------------------------

struct MapPage : World {
    AppLogic::UI::LevelSystemPage *page = nullptr;
    RectTransform *content = nullptr, *target = nullptr;
    // A page with just the parts its focus and home button use. The content is larger than the
    // 1080 × 1920 canvas in both directions, so it has room to move, and the target is its child,
    // so its position is measured inside the content.
    MapPage() {
        start();
        auto *root = uiChild<GameObject>(nullptr, "LevelSystemPage");
        content = uiChild<RectTransform>(root, "Content");
        content->sizeDelta = {3000, 4000};
        target = uiChild<RectTransform>(&content->gameObject(), "Target");
        page = root->addComponent<AppLogic::UI::LevelSystemPage>();
        page->contentTransform = content;
        page->_btnHome = uiChild<engine::Button>(root, "_btnHome");
    }
};

TEST(WorldMapPage, FocusCentresATargetAsFarAsTheContentEdgesAllow) {
    MapPage m;
    struct Case {
        engine::vec2 contentSize, targetAt, expected;
    };
    // Limits: (3000 − 1080) / 2 = 960 across, (4000 − 1920) / 2 = 1040 up; a smaller content stays put.
    const Case cases[] = {{{3000, 4000}, {100, 200}, {-100, -200}},
                          {{3000, 4000}, {2000, -1500}, {-960, 1040}},
                          {{3000, 4000}, {-1200, 1100}, {960, -1040}},
                          {{800, 1000}, {100, 200}, {0, 0}}};
    for (const auto &c : cases) {
        m.content->sizeDelta = c.contentSize;
        // The content goes back to its start, so that no case builds on where the last one left
        // it.
        m.content->anchoredPosition = {0, 0};
        m.target->anchoredPosition = c.targetAt;
        // The content moves against the target: one at (100, 200) needs the content at (−100,
        // −200). Each axis is then held to its own limit, so 2000 becomes −960 and −1500 becomes
        // 1040.
        m.page->FocusOnTargetImmediate(*m.target);
        EXPECT_NEAR(m.content->anchoredPosition.x, c.expected.x, 0.01f) << c.targetAt.x;
        EXPECT_NEAR(m.content->anchoredPosition.y, c.expected.y, 0.01f) << c.targetAt.y;
    }
}

TEST(WorldMapPage, ATargetCountsAsFocusedWithinTwentyUnits) {
    MapPage m;
    m.target->anchoredPosition = {100, 200};
    m.page->FocusOnTargetImmediate(*m.target);
    // The distance is measured from the place a focus would choose, so that place is produced
    // first and the content then pushed off it. The limit itself is outside: 19.9 counts as
    // focused and 20 does not.
    const engine::vec2 focus = m.content->anchoredPosition;
    m.content->anchoredPosition = focus + engine::vec2(19.9f, 0);
    EXPECT_TRUE(m.page->CheckTargetIsFocused(*m.target));
    m.content->anchoredPosition = focus + engine::vec2(20, 0);
    EXPECT_FALSE(m.page->CheckTargetIsFocused(*m.target));
}

TEST(WorldMapPage, AFocusWithoutDurationStillWaitsTwoFramesThenJumps) {
    MapPage m;
    m.target->anchoredPosition = {300, -400};
    // Even with a duration of 0 the jump is not made inside the call: after one frame the content
    // has not moved, and after three the task is done.
    auto task = m.page->FocusOnTarget(engine::Ref<RectTransform>(m.target), 0);
    m.h.step(1);
    EXPECT_EQ(m.content->anchoredPosition, engine::vec2(0, 0));
    m.h.step(2);
    EXPECT_TRUE(task.isDone());
    EXPECT_EQ(m.content->anchoredPosition, engine::vec2(-300, 400));
    // A timed focus eases there and ends exactly on the spot.
    m.target->anchoredPosition = {-100, 100};
    // Starts from (−300, 400), where the jump ended. After 8 frames it must still be on its way,
    // which rules out a jump, and at the end it must match exactly, with no rest left by the
    // easing.
    auto eased = m.page->FocusOnTarget(engine::Ref<RectTransform>(m.target), 0.25f);
    m.h.step(8);
    EXPECT_NE(m.content->anchoredPosition, engine::vec2(100, -100));
    m.h.stepFor(0.5);
    EXPECT_TRUE(eased.isDone());
    EXPECT_EQ(m.content->anchoredPosition, engine::vec2(100, -100));
}

TEST(WorldMapPage, TheHomeRoadNamesLevelTwoAndTheUnlockLevelAndTheButtonWaitsForItsGuide) {
    MapPage m;
    // While this guide is open the home button is hidden altogether, and the refresh after the
    // guide is done brings it back.
    m.map.fake.pendingGuides = {"新关卡解锁提示"};
    m.page->RefreshHomeUiView();
    EXPECT_FALSE(active(m.page->_btnHome.get()));
    m.map.fake.pendingGuides.clear();
    m.page->RefreshHomeUiView();
    EXPECT_TRUE(active(m.page->_btnHome.get()));
    // The record of level 2 meets one of the two conditions. The other fails, as player level 7 is
    // below the 15 the fake gives for the home, and the toast still names both.
    m.map.fake.records = {2}; // level 2 entered, but the home is locked
    m.page->OnHomeBtnClick();
    EXPECT_EQ(m.map.fake.toasts,
              (std::vector<std::string>{"Message_Task_Unlock_And(<b><color=#F86F24>Level_2_Name</color></b>|"
                                        "<b><color=#F86F24>15</color></b>)"}));
}

TEST(WorldMapPage, OpeningPlaysTheMapMusicOverSilentLayersAndClosingMutesIt) {
    MapPage m;
    m.page->OnOpenBefore();
    m.page->OnCloseBefore();
    // The layer in both notes is the same, so closing mutes just what opening started. "others 0"
    // is the volume asked for the other layers.
    EXPECT_EQ(m.map.fake.names(), (std::vector<std::string>{"bgm 98 others 0", "mute 98"}));
}

// --- A level area's look --------------------------------------------------------------------------------------

struct Area {
    AppLogic::LevelArea *area = nullptr;
    engine::CanvasGroup *clouds = nullptr, *look = nullptr;
    GameObject *ui = nullptr, *preview = nullptr, *unlockable = nullptr, *buttons = nullptr;
    engine::Slider *slider = nullptr;
    engine::Text *progress = nullptr;
    engine::Button *enter = nullptr, *open = nullptr;

    // Builds the area's widgets by hand and wires them to the component. The clouds hang directly
    // under the root and not under levelAreaUI, so they can still be seen when a locked area hides
    // all its widgets.
    explicit Area(std::int32_t levelId) {
        auto *root = uiChild<GameObject>(nullptr, "LevelArea_" + std::to_string(levelId));
        clouds = uiChild<engine::CanvasGroup>(root, "Clouds");
        ui = uiChild<GameObject>(root, "levelAreaUI");
        preview = uiChild<GameObject>(ui, "previewGroup");
        slider = uiChild<engine::Slider>(preview, "fameProgressSlider");
        progress = uiChild<engine::Text>(preview, "fameProgressText");
        unlockable = uiChild<GameObject>(ui, "unlockableGroup");
        buttons = uiChild<GameObject>(ui, "_objBtnRoot");
        enter = uiChild<engine::Button>(buttons, "_enterButton");
        open = uiChild<engine::Button>(buttons, "_unlockButton");
        look = uiChild<engine::CanvasGroup>(ui, "Ground");
        area = root->addComponent<AppLogic::LevelArea>();
        area->_levelId = levelId;
        area->canvasGroupCloudsLayer = clouds;
        area->levelAreaUI = ui;
        area->previewGroup = preview;
        area->fameProgressSlider = slider;
        area->fameProgressText = progress;
        area->unlockableGroup = unlockable;
        area->_objBtnRoot = buttons;
        area->_enterButton = enter;
        area->_unlockButton = open;
        area->canvasGroup = look;
    }
};

TEST(LevelArea, EachStateHasItsLook) {
    World w;
    // Level 1 is the one entered, so a1 is the level being played, while the others follow from
    // player level 7: 2 in preview, 3 and 4 locked.
    w.n.entered = {1};
    w.start();
    Area a1(1), a2(2), a3(3), a4(4);
    for (auto *a : {&a1, &a2, &a3, &a4})
        a->area->InitializeUI(false);
    // The level being played: its buttons at full size, its enter button.
    EXPECT_TRUE(active(a1.buttons));
    EXPECT_TRUE(active(a1.enter));
    EXPECT_FALSE(active(a1.open));
    EXPECT_EQ(a1.enter->transform().localScale(), engine::vec3(1));
    // In preview at 7 of 10: the bar at 0.7, not 0.
    EXPECT_TRUE(active(a2.preview));
    // The progress is the player level over the level that opens the area. Dividing 7 by 10 in
    // whole numbers would give 0 and an empty bar.
    EXPECT_FLOAT_EQ(a2.slider->value(), 0.7f);
    EXPECT_EQ(a2.progress->text, "7/10");
    EXPECT_FLOAT_EQ(a2.clouds->alpha, 0);
    // Locked behind a locked area: under clouds, its widgets hidden.
    EXPECT_FLOAT_EQ(a3.clouds->alpha, 1);
    EXPECT_FALSE(active(a3.ui));
    EXPECT_FLOAT_EQ(a4.clouds->alpha, 1);
    // Once 2 is open, 3 shows without clouds; 2 offers its level at the smaller size.
    w.n.playerLevel = 10;
    w.levels.UnlockArea(2);
    for (auto *a : {&a2, &a3})
        a->area->InitializeUI(false);
    // Area 3 itself is still locked, since player level 10 is below its preview at 20. Only the
    // area before it has changed, and that alone decides whether the clouds lie over it.
    EXPECT_FLOAT_EQ(a3.clouds->alpha, 0);
    EXPECT_TRUE(active(a3.ui));
    EXPECT_TRUE(active(a2.open));
    EXPECT_FALSE(active(a2.enter));
    EXPECT_EQ(a2.open->transform().localScale(), engine::vec3(0.7f));
}

TEST(LevelArea, TheFirstAreaOfACountryIsDrawnUnderCloudsWhileLocked) {
    World w;
    // Level 20 is the only area of country 2, so there is no area before it whose state could lift
    // the clouds. Player level 7 is below its preview at 40, which leaves it locked.
    w.area(2, 20, 40, 50);
    w.n.country = 2;
    w.start();
    Area a(20);
    a.area->InitializeUI(false);
    EXPECT_FLOAT_EQ(a.clouds->alpha, 1);
}

TEST(LevelArea, AnUnlockedLookFadesInAfterOnePointThreeSecondsOfRealTime) {
    World w;
    w.start();
    Area a(2);
    a.area->PlayCanvasGroupAlphaAnim();
    EXPECT_FLOAT_EQ(a.look->alpha, 0);
    // The game is paused on purpose: a fade that ran on game time would never begin. After 1.2 s
    // the look is still at 0, and after 2.0 s in all it is fully there.
    engine::time().timeScale = 0;
    w.h.stepFor(1.2);
    EXPECT_FLOAT_EQ(a.look->alpha, 0);
    w.h.stepFor(0.8);
    EXPECT_FLOAT_EQ(a.look->alpha, 1);
    engine::time().timeScale = 1;
}

TEST(LevelArea, ASlotCountThatDoesNotMatchTheBuildingsLogsAndSpawnsNothing) {
    World w;
    // One building belongs to the level while the area made below has no slots, so the counts are
    // 1 and 0. The area then logs one error and makes no cells at all, instead of filling as many
    // as fit.
    w.building(1001, BuildType::Cash, {Lv{}}, 1);
    w.start();
    Area a(1);
    const auto errors = w.h.log().count(engine::LogLevel::Error);
    a.area->SpawnInvestmentBuild();
    EXPECT_EQ(w.h.log().count(engine::LogLevel::Error), errors + 1);
    EXPECT_TRUE(a.area->InvestmentBuildCells().empty());
}

// --- The level pop-up ---------------------------------------------------------------------------------------

struct PopUp : World {
    AppLogic::UI::LevelUnlockPopPage *page = nullptr;
    // Starts the world first, then builds the bubble as a chain of objects, AnimRoot, Panel and
    // BtnGroup, with the buttons inside the group. Only the parts that the tests read or that
    // SetData changes are wired.
    PopUp() {
        start();
        auto *root = uiChild<GameObject>(nullptr, "LevelUnlockPopPage");
        auto *anim = uiChild<RectTransform>(root, "AnimRoot");
        auto *panel = uiChild<RectTransform>(&anim->gameObject(), "Panel");
        auto *group = uiChild<GameObject>(&panel->gameObject(), "BtnGroup");
        uiChild<engine::Button>(group, "@_btnLockBtn");
        page = root->addComponent<AppLogic::UI::LevelUnlockPopPage>();
        page->rectPanel = panel;
        page->buyBtn = uiChild<engine::Button>(group, "buyBtn");
        page->enterBtn = uiChild<engine::Button>(group, "enterBtn");
        page->objLockLayer = uiChild<GameObject>(group, "objLockLayer");
        page->priceText = uiChild<engine::Text>(&page->buyBtn->gameObject(), "priceText");
        page->originPriceText = uiChild<engine::Text>(&page->buyBtn->gameObject(), "originPriceText");
        page->textUnlockLevel = uiChild<engine::Text>(page->objLockLayer.get(), "textUnlockLevel");
        page->textTimeLeft = uiChild<engine::Text>(panel ? &panel->gameObject() : nullptr, "textTimeLeft");
        // Registered so that closing the page by its pointer is noted with its id, as "ClosePage
        // 92".
        map.fake.pages[UIPageId::LevelUnlockPopPage] = page;
    }
    float height() const { return page->rectPanel->sizeDelta.y; }
};

TEST(LevelUnlockPopPage, EachStateShowsItsButtonsAtItsHeight) {
    PopUp p;
    // Player level 7 is below the 20 at which area 3 previews, so there is nothing to offer: no
    // button, no lock layer, and the lower panel height of 718. The states with something in the
    // button row use 838, which is 120 more.
    p.page->SetData(3, nullptr, nullptr); // locked
    EXPECT_FALSE(active(p.page->buyBtn.get()) || active(p.page->enterBtn.get()) || active(p.page->objLockLayer.get()));
    EXPECT_EQ(p.height(), 718);
    p.page->SetData(2, nullptr, nullptr); // in preview at 7 of 10
    EXPECT_TRUE(active(p.page->objLockLayer.get()));
    // Shows the level that opens the area, 10, and not the 5 at which its preview began.
    EXPECT_EQ(p.page->textUnlockLevel->text, "10");
    EXPECT_EQ(p.height(), 838);
    p.n.playerLevel = 10; // the area could be freed, but only on the map
    p.page->SetData(2, nullptr, nullptr);
    EXPECT_FALSE(active(p.page->buyBtn.get()) || active(p.page->enterBtn.get()));
    EXPECT_EQ(p.height(), 718);
    p.levels.UnlockArea(2);
    p.page->SetData(2, nullptr, nullptr);
    EXPECT_TRUE(active(p.page->buyBtn.get()));
    // 1,500,000 is shortened to millions with two decimals. The original price shown beside it is
    // twice that, 3,000,000, and is only for show, since the purchase charges the first amount.
    EXPECT_EQ(p.page->priceText->text, "1.50M");
    EXPECT_EQ(p.page->originPriceText->text, "3.00M");
    EXPECT_EQ(p.height(), 838);
    // The same page is filled again for another level, so the buy button left from level 2 has to
    // be hidden as well as the enter button shown.
    p.page->SetData(1, nullptr, nullptr);
    EXPECT_TRUE(active(p.page->enterBtn.get()));
    EXPECT_FALSE(active(p.page->buyBtn.get()));
}

TEST(LevelUnlockPopPage, BuyingChargesTheNormalPriceEndsThePriceOffAndEntersTheLevel) {
    PopUp p;
    p.n.playerLevel = 10;
    p.levels.UnlockArea(2);
    // 2,000,000 − 1,500,000 leaves 500,000 although the offer is running, so the offer does not
    // change what is charged.
    p.n.wallet[GameCurrencyType::Cash] = 2000000;
    p.levels.StartUnlockLevelPriceOff();
    p.page->SetData(2, nullptr, nullptr);
    p.page->OnBuyBtnClick();
    EXPECT_EQ(p.n.wallet[GameCurrencyType::Cash], 500000);
    // Buying uses up the running offer, so no time is left on it for the next level.
    EXPECT_LE(p.levels.UnlockLevelPriceOffTimeLeft(), 0);
    EXPECT_EQ(p.map.fake.names(), (std::vector<std::string>{"ClosePage 92 animated"}));
    // The cloud page is asked for through the neighbours, so it shows up in their calls and not in
    // the map fake's notes.
    EXPECT_NE(std::find(p.n.calls.begin(), p.n.calls.end(), "CloudLoadPage"), p.n.calls.end()) << "the entry began";
}

TEST(LevelUnlockPopPage, AShortfallOpensQuickCashWithTheFullPriceAndKeepsTheBubble) {
    PopUp p;
    p.n.playerLevel = 10;
    p.levels.UnlockArea(2);
    p.n.wallet[GameCurrencyType::Cash] = 100;
    p.page->SetData(2, nullptr, nullptr);
    p.page->OnBuyBtnClick();
    EXPECT_EQ(p.n.wallet[GameCurrencyType::Cash], 100);
    // The amount passed on is the whole price, 1,500,000, and not the missing 1,499,900. The list
    // holds no ClosePage, which is how the test sees that the bubble stays open.
    EXPECT_EQ(p.map.fake.names(), (std::vector<std::string>{"QuickCash 1500000"}));
}

TEST(LevelUnlockPopPage, EnteringTheLevelBeingPlayedOnlyToastsOnceByItsId) {
    PopUp p;
    p.page->SetData(1, nullptr, nullptr);
    p.page->OnEnterBtnClick();
    // The toast list holds exactly one entry, noted by key and message id. The bubble closes all
    // the same, but no cloud page is asked for, so no entry into the level begins.
    EXPECT_EQ(p.map.fake.toasts, (std::vector<std::string>{"General_Tips_Map#12001"}));
    EXPECT_EQ(p.map.fake.names(), (std::vector<std::string>{"ClosePage 92 animated"}));
    EXPECT_TRUE(std::find(p.n.calls.begin(), p.n.calls.end(), "CloudLoadPage") == p.n.calls.end());
}

// --- The investment cell --------------------------------------------------------------------------------------

struct Cell {
    AppLogic::InvestmentBuildCell *cell = nullptr;
    engine::Image *unbuilt = nullptr, *unbuiltIcon = nullptr, *skin = nullptr, *iconBG = nullptr, *bar = nullptr;
    RectTransform *uiRoot = nullptr;
    engine::Button *claim = nullptr;
    // Makes one widget for each part the tests look at and keeps a plain pointer to it beside the
    // cell. The claim button and the bar are separate objects, so each can be shown or hidden
    // without the others.
    Cell() {
        auto *root = uiChild<GameObject>(nullptr, "InvestmentBuildCell");
        cell = root->addComponent<AppLogic::InvestmentBuildCell>();
        cell->_imgUnBuildBG = unbuilt = uiChild<engine::Image>(root, "unbuilt");
        cell->_imgUnBuildIconBG = unbuiltIcon = uiChild<engine::Image>(root, "unbuiltIcon");
        cell->_imgBuildSkin = skin = uiChild<engine::Image>(root, "skin");
        cell->_imgBuildIconBG = iconBG = uiChild<engine::Image>(root, "iconBG");
        // The first building of an area wears the event look (the level system marks it).
        cell->_imgProductionProcess_Event = bar = uiChild<engine::Image>(root, "bar");
        uiRoot = uiChild<RectTransform>(root, "uiRoot");
        cell->_objUIRoot = &uiRoot->gameObject();
        cell->_btnClaim = claim = uiChild<engine::Button>(root, "claim");
    }
};

TEST(InvestmentBuildCell, ItsPartsFollowTheBuildingAndItsId) {
    World w;
    w.building(1001, BuildType::Cash, {Lv{}, Lv{}}, 1);
    w.building(2001, BuildType::PlayerLevel, {Lv{}}, 2);
    w.building(3001, BuildType::Likability, {Lv{}}, 3);
    w.start();
    Cell c1001, c2001, c3001;
    // 2001 is left unbuilt, so it shows the unbuilt picture and no skin. Whether there is an icon
    // background, and where the widgets sit, depends on the building's id.
    c2001.cell->SetData(&w.model(2001));
    EXPECT_TRUE(active(c2001.unbuilt));
    EXPECT_FALSE(active(c2001.unbuiltIcon)) << "2001 has no unbuilt icon background";
    EXPECT_FALSE(active(c2001.skin));
    EXPECT_EQ(c2001.uiRoot->anchoredPosition, engine::vec2(0, 51.89075f));
    // Built before the cell gets the model, so SetData has to read the state as it is and cannot
    // rely on a later build event.
    w.model(1001).Build(1);
    c1001.cell->SetData(&w.model(1001));
    EXPECT_TRUE(active(c1001.iconBG)) << "1001 built shows its extra background";
    EXPECT_TRUE(active(c1001.bar));
    EXPECT_FALSE(active(c1001.claim)) << "nothing stored yet";
    // Likability has no amount that grows: the bar stays hidden, and the claim button shows
    // although nothing was stored, unlike 1001 above, which has just been built and has nothing to
    // claim.
    w.model(3001).Build(1);
    c3001.cell->SetData(&w.model(3001));
    EXPECT_EQ(c3001.uiRoot->anchoredPosition, engine::vec2(-164, 4));
    EXPECT_FALSE(active(c3001.bar)) << "a likability building has no bar";
    EXPECT_TRUE(active(c3001.claim)) << "and always its bonus";
}

TEST(InvestmentBuildCell, AClaimRefreshesTheCellAndFliesTheCurrency) {
    World w;
    w.building(1001, BuildType::Cash, {Lv{}}, 1);
    w.start();
    // Puts the building into the state with something to claim, which the visible button confirms
    // before the click.
    w.waiting(1001);
    Cell c;
    c.cell->SetData(&w.model(1001));
    EXPECT_TRUE(active(c.claim));
    int landed = 0;
    // Subscribed before the click and dropped straight after it, so the one event counted must
    // have been published inside OnBtnClaimClick. The handler writes to a local, so the
    // subscription must not outlive this test.
    auto token = EventBus::Global().Subscribe<AppLogic::GlobalPlayerLevelEffectFlyDone>(
        [&](AppLogic::GlobalPlayerLevelEffectFlyDone &) { ++landed; });
    c.cell->OnBtnClaimClick();
    token.Dispose();
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(active(c.claim)) << "nothing left to claim";
}

// --- The investment pages -------------------------------------------------------------------------------------

TEST(InvestmentBuildPages, TheSkinListSitsAboveOrBelowTheCell) {
    using Page = AppLogic::UI::InvestmentBuildSelectSkinPage;
    // The results turn at 800. Below it they fit the position plus 100, so 799 gives 899; from
    // there on they fit the position minus 700, so 800 gives 100. 1000.5 − 700 is 300.5, which
    // goes to the even 300, where rounding halves up would give 301.
    EXPECT_EQ(Page::SkinListInset(799), 899);
    EXPECT_EQ(Page::SkinListInset(800), 100);
    EXPECT_EQ(Page::SkinListInset(1000.5f), 300) << "halves round to even";
}

TEST(InvestmentBuildPages, ABuildingWithOneSkinOffersNoChangeOfSkin) {
    World w;
    auto &row = w.building(1001, BuildType::Cash, {Lv{}, Lv{}}, 1);
    // Cuts the row to its first skin. The row is a reference into the tables, so this has to
    // happen before start() makes the model from it.
    row.UnlockInfo = {row.UnlockInfo[0]};
    w.start();
    // Built at level 1 of 2, so there is a next level: the upgrade button shows and the top-level
    // mark does not. Only the skin button is affected by the single skin.
    w.model(1001).Build(1);
    auto *root = uiChild<GameObject>(nullptr, "InvestmentBuildInfoPage");
    auto *page = root->addComponent<AppLogic::UI::InvestmentBuildInfoPage>();
    page->_btnChangeSkin = uiChild<engine::Button>(root, "_btnChangeSkin");
    page->_btnUpgrade = uiChild<engine::Button>(root, "_btnUpgrade");
    page->_objMaxLevel = uiChild<GameObject>(root, "_objMaxLevel");
    page->SetData(&w.model(1001), nullptr, engine::vec3(0));
    EXPECT_FALSE(active(page->_btnChangeSkin.get()));
    EXPECT_TRUE(active(page->_btnUpgrade.get()));
    EXPECT_FALSE(active(page->_objMaxLevel.get()));
}

TEST(InvestmentBuildPages, AHandOverKeepsTheCellSelectedAndTheDragOff) {
    World w;
    w.building(1001, BuildType::Cash, {Lv{}}, 1);
    w.start();
    Cell c;
    c.cell->SetData(&w.model(1001));
    auto *root = uiChild<GameObject>(nullptr, "InvestmentBuildBuildPage");
    auto *build = root->addComponent<AppLogic::UI::InvestmentBuildBuildPage>();
    build->SetData(&w.model(1001), c.cell, engine::vec3(0));
    // Starts the outline by hand, as a selected cell would have it, so that the two closings below
    // have something to keep or to stop.
    c.cell->PlayUIAnim(false);
    EXPECT_TRUE(c.cell->IsOutlinePulsing());
    // The flag is set directly and no build is run. It tells the closing page that another page
    // goes on using the same cell, so the selection must not be ended here.
    build->openInfoPage = true; // the build went through: the info page takes over
    build->OnCloseAfter();
    EXPECT_TRUE(c.cell->IsOutlinePulsing()) << "still selected across the hand-over";
    // The same closing without a successor must end the selection, or the outline would go on
    // pulsing with no page open for the cell.
    build->openInfoPage = false;
    build->OnCloseAfter();
    EXPECT_FALSE(c.cell->IsOutlinePulsing());
}

} // namespace
} // namespace level_test
