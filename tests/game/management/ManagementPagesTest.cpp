// The management panel, the story page with its reward cell and the income statistics from their sample
// templates, opened by a real page manager over a recording fake of the game around them.
#include "tests/game/messages/SamplePageFixture.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemNoAd.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "game/management/ManagementPages.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/ui/widgets/ButtonEffect.h"
#include "game/ui/widgets/UITab.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Called by the fixture before any page is opened.
extern "C" void hh_game_management_register();

namespace mgmt_pages_test {

using namespace AppLogic;
using AppLogic::UI::GameManagerBuildItem;
using AppLogic::UI::GameManagerDevZoneType;
using AppLogic::UI::GameManagerGoldItem;
using AppLogic::UI::GameManagerLevelType;
using AppLogic::UI::GameManagerPetItem;
using AppLogic::UI::GameManagerTabType;
using AppLogic::UI::GameManagerTenantItem;
using AppLogic::UI::IncomeStatisticsApartmentPopPage;
using AppLogic::UI::IncomeStatisticsLevelItem;
using AppLogic::UI::IncomeStatisticsPage;
using AppLogic::UI::ProgressText;
using AppLogic::UI::TenantStatus;
using cfg::Hearthold::DevZoneType;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::TenantBuffType;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using pagetest::SamplePages;

// Turns a page id into the name used in the recorded calls, which keeps the expected strings
// readable.
std::string name(UIPageId id) {
    return std::string(Nerith::LightWeightUI::UIPageIdName(id));
}

// Plays the game around the pages. Queries answer from the public fields, actions append a line to
// calls, and opening or closing an ordinary page also goes through to the real page manager, so a
// test sees both the request and its effect.
struct FakeServices final : ManagementPageServices {
    SamplePages *pages = nullptr;
    GameManager *manager = nullptr;
    ScenePlotEventManager *story = nullptr;
    std::vector<std::string> calls;
    int target = 101;
    std::vector<int> entered = {101};
    std::map<int, std::vector<ZoneCard>> zones;
    std::map<int, LevelIncome> income;
    std::map<int, int> cashBuff;
    // Only level 101 starts unlocked. A level missing here reads as Locked, so a test that uses
    // another one for travel must list it.
    std::map<int, ManagementAreaState> areas = {{101, ManagementAreaState::Unlocked}};
    bool pets = false;
    float buff = 1;
    int levelUps = 0, flies = 0;
    float IncomeBuffValue() const override { return buff; }
    // Holds the callback of the last EnterLevel until the test runs it, so that what happens
    // before and after the level switch can be checked apart.
    std::function<void()> entered_;
    std::vector<std::function<void()>> tenantListeners;

    // Keeps the handlers for the test to fire by hand. No token is returned, so nothing removes a
    // handler from the list again.
    std::vector<Nerith::Framework::SubscriptionToken> OnTenantCellEvents(std::function<void()> h) override {
        tenantListeners.push_back(std::move(h));
        return {};
    }
    // Returns the preset number of levels and leaves the zones alone. A test that needs the
    // tenant's state after the level-up has to write it into zones itself.
    int ApplyTenantLevelUps(std::int32_t zoneId) override {
        calls.push_back("level up " + std::to_string(zoneId));
        return levelUps;
    }
    void FlyLevelFrame(engine::Transform *) override { ++flies; }

    GameManager *Manager() const override { return manager; }
    ScenePlotEventManager *Story() const override { return story; }
    std::int32_t TargetLevelId() const override { return target; }
    std::int32_t TargetCountryId() const override { return 1; }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
    // Ids 101 to 104 have a number, but the reverse below covers only 1 to 3, so number 4 gives 0.
    std::int32_t LevelNumber(std::int32_t id) const override { return id >= 101 && id <= 104 ? id - 100 : 0; }
    std::int32_t LevelIdByNumber(std::int32_t n) const override { return n >= 1 && n <= 3 ? 100 + n : 0; }
    LevelIncome Income(std::int32_t id) const override {
        auto it = income.find(id);
        return it == income.end() ? LevelIncome{} : it->second;
    }
    std::int32_t CashBuffByLevelId(std::int32_t id) const override {
        auto it = cashBuff.find(id);
        return it == cashBuff.end() ? 0 : it->second;
    }
    // The interval that appears as "/5s" in the income texts.
    std::int32_t CurrentRealTimeCd() const override { return 5; }
    std::vector<ZoneCard> Zones(std::int32_t id) const override {
        auto it = zones.find(id);
        return it == zones.end() ? std::vector<ZoneCard>{} : it->second;
    }
    void SelectZone(std::int32_t zoneId) override { calls.push_back("select " + std::to_string(zoneId)); }
    void StartFacilityUpgradeWeakGuide() override { calls.push_back("hint upgrade"); }
    // The done callback is stored and not run: the switch stays pending until a test calls
    // entered_.
    void EnterLevel(std::int32_t id, std::function<void()> done, std::vector<UIPageId>) override {
        calls.push_back("enter " + std::to_string(id));
        entered_ = std::move(done);
    }
    void ReportMapSwitch(const std::string &source, std::int32_t from, std::int32_t to) override {
        calls.push_back("switch " + source + " " + std::to_string(from) + ">" + std::to_string(to));
    }
    ManagementAreaState AreaState(std::int32_t id) const override {
        auto it = areas.find(id);
        return it == areas.end() ? ManagementAreaState::Locked : it->second;
    }
    // The area counts as unlocked at once, so a state read later in the same press already sees
    // the change.
    void UnlockArea(std::int32_t id) override {
        calls.push_back("unlock " + std::to_string(id));
        areas[id] = ManagementAreaState::Unlocked;
    }
    bool PetIsUnlock() const override { return pets; }
    std::optional<RewardPetCard> PetCard(std::int32_t id) const override {
        return RewardPetCard{"pet" + std::to_string(id), ""};
    }
    // Unlike OpenPage this only records, so no tenant page has to exist among the sample
    // templates.
    void OpenTenantPage(UIPageId id, std::int32_t zoneId) override {
        calls.push_back("tenant page " + name(id) + " " + std::to_string(zoneId));
    }
    // Records before opening, so the request comes ahead of any call the page makes while it
    // opens.
    UIPage *OpenPage(UIPageId id, bool) override {
        calls.push_back("open " + name(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + name(id));
        pages->ui->ClosePage(id, false);
    }
    UIPage *GetPage(UIPageId id) const override { return pages->ui->GetPage(id); }
    // Counts exact matches of a whole recorded line, including its ids.
    int count(const std::string &call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// A tenant room with no tenant, no pet and no unlock conditions. Level 0 stands for a room not yet
// built. The total maximum is 10 while the zone's own maximum is 5, so a cell that shows the wrong
// pair is noticed: level 1 must read "1/10".
ZoneCard room(int id, int level, int levelId = 101) {
    ZoneCard c;
    c.Zone.Id = id;
    c.Zone.Name = "Room " + std::to_string(id);
    c.Zone.Type = DevZoneType::SimpleRoom;
    c.Zone.IsRoomType = true;
    c.Zone.Level = level;
    c.Zone.MaxLevel = 5;
    c.LevelId = levelId;
    c.TotalLevel = level;
    c.TotalMaxLevel = 10;
    c.TotalIncomeWithBuff = 100;
    return c;
}

// Opens pages from the sample templates with a real page manager and the recording services. Every
// test gets a fresh instance, and the aliases below only give the tests their group names.
struct PagesWorld : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    FakeServices svc;

    PagesWorld() {
        Nerith::Framework::RegisterWidgetTypes(engine::data::TypeRegistry::instance());
        // Asset setup is shared by the whole process, so only the first test to get here does it.
        if (!Nerith::Framework::GameAssetHelper::IsInit())
            Nerith::Framework::GameAssetHelper::Init(); // the pages' sprites
        hh_game_management_register();
        svc.pages = &pages;
        // The pages find their services through this installed pointer, so it has to be set before
        // a page opens.
        ManagementPageServices::Install(&svc);
    }
    // Clears the pointer, since svc is about to be destroyed.
    ~PagesWorld() override { ManagementPageServices::Install(nullptr); }

    // The three frames let the opened page settle before the test looks at it. The result is null
    // when no page opened or when it is of another class.
    template <class P> P *Open(UIPageId id) {
        auto *p = dynamic_cast<P *>(pages.ui->OpenPage(id, false));
        h.step(3);
        return p;
    }
    template <class T> T *At(UIPage &page, const std::string &path) { return SamplePages::At<T>(page, path); }
    // Also needs every parent to be active. A path that is not found counts as not shown, so a
    // false result alone does not prove that the object exists.
    bool Shown(UIPage &page, const std::string &path) {
        auto *t = page.transform().find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    std::string TextAt(UIPage &page, const std::string &path) {
        auto *t = At<engine::Text>(page, path);
        return t ? t->text : "<none>";
    }
    // The grid's shown cells of one class, in data order.
    template <class Cell> std::vector<Cell *> Cells(UIPage &page) {
        // Cells may stand in the hierarchy in another order than their data, so they are sorted by
        // data index, and an index into the result then matches the order of the zones a test
        // supplied. Inactive cells are left out.
        std::vector<Cell *> out;
        for (auto *c : page.gameObject().getComponentsInChildren<Cell>(false))
            out.push_back(c);
        std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->dataIndex < b->dataIndex; });
        return out;
    }
};

using GameManagerPage = PagesWorld;
using ManagementIncomeTab = PagesWorld;
using ManagementTenantTab = PagesWorld;
using ZevedizAdozRewardCell = PagesWorld;
using ZevedizAdozPage = PagesWorld;

// ---- Panel ---------------------------------------------------------------------------------------------------

TEST_F(GameManagerPage, OpensOnTheLevelPlayedWhenItIsLevelTwoToFourElseLevelOne) {
    // Numbers 2, 3 and 4 map to themselves. Both 5, just above the range, and 0, the answer for an
    // unknown level, must fall back to Level1.
    const std::vector<std::pair<int, GameManagerLevelType>> cases = {
        {1, GameManagerLevelType::Level1}, {2, GameManagerLevelType::Level2}, {3, GameManagerLevelType::Level3},
        {4, GameManagerLevelType::Level4}, {5, GameManagerLevelType::Level1}, {0, GameManagerLevelType::Level1}};
    for (auto [number, level] : cases)
        EXPECT_EQ(UI::GameManagerPage::GetCurrentLevel(number), level) << number;
}



TEST_F(GameManagerPage, OpensOnGoldWithOneTabPerEnteredLevelAndThePetTabScaledByTheLock) {
    svc.target = 103;
    // Leaves a gap at 102, which shows that the tabs follow the entered levels and not the highest
    // one reached.
    svc.entered = {101, 103};
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tab(), GameManagerTabType::Gold);
    EXPECT_EQ(page->Level(), GameManagerLevelType::Level3);
    EXPECT_EQ(page->SubTab(), GameManagerDevZoneType::Room);
    EXPECT_TRUE(Shown(*page, "MainLayer/bg/SecTabRoot/@_tabLevel1Tabe"));
    EXPECT_FALSE(Shown(*page, "MainLayer/bg/SecTabRoot/@_tabLevel2Tabe"));
    EXPECT_TRUE(Shown(*page, "MainLayer/bg/SecTabRoot/@_tabLevel3Tabe"));
    auto *pet = page->transform().find("MainLayer/FirstTabRoot/@_tabPetTab");
    // The locked pet tab is hidden by a scale of 0, so checking whether the object is active would
    // not reveal it.
    EXPECT_EQ(pet->localScale().x, 0.0f);
    svc.pets = true;
    // The lock is read again only on a refresh, so the scale goes to 0.7 after this call.
    page->RefreshPanel();
    EXPECT_FLOAT_EQ(pet->localScale().x, 0.7f);
}

TEST_F(GameManagerPage, TheBuildHeaderShowsTheLevelsProgressAndItsThreeIncomeLines) {
    // The three values are total, tenant and building income, and 1,000 and 250 add up to the
    // 1,250. All of them differ, so swapped lines would fail.
    svc.income[101] = {1250, 1000, 250};
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    ASSERT_NE(page, nullptr);
    page->OnBuildTabClick();
    const std::string h = "MainLayer/bg/Content/BuildContent/IncomeStatisticsLevelItem/";
    // No zones were supplied, so the progress is zero.
    EXPECT_EQ(TextAt(*page, h + "IncomeStatisticsLevelFillPart_NotHere/FillBG/@_txtLevelProgress"), "0.00%");
    EXPECT_EQ(TextAt(*page, h + "IncomeGroup/income1/@_txtTotalIncome"), "+1,250/5s");
    EXPECT_EQ(TextAt(*page, h + "IncomeGroup/Income2/@_txtTenantIncome"), "+1,000/5s");
    EXPECT_EQ(TextAt(*page, h + "IncomeGroup/income3/@_txtBuildIncome"), "+250/5s");
    EXPECT_FALSE(Shown(*page, h + "@_btnOneLevelUp")) << "the one-key buttons stay hidden";
    EXPECT_EQ(page->StatusLine(), "management page: Build level 1 (101) sub Room, cells 0");
    // A full bar reads as words instead of "100.00%", while a lower value keeps two decimals.
    EXPECT_EQ(ProgressText(1.0f), "Top level");
    EXPECT_EQ(ProgressText(0.4567f), "45.67%");
}

// ---- Building tab ----------------------------------------------------------------------------------------------

using ManagementBuildTab = PagesWorld;

TEST_F(ManagementBuildTab, EachCellShowsItsZonesStateAndADiamondRoomListsUnderSpecial) {
    // Each room sits in one state, and its place in this list is the cell index used below: 0 no
    // tenant, 1 signed, 2 expired, 3 being built, 4 player level too low, 5 star condition without
    // a model, 6 the diamond room.
    ZoneCard noTenant = room(1, 1), signedIn = room(2, 1), expired = room(3, 1), building = room(4, 0),
             levelShort = room(5, 0), starNoModel = room(6, 0), diamond = room(7, 1);
    signedIn.Zone.IsSignTalent = true;
    expired.Zone.IsSignTalent = true;
    expired.Zone.LeaseExpired = true;
    building.Zone.IsUpgrading = true;
    building.Zone.UpgradeTimeRemain = 65;
    building.HasUnlockConditions = true;
    building.PlayerLevelReq = 1;
    levelShort.HasUnlockConditions = true;
    levelShort.PlayerLevelReq = 9;
    starNoModel.HasUnlockConditions = true;
    starNoModel.PlayerLevelReq = 0 + 1;
    // Asks for star level 2 in level 101, with an empty value for the current one. The text must
    // then read 0 of 2, in red.
    starNoModel.StarLevelReq = ZoneCard::StarReq{101, 2, std::nullopt};
    diamond.Zone.IsSpecial = true;
    svc.zones[101] = {noTenant, signedIn, expired, building, levelShort, starNoModel, diamond};
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnBuildTabClick();
    h.step(2);
    auto cells = Cells<GameManagerBuildItem>(*page);
    // Seven cards were supplied, and the diamond room is the one left out.
    ASSERT_EQ(cells.size(), 6u) << "the diamond room is not a tenant room";
    // This helper and the next capture the cell list by reference, so after it is filled again
    // under Special, index 0 means the new first cell.
    auto text = [&](int i, const std::string &path) {
        auto *t = cells[static_cast<std::size_t>(i)]->transform().find(path);
        return t ? t->gameObject().getComponent<engine::Text>()->text : "<none>";
    };
    auto shown = [&](int i, const std::string &path) {
        auto *t = cells[static_cast<std::size_t>(i)]->transform().find(path);
        return t && t->gameObject().activeInHierarchy();
    };
    EXPECT_EQ(text(0, "bg/@_rectUnlockRoot/@_txtIncome"), "No tenant");
    EXPECT_EQ(text(1, "bg/@_rectUnlockRoot/@_txtIncome"), "+100/5s");
    EXPECT_EQ(text(2, "bg/@_rectUnlockRoot/@_txtIncome"), "Lease expired");
    EXPECT_EQ(text(1, "bg/@_rectUnlockRoot/ProcessRoot/FillBG/@_txtBuildProcess"), "1/10");
    EXPECT_TRUE(shown(3, "bg/@_rectlockRoot/@_rectUnlockIng")) << "a build under way shows its time only";
    EXPECT_FALSE(shown(3, "bg/@_rectlockRoot/@_rectConditionEnough"));
    // This room has no star condition, so only the level button may appear.
    EXPECT_TRUE(shown(4, "bg/@_rectlockRoot/@_rectConditionNotEnough/@_btnLevelReq"));
    EXPECT_FALSE(shown(4, "bg/@_rectlockRoot/@_rectConditionNotEnough/@_btnApartmentStarLevel"));
    // A star condition of a level without a star model is not met, so the go-to panel stays hidden.
    EXPECT_FALSE(shown(5, "bg/@_rectlockRoot/@_rectConditionEnough"));
    EXPECT_TRUE(shown(5, "bg/@_rectlockRoot/@_rectConditionNotEnough/@_btnApartmentStarLevel"));
    EXPECT_EQ(text(5, "bg/@_rectlockRoot/@_rectConditionNotEnough/@_btnApartmentStarLevel/Root/@_txtApartmentStarText"),
              "<color=#DB3131>0</color>/2");

    page->OnDevZoneTypeTabClick(GameManagerDevZoneType::Special);
    h.step(2);
    // The tab shows other zones, so the cells must be collected again. Old pointers may now carry
    // different data.
    cells = Cells<GameManagerBuildItem>(*page);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->Zone()->Zone.Id, 7);
    EXPECT_EQ(text(0, "bg/@_rectUnlockRoot/@_txtIncome"), "+100/5s") << "no tenant check under Special";
}

TEST_F(ManagementBuildTab, GoToSelectsAZoneHereWithTheHintAndEntersAnotherLevelFirst) {
    // Two entered levels with one room each, so the same button can be tried for the level played
    // and for another one.
    svc.entered = {101, 102};
    svc.zones[101] = {room(1, 1)};
    svc.zones[102] = {room(21, 1, 102)};
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnBuildTabClick();
    h.step(2);
    // The zone is in the level played, so it is selected directly and the upgrade hint comes as
    // the last call.
    Cells<GameManagerBuildItem>(*page)[0]->OnClickGoto();
    EXPECT_EQ(svc.calls.back(), "hint upgrade");
    EXPECT_EQ(svc.count("select 1"), 1);
    EXPECT_EQ(svc.count("close GameManagerPage"), 1) << "through the UI state machine";

    // The first press closed the page, so it is opened again before changing to the second level.
    page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnBuildTabClick();
    page->OnLevelTabClick(GameManagerLevelType::Level2);
    h.step(2);
    // Drops the calls made by opening and changing tabs, so the whole sequence can be compared
    // exactly.
    svc.calls.clear();
    Cells<GameManagerBuildItem>(*page)[0]->OnClickGoto();
    // The page closes and the switch is reported before the level is entered. The zone is not
    // selected yet, since it belongs to a level that is still to be entered.
    EXPECT_EQ(svc.calls, (std::vector<std::string>{"close GameManagerPage", "switch 管理系统切关 101>102", "enter 102"}));
    ASSERT_TRUE(svc.entered_);
    // Acts as the game finishing the level change, and only now may zone 21 be selected.
    svc.entered_();
    EXPECT_EQ(svc.calls.back(), "select 21") << "no finger hint after a level switch";
}

// ---- Income tab ------------------------------------------------------------------------------------------------

TEST_F(ManagementIncomeTab, GetBuffDescWritesEachKindOfBuff) {
    // Multipliers are written as 100 plus the value, so 100 gives x200% and 0 gives x100%. The pet
    // constitution buff is shown as a reduction, service efficiency as a plus percentage and
    // offline time in minutes.
    const std::vector<std::tuple<TenantBuffType, int, std::string>> cases = {
        {TenantBuffType::IncomeAdMultiplier, 100, "x200%"},  {TenantBuffType::IncomeAdMultiplier, 0, "x100%"},
        {TenantBuffType::AllTenantRent, 0, "x100%"},        {TenantBuffType::AllPetConstitution, 15, "-15%"},
        {TenantBuffType::ServiceEfficiency, 0, "+0%"},      {TenantBuffType::OfflineTime, 30, "+30 minutes"},
        {TenantBuffType::RoomUpgradeCost, 10, "x110%"}};
    // With a colour given, the kind of buff does not affect the tag, so one prefix fits all the
    // rows.
    for (const auto &[type, value, bare] : cases)
        EXPECT_EQ(GameManagerGoldItem::GetBuffDesc(type, value, "5BE2A4"), "<color=#5BE2A4>" + bare + "</color>")
            << cfg::Hearthold::EnumName(type) << " " << value;
    // Without a colour, the kind of buff decides which default is used.
    EXPECT_EQ(GameManagerGoldItem::GetBuffDesc(TenantBuffType::RoomUpgradeCost, 10, nullptr),
              "<color=#2CF561>x110%</color>")
        << "a blue buff";
    EXPECT_EQ(GameManagerGoldItem::GetBuffDesc(TenantBuffType::OfflineTime, 1, nullptr),
              "<color=#2C8532>+1 minutes</color>")
        << "a gold buff";
}


TEST_F(ManagementIncomeTab, EveryOpeningShowsSheetOneWithItsBuffLines) {
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    auto *gold = page->_gameManagerGoldContentItem.get();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->ShownSheet(), 1);
    EXPECT_EQ(gold->sheetDict.size(), 2u);
    // Changes sheet through the tab control itself, as a click would, so the link from tab to
    // sheet is covered too.
    gold->sheetDict[2]->_uiTab->setIsOn(true);
    EXPECT_EQ(gold->ShownSheet(), 2);
    // Closing with sheet 2 still shown sets up the real question: the next opening must not
    // remember it.
    pages.ui->ClosePage(UIPageId::GameManagerPage, false);
    page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    // The content item is taken from the page just opened and not from the earlier pointer.
    EXPECT_EQ(page->_gameManagerGoldContentItem->ShownSheet(), 1);
    h.step(2);
    EXPECT_FALSE(Cells<GameManagerGoldItem>(*page).empty());
}

// ---- Tenant and pet tabs ------------------------------------------------------------------------------------------

TEST_F(ManagementTenantTab, TheStatusOfATenantGoesByItsPriority) {
    struct Case {
        bool protest, canLevelUp, expired, max;
        TenantStatus status;
    };
    // Each row clears one more flag from the top and leaves the lower ones set. A result therefore
    // shows which flag wins: protest, then level-up, then an expired lease, then the maximum
    // level.
    const std::vector<Case> cases = {{true, true, true, true, TenantStatus::RoomReqProtestTrouble},
                                     {false, true, true, true, TenantStatus::Upgrading},
                                     {false, false, true, true, TenantStatus::Expired},
                                     {false, false, false, true, TenantStatus::MaxLevelNotExpired},
                                     {false, false, false, false, TenantStatus::NotMaxLevelNotExpired}};
    for (const auto &c : cases) {
        ZoneCard r = room(1, 1);
        r.Zone.IsSignTalent = true;
        // The protest flag belongs to the zone, while the other three belong to the tenant facts.
        r.Zone.RoomReqProtest = c.protest;
        r.Tenant = ZoneCard::TenantFacts{};
        r.Tenant->CanLevelUp = c.canLevelUp;
        r.Tenant->LeaseExpired = c.expired;
        r.Tenant->IsMaxLevel = c.max;
        EXPECT_EQ(GameManagerTenantItem::GetTenantStatus(r), c.status) << static_cast<int>(c.status);
    }
}


TEST_F(ManagementTenantTab, BuiltRoomsAreListedAndAReplaceAsksForConfirmationFirst) {
    // Room 3 has level 0 and so counts as unbuilt. Room 2 is built but empty and must still get a
    // cell.
    ZoneCard signedIn = room(1, 1), empty = room(2, 1), unbuilt = room(3, 0);
    signedIn.Zone.IsSignTalent = true;
    signedIn.Tenant = ZoneCard::TenantFacts{};
    signedIn.Tenant->Name = "Rex";
    // The tenant cell goes by the lease flag in the tenant facts. The building tab test sets the
    // zone's flag of the same name instead.
    signedIn.Tenant->LeaseExpired = true;
    svc.zones[101] = {signedIn, empty, unbuilt};
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnTenantTabClick();
    h.step(2);
    auto cells = Cells<GameManagerTenantItem>(*page);
    ASSERT_EQ(cells.size(), 2u);
    // The path must match the template letter for letter, including the spelling of the button's
    // name.
    auto *replace = cells[0]->transform().find("bg/@_rectlHaveTenantRoot/@_rectExpiredRoot/@_btnExpriedRenew");
    ASSERT_TRUE(replace && replace->gameObject().activeInHierarchy());
    // Invoking the button's event tests the wiring done by the cell and not just its handler.
    replace->gameObject().getComponent<engine::Button>()->onClick.invoke();
    // The page asked for is the one that ends the lease, with the zone id passed along.
    EXPECT_EQ(svc.calls.back(), "tenant page TenantUnSignPage 1");
    EXPECT_TRUE(cells[1]->transform().find("bg/@_rectNoTenantRoot")->gameObject().activeInHierarchy());
}

TEST_F(ManagementTenantTab, ALevelUpAppliesEveryCoveredLevelWithOneFlyAndATenantEventRefreshesTheCell) {
    ZoneCard r = room(1, 1);
    r.Zone.IsSignTalent = true;
    r.Tenant = ZoneCard::TenantFacts{};
    r.Tenant->CanLevelUp = true;
    svc.zones[101] = {r};
    // The service reports three levels applied in one call, while the fly effect may still play
    // only once.
    svc.levelUps = 3;
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnTenantTabClick();
    h.step(2);
    auto *cell = Cells<GameManagerTenantItem>(*page).at(0);
    const std::string levelUp = "bg/@_rectlHaveTenantRoot/@_btnCanLevelUp";
    ASSERT_TRUE(cell->transform().find(levelUp)->gameObject().activeInHierarchy());
    // The sim's answer after the three levels: the lease runs and the tenant grows.
    svc.zones[101][0].Tenant->CanLevelUp = false;
    cell->transform().find(levelUp)->gameObject().getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(svc.count("level up 1"), 1);
    EXPECT_EQ(svc.flies, 1) << "one fly for all the levels";
    EXPECT_FALSE(cell->transform().find(levelUp)->gameObject().activeInHierarchy());

    // Changing the data alone tells the cell nothing. The listeners must be fired for it to read
    // the zone again.
    svc.zones[101][0].Zone.RoomReqProtest = true;
    ASSERT_FALSE(svc.tenantListeners.empty());
    for (auto &l : svc.tenantListeners)
        l();
    EXPECT_TRUE(cell->transform()
                    .find("bg/@_rectlHaveTenantRoot/@_rectRoomReqMoodProtestRoot")
                    ->gameObject()
                    .activeInHierarchy());
}

using ManagementPetTab = PagesWorld;

TEST_F(ManagementPetTab, APetShowsItsBuffAndAPetWithoutALevelRowShowsNone) {
    // One pet for each source of the bonus, and one whose level row is missing although it carries
    // a buff value.
    ZoneCard incomePet = room(1, 1), likePet = room(2, 1), noRow = room(3, 1);
    for (auto *r : {&incomePet, &likePet, &noRow}) {
        r->Zone.HasPet = true;
        r->Pet = ZoneCard::PetFacts{};
        r->Pet->Name = "Mimi";
        r->Pet->Level = 3;
        r->Pet->HasLevelInfo = true;
    }
    incomePet.Pet->IncomeBuff = 10;
    likePet.Pet->LikabilityBuff = 12.5f;
    noRow.Pet->HasLevelInfo = false;
    // A value of 50 that must not show up: if the missing row were ignored, the text would read
    // 150%.
    noRow.Pet->IncomeBuff = 50;
    svc.zones[101] = {incomePet, likePet, noRow};
    // The pet tab sits behind the unlock, which is off by default.
    svc.pets = true;
    auto *page = Open<UI::GameManagerPage>(UIPageId::GameManagerPage);
    page->OnPetTabClick();
    h.step(2);
    auto cells = Cells<GameManagerPetItem>(*page);
    ASSERT_EQ(cells.size(), 3u);
    const std::string ns = "bg/@_rectlHavePetRoot/@_rectNoSickRoot/";
    auto text = [&](int i, const std::string &path) {
        return cells[static_cast<std::size_t>(i)]->transform().find(path)->gameObject().getComponent<engine::Text>()->text;
    };
    // The buff is shown as 100 plus the bonus: 10 gives 110%, and 12.5 keeps its decimal as
    // 112.5%.
    EXPECT_EQ(text(0, ns + "PropertyLayer/@_txtBuffText"), "110%");
    EXPECT_EQ(text(1, ns + "PropertyLayer/@_txtBuffText"), "112.5%");
    EXPECT_EQ(text(2, ns + "PropertyLayer/@_txtBuffText"), "100%");
    // With no row to read, the description falls back to the intimacy text and the percentage to
    // the plain 100%.
    EXPECT_EQ(text(2, ns + "@_txtBuffDesc"), "Intimacy bonus");
    EXPECT_EQ(text(0, "bg/@_rectlHavePetRoot/LvlBg/@_txtPetLvl"), "Lv3");
}

// ---- Story event -------------------------------------------------------------------------------------------------


TEST_F(ZevedizAdozRewardCell, EachKindShowsItsOwnPartAndAnUnknownKindIsAnError) {
    auto *page = Open<UI::ZevedizAdozPage>(UIPageId::ZevedizAdozPage);
    ASSERT_NE(page, nullptr);
    // A single cell takes all the rewards in turn, so parts left over from the previous kind would
    // be noticed.
    auto *cell = page->rewardCells[0].get();
    ASSERT_NE(cell, nullptr);
    // Looks at the object's own switch only, so an inactive parent does not affect the answer.
    auto shown = [&](const std::string &path) { return cell->transform().find(path)->gameObject().activeSelf(); };

    cfg::Hearthold::CommonRewardInfo diamonds;
    diamonds.GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(GameCurrencyType::Diamond, 1500);
    cell->SetData(diamonds);
    EXPECT_TRUE(shown("BG/@_imgIcon"));
    EXPECT_EQ(cell->ValueText(), "1,500");

    cfg::Hearthold::CommonRewardInfo box;
    auto luck = std::make_shared<cfg::Hearthold::GameItemLuckDrop>();
    luck->LuckDropType = cfg::Hearthold::LuckDropType::ThreeStarBox;
    // A count above one, so an empty value text proves that the count is held back and not merely
    // equal to the default.
    luck->Count = 7;
    box.GameItemReward = luck;
    cell->SetData(box);
    EXPECT_FALSE(shown("BG/@_imgIcon")) << "a reused cell shows only the new kind";
    EXPECT_TRUE(shown("BG/@_imgLuckyDrop"));
    int stars = 0;
    auto *root = cell->transform().find("BG/@_imgLuckyDrop/@star_root");
    // Each active star adds one, which gives the number of stars lit whatever their order.
    for (int i = 0; i < root->childCount(); ++i)
        stars += root->child(i)->gameObject().activeSelf();
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(cell->ValueText(), "") << "the count is not shown";

    cfg::Hearthold::CommonRewardInfo pet;
    auto petItem = std::make_shared<cfg::Hearthold::GameItemPet>();
    petItem->PetId = 4;
    pet.GameItemReward = petItem;
    cell->SetData(pet);
    EXPECT_TRUE(shown("BG/@_rectpet_IconRoot"));
    // The next step relies on this text: it is the value that the unknown kind has to leave in
    // place.
    EXPECT_EQ(cell->ValueText(), "1");

    cfg::Hearthold::CommonRewardInfo unknown;
    unknown.GameItemReward = std::make_shared<cfg::Hearthold::GameItemNoAd>();
    // Capturing starts just before the call, so the message can only come from the unknown reward.
    engine::LogCapture log;
    cell->SetData(unknown);
    EXPECT_TRUE(log.contains("未适配的物品图标，请联系程序"));
    EXPECT_EQ(cell->ValueText(), "1") << "an unknown kind leaves the value as it was";
    // The parts of the previous kind must be hidden as well, even though the new kind has none to
    // show.
    for (const char *part : {"BG/@_imgIcon", "BG/@_imgLuckyDrop", "BG/@_rectpet_IconRoot", "BG/@_imgTenantExp"})
        EXPECT_FALSE(shown(part)) << part;
}

// Gives the story manager the settings from the real config tables, while the test controls which
// levels count as entered.
struct StoryNeighbours final : ScenePlotNeighbours {
    std::vector<std::int32_t> entered = {101};
    ScenePlotSettings settings = ScenePlotSettings::FromConfig(cfg::TableManager::Tables());
    const ScenePlotSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return 5; }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
};


TEST_F(ZevedizAdozPage, TheTaskLineCountsInRedUntilTheLevelIsEnteredAndTakingClosesThePageFirst) {
    ScenePlotEventManager story;
    StoryNeighbours n;
    // The neighbours and the story must be in place before the page opens, because the page reads
    // its task from them.
    story.SetNeighbours(&n);
    story.Init();
    svc.story = &story;
    auto *page = Open<UI::ZevedizAdozPage>(UIPageId::ZevedizAdozPage);
    ASSERT_NE(page, nullptr);
    // Searches for the counter only, so the wording around it can change in the tables without
    // breaking the test.
    EXPECT_NE(TextAt(*page, "MainLayer/TaskRoot/@_txtTaskDesc").find("(<color=#FF0000>0</color>/1)"),
              std::string::npos);
    EXPECT_EQ(page->StatusLine(), "story page: task 0/1, go");
    EXPECT_TRUE(Shown(*page, "MainLayer/TaskRoot/@_btnGoto"));
    EXPECT_FALSE(page->rewardCells[2]->gameObject().activeSelf()) << "two reward rows, three cells";
    // The page is closed and opened again so that it reads the new list of entered levels.
    pages.ui->ClosePage(UIPageId::ZevedizAdozPage, false);

    // Level 102 is the one the task waits for: adding it moves the count from 0/1 to 1/1.
    n.entered = {101, 102};
    page = Open<UI::ZevedizAdozPage>(UIPageId::ZevedizAdozPage);
    EXPECT_NE(TextAt(*page, "MainLayer/TaskRoot/@_txtTaskDesc").find("(1/1)"), std::string::npos);
    EXPECT_TRUE(Shown(*page, "MainLayer/TaskRoot/@_btnFinished"));
    page->OnTakeReward();
    ASSERT_FALSE(svc.calls.empty());
    // The first call in the whole test must be the close. The closing above went to the page
    // manager directly and so left no record.
    EXPECT_EQ(svc.calls.front(), "close ZevedizAdozPage");
    EXPECT_TRUE(story.IsZevedizAdozTakeReward);
    // The neighbours are declared after the story and are destroyed first, so the pointer to them
    // is taken back while they still exist.
    story.SetNeighbours(nullptr);
}

// ---- Income statistics ---------------------------------------------------------------------------------------------

using IncomeStatisticsPages = PagesWorld;

TEST_F(IncomeStatisticsPages, ListsEnteredUnlockedLevelsOfTheCountryInTableOrderWithTheirIncome) {
    // Out of order on purpose: the page has to list 101 before 102. Level 201 is entered and
    // unlocked too, so only its country can keep it out.
    svc.entered = {102, 101, 201};
    svc.areas = {{101, ManagementAreaState::Unlocked}, {102, ManagementAreaState::Unlocked},
                 {103, ManagementAreaState::Unlocked}, {201, ManagementAreaState::Unlocked}};
    svc.income[101] = {1250, 0, 0};
    // Large enough to be shortened, giving 1.23M, whereas 1,250 is written out in full.
    svc.income[102] = {1234567, 0, 0};
    // Level 101 gets a suffix of 100 plus 20. Level 102 has no buff, and its line must end without
    // one.
    svc.cashBuff[101] = 20;
    auto *page = Open<IncomeStatisticsPage>(UIPageId::IncomeStatisticsPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Levels(), (std::vector<int>{101, 102})) << "103 never entered, 201 of another country";
    h.step(2);
    auto lines = Cells<IncomeStatisticsLevelItem>(*page);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->_textTotalIncome->text, "+1,250/5s   x120%");
    EXPECT_EQ(lines[1]->_textTotalIncome->text, "+1.23M/5s");
    EXPECT_FALSE(lines[0]->_btnGoTo->gameObject().activeSelf()) << "the level played";
    EXPECT_TRUE(lines[1]->_btnGoTo->gameObject().activeSelf());
    EXPECT_EQ(TextAt(*page, "MainLayer/TopLayer/@_txtTotalBuff"), "x100%") << "no buff reads x100%";
    // The multiplier income gets: a 10 % manager buff, double income, both.
    for (auto [value, shown] : std::vector<std::pair<float, std::string>>{{1.1f, "x110%"}, {2.0f, "x200%"}, {2.1f, "x210%"}}) {
        svc.buff = value;
        // The header does not follow the buff by itself, so each new value needs this call before
        // its text is read.
        page->UpdateIncomeText();
        EXPECT_EQ(TextAt(*page, "MainLayer/TopLayer/@_txtTotalBuff"), shown);
    }
}

TEST_F(IncomeStatisticsPages, ALockedAreaRefusesWithTheToastAndAnUnlockableOneOpensThenEnters) {
    svc.entered = {101, 102};
    // The area must be unlocked when the page opens, otherwise level 102 gets no line to test.
    svc.areas[102] = ManagementAreaState::Unlocked;
    auto *page = Open<IncomeStatisticsPage>(UIPageId::IncomeStatisticsPage);
    h.step(2);
    auto *line = Cells<IncomeStatisticsLevelItem>(*page)[1];
    svc.areas[102] = ManagementAreaState::Preview;
    // The line takes in the changed area state when it is updated, so the press is judged by the
    // new one.
    line->UpdateUI(102);
    svc.calls.clear();
    line->OnGoToPressed();
    // An empty list covers everything at once: no unlock, no close, no report and no level
    // entered.
    EXPECT_TRUE(svc.calls.empty()) << "no travel and no analytics";
    EXPECT_TRUE(pages.IsOpen(UIPageId::IncomeStatisticsPage));

    svc.areas[102] = ManagementAreaState::Unlockable;
    line->UpdateUI(102);
    line->OnGoToPressed();
    // The unlock has to come first, since the level is entered in the same press. The source text
    // differs from the one the management panel reports.
    EXPECT_EQ(svc.calls, (std::vector<std::string>{"unlock 102", "close IncomeStatisticsPage",
                                                   "switch 收益系统切关 101>102", "enter 102"}));
}

TEST_F(IncomeStatisticsPages, TheApartmentPopUpWithoutALevelClosesWithAnError) {
    // Must exist before the page opens in order to catch the error it logs.
    engine::LogCapture log;
    // The return value is not needed: the page opens with no level set and must be gone within the
    // next three frames.
    pages.ui->OpenPage(UIPageId::IncomeStatisticsApartmentPopPage, false);
    h.step(3);
    EXPECT_FALSE(pages.IsOpen(UIPageId::IncomeStatisticsApartmentPopPage));
    EXPECT_TRUE(log.contains("opened without a level"));

    // Opened without the fixture's Open, because that steps frames before returning and the page
    // would close itself before it got a level.
    auto *pop = dynamic_cast<IncomeStatisticsApartmentPopPage *>(
        pages.ui->OpenPage(UIPageId::IncomeStatisticsApartmentPopPage, false));
    ASSERT_NE(pop, nullptr);
    // Has to happen before the next frame is stepped. The same three frames then leave the page
    // open.
    pop->UpdateUI(101);
    h.step(3);
    EXPECT_TRUE(pages.IsOpen(UIPageId::IncomeStatisticsApartmentPopPage));
}

} // namespace mgmt_pages_test
