// The tenant grid page from its sample template on a real page manager, over the tenant tests' small world:
// the refresh area, the cells by position state and sign state, both unlock roads, the facility jump and the
// finger hints.
#include "tests/game/tenant/lease/LeaseFixture.h"

#include "cfg/rows/TenantLevelGridData.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/format/FormatUtility.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantGridPage.h"
#include "game/tenant/progresspages/TenantGridServices.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/NumberRoller.h"

namespace gridtest {

using namespace tenant_test;
using AppLogic::GoodsItemLockPhase;
using AppLogic::ListingFacility;
using AppLogic::ListingSelectState;
using AppLogic::TenantGridCell;
using AppLogic::TenantGridPageFrom;
using leasetest::SamplePages;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Answers the grid page's service calls: queries return plain fields that a test can set, and
// actions are written to calls as short lines in the order they come. Tests compare those lines
// literally, so changing a word or a space in one breaks the expectations below.
struct FakeGrid final : AppLogic::TenantGridServices {
    TenantWorld *world = nullptr;
    SamplePages *pages = nullptr;
    std::vector<std::string> calls;
    bool noAds = false;
    GoodsItemLockPhase packPhase = GoodsItemLockPhase::Unlocked;
    int playerLevel = 1, targetLevel = 101;
    std::int64_t power = 0;
    double secondsToNextDay = 3600;
    // Continuations handed to EntryLevel are kept here and not run, so a test decides when the
    // level counts as entered.
    std::vector<std::function<void()>> levelEntries;

    static std::string name(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }
    AppLogic::TenantManager *Tenants() const override { return &world->tm; }
    int TargetLevelId() const override { return targetLevel; }
    std::int64_t PowerLeft() const override { return power; }
    int GlobalPlayerLevel() const override { return playerLevel; }
    bool IsNoAds() const override { return noAds; }
    // Pack 40 has the settable phase; other ids answer None.
    GoodsItemLockPhase GoodsLockPhase(int goodsItemId) const override { return goodsItemId == 40 ? packPhase : GoodsItemLockPhase::None; }
    // The flags become suffixes: id 16 with clickShow and without animation gives "pack 16 click
    // instant".
    void OpenGoodsItemPopPage(int id, bool clickShow, bool animated) override {
        calls.push_back("pack " + std::to_string(id) + (clickShow ? " click" : "") + (animated ? "" : " instant"));
    }
    void OpenQuickPage(GameCurrencyType t, std::int64_t amount) override {
        calls.push_back(std::string("quick ") + cfg::Hearthold::EnumName(t) + " " + std::to_string(amount));
    }
    // The callback is dropped, so an ad never finishes here and nothing that waits for its end
    // runs.
    void TryCallAdEvent(AdEventId id, std::function<void()>) override { calls.push_back(std::string("ad ") + cfg::Hearthold::EnumName(id)); }
    UIPage *OpenPage(UIPageId id, bool) override {
        calls.push_back("open " + name(id));
        return nullptr;
    }
    // Besides being recorded, the page is really closed on the test's page manager. ClosePlainPage
    // just records.
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + name(id));
        pages->ui->ClosePage(id, false);
    }
    void ClosePlainPage(UIPageId id, bool) override { calls.push_back("close plain " + name(id)); }
    // An id that differs from the key's own adds " other id". Since count matches prefixes, such a
    // toast is still counted under its key, and a test that cares about the id must ask for the
    // longer line as well.
    void HintToast(const std::string &key, int id) override {
        calls.push_back("toast " + key + (id == AppLogic::ToastIdOf(key) ? "" : " other id"));
    }
    void EntryLevel(int level, UIPageId grand, UIPageId parent, std::function<void()> then) override {
        calls.push_back("enter level " + std::to_string(level) + " " + name(grand) + " " + name(parent));
        levelEntries.push_back(std::move(then));
    }
    // Builds, for example, "select 1001 facility 3 forced dummy". A state other than UI_MainPage
    // is written as dummy.
    void SelectDevZoneWithId(int zone, int facility, bool force, ListingSelectState state, bool push) override {
        calls.push_back("select " + std::to_string(zone) + " facility " + std::to_string(facility) + (force ? " forced" : "") +
                        (state == ListingSelectState::UI_MainPage ? " main" : " dummy") + (push ? " push" : ""));
    }
    void StartFacilityUpgradeWeakGuide(bool) override { calls.push_back("hint facility"); }
    void StartTenantGridAdRefreshBtnWeakGuide(bool forced) override { calls.push_back(forced ? "hint refresh forced" : "hint refresh"); }
    void StartTenantUnReachWeakGuide(int id, bool) override { calls.push_back("hint unreach " + std::to_string(id)); }
    // One key has a format with a slot; other keys come back unchanged, so a text built from them
    // shows the key itself.
    std::string Text(const std::string &key) const override { return key == "Ad_Sign_CD" ? "resets in {0}" : key; }
    double SecondsToNextDay() const override { return secondsToNextDay; }
    // Shows both arguments, whole seconds first: 600.0 with the format "0" becomes "600s/0". A
    // test can thus see which format the page asked for.
    std::string FormatTimeLocalize(double s, const std::string &format) const override {
        return std::to_string(static_cast<long long>(s)) + "s/" + format;
    }

    bool has(const std::string &line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    // Counts lines by how they start, so "pack " finds a pack line whatever its id, while has
    // needs the whole line.
    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// The facility jump reads the room's facilities through the listing's services.
struct FakeFacilities final : AppLogic::ListingServices {
    // The same list is returned whichever room is asked about.
    std::vector<ListingFacility> list;
    std::vector<ListingFacility> Facilities(const AppLogic::ITenantZone &) const override { return list; }
};

// What the save held when it was made: the diamonds left and whether position 12 was bought.
struct SaveProbe final : Nerith::Framework::RecordHelper::IRecorderHandler {
    // Empty until the end of the fixture's constructor, so saves made while the world is being
    // built leave no entry.
    std::function<std::string()> snapshot;
    std::vector<std::string> saves;
    void Load(const Nerith::Framework::RecordHelper::GameRecord &) override {}
    // Writes nothing into the record. The call serves as the signal that a save is being made, and
    // the game state at that moment is noted.
    void Save(Nerith::Framework::RecordHelper::GameRecord &) override {
        if (snapshot) saves.push_back(snapshot());
    }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }
};

// The world's wallet, spent the way the game spends: each payment is a saved change of its own.
struct SavingAccount final : ITenantAccount {
    FakeAccount *wallet = nullptr;
    std::int32_t GlobalPlayerLevel() const override { return wallet->GlobalPlayerLevel(); }
    double GetCurrentEmployeeBuffFactor(EmployeeBuffType t) const override { return wallet->GetCurrentEmployeeBuffFactor(t); }
    bool CheckByLogical(const std::vector<std::shared_ptr<ConditionBase>> &c, LogicalOperator op) const override {
        return wallet->CheckByLogical(c, op);
    }
    bool CheckCurrency(const GameCurrencyNum &c) const override { return wallet->CheckCurrency(c); }
    void CostCurrency(const GameCurrencyNum &c) override {
        // The transaction is a local that ends after the wallet has paid, so the payment is in
        // place when it closes. A caller that wants the payment and its result in one save has to
        // hold a transaction of its own around both.
        Nerith::Framework::RecordHelper::RecordTransaction t(Nerith::Framework::RecordHelper::ETransactionName::CostCurrency);
        wallet->CostCurrency(c);
    }
    void AddCurrency(const GameCurrencyNum &c) override { wallet->AddCurrency(c); }
    std::int64_t GetCurrency(GameCurrencyType t) const override { return wallet->GetCurrency(t); }
};

std::shared_ptr<TenantGridData> position(std::int32_t id, bool initUnlock, std::int32_t previewLevel,
                                         std::vector<GameCurrencyNum> costs) {
    auto p = std::make_shared<TenantGridData>();
    p->Id = id;
    p->InitUnlock = initUnlock;
    if (previewLevel > 0) p->PreviewConditions = {playerLevelAtLeast(previewLevel)};
    p->UnlockCurrencyNum = std::move(costs);
    // Looks at the stored list, because costs has just been moved from. A position that has no
    // price and is not open from the start becomes a pack position, and the fixture's player level
    // of 1 does not meet its condition of level 3.
    if (p->UnlockCurrencyNum.empty() && !initUnlock) p->UnlockConditions = {playerLevelAtLeast(3)};
    return p;
}

// Room 1001 of level 101 (fame 2) and a grid row of twelve positions for four offered tenants: 11 open from
// the start, 12 for 50 diamonds, 13 through the pack, 14 for cash once the player reaches level 9. Tenant 3
// needs 5 fame points, tenant 4 6; the free refresh cools down for 600 s and a paid one costs 20 diamonds.
struct GridTest : ::testing::Test {
    // Members are destroyed in reverse order, so this has to stay declared above the world.
    SaveProbe probe; // outlives the world's save system
    TenantWorld w;
    SamplePages pages;
    FakeGrid fake;
    FakeFacilities facilities;
    SavingAccount account;
    FakeZone *room = nullptr;

    // The fakes are installed and the tables filled before the world is initialised; the offered
    // list goes in after that and before level 101 is entered. Tests later change rows through the
    // same shared pointers, before they open the page.
    GridTest() {
        fake.world = &w;
        fake.pages = &pages;
        AppLogic::TenantGridServices::Install(&fake);
        AppLogic::ListingServices::Install(&facilities);
        Nerith::Framework::RecordHelper::RecordManager::AddRecorderHandler(&probe);
        auto level = std::make_shared<SimLevelInfo>();
        level->Id = 101;
        // The same 1 is the key under which this file stores or looks up the grid row, the offered
        // list and the bought positions.
        level->CountryId = 1;
        w.tables->SimLevels[101] = level;
        auto config = std::make_shared<cfg::Hearthold::TenantSystemConfig>();
        config->TenantListAdRefreshCd = 600;
        config->TenantFreshPriceOne = GameCurrencyNum(GameCurrencyType::Diamond, 20);
        w.tables->SystemConfig = config;
        auto grid = std::make_shared<TenantLevelGridData>();
        grid->LevelGridData = {position(11, true, 0, {}), position(12, false, 1, {GameCurrencyNum(GameCurrencyType::Diamond, 50)}),
                               position(13, false, 1, {}), position(14, false, 9, {GameCurrencyNum(GameCurrencyType::Cash, 10)})};
        // Eight more open positions make twelve, one for each cell. With four tenants on offer,
        // the last eight cells have nobody to show.
        for (int id = 15; id <= 22; ++id) grid->LevelGridData.push_back(position(id, true, 0, {}));
        w.tables->Grids[1] = grid;
        w.quality(TenantQualityType::C, 3).LevelData[0]->SignRequire = 5;
        w.quality(TenantQualityType::B, 3).LevelData[0]->SignRequire = 6;
        w.tenant(1);
        w.tenant(2);
        w.tenant(3, TenantQualityType::C);
        w.tenant(4, TenantQualityType::B);
        room = &w.zone(1001);
        room->fame = 2;
        w.sim.entered = {101};
        // Level 1 reaches the preview level of positions 12 and 13, but not the 9 of position 14.
        w.account.level = 1;
        account.wallet = &w.account;
        w.tm.SetAccount(&account);
        w.init();
        offer({1, 2, 3, 4});
        w.tm.OnEnterLevel(101);
        // Set last, once the world is complete. While there is no grid archive for key 1, the
        // position counts as not bought, so the probe also works before the first unlock.
        probe.snapshot = [this] {
            const auto *bought = w.tm.TenantGridArchives().find(1);
            return std::to_string(w.account.wallet[GameCurrencyType::Diamond]) +
                   (bought && bought->TenantListIds.contains(12) ? " bought" : " not bought");
        };
    }
    // The installed services point at members of this fixture, so they are taken back before those
    // members die; otherwise later code could call into destroyed objects.
    ~GridTest() override {
        AppLogic::TenantGridServices::Install(nullptr);
        AppLogic::ListingServices::Install(nullptr);
    }

    void offer(std::vector<std::int32_t> ids) {
        TenantListArchive list(1);
        list.TalentListIds = std::move(ids);
        // The 600 s cooldown counts from this time, and a value this far in the past has long run
        // out.
        list.AdsFreshTimes = -1'000'000;   // the free refresh is ready
        w.tm.TenantListArchives().insert_or_assign(1, list);
    }
    // SetData comes second because the page object is fetched from the manager after it opens.
    // Lines recorded while opening are cleared, so a test sees what its own actions cause. The
    // result is null if the page did not open, hence the ASSERT_NE in the tests.
    AppLogic::TenantGridPage *Open(TenantGridPageFrom from = TenantGridPageFrom::Normal) {
        pages.ui->OpenPage(UIPageId::TenantGridPage, false);
        auto *page = pages.Page<AppLogic::TenantGridPage>(UIPageId::TenantGridPage);
        if (page) page->SetData(room, from);
        fake.calls.clear();
        return page;
    }
    // Meant for a filled slot: at throws past the end, and a slot whose reference is null has to
    // be read from the list itself.
    static TenantGridCell &cell(AppLogic::TenantGridPage &page, std::size_t i) { return *page.TenantGridCellList.at(i); }
    // A missing object counts as hidden, so an EXPECT_FALSE on shown also passes for an unset
    // reference. The text helper returns a marker in that case.
    static bool shown(engine::GameObject *go) { return go && go->activeSelf(); }
    template <class C> static bool shown(const engine::Ref<C> &c) { return c && c->gameObject().activeSelf(); }
    static bool shown(const engine::Ref<engine::GameObject> &go) { return shown(go.get()); }
    static std::string text(const engine::Ref<engine::Text> &t) { return t ? t->text : "<missing>"; }
    // Which state root of a cell shows: "unlocked", "preview", "locked", "unlock", or "" for none.
    static std::string root(TenantGridCell &c) {
        // Names are joined without a break, so two roots showing at once read like
        // "unlockedlocked" and fail the comparison. Each check thus also proves that the other
        // roots are hidden.
        std::string out;
        if (shown(c.UnlockState)) out += "unlocked";
        if (shown(c.PreviewState)) out += "preview";
        if (shown(c.LockState)) out += "locked";
        if (shown(c.UnlockAnimation)) out += "unlock";
        return out;
    }
    static std::string signRoot(TenantGridCell &c) {
        std::string out;
        if (shown(c.SignRoot)) out += "signed";
        if (shown(c.UnSignRoot)) out += "unsigned";
        if (shown(c.ConditionUnreachRoot)) out += "unreached";
        if (shown(c.RoomTypeConditionUnreach)) out += "roomtype";
        return out;
    }
    // Asks the archive and not the cell, which tells a recorded unlock from one that is merely
    // displayed.
    bool bought(std::int32_t position) {
        const auto *grid = w.tm.TenantGridArchives().find(1);
        return grid && grid->TenantListIds.contains(position);
    }
};

// The suite shares its name with AppLogic::TenantGridPage, so in this namespace the page type
// needs its AppLogic prefix and cannot have a using declaration like the types above.
struct TenantGridPage : GridTest {};

// ---- Refresh area --------------------------------------------------------------------------------------------

TEST_F(TenantGridPage, TheRefreshAreaShowsExactlyOneOfTheFreeAndTheAdButton) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(page->BtnFreeFreshTenant));
    EXPECT_FALSE(shown(page->adEventBtn));
    EXPECT_EQ(text(page->textSingleCurrencyValue), "20");

    w.gameNow += 5;
    // The list has nothing new to roll: the free refresh stays for later.
    page->BtnFreeFreshTenant->onClick.invoke();
    EXPECT_TRUE(shown(page->BtnFreeFreshTenant));
    EXPECT_EQ(fake.count("toast Tenant_Grid_Refresh_NoChange"), 1);
    // A free refresh spent starts the cooldown.
    w.tm.GetTenantListByCountryId().AdsFreshTimes = w.gameNow;
    // The time was written straight into the archive because no roll can happen with this list. No
    // time has passed since, so the text shows the full 600 s.
    page->RefreshData(false);
    EXPECT_FALSE(shown(page->BtnFreeFreshTenant));
    EXPECT_TRUE(shown(page->adEventBtn));
    EXPECT_EQ(text(page->TimeLeft), "600s/0");
    // The cooldown text follows the page's refreshes, not the clock.
    w.gameNow += 100;
    w.h.step(2);
    EXPECT_EQ(text(page->TimeLeft), "600s/0");
    page->RefreshData(false);
    EXPECT_EQ(text(page->TimeLeft), "500s/0");

    // 100 + 500 = 600 s have now passed, exactly the cooldown, so the limit itself already counts
    // as ready.
    w.gameNow += 500;
    page->RefreshData(false);
    EXPECT_TRUE(shown(page->BtnFreeFreshTenant));
    EXPECT_FALSE(shown(page->adEventBtn));
}

TEST_F(TenantGridPage, ARefreshThatWouldNotChangeTheListOffersNoAdAndTakesNoPrice) {
    // More than the price of 20, so an unchanged wallet shows a refusal and not a shortage.
    w.account.wallet[GameCurrencyType::Diamond] = 100;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    // The four tenants set up in this world are already on the list, so a roll has nothing new to
    // bring in. The test rests on this and stops if it no longer holds.
    ASSERT_FALSE(w.tm.WouldTenantListRefreshChange());
    page->OnClickAdRefresh();
    page->btnCurrencyPurchase->onClick.invoke();
    EXPECT_EQ(fake.count("ad "), 0);
    // One toast comes from the ad road and one from the paid road. The next line makes sure that
    // neither used a different id, which the prefix count alone would let through.
    EXPECT_EQ(fake.count("toast Tenant_Grid_Refresh_NoChange"), 2);
    EXPECT_EQ(fake.count("toast Tenant_Grid_Refresh_NoChange other id"), 0);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 100);
    EXPECT_EQ(w.tm.GetTenantBtnCountArchiveByLevelId(101).GemsClickTimes, 0);
    EXPECT_TRUE(w.services.quickPages.empty());
}

TEST_F(TenantGridPage, TheNextDayCountdownIsRewrittenEveryFrameAndThePowerIsSpareGeneration) {
    fake.power = 42;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    w.h.step();
    EXPECT_EQ(text(page->nextday_refresh_TXT), "resets in 3600s/00");
    // Changed without a RefreshData call: one frame is enough for the new value, unlike the
    // cooldown text, which waits for a refresh.
    fake.secondsToNextDay = 59;
    w.h.step();
    EXPECT_EQ(text(page->nextday_refresh_TXT), "resets in 59s/00");
    EXPECT_EQ(page->powerHaveText->_currValue, 42);
}

// ---- Cells ---------------------------------------------------------------------------------------------------

TEST_F(TenantGridPage, EachPositionShowsItsStateAndCellsPastTheListStayUnfilled) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->TenantGridCellList.size(), 12u);
    // Cell i shows position 11 + i. Position 12 has reached its preview level of 1 and waits for
    // its price, while position 14 needs level 9 and stays locked.
    EXPECT_EQ(root(cell(*page, 0)), "unlocked");
    EXPECT_EQ(root(cell(*page, 1)), "unlock");
    EXPECT_TRUE(shown(cell(*page, 1).BtnUnlock));
    EXPECT_FALSE(shown(cell(*page, 1).PurchasePack));
    EXPECT_EQ(text(cell(*page, 1).UnlockDiamond_TXT), AppLogic::FormatUtility::FormatDiamond(50));
    EXPECT_EQ(root(cell(*page, 2)), "unlock");
    EXPECT_TRUE(shown(cell(*page, 2).PurchasePack));
    EXPECT_FALSE(shown(cell(*page, 2).BtnUnlock));
    EXPECT_FALSE(shown(cell(*page, 2).BtnDirectUnlock));
    EXPECT_EQ(root(cell(*page, 3)), "locked");
    for (std::size_t i = 4; i < 12; ++i) EXPECT_EQ(root(cell(*page, i)), "") << i;

    // A shorter list leaves the cells past it as they were and forgets their positions.
    offer({1});
    // One offered tenant now fills one cell. Cell 1 still looks buyable but its model is gone, so
    // the click below must neither start an unlock nor take the 50, though 100 diamonds are held.
    page->RefreshData(false);
    EXPECT_EQ(root(cell(*page, 1)), "unlock");
    EXPECT_EQ(cell(*page, 1).GridModel(), nullptr);
    w.account.wallet[GameCurrencyType::Diamond] = 100;
    cell(*page, 1).BtnUnlock->onClick.invoke();
    EXPECT_FALSE(cell(*page, 1).IsUnlockRunning());
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 100);
}

TEST_F(TenantGridPage, ACellOfAnotherKindInTheTemplateIsLeftUnfilled) {
    // The template's second cell slot points at an object that is no grid cell.
    auto &doc = pages.Template("UIPages_TenantGridPage")->document;
    // Depth-first search by object name. It is a std::function because the lambda calls itself
    // through the captured name. The result points into the template's document and is null when
    // no object bears the name.
    std::function<const engine::data::Json *(const engine::data::Json &, const std::string &)> findObj =
        [&](const engine::data::Json &o, const std::string &name) -> const engine::data::Json * {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            for (const auto &c : o["children"])
                if (const auto *f = findObj(c, name)) return f;
        return nullptr;
    };
    const auto *other = findObj(doc.at("objects").at(0), "TenantGridCell1");
    ASSERT_NE(other, nullptr);
    engine::data::Json ref = engine::data::Json::object();
    ref["$ref"] = other->at("id");
    // Edits the template in place, so it has to come before Open, which builds the page from it.
    // Replacing the reference at index 1 keeps the list at twelve entries.
    for (auto &c : doc.at("objects").at(0).at("components"))
        if (c.at("type") == "TenantGridPage") c.at("fields").at("TenantGridCellList").at(1) = ref;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->TenantGridCellList.size(), 12u);
    EXPECT_EQ(page->TenantGridCellList[1].get(), nullptr);
    EXPECT_EQ(root(cell(*page, 0)), "unlocked");
    // The empty slot does not shift the others: cell 2 still shows position 13.
    EXPECT_EQ(root(cell(*page, 2)), "unlock");
}

TEST_F(TenantGridPage, AnOpenPositionShowsItsTenantAndTheSignStateInThisRoom) {
    // Index 1 holds tenant 2, and the cast is there to change a row the table treats as const. A
    // required level of 102 against the room's level 101 gives the room type state.
    std::const_pointer_cast<Tenant>(w.tables->Tenants[1])->SignLevelRequire = 102;   // tenant 2 is for a later level
    FakeZone &other = w.zone(1002);
    // Tenants 1, 3 and 2 take the first three cells, one for each state checked first. Positions
    // 12 and 13 are opened below so that their cells show tenants instead of an unlock button.
    offer({1, 3, 2, 4});
    w.tm.OnEnterLevel(101);
    w.tables->Grids[1]->LevelGridData[1]->InitUnlock = true;
    w.tables->Grids[1]->LevelGridData[2]->InitUnlock = true;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(signRoot(cell(*page, 0)), "unsigned");
    EXPECT_EQ(text(cell(*page, 0).Rent), std::to_string(w.model(1).TenantRent()));
    // Points held over points needed, here the room's fame of 2 against 0. The text is written
    // even though its root is hidden.
    EXPECT_EQ(text(cell(*page, 0).ConditionUnreachText), "2/0");
    EXPECT_EQ(signRoot(cell(*page, 1)), "unreached");
    EXPECT_EQ(text(cell(*page, 1).ConditionUnreachText), "2/5");
    EXPECT_EQ(signRoot(cell(*page, 2)), "roomtype");

    // Signed in room 1002 and not in the room the page was opened for; after a refresh the cell
    // shows signed all the same.
    w.sign(1, other);
    page->RefreshData(false);
    EXPECT_EQ(signRoot(cell(*page, 0)), "signed");
}

TEST_F(TenantGridPage, OnlyARefreshLetsTheOpenCellsPlayTheirClip) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    // Opening leaves the clip still, and the true passed to RefreshData starts it. Cell 1 is
    // waiting for its unlock and takes no part.
    EXPECT_FALSE(cell(*page, 0).gridCellSimpleAnimation->IsPlaying());
    page->RefreshData(true);
    EXPECT_TRUE(cell(*page, 0).gridCellSimpleAnimation->IsPlaying());
    EXPECT_FALSE(cell(*page, 1).gridCellSimpleAnimation->IsPlaying());
}

// ---- Unlocking -----------------------------------------------------------------------------------------------

TEST_F(TenantGridPage, ACurrencyUnlockPaysAndRecordsInOneSaveAndBlocksTheCellForItsRoutine) {
    w.account.wallet[GameCurrencyType::Diamond] = 120;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    TenantGridCell &c = cell(*page, 1);
    // Emptied so that the list holds just the saves that follow the click.
    probe.saves.clear();
    c.BtnUnlock->onClick.invoke();
    // 120 - 50 = 70. Had the payment been saved apart from the purchase, "70 not bought" would
    // come first: a save in which the diamonds are gone and the position is still closed.
    EXPECT_EQ(probe.saves, std::vector<std::string>{"70 bought"});
    EXPECT_TRUE(shown(c.LockRoot));
    EXPECT_TRUE(shown(c.OpenState));
    EXPECT_FALSE(shown(c.BtnUnlock));
    EXPECT_TRUE(c.UnlockSimpleAnimation->IsPlaying());

    // No second unlock while one runs, by either road: the first one ends on its own time.
    w.h.stepFor(1.0);
    c.BtnUnlock->onClick.invoke();
    c.OnClick_BtnUnlock();
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 70);
    // 1.0 + 0.4 = 1.4 s is still inside the routine, and the 0.2 below makes 1.6 s, past its end.
    // A routine restarted by the clicks at 1.0 s would still be running then.
    w.h.stepFor(0.4);
    EXPECT_TRUE(shown(c.LockRoot));
    EXPECT_EQ(root(c), "unlock");
    w.h.stepFor(0.2);
    EXPECT_FALSE(shown(c.LockRoot));
    EXPECT_EQ(root(c), "unlocked");
    EXPECT_FALSE(c.IsUnlockRunning());
    // The position is open now, so a direct call must not pay again. Waiting 2 s outlasts the
    // routine, so a late payment would show as well.
    c.OnClick_BtnUnlock();
    w.h.stepFor(2);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 70);
    EXPECT_EQ(probe.saves.size(), 1u);
}

TEST_F(TenantGridPage, AShortageOpensTheQuickPageOfTheCostsCurrencyAndStartsNothing) {
    struct Case {
        GameCurrencyType type;
        std::int64_t have;
    };
    // 49 is one short of the price of 50. The price's currency is switched in the row before the
    // page opens, and Open clears the recorded calls, so one case cannot pass on the other's line.
    for (Case k : {Case{GameCurrencyType::Diamond, 49}, Case{GameCurrencyType::Cash, 0}}) {
        w.tables->Grids[1]->LevelGridData[1]->UnlockCurrencyNum = {GameCurrencyNum(k.type, 50)};
        w.account.wallet[k.type] = k.have;
        auto *page = Open();
        ASSERT_NE(page, nullptr);
        TenantGridCell &c = cell(*page, 1);
        c.BtnUnlock->onClick.invoke();
        // The amount passed on is the whole price of 50, not the single diamond missing in the
        // first case.
        EXPECT_TRUE(fake.has(std::string("quick ") + cfg::Hearthold::EnumName(k.type) + " 50"));
        EXPECT_FALSE(c.IsUnlockRunning());
        EXPECT_FALSE(shown(c.LockRoot));
        EXPECT_EQ(w.account.wallet[k.type], k.have);
        EXPECT_FALSE(bought(12));
        pages.ui->ClosePage(UIPageId::TenantGridPage, false);
    }
}

TEST_F(TenantGridPage, OnlyAPositionWaitingForItsUnlockIsPaidFor) {
    // Position 14 costs 10, so the money is there and it is the position's state that prevents the
    // payment.
    w.account.wallet[GameCurrencyType::Cash] = 100;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    TenantGridCell &locked = cell(*page, 3);   // position 14: its preview level is not reached
    // Calls the handler directly, as a locked cell does not offer its button. The routine does
    // start; what is withheld is the payment and the record, and after 1.6 s the cell is back to
    // locked.
    locked.OnClick_BtnUnlock();
    EXPECT_TRUE(locked.IsUnlockRunning());
    w.h.stepFor(1.6);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 100);
    EXPECT_FALSE(bought(14));
    EXPECT_EQ(root(locked), "locked");
    EXPECT_FALSE(shown(locked.LockRoot));
}

TEST_F(TenantGridPage, APackPositionLeadsToTheGridPackByItsPhase) {
    struct Case {
        GoodsItemLockPhase phase;
        const char *call;   // the pack page opened; null: none
    };
    // Expired leads to pack 16 without animation and Unlocked to pack 40 with it. Locked opens no
    // pack, logs an error and leaves the page open.
    for (Case k : {Case{GoodsItemLockPhase::Expired, "pack 16 click instant"}, Case{GoodsItemLockPhase::Unlocked, "pack 40 click"},
                   Case{GoodsItemLockPhase::Locked, nullptr}}) {
        fake.packPhase = k.phase;
        auto *page = Open();
        ASSERT_NE(page, nullptr);
        // Cleared after opening, so the log lines checked below come from the click.
        w.h.log().clear();
        cell(*page, 2).PurchaseBtn->onClick.invoke();
        EXPECT_TRUE(w.h.log().contains("没有购买过礼包"));
        EXPECT_EQ(w.h.log().contains(engine::LogLevel::Error, "状态异常"), k.call == nullptr);
        EXPECT_EQ(fake.count("pack "), k.call ? 1 : 0);
        if (k.call) {
            EXPECT_TRUE(fake.has(k.call));
        }
        EXPECT_EQ(fake.has("close TenantGridPage"), k.call != nullptr);
        EXPECT_FALSE(bought(13));
        pages.ui->ClosePage(UIPageId::TenantGridPage, false);
    }
}

TEST_F(TenantGridPage, ANoAdsAccountUnlocksAPackPositionAtOnce) {
    fake.noAds = true;
    // Diamonds are at hand so that an unchanged wallet shows the unlock is free.
    w.account.wallet[GameCurrencyType::Diamond] = 100;
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    TenantGridCell &c = cell(*page, 2);
    EXPECT_FALSE(shown(c.PurchasePack));
    ASSERT_TRUE(shown(c.BtnDirectUnlock));
    c.BtnDirectUnlock->onClick.invoke();
    // Checked before time moves on: the unlock is recorded at the click, and the 1.6 s below just
    // let the cell change over to its unlocked look.
    EXPECT_FALSE(shown(c.BtnDirectUnlock));
    EXPECT_TRUE(bought(13));
    EXPECT_TRUE(shown(c.OpenState));
    EXPECT_EQ(fake.count("pack "), 0);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 100);
    w.h.stepFor(1.6);
    EXPECT_EQ(root(c), "unlocked");
}

// ---- Leaving for a facility ----------------------------------------------------------------------------------

TEST_F(TenantGridPage, TheJumpPicksTheLowestLevelCashFacility) {
    // Facility 2 has the lowest level, 1, but is no cash facility. Facilities 3 and 4 tie at level
    // 2, and the one listed first wins.
    facilities.list = {{1, 3, true}, {2, 1, false}, {3, 2, true}, {4, 2, true}};
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TryGetUpgradeableFacilityId(), 3);
    page->OnJumpToFacility();
    // The comparison pins the order too: the page closes, the facility is selected, and the hint
    // comes last. A page opened the normal way selects with the dummy state.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close TenantGridPage", "select 1001 facility 3 forced dummy", "hint facility"}));

    // With no cash facility the page still closes, but nothing is selected and no hint starts.
    // Open is called again because the first jump closed the page.
    facilities.list = {{2, 1, false}};
    page = Open();
    page->OnJumpToFacility();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"close TenantGridPage"});
}

TEST_F(TenantGridPage, FromThePanelARoomOfAnotherLevelIsEnteredFirst) {
    facilities.list = {{5, 1, true}};
    // The target level is 102 while the room lies in 101, so the facility cannot be selected
    // straight away.
    fake.targetLevel = 102;
    auto *page = Open(TenantGridPageFrom::GameManger);
    ASSERT_NE(page, nullptr);
    page->OnJumpToFacility();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"enter level 101 GameManagerPage TenantGridPage"});
    // The selection waits in the continuation, and running it plays the part of the level having
    // been entered. Coming from the panel, the state is main instead of dummy.
    ASSERT_EQ(fake.levelEntries.size(), 1u);
    fake.levelEntries[0]();
    EXPECT_TRUE(fake.has("select 1001 facility 5 forced main"));

    // The target level is the room's own now, so there is nothing to enter: both pages close and
    // the selection follows at once.
    fake.targetLevel = 101;
    page = Open(TenantGridPageFrom::GameManger);
    page->OnJumpToFacility();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close TenantGridPage", "close plain GameManagerPage",
                                                    "select 1001 facility 5 forced main", "hint facility"}));
}

TEST_F(TenantGridPage, TheBackKeyClosesThePageAndIsConsumed) {
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(fake.has("close TenantGridPage"));
}

// ---- Finger hints --------------------------------------------------------------------------------------------

TEST_F(TenantGridPage, FingerHintsLeadNewPlayersToTheRefreshOrTheClosestUnreachedTenant) {
    // Positions 11 and 12..14 all open: tenants 1 and 2 can sign, 3 and 4 are short of fame.
    for (auto &p : w.tables->Grids[1]->LevelGridData) p->InitUnlock = true;
    // A room besides the page's own, where tenants are signed so that they stop being candidates
    // for a hint. UpdateWeakGuide notices the signings without a RefreshData in between.
    FakeZone &other = w.zone(1002);
    auto *page = Open();
    ASSERT_NE(page, nullptr);
    page->UpdateWeakGuide();
    EXPECT_TRUE(fake.calls.empty()) << "a tenant can sign here";

    w.sign(1, other);
    w.sign(2, other);
    fake.calls.clear();
    page->UpdateWeakGuide();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"hint unreach 3"});   // 5 - 2 before 6 - 2

    // With nobody left to sign or to work towards, the hint turns to the refresh button, unforced.
    w.sign(3, other);
    w.sign(4, other);
    fake.calls.clear();
    page->UpdateWeakGuide();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"hint refresh"});

    // This is the level the services report, separate from the account level that the position
    // conditions read. The tenants are as before, so it is the level of 21 that silences the hint.
    fake.playerLevel = 21;
    fake.calls.clear();
    page->UpdateWeakGuide();
    EXPECT_TRUE(fake.calls.empty());
}

} // namespace gridtest
