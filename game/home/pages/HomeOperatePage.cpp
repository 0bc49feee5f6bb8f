/*
 * Runs the page for one home zone and switches between a build, an upgrade and a park view by what
 * the zone model reports. SetData stores the model and RefreshView picks the view, whose Update
 * methods read the model afresh and write it into widgets found by path. In the park view, cells
 * bind to the zone's facilities, and CurrentSelectedFacilityId drives the info panel and the
 * unlock, park and sale taps. Taps change the game through the home manager, while bus events
 * redraw cells and panel after a car is bought or sold. Models are held by plain pointer and must
 * outlive their use here.
 */
#include "cfg/TbHomeFacilityTypeData.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_HistoryMapId.h"
#include "cfg/rows/Condition_HomeDevZoneLevel.h"
#include "cfg/rows/HomeCarData.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeFacilityInfo.h"
#include "cfg/rows/HomeFacilityLevelInfo.h"
#include "cfg/rows/HomeFacilityTypeData.h"
#include "cfg/rows/HomeFacilityTypeLevelInfo.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/config/TableManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/home/pages/HomePageKit.h"
#include "game/framework/events/EventBus.h"
#include "game/home/pages/HomePages.h"
#include "game/messages/GuideEvents.h"

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using namespace HomePageKit;

namespace {
constexpr std::int32_t kHouseId = 101;
constexpr std::int32_t kUI_Dummy = 0;

// Pads to two digits so that the result can be appended to a text key: 3 gives "03" and 12 stays
// "12".
std::string twoDigits(std::int32_t n) {
    return engine::textfmt::format("{0:00}", {engine::textfmt::Arg(n)}).text;
}

// The name of a zone a condition asks for: the house has a name of its own.
std::string zoneName(std::int32_t id) {
    if (id == kHouseId)
        return text("Home_Name_House");
    // With no home manager or no model for the id, the bare number is returned, so a condition
    // line still names something.
    auto *z = home() ? home()->DevZoneModel(id) : nullptr;
    return z ? text(z->NameIdt()) : std::to_string(id);
}

std::string levelName(std::int32_t levelId) {
    return home() ? home()->N().LevelName(levelId) : std::to_string(levelId);
}

// The line of one unmet condition; empty for a kind the page does not describe.
std::string conditionLine(const cfg::Hearthold::ConditionBase &c) {
    using namespace cfg::Hearthold;
    // The condition's kind is found by casting, as the base type carries no text. A new kind needs
    // a branch here, or its empty result makes UpdateRequireUnit pass over it.
    if (auto *p = dynamic_cast<const Condition_GlobalPlayerLevel *>(&c))
        return text("Home_Unlock_Condition3", std::to_string(p->Level));
    if (auto *m = dynamic_cast<const Condition_HistoryMapId *>(&c))
        return text("Home_Unlock_Condition1", levelName(m->HistoryMapId));
    if (auto *z = dynamic_cast<const Condition_HomeDevZoneLevel *>(&c))
        return text("Home_Unlock_Condition2", zoneName(z->Id), std::to_string(z->Level));
    return {};
}

// Collects direct children only, in sibling order, and gives an empty list for a null parent.
// Callers hide these children and fetch them again on the next refresh, so hidden ones have to be
// in the list too.
std::vector<engine::GameObject *> children(engine::GameObject *parent) {
    std::vector<engine::GameObject *> out;
    if (!parent)
        return out;
    auto &t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i)
        out.push_back(&t.child(i)->gameObject());
    return out;
}
} // namespace

// --- Unlock cells.

void HomeBuildRewardUnlockGrid::describe(engine::data::Describe<HomeBuildRewardUnlockGrid> &d) {
    d.base<engine::Behaviour>()
        .field("Icon", &HomeBuildRewardUnlockGrid::Icon)
        .field("NameText", &HomeBuildRewardUnlockGrid::NameText);
}

// Fills the cell for a zone that the next level unlocks. An id with no model changes nothing in
// the cell.
void HomeBuildRewardUnlockGrid::SetData(std::int32_t devZoneId) {
    auto *z = home() ? home()->DevZoneModel(devZoneId) : nullptr;
    if (!z)
        return;
    setSprite(Icon.get(), sprite(std::string(z->Info->IconPath)));
    setText(NameText.get(), text(z->NameIdt()));
}

void HomeBuildRewardUnlockGrid::SetData(const HomeFacilityModel &facility) {
    const auto *row = cfg::TableManager::Tables().TbHomeFacilityTypeData().GetOrDefault(facility.Info->Type);
    if (!row)
        return;
    // The icon is that of the type's first level, whatever level the facility itself is at. A type
    // without level rows leaves the icon untouched but still gets its name.
    if (!row->LevelData.empty())
        setSprite(Icon.get(), sprite(std::string(row->LevelData.front()->IconPath)));
    setText(NameText.get(), text("Park_Name_001"));
}

// --- Parking cells.

void HomeParkGrid::describe(engine::data::Describe<HomeParkGrid> &d) {
    d.base<engine::Behaviour>()
        .field("NoParkState", &HomeParkGrid::NoParkState)
        .field("ParkedState", &HomeParkGrid::ParkedState)
        .field("LockState", &HomeParkGrid::LockState)
        .field("SelectBg", &HomeParkGrid::SelectBg)
        .field("ClickButton", &HomeParkGrid::ClickButton)
        .field("CarIcon", &HomeParkGrid::CarIcon)
        .field("CarName", &HomeParkGrid::CarName);
}

void HomeParkGrid::start() {
    if (auto *b = ClickButton.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomeParkGrid.click"}, [this] { SelectParkFacility(); }});
}

void HomeParkGrid::onEnable() {
    auto &bus = EventBus::Global();
    // The tokens are kept because the handlers capture this cell; onDisable disposes them so that
    // no event reaches a disabled cell.
    _upgradeToken =
        bus.Subscribe<HomeManager::HomeFacilityUpgradeEvent>([this](const HomeManager::HomeFacilityUpgradeEvent &e) {
            // An upgrade concerns one facility, so other cells ignore it. The buy and sale
            // handlers don't look at the event and simply read their own spot again.
            if (_refModel && e.Id == _refModel->Id())
                RefreshState();
        });
    _buyToken =
        bus.Subscribe<HomeManager::HomeBuyCarEvent>([this](const HomeManager::HomeBuyCarEvent &) { RefreshState(); });
    _saleToken =
        bus.Subscribe<HomeManager::HomeSaleCarEvent>([this](const HomeManager::HomeSaleCarEvent &) { RefreshState(); });
}

void HomeParkGrid::onDisable() {
    _upgradeToken.Dispose();
    _buyToken.Dispose();
    _saleToken.Dispose();
}

void HomeParkGrid::SetData(HomeFacilityModel &facility) {
    // Keeps a pointer, not a copy, so that later events can read the facility's current state
    // through it.
    _refModel = &facility;
    IsSelected = false;
    RefreshState();
}

// Hides all three states first and then shows at most one, so a change of state can't leave two
// visible. Without a facility or a home manager, all three stay hidden.
void HomeParkGrid::RefreshState() {
    show(NoParkState.get(), false);
    show(ParkedState.get(), false);
    show(LockState.get(), false);
    if (!_refModel || !home())
        return;
    // Locked is tested before parked: only a built facility is asked for its car.
    if (!_refModel->IsBuilt()) {
        show(LockState.get(), true);
    } else if (auto *car = home()->CheckFacilityParked(_refModel->Id())) {
        show(ParkedState.get(), true);
        setSprite(CarIcon.get(), sprite(std::string(car->Info->IconPath)));
        setText(CarName.get(), text(std::string(car->Info->Name)));
    } else {
        show(NoParkState.get(), true);
    }
}

// Passes the owner zone and this facility's id to the home manager and changes nothing in the
// cell. The highlight is set by the page, which calls UpdateSelectState on each cell.
void HomeParkGrid::SelectParkFacility() {
    if (_refModel && home())
        home()->SelectDevZone(_refModel->OwnerDevZoneModel, _refModel->Id(), kUI_Dummy, false);
}

// Called on every cell with the same id, so the old selection clears as the new one appears. With
// 12 selected, the cell for 12 lights up and the cell for 11 goes dark.
void HomeParkGrid::UpdateSelectState(std::int32_t currentId) {
    if (!_refModel)
        return;
    IsSelected = currentId == _refModel->Id();
    show(SelectBg.get(), IsSelected);
}

// --- The page.

template <class T> T *HomeOperatePage::W(engine::Ref<T> &cache, const char *path) {
    return FindWidget(*this, cache, path);
}

void HomeOperatePage::describe(engine::data::Describe<HomeOperatePage> &d) {
    // These two layers are declared as data fields; the page's code looks up no path for them,
    // unlike its other widgets.
    d.base<UIPage>()
        .field("objBuyBtnCostLayer", &HomeOperatePage::objBuyBtnCostLayer)
        .field("objBuyBtnFreeLayer", &HomeOperatePage::objBuyBtnFreeLayer);
}

namespace {
constexpr const char *kBuild = "MainBG/@_rectBuildUnit";
constexpr const char *kPark = "MainBG/@_rectParkUnit";
// Spelled out in full rather than built from kPark, so a rename of the park root has to be made in
// both constants.
constexpr const char *kInfo = "MainBG/@_rectParkUnit/@_rectParkInfoUnit";
std::string at(const char *root, const char *rest) {
    return std::string(root) + "/" + rest;
}
} // namespace

void HomeOperatePage::OnCreate() {
    UIPage::OnCreate();
    // Looks up one button, keeps it in its ref and adds the tap handler. A path that finds nothing
    // is skipped, so the page still opens without that button.
    auto wire = [this](engine::Ref<engine::Button> &ref, const std::string &path, const char *key,
                       std::function<void()> f) {
        if (auto *b = W(ref, path.c_str()))
            b->onClick.addListener({engine::DelegateKey{this, key}, std::move(f)});
    };
    wire(m_btnBgClose, "@_btnBgClose", "HomeOperatePage.close", [this] { OnBtnCloseClick(); });
    wire(m_btnUpgrade, "MainBG/@_rectOperateUnit/@_btnUpgrade", "HomeOperatePage.upgrade",
         [this] { OnUpgradeBtnClick(); });
    wire(m_btnBuild, at(kBuild, "@_btnBuild"), "HomeOperatePage.build", [this] { OnBuildBtnClick(); });
    wire(m_btnUnlockPark, at(kInfo, "@_rectLockUnit/@_btnUnlockPark"), "HomeOperatePage.unlock",
         [this] { OnUnlockParkClick(); });
    wire(m_btnPark, at(kInfo, "@_rectNoParkUnit/@_btnPark"), "HomeOperatePage.park", [this] { OnGoGarageClick(); });
    wire(m_btnSale, at(kInfo, "@_rectParkedUnit/@_btnSale"), "HomeOperatePage.sale", [this] { OnSaleClick(); });
    wire(m_btnCantSaleConfirm, "@_rectCantSaleUnit/MainBg/@_btnCantSaleConfirm", "HomeOperatePage.cantSale",
         [this] { OnCantSaleClick(); });
    wire(m_btnSaleConfirm, "@_rectSaleConfirmUnit/MainBg/@_btnSaleConfirm", "HomeOperatePage.saleConfirm",
         [this] { OnSaleConfirmClick(); });
    wire(m_btnSaleCancle, "@_rectSaleConfirmUnit/MainBg/@_btnSaleCancle", "HomeOperatePage.saleCancel",
         [this] { OnSaleCancelClick(); });
    // The results of these four lookups are dropped on purpose: the calls fill the refs. The
    // overlay and camera refs are later read with get() and no path, so they must be filled here
    // first.
    W(m_btnCantBuild, at(kBuild, "@_btnCantBuild").c_str());
    W(m_rectCameraFocus, "@_rectCameraFocus");
    W(m_rectSaleConfirmUnit, "@_rectSaleConfirmUnit");
    W(m_rectCantSaleUnit, "@_rectCantSaleUnit");
}

void HomeOperatePage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // A car bought or sold while this page is enabled may change the selected spot, so the info
    // panel is rebuilt from the home manager rather than from the event.
    _carBuyToken = bus.Subscribe<HomeManager::HomeBuyCarEvent>(
        [this](const HomeManager::HomeBuyCarEvent &) { UpdateParkInfoUnit(); });
    _carSaleToken = bus.Subscribe<HomeManager::HomeSaleCarEvent>(
        [this](const HomeManager::HomeSaleCarEvent &) { UpdateParkInfoUnit(); });
    // The free face follows the guide, so it always matches what the tap charges.
    _guideEndToken = bus.Subscribe<GuideEndEvent>([this](const GuideEndEvent &) { UpdateBuyBtnFace(); });
}

void HomeOperatePage::onDisable() {
    _carBuyToken.Dispose();
    _carSaleToken.Dispose();
    _guideEndToken.Dispose();
    UIPage::onDisable();
}

void HomeOperatePage::UpdateBuyBtnFace() {
    // OnBuildBtnClick passes the same GuideRunning() result to TryStartUpgradeDevZone. Change the
    // test in both places together, or the button's face and the build call will disagree.
    const bool free = home() && home()->N().GuideRunning();
    show(objBuyBtnFreeLayer.get(), free);
    show(objBuyBtnCostLayer.get(), !free);
}

void HomeOperatePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateBuyBtnFace();
    // Both sale overlays start hidden, since one left open at the last close would otherwise be
    // there on the next open.
    show(m_rectSaleConfirmUnit.get(), false);
    show(m_rectCantSaleUnit.get(), false);
}

void HomeOperatePage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    if (home())
        home()->CloseDevZoneFocusPage(static_cast<std::int32_t>(UIPageId::HomeOperatePage));
}

bool HomeOperatePage::OnMobileNativeBackEvent() {
    // The back key first drops the sale confirmation, then closes the page, so the confirmation
    // doesn't stay up behind it.
    OnSaleCancelClick();
    OnBtnCloseClick();
    return false;
}

void HomeOperatePage::OnBtnCloseClick() {
    click();
    if (home())
        home()->N().ClosePage(UIPageId::HomeOperatePage, true);
}

// Entry point for showing a zone. The page keeps a pointer to the model, and the later taps and
// refreshes all read through it.
void HomeOperatePage::SetData(HomeDevZoneModel &model) {
    RefModel = &model;
    RefreshView();
    if (home())
        home()->FocusCameraAtDevZone(model, m_rectCameraFocus.get(), 1);
}

void HomeOperatePage::RefreshView() {
    if (!RefModel)
        return;
    // Built is tested before garage, so a garage that isn't built yet gets the build view. A built
    // zone reaches the build view only through the upgrade button, and the next RefreshView takes
    // it back to its own view.
    if (!RefModel->IsBuilt())
        SetBuildView();
    else if (RefModel->IsGarage())
        SetParkView();
    else
        SetUpgradeView();
}

// Also serves upgrades, since building and upgrading both show the next level. The Update methods
// it calls use RefModel without a null check, so callers must test it first, as RefreshView and
// OnUpgradeBtnClick do.
void HomeOperatePage::SetBuildView() {
    _view = View::Build;
    show(W(m_rectBuildUnit, kBuild), true);
    show(W(m_rectOperateUnit, "MainBG/@_rectOperateUnit"), false);
    show(W(m_rectParkUnit, kPark), false);
    UpdateBuyBtnFace();
    UpdateBuildInfoUnit();
    UpdateBuildRewardUnit();
    UpdateRequireUnit();
    UpdateBuildBtnUnit();
}

void HomeOperatePage::UpdateBuildInfoUnit() {
    auto &z = *RefModel;
    // Only the house has texts per level, and this view describes the level about to be built. A
    // house at level 2 looks up its name key with "03" appended; other zones use the plain key.
    const std::string suffix = z.Id() == kHouseId ? twoDigits(z.Level() + 1) : std::string();
    setText(W(m_txtName, at(kBuild, "@_txtName").c_str()), text(z.NameIdt() + suffix));
    setText(W(m_txtDesc, at(kBuild, "@_txtDesc").c_str()), text(z.DescIdt() + suffix));
    setSprite(W(m_imgDevZoneIcon, at(kBuild, "InfoBg/IconBg/@_imgDevZoneIcon").c_str()), sprite(z.NextIconPath()));
}

void HomeOperatePage::UpdateBuildRewardUnit() {
    auto &z = *RefModel;
    const std::string reward = at(kBuild, "InfoBg/@_rectRewardUnit/VertLayout/@_rectRewardCurrency");
    // The reward line is hidden when the next level pays nothing, though its text is still
    // written.
    show(W(m_rectRewardCurrency, reward.c_str()), z.NextLevelReward > 0);
    setText(W(m_txtRewardCurrencyType, (reward + "/@_txtRewardCurrencyType").c_str()),
            HomeWealthLine(z.NextLevelReward));
    auto cells =
        children(W(m_rectRewardUnlock, at(kBuild, "InfoBg/@_rectRewardUnit/VertLayout/@_rectRewardUnlock").c_str()));
    // All cells are cleared first because the previous zone may have filled more of them than this
    // one will.
    for (auto *c : cells)
        c->setActive(false);
    auto fill = [&](std::size_t i, auto &&set) {
        // Entries beyond the cells laid out in the page are dropped: with 4 cells and 6 unlocks,
        // the last 2 aren't shown.
        if (i >= cells.size())
            return;
        cells[i]->setActive(true);
        if (auto *grid = cells[i]->getComponent<HomeBuildRewardUnlockGrid>())
            set(*grid);
    };
    if (z.IsGarage()) {
        // Every cell is filled from the first facility, so the loop decides only how many cells
        // appear. The call to front() needs a non-empty list, which holds because the body runs
        // only when there is at least one facility.
        for (std::size_t i = 0; i < z.FacilityModels.size(); ++i)
            fill(i, [&](HomeBuildRewardUnlockGrid &g) { g.SetData(*z.FacilityModels.front()); });
        return;
    }
    // Asks for the level above the current one: a zone at level 2 lists what level 3 opens. Each
    // item's id is then looked up as a zone id by the cell.
    const auto items = home()->GetNextLevelUnlockItems(z.Id(), z.Level() + 1);
    for (std::size_t i = 0; i < items.size(); ++i)
        fill(i, [&](HomeBuildRewardUnlockGrid &g) { g.SetData(items[i]->Id()); });
}

void HomeOperatePage::UpdateRequireUnit() {
    auto lines = children(
        W(m_rectRequiredText, at(kBuild, "InfoBg/DevZoneLevelBg/@_rectRequireUnit/@_rectRequiredText").c_str()));
    for (auto *l : lines)
        l->setActive(false);
    // Without a next level there is nothing to require, and the lines hidden above stay hidden.
    if (!RefModel->NextLevelInfo)
        return;
    HomeSimObj::ConditionList failed;
    home()->N().CheckConditions(RefModel->NextLevelInfo->UnlockConditions, &failed);
    std::size_t i = 0;
    for (const auto &c : failed) {
        const std::string line = conditionLine(*c);
        if (line.empty() || i >= lines.size())
            continue;
        lines[i]->setActive(true);
        setText(firstText(lines[i]), line);
        // Each line's mark follows that line's own condition: every line shown is unmet.
        if (auto *mark = lines[i]->transform().find("RedDotImage"))
            mark->gameObject().setActive(true);
        ++i;
    }
}

void HomeOperatePage::UpdateBuildBtnUnit() {
    HomeSimObj::ConditionList failed;
    // One check feeds both results: whether the build button or its blocked twin shows, and the
    // list of unmet conditions that explains the block.
    const bool met = RefModel->CheckAndUpdateNextLvUnlockCondition(&failed);
    auto *build = W(m_btnBuild, at(kBuild, "@_btnBuild").c_str());
    auto *cant = W(m_btnCantBuild, at(kBuild, "@_btnCantBuild").c_str());
    show(build, met);
    show(cant, !met);
    // The first cost entry, with its own currency's icon and format.
    const auto *next = RefModel->NextLevelInfo;
    // Only the first cost entry is displayed. With no next level or an empty cost list, the price
    // falls back to cash and 0, which keeps front() from being called on an empty list.
    const bool any = next && !next->UpgradeCost.empty();
    const auto type = any ? next->UpgradeCost.front().Type : GameCurrencyType::Cash;
    const std::int64_t amount = any ? next->UpgradeCost.front().Num : 0;
    setText(W(m_txtBuildCost, at(kBuild, "@_btnBuild/CostLayer/HorLayout/@_txtBuildCost").c_str()),
            type == GameCurrencyType::Diamond ? FormatUtility::FormatDiamond(amount)
                                              : FormatUtility::FormatMoney(amount));
    setSprite(W(m_imgBuildCost, at(kBuild, "@_btnBuild/CostLayer/HorLayout/@_imgBuildCost").c_str()),
              currencySprite(type));
    // This method runs on every refresh, and the tap added below depends on the condition found.
    // Without clearing, old targets would pile up and one tap would run them all. OnCreate adds no
    // listener to this button, so nothing else is lost.
    if (cant)
        cant->onClick.removeAllListeners();
    auto *levelUnit = W(m_rectLevelUnit, at(kBuild, "@_btnCantBuild/@_rectLevelUnit").c_str());
    auto *playerUnit = W(m_rectPlayerLevelUnit, at(kBuild, "@_btnCantBuild/@_rectPlayerLevelUnit").c_str());
    auto *zoneUnit = W(m_rectDevZoneUnit, at(kBuild, "@_btnCantBuild/@_rectDevZoneUnit").c_str());
    // At most one of these three is shown again below, according to the first unmet condition.
    show(levelUnit, false);
    show(playerUnit, false);
    show(zoneUnit, false);
    if (failed.empty())
        return;
    auto *tip = W(m_txtTip, at(kBuild, "@_btnCantBuild/@_txtTip").c_str());
    using namespace cfg::Hearthold;
    // Only the first unmet condition decides the tip and the tap; UpdateRequireUnit lists the
    // others. The list isn't empty here because of the return above.
    const auto &first = *failed.front();
    if (auto *m = dynamic_cast<const Condition_HistoryMapId *>(&first)) {
        const std::int32_t levelId = m->HistoryMapId;
        setText(tip, text("Home_Unlock_Condition1", levelName(levelId)));
        show(levelUnit, true);
        // The handler copies the level id, since the condition pointer belongs to this call while
        // the tap comes later. The home manager is looked up again inside the transition for the
        // same reason.
        if (cant)
            cant->onClick.addListener({engine::DelegateKey{this, "HomeOperatePage.toMap"}, [levelId] {
                                           runTransition([levelId] {
                                               if (home())
                                                   home()->GoToWorldMapState(levelId);
                                           });
                                       }});
    } else if (auto *p = dynamic_cast<const Condition_GlobalPlayerLevel *>(&first)) {
        setText(tip, text("Gallery_Unlock_Condition1", std::to_string(p->Level)));
        show(playerUnit, true);
        // Shows current against needed: player level 7 with 10 required reads "7/10". This case
        // adds no tap handler, unlike the map and zone cases.
        setText(firstText(playerUnit),
                std::to_string(home()->N().GlobalPlayerLevel()) + "/" + std::to_string(p->Level));
    } else if (auto *z = dynamic_cast<const Condition_HomeDevZoneLevel *>(&first)) {
        const std::int32_t zoneId = z->Id;
        setText(tip, text("Home_Unlock_Condition2", zoneName(zoneId), std::to_string(z->Level)));
        show(zoneUnit, true);
        if (cant)
            cant->onClick.addListener({engine::DelegateKey{this, "HomeOperatePage.toZone"}, [this, zoneId] {
                                           // Closes this page first, then selects the zone the
                                           // condition names. The zone is looked up at tap time,
                                           // and if it isn't found the tap only closes the page.
                                           // The -1 stands where other calls pass a facility id,
                                           // as no spot is meant.
                                           OnBtnCloseClick();
                                           if (auto *target = home() ? home()->DevZoneModel(zoneId) : nullptr)
                                               home()->SelectDevZone(target, -1, kUI_Dummy, false);
                                       }});
    }
}

void HomeOperatePage::OnBuildBtnClick() {
    click();
    auto *h = home();
    if (!h || !RefModel)
        return;
    HomeSimObj::CostList failed;
    // A refused build ends here, so the view stays as it was and no build sound plays.
    if (!h->TryStartUpgradeDevZone(*RefModel, &failed, nullptr, nullptr, true, h->N().GuideRunning()))
        return;
    // The refresh must come before the garage branch: it binds the cells to their facilities, and
    // SelectParkFacility does nothing on a cell without one.
    RefreshView();
    if (RefModel->IsGarage()) {
        auto grids = ParkGrids();
        if (!grids.empty())
            grids.front()->SelectParkFacility();
        sound(AudioClipName::sfx_ui_car_garage_buy);
        sound(AudioClipName::sfx_ui_car_buy_fireworks);
    } else {
        sound(AudioClipName::sfx_ui_home_villa_build);
    }
}

// Shows the zone as it stands now, so it reads the current level's reward and icon where the build
// view reads the next level's.
void HomeOperatePage::SetUpgradeView() {
    _view = View::Upgrade;
    show(W(m_rectBuildUnit, kBuild), false);
    show(W(m_rectOperateUnit, "MainBG/@_rectOperateUnit"), true);
    show(W(m_rectParkUnit, kPark), false);
    UpdateUpgradeInfoUnit();
    auto &z = *RefModel;
    const char *reward = "MainBG/@_rectOperateUnit/InfoBg/@_rectUpgradeRewardUnit/@_rectUpgradeReward";
    show(W(m_rectUpgradeReward, reward), z.CurrentLevelReward > 0);
    setText(W(m_txtUpgradeRewardCurrencyType, (std::string(reward) + "/@_txtUpgradeRewardCurrencyType").c_str()),
            HomeWealthLine(z.CurrentLevelReward));
    // At the top level there is nothing left to buy, so the button that leads to the build view is
    // hidden.
    show(W(m_btnUpgrade, "MainBG/@_rectOperateUnit/@_btnUpgrade"), !z.IsMaxLevel());
}

void HomeOperatePage::UpdateUpgradeInfoUnit() {
    auto &z = *RefModel;
    // Uses the current level, not the next: a house at level 2 takes "02". The lower bound of 1
    // keeps a level of 0 from asking for a "00" text.
    const std::string suffix = z.Id() == kHouseId ? twoDigits(std::max(1, z.Level())) : std::string();
    setText(W(m_txtUpgradeDevZoneName, "MainBG/@_rectOperateUnit/TitleBg/@_txtUpgradeDevZoneName"),
            text(z.NameIdt() + suffix));
    setText(
        W(m_txtUpgradeDevZoneDesc, "MainBG/@_rectOperateUnit/InfoBg/@_rectUpgradeRewardUnit/@_txtUpgradeDevZoneDesc"),
        text(z.DescIdt() + suffix));
    setSprite(W(m_imgUpgradeDevZoneIcon, "MainBG/@_rectOperateUnit/InfoBg/@_imgUpgradeDevZoneIcon"),
              sprite(z.CurrentIconPath()));
}

void HomeOperatePage::OnUpgradeBtnClick() {
    click();
    // Nothing is bought here. The tap only opens the build view, where the cost and conditions are
    // shown and the build button does the upgrade.
    if (RefModel)
        SetBuildView();
}

// --- The park view.

std::vector<HomeParkGrid *> HomeOperatePage::ParkGrids() {
    std::vector<HomeParkGrid *> out;
    for (auto *c : children(W(m_rectParkGrids, at(kPark, "ParkGridsScrollView/Viewport/@_rectParkGrids").c_str())))
        if (auto *g = c->getComponent<HomeParkGrid>())
            out.push_back(g);
    return out;
}

void HomeOperatePage::SetParkView() {
    _view = View::Park;
    show(W(m_rectParkUnit, kPark), true);
    show(W(m_rectBuildUnit, kBuild), false);
    show(W(m_rectOperateUnit, "MainBG/@_rectOperateUnit"), false);
    UpdateParkGridsUnit();
}

void HomeOperatePage::UpdateParkGridsUnit() {
    auto grids = ParkGrids();
    for (auto *g : grids)
        g->gameObject().setActive(false);
    std::size_t i = 0;
    for (auto *f : RefModel->FacilityModels) {
        // The cell index moves only when a cell is filled, so facilities that aren't parking leave
        // no gaps. Parking facilities beyond the number of cells aren't shown.
        if (!f->IsParkType() || i >= grids.size())
            continue;
        grids[i]->gameObject().setActive(true);
        grids[i]->SetData(*f);
        ++i;
    }
    setText(W(m_txtParkDevZoneName, at(kPark, "@_txtParkDevZoneName").c_str()), text(RefModel->NameIdt()));
}

// Selects a facility by id from code, as a tap on its cell would. The cells must already be bound
// by SetParkView; the result is false if none holds the id.
bool HomeOperatePage::TrySelectTargetFacility(std::int32_t facilityId) {
    for (auto *g : ParkGrids())
        if (g->RefModel() && g->RefModel()->Id() == facilityId) {
            OnGridClick(*g);
            return true;
        }
    return false;
}

void HomeOperatePage::OnGridClick(HomeParkGrid &grid) {
    // A cell that is already selected is ignored, so selecting it again doesn't move the camera.
    if (grid.IsSelected || !grid.RefModel())
        return;
    // The id is stored before the calls below, because UpdateParkInfoUnit takes no argument and
    // reads the selection from this field.
    CurrentSelectedFacilityId = grid.RefModel()->Id();
    if (CurrentSelectedFacilityId != -1)
        for (auto *g : ParkGrids())
            g->UpdateSelectState(CurrentSelectedFacilityId);
    if (home())
        home()->FocusCameraAtFacility(*grid.RefModel(), m_rectCameraFocus.get(), 1);
    UpdateParkInfoUnit();
}

// Rebuilds the panel from the selected id alone, so selection, unlocking and car events can all
// call it. An id that finds no facility shows the lock panel without filling in its cost.
void HomeOperatePage::UpdateParkInfoUnit() {
    auto *none = W(m_rectNoParkUnit, at(kInfo, "@_rectNoParkUnit").c_str());
    auto *parked = W(m_rectParkedUnit, at(kInfo, "@_rectParkedUnit").c_str());
    auto *lock = W(m_rectLockUnit, at(kInfo, "@_rectLockUnit").c_str());
    show(none, false);
    show(parked, false);
    show(lock, false);
    auto *f = home() ? home()->FacilityModel(CurrentSelectedFacilityId) : nullptr;
    if (!f) {
        show(lock, true);
    } else if (!f->IsBuilt()) {
        show(lock, true);
        // From here on home() is used without a test: a facility was found, which is possible only
        // with a home manager.
        UpdateParkInfoLockUnit(*f);
    } else if (auto *car = home()->CheckFacilityParked(f->Id())) {
        show(parked, true);
        UpdateParkInfoParkedUnit(*car);
    } else {
        show(none, true);
    }
}

void HomeOperatePage::UpdateParkInfoParkedUnit(const HomeCarModel &car) {
    setSprite(W(m_imgParkedCar, at(kInfo, "@_rectParkedUnit/@_imgParkedCar").c_str()),
              sprite(std::string(car.Info->IconPath)));
    setText(W(m_txtParkedCarName, at(kInfo, "@_rectParkedUnit/@_txtParkedCarName").c_str()),
            text(std::string(car.Info->Name)));
    setText(W(m_txtParkedCarDesc, at(kInfo, "@_rectParkedUnit/@_txtParkedCarDesc").c_str()),
            text(std::string(car.Info->Desc)));
    setText(
        W(m_txtParkedCarValueType, at(kInfo, "@_rectParkedUnit/@_rectParkedCarValue/@_txtParkedCarValueType").c_str()),
        HomeWealthLine(car.Info->WealthBonus));
}

void HomeOperatePage::UpdateParkInfoLockUnit(HomeFacilityModel &f) {
    const auto *next = f.NextLevelInfo;
    // The next level of an unbuilt facility holds its unlock price. As in the build view, the
    // first cost entry is shown, with cash and 0 when there is none.
    const bool any = next && !next->UpgradeCost.empty();
    const auto type = any ? next->UpgradeCost.front().Type : GameCurrencyType::Cash;
    const std::int64_t amount = any ? next->UpgradeCost.front().Num : 0;
    // The unlock cost with its own currency's icon and money format.
    setText(W(m_txtUnlockParkCost, at(kInfo, "@_rectLockUnit/@_btnUnlockPark/HorLayout/@_txtUnlockParkCost").c_str()),
            type == GameCurrencyType::Diamond ? FormatUtility::FormatDiamond(amount)
                                              : FormatUtility::FormatMoney(amount));
    setSprite(W(m_imgUnlockParkCost, at(kInfo, "@_rectLockUnit/@_btnUnlockPark/HorLayout/@_imgUnlockParkCost").c_str()),
              currencySprite(type));
    HomeSimObj::ConditionList failed;
    const bool met = f.CheckAndUpdateNextLvUnlockCondition(&failed);
    // The button stays visible while conditions are unmet but can't be pressed, and the text under
    // it says what is needed.
    if (auto *b = W(m_btnUnlockPark, at(kInfo, "@_rectLockUnit/@_btnUnlockPark").c_str()))
        b->setInteractable(met);
    std::string lines;
    using namespace cfg::Hearthold;
    // Collects the level conditions in one line; other kinds add nothing. Player level 5 and level
    // 2 of a zone named Garage give "Need Player Lv5   Need Lv2   Garage  ".
    for (const auto &c : failed) {
        if (auto *p = dynamic_cast<const Condition_GlobalPlayerLevel *>(c.get()))
            lines += "Need Player Lv" + std::to_string(p->Level) + "   ";
        else if (auto *z = dynamic_cast<const Condition_HomeDevZoneLevel *>(c.get())) {
            auto *zone = home()->DevZoneModel(z->Id);
            lines +=
                "Need Lv" + std::to_string(z->Level) + "   " + (zone ? text(zone->NameIdt()) : std::string()) + "  ";
        }
    }
    setText(W(m_txtUnlockCondition, at(kInfo, "@_rectLockUnit/@_btnUnlockPark/@_txtUnlockCondition").c_str()), lines);
}

void HomeOperatePage::OnUnlockParkClick() {
    click();
    auto *h = home();
    auto *f = h ? h->FacilityModel(CurrentSelectedFacilityId) : nullptr;
    if (!f || !h->TryUpgradeFacility(*f, true, true, nullptr, nullptr, nullptr))
        return;
    sound(AudioClipName::sfx_ui_car_garage_unlock);
    // Redrawn by hand, because this page subscribes to car events and not to facility upgrades.
    // The cell in the list refreshes itself through its own upgrade subscription.
    UpdateParkInfoUnit();
}

void HomeOperatePage::OnGoGarageClick() {
    click();
    // Copied before the transition starts, so the action uses the spot that was selected at the
    // tap and doesn't touch the page.
    const std::int32_t spot = CurrentSelectedFacilityId;
    runTransition([spot] {
        if (home())
            home()->GoGarageState(spot);
    });
}

void HomeOperatePage::OnSaleClick() {
    click();
    // The car is looked up again at the tap, not remembered from the last redraw. If the spot is
    // empty by then, nothing opens.
    auto *car = home() ? home()->CheckFacilityParked(CurrentSelectedFacilityId) : nullptr;
    if (!car)
        return;
    // A car that can't be sold gets the notice with a single button; the others get the
    // confirmation, which is filled before it is shown.
    if (car->Info->CanSale) {
        UpdateSaleConfirmUnit(*car);
        show(m_rectSaleConfirmUnit.get(), true);
    } else {
        show(m_rectCantSaleUnit.get(), true);
    }
}

void HomeOperatePage::UpdateSaleConfirmUnit(const HomeCarModel &car) {
    const char *unit = "@_rectSaleConfirmUnit/MainBg/InfoUnit/";
    setText(W(m_txtLostValue, (std::string(unit) + "LostUnit/HorLayout/@_txtLostValue").c_str()),
            std::to_string(car.Info->WealthBonus));
    setSprite(W(m_imgLostIcon, (std::string(unit) + "LostUnit/HorLayout/@_imgLostIcon").c_str()),
              currencySprite(GameCurrencyType::WealthValue));
    // Both amounts the sale pays, cash first.
    const auto cash = static_cast<std::int64_t>(car.Info->PriceCash * car.Info->SaleProportion);
    const auto gems = static_cast<std::int64_t>(car.Info->PriceGem * car.Info->SaleProportion);
    std::string got;
    if (cash > 0)
        got = FormatUtility::FormatMoney(cash);
    if (gems > 0)
        got += (got.empty() ? "" : " + ") + FormatUtility::FormatDiamond(gems);
    if (got.empty())
        got = "0";
    setText(W(m_txtGetValue, (std::string(unit) + "GetUnit/HorLayout/@_txtGetValue").c_str()), got);
    setSprite(W(m_imgGetIcon, (std::string(unit) + "GetUnit/HorLayout/@_imgGetIcon").c_str()),
              currencySprite(cash > 0 || gems <= 0 ? GameCurrencyType::Cash : GameCurrencyType::Diamond));
}

void HomeOperatePage::OnSaleConfirmClick() {
    click();
    // Sells by spot, not by car. The panel isn't redrawn here: that happens when HomeSaleCarEvent
    // reaches the subscription made in onEnable.
    if (home())
        home()->SaleCar(CurrentSelectedFacilityId);
    show(m_rectSaleConfirmUnit.get(), false);
}

void HomeOperatePage::OnSaleCancelClick() {
    click();
    show(m_rectSaleConfirmUnit.get(), false);
}

void HomeOperatePage::OnCantSaleClick() {
    click();
    show(m_rectCantSaleUnit.get(), false);
}

// Sums up the page in one line of text. With zone 5, spot 12 and car 3 it gives "home operate:
// zone 5 park view, spot 12 parked car 3"; the other views stop after the view's name.
std::string HomeOperatePage::StateLine() {
    if (!RefModel)
        return "home operate: no zone";
    std::string line = "home operate: zone " + std::to_string(RefModel->Id()) + " ";
    line += _view == View::Build ? "build view" : _view == View::Upgrade ? "upgrade view" : "park view";
    if (_view != View::Park)
        return line;
    line += ", spot " + std::to_string(CurrentSelectedFacilityId);
    auto *f = home() ? home()->FacilityModel(CurrentSelectedFacilityId) : nullptr;
    if (!f)
        return line + " none";
    if (!f->IsBuilt())
        return line + " locked";
    auto *car = home()->CheckFacilityParked(f->Id());
    return line + (car ? " parked car " + std::to_string(car->Id()) : std::string(" empty"));
}

} // namespace AppLogic
