/*
 * Tests the smaller widgets of the operate page: the room, service and sign requirement lists, the
 * special shop panel and the fame stars. Each test builds one widget in code, puts its data in a
 * zone or in a fake tenant lookup, calls SetData, and reads the resulting texts, marks and active
 * flags. The fixture here adds a sim manager, a camera and a recording presentation to the page
 * fixture, because a service cell's jump selects a zone and opens a page. Lists on a recycling
 * grid need a frame step between SetData and reading their cells.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "cfg/rows/BuffInfo_PlayerLevel.h"
#include "engine/assets/AssetTypes.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollRect.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/DevZoneOperateServiceReqNew.h"
#include "game/sim/operate/DevZoneOperateSpecialType.h"
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"
#include "game/sim/operate/OperateZoneTenants.h"
#include "game/sim/operate/PlayerLevelStarCell.h"
#include "tests/game/sim/PresentationFixture.h"

namespace operatetest {
namespace {

using namespace AppLogic;

// Answers from two independent maps, one by zone id and one by tenant id. Filling only one of them
// shows which lookup a widget depends on: the room list test fills byZone, the service test
// byTenant.
struct FakeZoneTenants final : OperateZoneTenants {
    std::map<int, ZoneTenantReqs> byZone, byTenant;
    std::optional<ZoneTenantReqs> TenantOfZone(const DevZoneModel &zone) const override {
        auto it = byZone.find(zone.Id());
        // No entry gives an empty optional, while a default record gives an optional that holds a
        // value without requirements. The two cases differ for the caller. The record is copied
        // out, so later changes to the map don't reach a result already returned.
        return it == byZone.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<ZoneTenantReqs> TenantById(int id) const override {
        auto it = byTenant.find(id);
        return it == byTenant.end() ? std::nullopt : std::optional(it->second);
    }
};

class OperateZoneWidgets : public OperatePageTest {
public:
    OperateZoneWidgets() {
        // The lookups, the neighbours and the static Instance are given addresses of members, so
        // the destructor must clear what would outlive the fixture.
        OperateZoneTenants::Install(&tenantsView);
        sim.SetPresentationNeighbours(&presentation);
        AppLogic::SimManager::Instance = &sim;
        simCamera = engine::world().createObject("SimMainCamera")->addComponent<SimMainCamera>();
        simCamera->SetDisableMoves(false);
        sim.MainCamera = simCamera;
    }
    // This body runs before the base destructor, which is the one that deactivates the page. By
    // then Instance and the tenant lookup are null and the members of this class are gone, so
    // nothing run on the page's deactivation may rely on them.
    ~OperateZoneWidgets() override {
        AppLogic::SimManager::Instance = nullptr;
        OperateZoneTenants::Install(nullptr);
    }
    DevZoneModel &SignedRoom(int id) {
        // Two empty levels keep the room below its top level. Each room signed here gets the same
        // tenant member, so a test that needs two different tenants must bring its own.
        DevZoneModel &room = Zone(id, DevZoneType::SimpleRoom, {ZoneLevel({}), ZoneLevel({})});
        SignTenant(room, tenant);
        return room;
    }
    engine::GameObject *obj(const std::string &name, engine::GameObject *parent) {
        return engine::world().createUiObject(name, parent ? &parent->transform() : nullptr);
    }
    // A service panel with five cells, each with its texts, marks and jump button.
    DevZoneOperateServiceReqNew *ServicePanel() {
        auto *root = obj("Service", pageObject);
        auto *panel = root->addComponent<DevZoneOperateServiceReqNew>();
        panel->SignTalent = obj("SignTalent", root);
        panel->UnSignTalent = obj("UnSignTalent", root);
        panel->FitIcon = obj("FitIcon", root);
        panel->NOtFitIcon = obj("NOtFitIcon", root);
        for (int i = 0; i < 5; ++i) {
            auto *c = obj("Cell" + std::to_string(i), root);
            auto *cell = c->addComponent<DevZoneOperateServiceReqCell>();
            cell->devzoneMame = obj("Name", c)->addComponent<engine::Text>();
            cell->reqGrage = obj("Grade", c)->addComponent<engine::Text>();
            cell->Icon = obj("Icon", c)->addComponent<engine::Image>();
            cell->enough = obj("Yes", c);
            cell->NotEnough = obj("No", c);
            // Only the laundry type has a sprite, so one panel can show both a type with an icon
            // and one without.
            cell->devZoneSpritePairs = {{DevZoneType::LaundryRoom, laundryIcon}};
            panel->DevZoneOperateServiceReqCellList.push_back(cell);
        }
        return panel;
    }
    FakeTenant tenant;
    FakeZoneTenants tenantsView;
    simtest::FakePresentation presentation;
    AppLogic::SimManager sim;
    SimMainCamera *simCamera = nullptr;
    // The sprite is owned here and the reference below is built from it. Members are initialised
    // in declaration order, so swapping the two lines would read the pointer before it exists.
    std::unique_ptr<engine::Sprite> laundrySprite = std::make_unique<engine::Sprite>();
    engine::Ref<engine::Sprite> laundryIcon{laundrySprite.get()};
};

TEST_F(OperateZoneWidgets, ARoomWithoutATenantShowsOnlyTheUnsignedPanel) {
    DevZoneModel &room = Zone(4001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto *root = obj("RoomReq", pageObject);
    auto *panel = root->addComponent<DevZoneOperateRoomReq>();
    panel->SignTalent = obj("SignTalent", root);
    panel->UnSignTalent = obj("UnSignTalent", root);
    panel->FitIcon = obj("FitIcon", root);
    panel->NOtFitIcon = obj("NOtFitIcon", root);
    // A marker entry that SetData has to leave in place: for an unsigned room the panel returns to
    // its empty look but doesn't rebuild the list.
    panel->roomReqModels = {{true, 3, "kept", 1}};
    // The lookup does find a record for this zone, but an empty one. The unsigned look is thus
    // tested with the entry present.
    tenantsView.byZone[4001] = ZoneTenantReqs{};
    panel->SetData(page, room);
    EXPECT_FALSE(shown(panel->SignTalent.get()));
    EXPECT_TRUE(shown(panel->UnSignTalent.get()));
    // Neither verdict is shown, because with no tenant there is nothing to fit or not to fit.
    EXPECT_FALSE(shown(panel->FitIcon.get()) || shown(panel->NOtFitIcon.get()));
    ASSERT_EQ(panel->roomReqModels.size(), 1u); // the grid keeps what it had
    EXPECT_EQ(panel->roomReqModels[0].IconPath, "kept");

    // The service panel is checked on the same room and takes only the zone, not the page. No
    // tenant record is set up for it.
    auto *services = ServicePanel();
    services->SetData(room);
    EXPECT_TRUE(shown(services->UnSignTalent.get()));
    EXPECT_FALSE(shown(services->SignTalent.get()));
}

TEST_F(OperateZoneWidgets, RoomRequirementCellsNameTheirAnchorAndJumpToTheFacility) {
    DevZoneModel &room = SignedRoom(4002);
    room.TenantModel = &tenant;
    ZoneTenantReqs reqs;
    reqs.AllRoomMet = false;
    // One unmet requirement at level 4 and one met at level 2, so a single list shows both
    // backgrounds and the overall verdict is negative.
    reqs.Rooms = {{false, 4, "bed", 40021}, {true, 2, "tv", 40022}};
    tenantsView.byZone[4002] = reqs;
    // A vertical list in view with its cell template.
    auto *root = obj("RoomReq", pageObject);
    auto *view = obj("View", root);
    // The view must have a real size, since a recycling grid creates cells for the visible area
    // only. Two cells 140 high need 280 of the 400 even when stacked, so both are live and can be
    // counted.
    view->rectTransform()->sizeDelta = {600, 400};
    auto *scroll = view->addComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = obj("Content", view)->rectTransform();
    auto *tmpl = obj("Cell", root);
    tmpl->rectTransform()->sizeDelta = {120, 140};
    auto *tmplCell = tmpl->addComponent<DevZoneOperateRoomReqCell>();
    tmplCell->BgNotEnough = obj("BgNotEnough", tmpl);
    tmplCell->BgEnough = obj("BgEnough", tmpl);
    tmplCell->reqLevl = obj("Level", tmpl)->addComponent<engine::Text>();
    // The template is the source for the grid's cells and is itself hidden, so it doesn't appear
    // as an extra one.
    tmpl->setActive(false);
    auto *grid = view->addComponent<engine::RecyclingGrid>();
    // The panel is added and wired under an inactive root and activated before SetData, so it
    // doesn't start with its grid and template still unset.
    root->setActive(false);
    auto *panel = root->addComponent<DevZoneOperateRoomReq>();
    panel->RoomReqScroller = grid;
    panel->roomReqCell = tmpl;
    panel->roomReqCellRect = tmpl->rectTransform();
    panel->FitIcon = obj("FitIcon", root);
    panel->NOtFitIcon = obj("NOtFitIcon", root);
    root->setActive(true);
    panel->SetData(page, room);
    // The cells are read after a step, not straight after SetData.
    h.step();
    EXPECT_TRUE(shown(panel->NOtFitIcon.get()));
    EXPECT_FALSE(shown(panel->FitIcon.get()));
    ASSERT_EQ(grid->activeCells().size(), 2u);
    auto *first = dynamic_cast<DevZoneOperateRoomReqCell *>(grid->cellAt(0));
    auto *second = dynamic_cast<DevZoneOperateRoomReqCell *>(grid->cellAt(1));
    ASSERT_TRUE(first && second);
    // The anchor is a fixed prefix plus the cell's position from 0. The second cell gets one too,
    // although its requirement is met.
    EXPECT_EQ(first->TutorialAnchorId, "未满足的设施0");
    EXPECT_EQ(second->TutorialAnchorId, "未满足的设施1");
    EXPECT_TRUE(shown(first->BgNotEnough.get()));
    EXPECT_FALSE(shown(first->BgEnough.get()));
    EXPECT_TRUE(shown(second->BgEnough.get()));
    EXPECT_EQ(first->reqLevl->text, "4");
    // Starting on the tenant tab makes the jump observable: if the page were on the room tab
    // already, the check below would pass without a click having any effect.
    page->pageIndex = DevZoneOperateTabType::Tenant;
    first->OnJumpClick();
    EXPECT_EQ(page->pageIndex, DevZoneOperateTabType::Room);
}

TEST_F(OperateZoneWidgets, ServiceCellsShowTheRequirementsTheirIconsAndJumpOnlyWhenUnmet) {
    DevZoneModel &room = SignedRoom(4003);
    DevZoneModel &laundry = Zone(4004, DevZoneType::LaundryRoom, {ZoneLevel({}), ZoneLevel({})});
    laundry.CurrentState = DevZoneState::Operational;
    DevZoneModel &gym = Zone(4005, DevZoneType::Gym, {ZoneLevel({}), ZoneLevel({})});
    gym.CurrentState = DevZoneState::Operational;
    ZoneTenantReqs reqs;
    reqs.AllServiceMet = false;
    // Three cases: unmet with a known zone, met with a known zone, and unmet without a zone. Only
    // the first has both things a jump needs.
    reqs.Services = {{"Laundry", "Lv.3", false, &laundry, DevZoneType::LaundryRoom},
                     {"Gym", "Lv.1", true, &gym, DevZoneType::Gym},
                     {"Gym2", "Lv.2", false, nullptr, DevZoneType::Gym}};
    // Stored under the tenant's id, with the zone map left empty, so the cells can be filled only
    // if the panel looks up the signed tenant and not the room.
    tenantsView.byTenant[7] = reqs;
    auto *panel = ServicePanel();
    panel->SetData(room);
    EXPECT_TRUE(shown(panel->SignTalent.get()));
    EXPECT_TRUE(shown(panel->NOtFitIcon.get()));
    EXPECT_FALSE(shown(panel->FitIcon.get()));
    // Three requirements for five prepared cells: the first three are switched on and the two left
    // over are hidden.
    const bool expectShown[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(&panel->DevZoneOperateServiceReqCellList[i]->gameObject()), expectShown[i]) << i;
    auto *unmet = panel->DevZoneOperateServiceReqCellList[0].get();
    auto *met = panel->DevZoneOperateServiceReqCellList[1].get();
    EXPECT_EQ(unmet->devzoneMame->text, "Laundry");
    EXPECT_EQ(unmet->reqGrage->text, "Lv.3");
    EXPECT_EQ(unmet->reqGrage->color.r, unmet->redColor.r);
    EXPECT_EQ(met->reqGrage->color.g, met->greenColor.g);
    EXPECT_TRUE(shown(unmet->NotEnough.get()) && !shown(unmet->enough.get()));
    EXPECT_EQ(unmet->Icon->sprite.get(), laundryIcon.get());
    EXPECT_EQ(met->Icon->sprite.get(), nullptr); // no pair for a gym

    // The clicks that must do nothing come first, while no zone is selected. After the successful
    // jump a wrong selection would be harder to tell from the right one.
    met->OnJumpClick();
    panel->DevZoneOperateServiceReqCellList[2]->OnJumpClick(); // unmet, but its zone is unknown
    EXPECT_EQ(sim.SelectedDevZone, nullptr);
    unmet->OnJumpClick();
    EXPECT_EQ(sim.SelectedDevZone, &laundry);
    // The front line is the first thing the presentation was asked for, so this also shows that no
    // earlier click opened a page.
    EXPECT_EQ(presentation.calls.front(), "open DevZoneOperatePage from 1 animated");
    EXPECT_EQ(simCamera->cameraStateStack.size(), 1u);
}

TEST_F(OperateZoneWidgets, TheSpecialShopPanelShowsItsBuffCostAndTopLevel) {
    struct Case {
        const char *name;
        DevZoneType type;
        bool topLevel, withCost;
        const char *cost, *now, *next;
        bool cashIcons;
    };
    // The expected texts are 100 plus the buff. A cash shop with buffs 25 and 40 shows x125% and
    // x140%; an experience shop with 10 and 20 shows x110% and x120%. The top level and a missing
    // cost both show "0" as the price, but only the top level hides the button.
    const Case cases[] = {
        {"cash shop", DevZoneType::Level1Shop, false, true, "100", "x125%", "x140%", true},
        {"experience shop", DevZoneType::Level1Market, false, true, "100", "x110%", "x120%", false},
        {"at the top level", DevZoneType::Level1Shop, true, false, "0", "x125%", "x140%", true},
        {"without a cost", DevZoneType::Level1Shop, false, false, "0", "x125%", "x140%", true},
    };
    int id = 4100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameCurrencyNum> cost;
        if (c.withCost) cost = {Cash(100)};
        using Levels = simtest::SimModelTest::Levels;
        // A single level means the zone is already at its top; a second one leaves something to
        // upgrade to.
        const Levels levels = c.topLevel ? Levels{ZoneLevel({}, {}, cost)} : Levels{ZoneLevel({}, {}, cost), ZoneLevel({}, {}, cost)};
        // The id is raised before use, so each case gets a new zone, 4101 to 4104, and no state
        // carries over from the previous row.
        DevZoneModel &shop = Zone(++id, c.type, levels);
        // Both kinds of buff are set on every shop, with four different numbers, so a panel that
        // reads the wrong kind or the wrong level shows a wrong text.
        shop.TotalCashBuff = 25;
        shop.CashBuffNextLevel = 40;
        shop.TotalTenantExp = 10;
        shop.TenantExpNextLevel = 20;
        // The page must get the shop first, because the panel is given only the page and takes its
        // zone from there.
        page->SetData(shop, false);
        auto *root = obj("Special" + std::to_string(id), pageObject);
        auto *panel = root->addComponent<DevZoneOperateSpecialType>();
        panel->BtnUpgrade = obj("BtnUpgrade", root)->addComponent<engine::Button>();
        panel->ImgMaxLevelMark = obj("Max", root);
        panel->NextLevelRoot = obj("NextLevelRoot", root);
        panel->TextSelectedTargetCostValue = obj("Cost", root)->addComponent<engine::Text>();
        panel->CurrentBuffValue = obj("Now", root)->addComponent<engine::Text>();
        panel->NextLevelBuffValue = obj("Next", root)->addComponent<engine::Text>();
        panel->CurrentCashIcon = obj("CashNow", root);
        panel->CurrentTenantExp = obj("ExpNow", root);
        panel->_rectCashTxt = obj("CashTxt", root);
        panel->_TenantExpTxt = obj("ExpTxt", root);
        panel->SetData(*page);
        EXPECT_EQ(shown(panel->ImgMaxLevelMark.get()), c.topLevel);
        EXPECT_EQ(shown(&panel->BtnUpgrade->gameObject()), !c.topLevel);
        EXPECT_EQ(shown(panel->NextLevelRoot.get()), !c.topLevel);
        EXPECT_EQ(panel->TextSelectedTargetCostValue->text, c.cost);
        EXPECT_EQ(panel->CurrentBuffValue->text, c.now);
        EXPECT_EQ(panel->NextLevelBuffValue->text, c.next);
        EXPECT_EQ(shown(panel->CurrentCashIcon.get()), c.cashIcons);
        EXPECT_EQ(shown(panel->_rectCashTxt.get()), c.cashIcons);
        EXPECT_EQ(shown(panel->CurrentTenantExp.get()), !c.cashIcons);
        EXPECT_EQ(shown(panel->_TenantExpTxt.get()), !c.cashIcons);
    }
}

TEST_F(OperateZoneWidgets, FameStarsFillByTheWholeAndPartOfTheZonesFame) {
    DevZoneModel &room = Zone(4201, DevZoneType::SimpleRoom, {ZoneLevel({}), ZoneLevel({})});
    Facility(room, 42011, {FacilityLevel({}), FacilityLevel({})}); // not at its top level
    // Together a fame of 7.40. The stars stand for groups of five, so 7 is the second group with 2
    // stars full, and the remaining 40 percent fill the third star to 0.4.
    room.TotalFameValueIntegerPart = 7;
    room.TotalFameValuePercentagePart = 40;
    std::vector<PlayerLevelStarCell *> stars;
    for (int i = 1; i <= 5; ++i) {
        auto *go = obj("Star" + std::to_string(i), pageObject);
        auto *star = go->addComponent<PlayerLevelStarCell>();
        star->index = i;
        star->TextPropertyValue = obj("Text", go)->addComponent<engine::Text>();
        star->process = obj("Fill", go)->addComponent<engine::Image>();
        star->SetData(room, false);
        stars.push_back(star);
    }
    const float fills[] = {1, 1, 0.4f, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(stars[i]->Fill, fills[i]);
        EXPECT_EQ(stars[i]->SpritePair, 2);
        // Only the partly filled star shows its percentage; full and empty ones hide the text.
        EXPECT_EQ(shown(&stars[i]->TextPropertyValue->gameObject()), i == 2);
    }
    EXPECT_EQ(stars[2]->TextPropertyValue->text, "40%");
    // The current index counts from 0, so 2 is the third star, whose own index field is 3.
    EXPECT_EQ(PlayerLevelStarCell::GetCurrentIndex(room), 2);

    // At the top fame every star is full; the pair follows the zone's highest fame, none past 15.
    struct Case {
        int maxFame, pair;
    };
    // Each group of five has its own sprite pair: a highest fame of 5 gives pair 1, 10 gives 2 and
    // 15 gives 3. 16 would be a fourth group, which has no pair, and gives 0.
    const Case cases[] = {{5, 1}, {10, 2}, {15, 3}, {16, 0}};
    int id = 4210;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxFame);
        // The buff value is in hundredths, so a highest fame of 5 is entered as 500; the assertion
        // below checks that conversion before the star is tested. The zone has one level and no
        // facilities, so it is already at its top.
        DevZoneModel &top = Zone(++id, DevZoneType::SimpleRoom, {ZoneLevel({Buff<BuffInfo_PlayerLevel>(c.maxFame * 100)})});
        ASSERT_EQ(top.GetMaxTotalPlayerLevel(), c.maxFame);
        auto *star = obj("TopStar", pageObject)->addComponent<PlayerLevelStarCell>();
        star->index = 4;
        star->SetData(top, true);
        EXPECT_FLOAT_EQ(star->Fill, 1);
        EXPECT_EQ(star->SpritePair, c.pair);
    }
}

// A sign-requirement cell as the list sees it.
struct FakeSignCell final : engine::Behaviour, TenantSignReqCellView {
    // Stores the pointer as given, without owning it, so the test can compare addresses and not
    // just contents.
    const DevZoneSignRequireModel *requirement = nullptr;
    int shakes = 0;
    void SetData(AppLogic::DevZoneOperatePage *, const DevZoneSignRequireModel *r) override { requirement = r; }
    void PlayShakeAnim() override { ++shakes; }
    // Names the base class for the type registry, under which this test type is registered before
    // use.
    static void describe(engine::data::Describe<FakeSignCell> &d) { d.base<engine::Behaviour>(); }
};

TEST_F(OperateZoneWidgets, SignRequirementCellsTakeTheZonesRequirementsAndShakeTogether) {
    DevZoneModel &room = Zone(4301, DevZoneType::SimpleRoom, {ZoneLevel({}), ZoneLevel({})});
    std::vector<std::shared_ptr<TenantRoomRequireInfo>> reqs;
    // The same category twice, at levels 2 and 3. The size check below makes sure they stay two
    // requirements and are not merged into one.
    for (auto [category, level] : {std::pair{FacilityCategory::Bed, 2}, std::pair{FacilityCategory::Bed, 3}}) {
        reqs.push_back(std::make_shared<TenantRoomRequireInfo>());
        reqs.back()->Type = category;
        reqs.back()->Level = level;
    }
    InfoOf(room).MiniSignFacilityReq = reqs;
    Facility(room, 43011, {FacilityLevel({}), FacilityLevel({})});
    ASSERT_EQ(room.GetDevZoneSignRequireModels().size(), 2u);
    // The registry is shared by the whole process, so the type is added only if it isn't there
    // yet; the test may run more than once in one process.
    if (!engine::data::TypeRegistry::instance().find("FakeSignCell"))
        engine::data::TypeRegistry::instance().add<FakeSignCell>("FakeSignCell");
    auto *root = obj("SignReq", pageObject);
    auto *view = obj("View", root);
    view->rectTransform()->sizeDelta = {600, 400};
    auto *scroll = view->addComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = obj("Content", view)->rectTransform();
    auto *tmpl = obj("Cell", root);
    tmpl->rectTransform()->sizeDelta = {120, 140};
    tmpl->addComponent<DevZoneOperateTenantSignReqGridCell>();
    // The fake sits on a child of the template and not next to the grid cell, so View() has to
    // find it below the cell.
    obj("Inner", tmpl)->addComponent<FakeSignCell>();
    tmpl->setActive(false);
    auto *grid = view->addComponent<engine::RecyclingGrid>();
    root->setActive(false);
    auto *panel = root->addComponent<DevZoneOperateTenantSignReq>();
    panel->RoomReqScroller = grid;
    panel->signReqCell = tmpl;
    panel->signReqCellRect = tmpl->rectTransform();
    root->setActive(true);
    panel->SetData(page, room);
    // The list of models is complete as soon as SetData returns; the grid's cells are counted only
    // after the step below.
    ASSERT_EQ(panel->roomReqModels.size(), 2u);
    h.step();
    ASSERT_EQ(grid->activeCells().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto *cell = dynamic_cast<DevZoneOperateTenantSignReqGridCell *>(grid->cellAt(i));
        ASSERT_NE(cell, nullptr);
        // Compares addresses: each cell must point at the zone's own model at the same position. A
        // copy with equal contents would fail here.
        EXPECT_EQ(static_cast<FakeSignCell *>(cell->View())->requirement, &room.GetDevZoneSignRequireModels()[i]);
    }
    panel->PlayCellShakeAnim();
    // One call must reach every live cell exactly once; a count of 0 would mean a cell was
    // skipped, 2 that it was shaken twice.
    for (auto *cell : grid->activeCells()) {
        auto *fake = dynamic_cast<DevZoneOperateTenantSignReqGridCell *>(cell);
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(static_cast<FakeSignCell *>(fake->View())->shakes, 1);
    }
}

} // namespace
} // namespace operatetest
