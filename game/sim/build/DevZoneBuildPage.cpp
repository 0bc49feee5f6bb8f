/*
 * Shows one development zone and lets the player start, speed up or finish its upgrade. SetData
 * stores the zone and calls RefreshData, which picks between the upgrading and the idle layout in
 * SwitchState, then sets the requirement line and the building sound. RefDevZoneModel is the state
 * nearly everything reads, and most methods return early while it is null. Unmet conditions are
 * asked for anew on each refresh and decide which button and which hint appear. Clicks go out
 * through svc(), while update() keeps the progress and the camera timer moving.
 */
#include "game/sim/build/DevZoneBuildPage.h"

#include "cfg/Enums.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/ConsumeInfo_Power.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimPageHooks.h"
#include "game/sim/build/AdEventBtnDevZoneUpgradeAcc.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/sim/build/BuildPageHelpers.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/build/BuildPagesUi.h"
#include "game/sim/build/BuildQueuePage.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/ui/framework/UIManager.h"

#include <string>

namespace AppLogic {

using namespace buildpages;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;

namespace {
// These paths start at the page's own transform and end in a slash, so a node name can be appended
// directly. Node names are matched as text, so their spelling has to stay as the template has it.
constexpr const char *kMain = "页面主内容/";
constexpr const char *kTimeCell = "页面主内容/@_rectRequirementUnit/HorLayout/RequirementCell_TimeNeeded/";
constexpr const char *kSpecial = "页面主内容/@_rectSpecialRequirementUnit/bg/";
std::string lv(int level) { return "Lv." + std::to_string(level); }
std::string timeText(double seconds) { return FormatUtility::FormatTimeLocalize(seconds, "0"); }

// The one unmet condition, when exactly one is unmet and of that kind.
template <class C> const C *onlyUnmet(const SimObjectModel::ConditionList &failed) {
    // Two unmet conditions give null even if one is of kind C, so the special layouts appear only
    // when that condition is the sole obstacle. The result points into the list, which must stay
    // alive while it is used.
    return failed.size() == 1 ? dynamic_cast<const C *>(failed.front().get()) : nullptr;
}
// An empty result means that no condition stands in the way. Callers keep the list in a local
// variable because onlyUnmet returns pointers into it.
SimObjectModel::ConditionList unmetConditions(DevZoneModel &zone) {
    SimObjectModel::ConditionList failed;
    zone.CheckAndUpdateNextLvUnlockCondition(&failed);
    return failed;
}
std::string levelPrefix(const DevZoneModel &zone) {
    const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(zone.Info.Level);
    // Without a table row for the level the icon paths are used with no prefix.
    return row ? row->IconPathPrefix : std::string();
}
int constructTimeBuff(const DevZoneModel &zone) {
    const SimTenantsView *tenants = zone.Context().Tenants;
    // No tenants view counts as a buff of 0, which the callers treat as having no buff.
    return tenants ? tenants->GetTenantBuffValue(TenantBuffType::BuildingConstructTime) : 0;
}
} // namespace

DevZoneBuildPage::DevZoneBuildPage() { LayerName = "Normal"; }
DevZoneBuildPage::~DevZoneBuildPage() = default;

// Looks the node up on first use and keeps it in the slot. A failed search is not remembered, so
// the next call searches again; callers get null and have to cope with it.
engine::GameObject *DevZoneBuildPage::find(engine::Ref<engine::GameObject> &slot, const std::string &path) {
    if (!slot)
        if (engine::Transform *t = transform().find(path)) slot = &t->gameObject();
    return slot.get();
}
// The slot caches the object only; the component is fetched from it on each call.
template <class C> C *DevZoneBuildPage::findComp(engine::Ref<engine::GameObject> &slot, const std::string &path) {
    auto *g = find(slot, path);
    return g ? g->getComponent<C>() : nullptr;
}

// Each accessor below owns one index of _found, 0 to 14. Two accessors sharing an index would both
// return whichever node was found first, so a new one needs an unused index and room in the array.
engine::GameObject *DevZoneBuildPage::rectRequirementUnit() { return find(_found[0], std::string(kMain) + "@_rectRequirementUnit"); }
engine::GameObject *DevZoneBuildPage::RectNoBuffLayer() { return find(_found[1], std::string(kTimeCell) + "@_RectNoBuffLayer"); }
engine::GameObject *DevZoneBuildPage::RectBuffLayer() { return find(_found[2], std::string(kTimeCell) + "@_RectBuffLayer"); }
engine::Text *DevZoneBuildPage::txtBuffPropertyValue() {
    return findComp<engine::Text>(_found[3], std::string(kTimeCell) + "@_RectBuffLayer/BuffVale/@_txtBuffPropertyValue");
}
engine::Text *DevZoneBuildPage::txtNormalPropertyValue() {
    return findComp<engine::Text>(_found[4], std::string(kTimeCell) + "@_RectBuffLayer/NormalValue/@_txtNormalPropertyValue");
}
engine::GameObject *DevZoneBuildPage::rectSpecialRequirementUnit() {
    return find(_found[5], std::string(kMain) + "@_rectSpecialRequirementUnit");
}
engine::Text *DevZoneBuildPage::txtSpecitalBuffDesc() { return findComp<engine::Text>(_found[6], std::string(kSpecial) + "@_txtSpecitalBuffDesc"); }
engine::Text *DevZoneBuildPage::txtCashTextPropertyValue() {
    return findComp<engine::Text>(_found[7], std::string(kSpecial) + "@_txtCashTextPropertyValue");
}
engine::Text *DevZoneBuildPage::txtTenantExpTextPropertyValue() {
    return findComp<engine::Text>(_found[8], std::string(kSpecial) + "@_txtTenantExpTextPropertyValue");
}
engine::GameObject *DevZoneBuildPage::rectCurrentlevelImgPropertyIcon() {
    return find(_found[9], std::string(kSpecial) + "@_rectCurrentlevelImgPropertyIcon");
}
engine::GameObject *DevZoneBuildPage::rectTenantExpIcon() { return find(_found[10], std::string(kSpecial) + "@_rectTenantExpIcon"); }
engine::GameObject *DevZoneBuildPage::rectBtn_forceCompelete() {
    return find(_found[11], std::string(kMain) + "Btns_Upgrading/@_rectBtn_forceCompelete");
}
engine::GameObject *DevZoneBuildPage::btnAccelerate() {
    return find(_found[12], std::string(kMain) + "Btns_Upgrading/@_rectBtn_forceCompelete/@_btnAccelerate");
}
engine::Image *DevZoneBuildPage::slicedLevelProcess() {
    return findComp<engine::Image>(_found[13], std::string(kMain) + "Btn_Frame/FrameProcess/@_slicedLevelProcess");
}
engine::Text *DevZoneBuildPage::playerLevelProcess() {
    return findComp<engine::Text>(_found[14],
                                  std::string(kMain) + "Btn_Frame/FrameProcess/@_slicedLevelProcess/@_playerLevelProcess");
}

void DevZoneBuildPage::OnCreate() {
    UIPage::OnCreate();
    // The close button and the background share one handler, so both ways out run the same steps.
    for (auto *b : {btnClose.get(), btnBgClose.get()})
        if (b) b->onClick.addListener({this, &DevZoneBuildPage::OnCloseClick});
    if (auto *b = btnBuild.get()) b->onClick.addListener({this, &DevZoneBuildPage::OnBuildClick});
    if (auto *b = btnForceCompelete.get()) b->onClick.addListener({this, &DevZoneBuildPage::OnForceCompleteClick});
    // Both arrows lead to OnSwitchClick and differ only in its argument, hence the lambdas; the
    // key's text tells the two listeners of this page apart.
    if (auto *b = btnSwitchLeft.get())
        b->onClick.addListener({engine::DelegateKey{this, "build.left"}, [this] { OnSwitchClick(true); }});
    if (auto *b = btnSwitchRight.get())
        b->onClick.addListener({engine::DelegateKey{this, "build.right"}, [this] { OnSwitchClick(false); }});
    // Btn_Frame is bound as a plain object, so its button has to be fetched, and it may have none.
    if (auto *g = Btn_Frame.get())
        if (auto *b = g->getComponent<engine::Button>()) b->onClick.addListener({this, &DevZoneBuildPage::OnFrameClick});
    if (auto *g = Btn_ApartmentStarLevel.get())
        if (auto *b = g->getComponent<engine::Button>())
            b->onClick.addListener({this, &DevZoneBuildPage::OnApartmentStarLevelClick});
    // The template binds the requirement line's button to OnBtnRequirementClick.
    if (textRequirement)
        if (auto *b = textRequirement->gameObject().getComponent<engine::Button>())
            b->onClick.addListener({this, &DevZoneBuildPage::OnBtnRequirementClick});
}

// The handlers capture this; their tokens are gathered in _tokens so that onDisable can end them
// all together.
void DevZoneBuildPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    _tokens.push_back(bus.Subscribe<DevZoneUpgradeAcceleratedEvent>([this](DevZoneUpgradeAcceleratedEvent &) {
        auto *acc = btnDevZoneUpgradeAcc.get();
        // A button hidden in the hierarchy is skipped; SwitchState sets it up again when it shows
        // the upgrading layout.
        if (acc && acc->gameObject().activeInHierarchy()) acc->UpdateBtnStyle();
    }));
    // A change of currency can make the upgrade affordable or not, so the requirement line is
    // worked out again.
    _tokens.push_back(bus.Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &) { RefreshRequirementBtn(); }));
    _tokens.push_back(bus.Subscribe<UpgradeAccelerateTimesRemainOverEvent>([this](UpgradeAccelerateTimesRemainOverEvent &e) {
        if (auto *acc = btnDevZoneUpgradeAcc.get()) acc->gameObject().setActive(e.hasRemain);
    }));
}

void DevZoneBuildPage::onDisable() {
    for (auto &t : _tokens) t.Dispose();
    // Clearing after disposal keeps the list from growing with each round of disabling and
    // enabling.
    _tokens.clear();
    UIPage::onDisable();
}

void DevZoneBuildPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    // An unfinished stay must not count towards the next opening.
    _stayTimer = 0;
    // The loop is paused and kept, so UpdateBuildingSound can resume it for the next zone of the
    // same kind.
    if (_buildingAudioSource) _buildingAudioSource->Pause();
}

bool DevZoneBuildPage::OnMobileNativeBackEvent() {
    OnCloseClick();
    return false;
}

void DevZoneBuildPage::update() {
    UIPage::update();
    if (RefDevZoneModel && RefDevZoneModel->IsUpgrading()) UpdateUpgradeProgress();
    // The flag latches: once the page has been open for the configured time it becomes true and
    // counting stops. OnCloseClick passes it on, so the length of the stay affects how the focus
    // is closed.
    if (!_backInitCamera) {
        _stayTimer += engine::time().deltaTime;
        if (_stayTimer >= DevZoneUIConfig::Current().BackToInitCameraSizeTime) {
            _backInitCamera = true;
            _stayTimer = 0;
        }
    }
}

void DevZoneBuildPage::SetData(DevZoneModel &devZoneModel) {
    // Only the address is kept, so the zone must outlive its use here. It has to be set before
    // RefreshData, which returns at once on null.
    RefDevZoneModel = &devZoneModel;
    RefreshData();
    svc().FocusCameraAtSimObject(devZoneModel, cameraFocusArea.get());
    svc().PlaySound("sfx_env_select_room");
}

void DevZoneBuildPage::RefreshData() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const std::string prefix = levelPrefix(zone);
    if (auto *i = imgDevZoneTitleIcon.get()) i->sprite = svc().FindSprite(prefix + zone.Info.TitleIconPath);
    if (auto *i = imgDevZoneIcon.get()) i->sprite = svc().FindSprite(prefix + zone.Info.ThumbnailPath);
    setText(tmpDevZoneName.get(), svc().Text(zone.Info.IdtName));
    setText(tmpDevZoneDesc.get(), svc().Text(zone.Info.IdtDescription));
    setText(tmpDevZoneLevel.get(), lv(zone.Level()));
    // The arrows make sense only for a zone that belongs to a switch group.
    show(rectSwitchGroup.get(), zone.Info.SwitchGroup.has_value());
    // The layout comes first; the requirement line and the sound then follow the same zone state.
    SwitchState(zone.IsUpgrading());
    RefreshRequirementBtn();
    UpdateBuildingSound();
}

// Each branch both shows its own parts and hides those of the other, because the page is reused
// for other zones and may come from either state.
void DevZoneBuildPage::SwitchState(bool isUpgrading) {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    auto *acc = btnDevZoneUpgradeAcc.get();
    if (isUpgrading) {
        show(goRequirementUnit.get(), false);
        show(btnBuild ? &btnBuild->gameObject() : nullptr, false);
        show(Btn_Frame.get(), false);
        show(Btn_ApartmentStarLevel.get(), false);
        show(goUpgradeProgressBar.get(), true);
        // Decided once per state change from GetUpgradeTime; UpdateUpgradeProgress does not look
        // at this threshold again.
        show(rectBtn_forceCompelete(), zone.GetUpgradeTime() >= static_cast<float>(svc().Tuning().BuildPageHideIaaBtn));
        show(acc ? &acc->gameObject() : nullptr, true);
        show(btnForceCompelete ? &btnForceCompelete->gameObject() : nullptr, true);
        show(rectSpecialRequirementUnit(), false);
        setText(tmpDevZoneName_UpgradeProgress.get(), svc().Text(zone.Info.IdtName));
        // A zone at level 4 reads Lv4 +1, with the +1 in green.
        setText(tmpUpgradeTo.get(), fmt("Lv{0} <color=#1CFF39>+1</color>", {zone.Level()}));
        if (acc) {
            acc->SetData(&zone, [this] { OnAccelerateClick(); });
            acc->Init(cfg::Hearthold::AdEventId::DevZoneUpgradeAccelerate);
        }
        // Fills the bar, time and price now, so the newly shown layout does not start with old
        // values.
        UpdateUpgradeProgress();
        return;
    }

    show(goUpgradeProgressBar.get(), false);
    show(acc ? &acc->gameObject() : nullptr, false);
    show(btnForceCompelete ? &btnForceCompelete->gameObject() : nullptr, false);
    show(goRequirementUnit.get(), true);
    // Provisional: UpdateUI_BuildBtn at the end of this method hides the build button again and
    // then shows whichever button the conditions call for.
    show(btnBuild ? &btnBuild->gameObject() : nullptr, true);
    {
        const auto failed = unmetConditions(zone);
        // When the star level is the only obstacle, one sentence replaces the requirement cells.
        if (const auto *star = onlyUnmet<cfg::Hearthold::Condition_ApartmentStarLevel>(failed)) {
            setText(textRequirementUnitTitle.get(), svc().Text("Exterior_Building_Condition_Text"));
            show(objRequirementCellRoot.get(), false);
            show(rectSpecialRequirementUnit(), false);
            show(textApartmentStarLevelRequire ? &textApartmentStarLevelRequire->gameObject() : nullptr, true);
            setText(textApartmentStarLevelRequire.get(), fmt(svc().Text("Exterior_Building_Condition"), {star->StarLevel}));
        } else {
            show(objRequirementCellRoot.get(), false);
            show(rectSpecialRequirementUnit(), false);
            show(textApartmentStarLevelRequire ? &textApartmentStarLevelRequire->gameObject() : nullptr, false);
            // Special zones show the buff of their next level instead of the cells. It is either
            // cash or tenant experience, so the icon and the text of the other kind are hidden.
            if (zone.isSpecialType()) {
                const bool cash = zone.IsSpecialCashBuff();
                show(rectSpecialRequirementUnit(), true);
                show(rectTenantExpIcon(), !cash);
                show(txtTenantExpTextPropertyValue() ? &txtTenantExpTextPropertyValue()->gameObject() : nullptr, !cash);
                show(rectCurrentlevelImgPropertyIcon(), cash);
                show(txtCashTextPropertyValue() ? &txtCashTextPropertyValue()->gameObject() : nullptr, cash);
                // The stored buff is the increase over 100 percent, so a buff of 20 is shown as
                // x120%.
                const std::string value =
                    "x" + std::to_string((cash ? zone.CashBuffNextLevel : zone.TenantExpNextLevel) + 100) + "%";
                // Both texts get the same value; only the one made visible above is seen.
                setText(txtCashTextPropertyValue(), value);
                setText(txtTenantExpTextPropertyValue(), value);
                setText(txtSpecitalBuffDesc(), svc().Text(cash ? "Exterior_Building_Buff_Cash" : "Exterior_Building_Buff_Exp"));
            } else {
                setText(textRequirementUnitTitle.get(), svc().Text("Common_Build_Req"));
                show(objRequirementCellRoot.get(), true);
            }
        }
    }
    UpdateUI_UpgradeRequirement(zone, zone.NextLevelInfo);
    // Only the first cost entry is displayed. It is null at the last level or when the cost list
    // is empty, and UpdateUI_BuildBtn then shows 0.
    const GameCurrencyNum *cost =
        zone.NextLevelInfo && !zone.NextLevelInfo->UpgradeCost.empty() ? &zone.NextLevelInfo->UpgradeCost.front() : nullptr;
    UpdateUI_BuildBtn(cost);
}

void DevZoneBuildPage::UpdateUI_UpgradeRequirement(DevZoneModel &zone, const cfg::Hearthold::DevZoneLevelInfo *next) {
    // Hiding all three cells first lets each block below show only what the next level really asks
    // for, and leaves none over from another zone. With no next level they stay hidden.
    show(goRequirementUnitDevZoneLevelNeed.get(), false);
    show(goRequirementUnitElectricity.get(), false);
    show(goRequirementUnitTimeNeed.get(), false);
    if (!next) return;
    for (const auto &c : next->UnlockConditions) {
        const auto *z = dynamic_cast<const cfg::Hearthold::Condition_DevZoneLevel *>(c.get());
        if (!z) continue;
        show(goRequirementUnitDevZoneLevelNeed.get(), true);
        if (auto *img = imgRequirementUnitDevZoneIcon.get()) {
            // The icon is that of the required zone, while the path prefix comes from the level of
            // the zone on display. An unknown zone clears the sprite, so no earlier icon remains.
            const DevZoneModel *required = svc().FindDevZone(z->Id);
            img->sprite = required ? svc().FindSprite(levelPrefix(zone) + required->Info.IconPath) : nullptr;
        }
        setText(tmpRequirementValueDevZoneLevel.get(), lv(z->Level));
        // There is one cell per kind, so only the first matching condition is shown.
        break;
    }
    for (const auto &c : next->ConsumeList) {
        const auto *p = dynamic_cast<const cfg::Hearthold::ConsumeInfo_Power *>(c.get());
        if (!p) continue;
        show(goRequirementUnitElectricity.get(), true);
        setText(tmpRequirementValueElectricity.get(), std::to_string(p->Value));
        break;
    }
    // This is the time with the tenants' buff applied; below 1 there is nothing to wait for and
    // the cell stays hidden.
    const int buffed = zone.NextLevelInfoUpgradeTimeBuffValue();
    if (buffed < 1) return;
    show(goRequirementUnitTimeNeed.get(), true);
    setText(tmpRequirementValueTimeNeed.get(), timeText(buffed));
    const int buff = constructTimeBuff(zone);
    // The two layers exclude each other: a buff of 0 shows the plain one, 1 or more the one with
    // both times.
    show(RectNoBuffLayer(), buff < 1);
    show(RectBuffLayer(), buff > 0);
    if (buff > 0) {
        // Places the unbuffed time of the table beside the buffed one, so the player can compare
        // them.
        setText(txtNormalPropertyValue(), timeText(next->UpgradeTime));
        setText(txtBuffPropertyValue(), timeText(buffed));
    }
}

void DevZoneBuildPage::UpdateUI_BuildBtn(const GameCurrencyNum *cost) {
    // Hides all three buttons so that at most one is shown: the player level frame, the apartment
    // star button or the build button.
    show(btnBuild ? &btnBuild->gameObject() : nullptr, false);
    show(Btn_Frame.get(), false);
    show(Btn_ApartmentStarLevel.get(), false);
    if (!RefDevZoneModel) return;
    const auto failed = unmetConditions(*RefDevZoneModel);
    if (const auto *level = onlyUnmet<cfg::Hearthold::Condition_GlobalPlayerLevel>(failed)) {
        const int have = svc().GlobalPlayerLevel();
        show(Btn_Frame.get(), true);
        setText(tmpFrameValue.get(), fmt("<color=#DB3131>{0}</color>/{1}", {have, level->Level}));
        setText(playerLevelProcess(), std::to_string(have) + "/" + std::to_string(level->Level));
        // A player at level 3 of a required 5 fills 0.6 of the bar; the test keeps a requirement
        // of 0 from dividing by zero.
        setFill(slicedLevelProcess(), level->Level != 0 ? static_cast<float>(have) / static_cast<float>(level->Level) : 0.f);
        return;
    }
    if (const auto *star = onlyUnmet<cfg::Hearthold::Condition_ApartmentStarLevel>(failed)) {
        show(Btn_ApartmentStarLevel.get(), true);
        // A level without a known star count is shown as 0 stars.
        const int have = svc().ApartmentStarLevel(star->LevelId).value_or(0);
        setText(tmpApartmentStarValue.get(), fmt("<color=#DB3131>{0}</color>/{1}", {have, star->StarLevel}));
        return;
    }
    // Also reached when several conditions are unmet, for example player level and star level
    // together, since onlyUnmet then matches neither.
    show(btnBuild ? &btnBuild->gameObject() : nullptr, true);
    if (cost) {
        if (auto *img = imgBuildCostType.get()) img->sprite = svc().CurrencySprite(cost->Type);
        setText(tmpBuildCostValue.get(), cost->FormatValue());
    } else {
        // No cost means free, shown as 0 with the cash icon so that the price field is not left
        // with the previous zone's currency.
        if (auto *img = imgBuildCostType.get()) img->sprite = svc().CurrencySprite(GameCurrencyType::Cash);
        setText(tmpBuildCostValue.get(), "0");
    }
    // The hint at the build button is for players who have built few times; it ends once the count
    // reaches the limit.
    if (svc().BuildActionCount() < svc().BuildBtnTriggerCountLimit()) svc().StartBuildPageBuildBtnWeakGuide();
}

void DevZoneBuildPage::RefreshRequirementBtn() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const auto failed = unmetConditions(zone);
    bool showLine;
    // These two cases have their own button from UpdateUI_BuildBtn, so no text line is needed for
    // them.
    if (onlyUnmet<cfg::Hearthold::Condition_ApartmentStarLevel>(failed) ||
        onlyUnmet<cfg::Hearthold::Condition_GlobalPlayerLevel>(failed)) {
        showLine = false;
    } else {
        // The null arguments ask for a yes or no only; the list of missing currencies is fetched
        // further down, where it is needed.
        const bool affordable = failed.empty() && zone.CheckUpgradeConsume(nullptr) && zone.CheckUpgradeCost(nullptr);
        // A line needs a next level to aim at and a zone that is not already upgrading.
        showLine = !affordable && zone.NextLevelInfo && !zone.IsUpgrading();
    }
    show(RequirmentArrow.get(), false);
    if (!showLine) return;
    // A stale line from another zone or an earlier state would point the tap elsewhere.
    setText(textRequirement.get(), std::string());
    _btnRequirementAction = nullptr;
    const std::string prefix = svc().Text("Ui_RequirementTip_Prefix");

    // Obstacles are taken in a fixed order, conditions before power and power before currency, and
    // only the first is shown. A zone lacking both power and cash asks for power.
    if (!failed.empty()) {
        const auto *first = failed.front().get();
        if (const auto *f = dynamic_cast<const cfg::Hearthold::Condition_FacilityLevel *>(first)) {
            if (FacilityModel *target = svc().FindFacility(f->Id)) {
                setText(textRequirement.get(),
                        prefix + fmt(svc().Text("General_Req_Facility_Level"), {svc().Text(target->NameIdt()), f->Level}));
                // The owner and the id are copied because the action runs on a later tap, when
                // this method's condition list is gone. Without an owner the tap has nowhere to
                // lead.
                DevZoneModel *owner = target->OwnerDevZoneModel;
                const int id = f->Id;
                _btnRequirementAction = [owner, id] {
                    if (owner) svc().SelectDevZone(*owner, id);
                };
            }
        } else if (const auto *z = dynamic_cast<const cfg::Hearthold::Condition_DevZoneLevel *>(first)) {
            if (DevZoneModel *target = svc().FindDevZone(z->Id)) {
                setText(textRequirement.get(),
                        prefix + fmt(svc().Text("General_Req_Building_Level"), {svc().Text(target->NameIdt()), z->Level}));
                // No facility is wanted here, so -1 takes the place where the facility case passes
                // its id.
                _btnRequirementAction = [target] { svc().SelectDevZone(*target, -1); };
            }
        }
        return;
    }
    if (!zone.CheckUpgradeConsume(nullptr)) {
        setText(textRequirement.get(), prefix + svc().Text("General_Req_Electric"));
        // The power room is looked up at the tap rather than now, so the action finds whichever
        // one exists by then.
        _btnRequirementAction = [] {
            if (DevZoneModel *power = svc().FirstPowerRoom()) svc().SelectDevZone(*power, -1);
        };
        show(RequirmentArrow.get(), true);
        return;
    }
    std::vector<GameCurrencyNum> missing;
    // The emptiness test protects front(), which is undefined on an empty vector.
    if (!zone.CheckUpgradeCost(&missing) && !missing.empty()) {
        // With several currencies short, the line names the first one and the tap leads to that
        // one.
        const GameCurrencyType type = missing.front().Type;
        setText(textRequirement.get(), prefix + (type == GameCurrencyType::Diamond ? svc().Text("General_Req_Diamond")
                                                 : type == GameCurrencyType::Cash  ? svc().Text("General_Req_Cash")
                                                                                   : std::string()));
        _btnRequirementAction = [type] { svc().OnCurrencyRequirementGoTo(type); };
        show(RequirmentArrow.get(), true);
    }
}

void DevZoneBuildPage::OnBtnRequirementClick() {
    svc().PlaySound("sfx_ui_common_click");
    // The action is empty until RefreshRequirementBtn has found a target, and calling an empty
    // std::function would throw.
    if (_btnRequirementAction) _btnRequirementAction();
}

// Called each frame while the zone upgrades, and once from SwitchState.
void DevZoneBuildPage::UpdateUpgradeProgress() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    setFill(imgProgressFill.get(), zone.GetUpgradeProgress());
    // Time text and price both come from this one reading, so they agree with each other.
    const float remain = zone.GetUpgradeTimeRemain();
    setText(tmpUpgradeTimeLeft.get(), timeText(remain));
    setText(tmpForceCompeleteCostValue.get(),
            FormatUtility::FormatDiamond(svc().EvaluateDevZoneUpgradeCompleteAtOnceCost(remain)));
}

void DevZoneBuildPage::UpdateBuildingSound() {
    if (!svc().IsSoundEnabled()) return;
    DevZoneModel *zone = RefDevZoneModel;
    const bool room = zone && zone->IsRoomType();
    // A new loop is started only when there is none yet or when the zone is of the other kind,
    // room or area. Going from one room to another keeps the same source.
    if (!_buildingAudioSource || (zone && room != _isRoomBuildSound)) {
        if (_buildingAudioSource) _buildingAudioSource->Pause();
        _buildingAudioSource =
            svc().StartLoopingSound(room ? "sfx_amb_devzone_room_building" : "sfx_amb_devzone_area_building");
        _isRoomBuildSound = room;
        // The new loop is silenced at once; the checks at the end decide whether it should be
        // heard.
        if (_buildingAudioSource) _buildingAudioSource->Pause();
    }
    if (!_buildingAudioSource) return;
    if (!zone) {
        _buildingAudioSource->Pause();
        _buildingAudioSource->Stop();
        return;
    }
    // Acts only when the sound and the zone disagree, so repeated refreshes do not restart a loop
    // that is already playing.
    if (zone->IsUpgrading() && !_buildingAudioSource->IsPlaying()) {
        _buildingAudioSource->SetVolume(1);
        _buildingAudioSource->Play();
    } else if (!zone->IsUpgrading() && _buildingAudioSource->IsPlaying()) {
        _buildingAudioSource->Pause();
    }
}

void DevZoneBuildPage::OnBuildClick() {
    svc().PlaySound("sfx_ui_build_build");
    if (!RefDevZoneModel) return;
    std::vector<GameCurrencyNum> missing;
    // Only a started upgrade changes the page, which RefreshData then turns to the upgrading
    // layout; a refusal leaves it as it is.
    if (svc().TryStartUpgradeDevZone(*RefDevZoneModel, missing)) RefreshData();
}

void DevZoneBuildPage::OnAccelerateClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (RefDevZoneModel) svc().TryAccelerateDevZoneUpgrade(RefDevZoneModel->Id());
}

void DevZoneBuildPage::OnForceCompleteClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (RefDevZoneModel) svc().CompleteDevZoneUpgradeAtOnce(RefDevZoneModel->Id());
}

void DevZoneBuildPage::OnSwitchClick(bool left) {
    svc().PlaySound("sfx_ui_common_click");
    if (!RefDevZoneModel) return;
    // At the end of a group there may be no neighbour; the tap then only makes its sound.
    if (DevZoneModel *next = svc().TryGetAdjoinDevZoneModel(*RefDevZoneModel, left)) svc().SwitchSelectedDevZone(*next);
}

void DevZoneBuildPage::OnFrameClick() {
    svc().PlaySound("sfx_ui_common_page_close");
    // The help page opens over this one, whereas the star level button closes this page in the
    // same step.
    svc().OpenPage(static_cast<int>(UIPageId::PlayerLevelHelpPage));
}

void DevZoneBuildPage::OnApartmentStarLevelClick() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().SetCameraState();
    svc().CloseAndOpenPage(static_cast<int>(UIPageId::DevZoneBuildPage), static_cast<int>(UIPageId::ApartmentStarLevelPage));
}

void DevZoneBuildPage::OnCloseClick() {
    svc().PlaySound("sfx_ui_common_page_close");
    svc().CloseDevZoneFocusPage(_backInitCamera);
    // Runs after the close request and still reads RefDevZoneModel, so closing must not reset that
    // pointer.
    TryTriggerShopPackPush();
}

void DevZoneBuildPage::TryTriggerShopPackPush() {
    // At the last level there is no upgrade to pay for, hence nothing to offer.
    if (!RefDevZoneModel || !RefDevZoneModel->NextLevelInfo) return;
    // The list is a member and is reused, so entries from an earlier check have to go before it is
    // filled again.
    _upgradeFailList.clear();
    if (RefDevZoneModel->CheckUpgradeCost(&_upgradeFailList)) return;
    // Being short of cash and diamonds triggers the push for the cash entry alone.
    for (const auto &c : _upgradeFailList)
        if (c.Type == GameCurrencyType::Cash) svc().TriggerShopPackPushTiming(ShopPackPushTiming_NotEnoughCashForSimBuilding);
}

void DevZoneBuildPage::describe(engine::data::Describe<DevZoneBuildPage> &d) {
    using T = DevZoneBuildPage;
    // The nodes reached through find() are not listed here; they are looked up by path when first
    // needed.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("imgDevZoneTitleIcon", &T::imgDevZoneTitleIcon).field("imgDevZoneIcon", &T::imgDevZoneIcon)
        .field("imgProgressFill", &T::imgProgressFill).field("imgRequirementUnitDevZoneIcon", &T::imgRequirementUnitDevZoneIcon)
        .field("imgBuildCostType", &T::imgBuildCostType).field("tmpDevZoneName", &T::tmpDevZoneName)
        .field("tmpDevZoneLevel", &T::tmpDevZoneLevel).field("tmpDevZoneDesc", &T::tmpDevZoneDesc)
        .field("tmpDevZoneName_UpgradeProgress", &T::tmpDevZoneName_UpgradeProgress).field("tmpUpgradeTo", &T::tmpUpgradeTo)
        .field("tmpUpgradeTimeLeft", &T::tmpUpgradeTimeLeft).field("tmpForceCompeleteCostValue", &T::tmpForceCompeleteCostValue)
        .field("textRequirementUnitTitle", &T::textRequirementUnitTitle)
        .field("tmpRequirementValueDevZoneLevel", &T::tmpRequirementValueDevZoneLevel)
        .field("tmpRequirementValueElectricity", &T::tmpRequirementValueElectricity)
        .field("tmpRequirementValueTimeNeed", &T::tmpRequirementValueTimeNeed)
        .field("textApartmentStarLevelRequire", &T::textApartmentStarLevelRequire).field("textRequirement", &T::textRequirement)
        .field("tmpBuildCostValue", &T::tmpBuildCostValue).field("tmpFrameValue", &T::tmpFrameValue)
        .field("tmpApartmentStarValue", &T::tmpApartmentStarValue).field("goUpgradeProgressBar", &T::goUpgradeProgressBar)
        .field("goRequirementUnit", &T::goRequirementUnit).field("objRequirementCellRoot", &T::objRequirementCellRoot)
        .field("goRequirementUnitDevZoneLevelNeed", &T::goRequirementUnitDevZoneLevelNeed)
        .field("goRequirementUnitElectricity", &T::goRequirementUnitElectricity)
        .field("goRequirementUnitTimeNeed", &T::goRequirementUnitTimeNeed).field("RequirmentArrow", &T::RequirmentArrow)
        .field("Btn_Frame", &T::Btn_Frame).field("Btn_ApartmentStarLevel", &T::Btn_ApartmentStarLevel)
        .field("rectSwitchGroup", &T::rectSwitchGroup).field("btnForceCompelete", &T::btnForceCompelete)
        .field("btnBuild", &T::btnBuild).field("btnClose", &T::btnClose).field("btnBgClose", &T::btnBgClose)
        .field("btnSwitchLeft", &T::btnSwitchLeft).field("btnSwitchRight", &T::btnSwitchRight)
        .field("btnDevZoneUpgradeAcc", &T::btnDevZoneUpgradeAcc).field("cameraFocusArea", &T::cameraFocusArea);
}

// Returns null when there is no manager, when the selection is refused or when the page does not
// exist, so callers must test the result. The page is asked for only after the selection has
// succeeded.
DevZoneBuildPage *SelectDevZoneFocusPage(DevZoneModel &zone, bool backToInitCamera) {
    auto *sim = SimManager::Instance;
    if (!sim || !sim->SelectDevZone(zone, -1, false, NxGame::GameApp::UIStateId{}, true, backToInitCamera)) return nullptr;
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? dynamic_cast<DevZoneBuildPage *>(ui->GetPage(UIPageId::DevZoneBuildPage)) : nullptr;
}

} // namespace AppLogic

namespace AppLogic {

void InstallSimPageHooks() {
    auto &h = SimPageHooks::Get();
    // Assigning replaces any earlier hook, so installing twice has the same effect as once. The
    // lambda captures nothing and finds the page at the time of the call.
    h.OpenBuildQueuePage = [] {
        svc().OpenPage(static_cast<int>(UIPageId::BuildQueuePage));
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // Opening alone does not fill the list, since the page's own opening methods never call
        // RefreshPanel; it has to be called here once the page exists.
        if (auto *q = ui ? dynamic_cast<BuildQueuePage *>(ui->GetPage(UIPageId::BuildQueuePage)) : nullptr) q->RefreshPanel();
    };
}

} // namespace AppLogic
