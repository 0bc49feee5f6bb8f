/*
 * Fills and runs the operate page of one zone: a list of selectable entries, the detail and cost
 * of the current one, the line saying what blocks its next level, and the progress, star and
 * electricity displays. SetData starts a visit by storing the zone, rebuilding the entries and
 * binding them to cells, and then RefreshData redraws the units from the models. Later input runs
 * through SelectIndex or OnBtnUpgradeClick, which redraw the units they affect. The methods share
 * RefDevZoneModel, _gridDatas and CurrentSelectedCellIndex, so these must be in place before a
 * refresh. A refresh also stores the jump for the requirement line, and a later click runs it.
 */
#include "game/sim/operate/DevZoneOperatePage.h"

#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_SelfDevZoneLevel.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/ui/Layout.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/operate/ElectricityMeter.h"
#include "game/sim/operate/OperatePageHelpers.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/sim/operate/OperatePanelServices.h"
#include "game/sim/operate/OperateZonePanels.h"
#include "game/sim/operate/SimObjectPropertyCell.h"
#include "game/ui/widgets/UITab.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;

namespace {
// These paths are resolved from the page's own transform and must match the node names in the
// template letter for letter. A node that isn't found gives a null widget, which the code using it
// has to accept.
constexpr const char *kBottom = "页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/";
constexpr const char *kUpgradeBtn =
    "页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/SelectedTargetInfoUnit/BtnUpgrade/";

// Replaces the first "{0}" only; the 3 is the length of that placeholder. "{0} at Lv.{1}" with
// "Lobby" becomes "Lobby at Lv.{1}", leaving "{1}" for a second pass. A pattern without "{0}"
// comes back unchanged.
std::string format1(std::string pattern, const std::string &arg) {
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, arg);
    return pattern;
}
std::string lv(int level) { return "Lv." + std::to_string(level); }
constexpr const char *kTenantBlackMask = "页面主内容/@_rectTenantBlackMask";
} // namespace

// Looks the path up while the slot is empty and keeps what it finds, so later calls skip the
// search. A failed search stores nothing: the caller gets null and the next call searches again.
engine::GameObject *DevZoneOperatePage::findCached(engine::Ref<engine::GameObject> &slot, const char *path) {
    if (!slot) {
        if (engine::Transform *t = transform().find(path)) slot = &t->gameObject();
    }
    return slot.get();
}

engine::GameObject *DevZoneOperatePage::_rectUpgradeCostLayer() {
    // The static string is joined once, on the first call, and shared by all pages of this type,
    // while the object found goes into the page's own slot. The getters below work in the same
    // way.
    static const std::string p = std::string(kUpgradeBtn) + "@_rectUpgradeCostLayer";
    return findCached(_costLayer, p.c_str());
}
engine::GameObject *DevZoneOperatePage::_rectUpgradeCostBuffLayer() {
    static const std::string p = std::string(kUpgradeBtn) + "@_rectUpgradeCostBuffLayer";
    return findCached(_buffLayer, p.c_str());
}
engine::GameObject *DevZoneOperatePage::_rectUpgradeFreeLayer() {
    static const std::string p = std::string(kUpgradeBtn) + "@_rectUpgradeFreeLayer";
    return findCached(_freeLayer, p.c_str());
}
engine::Text *DevZoneOperatePage::_txtNormalPropertyValue() {
    static const std::string p =
        std::string(kUpgradeBtn) + "@_rectUpgradeCostBuffLayer/NormalValue/@_txtNormalPropertyValue";
    auto *g = findCached(_normalValue, p.c_str());
    // The object is cached but the Text component is fetched on each call. Null comes back if
    // either the node or its component is absent.
    return g ? g->getComponent<engine::Text>() : nullptr;
}
engine::Text *DevZoneOperatePage::_txtBuffPropertyValue() {
    static const std::string p = std::string(kUpgradeBtn) + "@_rectUpgradeCostBuffLayer/BuffVale/@_txtBuffPropertyValue";
    auto *g = findCached(_buffValue, p.c_str());
    return g ? g->getComponent<engine::Text>() : nullptr;
}
engine::GameObject *DevZoneOperatePage::_btnPlayerLevelReq() {
    static const std::string p = std::string(kBottom) + "SelectedTargetInfoUnit/@_btnPlayerLevelReq";
    return findCached(_levelReq, p.c_str());
}

// Wires the buttons once per page. Each widget is tested first, so a template that lacks one loses
// that button and the rest still work.
void DevZoneOperatePage::OnCreate() {
    UIPage::OnCreate();
    for (auto *b : {BtnClose.get(), btnBgClose.get()})
        if (b) b->onClick.addListener({this, &DevZoneOperatePage::OnCloseClick});
    if (auto *b = BtnUpgrade.get()) b->onClick.addListener({this, &DevZoneOperatePage::OnBtnUpgradeClick});
    if (auto *b = btnSwitchLeft.get())
        b->onClick.addListener({engine::DelegateKey{this, "operate.left"}, [this] { OnSwitchClick(true); }});
    if (auto *b = btnSwitchRight.get())
        b->onClick.addListener({engine::DelegateKey{this, "operate.right"}, [this] { OnSwitchClick(false); }});
    if (textRequirement)
        if (auto *b = textRequirement->gameObject().getComponent<engine::Button>())
            b->onClick.addListener({this, &DevZoneOperatePage::OnBtnRequirementClick});
    if (auto *g = _btnPlayerLevelReq())
        if (auto *b = g->getComponent<engine::Button>())
            b->onClick.addListener({this, &DevZoneOperatePage::OnPlayerLevelReqClick});
    BindPanelButtons();
}

// The back key goes through OnCloseClick, so it plays the same sound and takes the same closing
// steps as the close button.
bool DevZoneOperatePage::OnMobileNativeBackEvent() {
    OnCloseClick();
    return false;
}

// Pairs with onDisable: the panel events are subscribed on every enable and their tokens dropped
// on every disable. A page that is hidden and shown again thus doesn't end up with two
// subscriptions to one event.
void DevZoneOperatePage::onEnable() {
    UIPage::onEnable();
    SubscribePanelEvents();
}

void DevZoneOperatePage::onDisable() {
    // The tokens are disposed before the list is cleared and before the base class runs, so the
    // page has stopped listening by the time the base takes it down.
    for (auto &t : _tokens) t.Dispose();
    _tokens.clear();
    UIPage::onDisable();
}

// Advances the page's clocks. The level-up animation and the star delay use unscaled time and keep
// running when the game time is slowed or stopped; the camera countdown uses scaled time and stops
// with it.
void DevZoneOperatePage::update() {
    UIPage::update();
    const engine::Time &time = engine::time();
    UpdateExpRatePanel();
    StepPanelTimers(time.deltaTime, time.unscaledDeltaTime);
    levelUpAnimationTime += time.unscaledDeltaTime;
    // Wraps the clock by whole periods, so a long frame can't leave it beyond the end. With a
    // duration of 2 and a time of 5, floor(2.5) is 2, 4 is taken off and 1 remains. The fraction
    // is kept, so the loop doesn't jump.
    if (levelUpAnimationTime > levelUpAnimationDuration)
        levelUpAnimationTime -= std::floor(levelUpAnimationTime / levelUpAnimationDuration) * levelUpAnimationDuration;
    // Each bound cell receives the same clock, which keeps the animations of different cells in
    // step. An entry that got no cell is skipped.
    for (auto *e : _gridDatas)
        if (e->LastBindCell) e->LastBindCell->SetLevelUpAnimationTime(levelUpAnimationTime);
    // A negative timer means that no star is waiting. OnBtnUpgradeClick sets it to 0, and once
    // StarEffectDelay is reached it goes back to -1, so the effect plays once per start.
    if (_starEffectTimer >= 0) {
        _starEffectTimer += time.unscaledDeltaTime;
        if (_starEffectTimer >= StarEffectDelay) {
            _starEffectTimer = -1;
            if (auto *star = _starToPlay.get()) star->PlayEffect();
            _starToPlay = nullptr;
        }
    }
    // Counts the time without input. When the configured wait is over the flag is set and the
    // count returns to 0. Clicks and selections set the same flag, which ends the count early.
    if (!_backInitCamera) {
        _stayTimer += time.deltaTime;
        if (_stayTimer >= DevZoneUIConfig::Current().BackToInitCameraSizeTime) {
            _backInitCamera = true;
            _stayTimer = 0;
        }
    }
}

// Points the page at a zone and rebuilds everything that depends on it. The zone and its
// facilities are held by plain pointer, so they must outlive their use here. The order matters:
// entries are made, sorted and bound to cells before RefreshData reads them.
void DevZoneOperatePage::SetData(DevZoneModel &zone, bool needCameraFocus) {
    show(FindByPath(kTenantBlackMask), false);
    RefDevZoneModel = &zone;
    _tutorialMoodTime = -1;
    show(ObjTutorialAnimLayer ? &ObjTutorialAnimLayer->gameObject() : nullptr, false);
    // Grants one free upgrade while the tenant guide is running, and none otherwise. The count
    // decides which cost layer is shown and whether an upgrade is charged.
    _tutorialFreeUpgradeCount = svc().IsGuideRunning(kTenantGuide) ? 1 : 0;
    SwitchTabPanel(DevZoneOperateTabType::Room);
    SetAvoidImageActive(false);

    // Returns the entries of the last visit to the pool. Each is blanked first, which also drops
    // its link to a cell, and then its owner is found by address and moved over. The objects
    // aren't freed, so a cell that still points to an old entry doesn't hold a dangling pointer.
    for (auto *e : _gridDatas) {
        *e = DevZoneOperatePageCellModel{};
        for (auto &owned : _owned)
            if (owned.get() == e) _pool.push_back(std::move(owned));
    }
    // Moving an owner out leaves a null behind in _owned; these empty places are removed here,
    // after the loop that was walking the list.
    std::erase_if(_owned, [](const auto &p) { return !p; });
    _gridDatas.clear();
    // Adds one entry, taken from the pool if there is one. _gridDatas holds the plain pointer in
    // display order and _owned holds the ownership. The object lives on the heap, so its address
    // stays the same when either vector grows.
    auto take = [this](SimObjectModel &o, bool selected) {
        std::unique_ptr<DevZoneOperatePageCellModel> e;
        if (_pool.empty()) {
            e = std::make_unique<DevZoneOperatePageCellModel>();
        } else {
            e = std::move(_pool.back());
            _pool.pop_back();
        }
        e->RefSimObjectModel = &o;
        e->IsSelected = selected;
        _gridDatas.push_back(e.get());
        _owned.push_back(std::move(e));
    };
    const bool special = zone.isSpecialType();
    // A special zone is an entry in its own list, because it can be selected and upgraded like a
    // facility. Other zones list just their facilities.
    if (special) take(zone, true);
    show(devZoneOperateSpecialType.get(), special);
    show(devZoneOperateMainType.get(), !special);
    // The first facility is marked as selected even when a special zone has already marked itself,
    // so two entries can carry the mark at this point. SelectIndex clears the extra one.
    bool first = true;
    for (FacilityModel *f : zone.FacilityModelList) {
        take(*f, first);
        first = false;
    }
    // The stable sort keeps entries with equal SortOnUI values in the order they were added. With
    // keys 2, 1, 1 the two entries of key 1 come first, in their old order. Sorting must come
    // before binding, since a cell is matched by position.
    std::stable_sort(_gridDatas.begin(), _gridDatas.end(),
                     [](auto *a, auto *b) { return a->RefSimObjectModel->SortOnUI() < b->RefSimObjectModel->SortOnUI(); });
    // The index is 0 even when the zone gave no entries, so code that uses it has to compare it
    // with the list size first.
    CurrentSelectedCellIndex = 0;
    if (needCameraFocus && !_gridDatas.empty())
        svc().FocusCameraAtSimObject(*_gridDatas[0]->RefSimObjectModel, cameraFocusArea.get());

    // The grid binds its cells to the entries in order; spare cells are hidden.
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        SimObjectCell *cell = Cells[i].get();
        if (!cell) continue;
        // With 5 entries and 8 cells, cells 0 to 4 are bound and 5 to 7 are hidden. With more
        // entries than cells, the surplus entries keep a null LastBindCell, which is why the other
        // methods test it.
        const bool bound = i < _gridDatas.size();
        cell->gameObject().setActive(bound);
        if (!bound) continue;
        cell->DataIndex = static_cast<int>(i);
        // The link back to the cell is set before the cell receives its data. Entry and cell then
        // already refer to each other when the cell draws itself.
        _gridDatas[i]->LastBindCell = cell;
        cell->SetData(this, _gridDatas[i]);
    }
    RefreshData();
    AddDevZoneCellListUiRefId("DevZoneCellList");
    svc().PlaySound("sfx_env_select_room");
    TryTriggerWeakGuide_SelectFacility();
    TryTriggerWeakGuide_TenantSign();
}

// Redraws the whole page from the current zone and does nothing before a zone is set. That test
// also covers the title and progress methods, which dereference the zone without a check of their
// own.
void DevZoneOperatePage::RefreshData() {
    if (!RefDevZoneModel) return;
    RefreshTitleUnit();
    RefreshProgressUnit();
    RefreshSelectedTargetUnit();
    SetDevZonePropertyUnitStyle_Normal(false);
    // Must follow RefreshSelectedTargetUnit. That method shows the upgrade button again, and this
    // one hides it when a facility lacks power; in the reverse order the button would reappear
    // beside the power-out button.
    RefreshRequirementBtn();
    show(rectSwitchGroup.get(), RefDevZoneModel->Info.SwitchGroup.has_value());
    RefreshCells();
    RefreshTalent(false);
    RefreshRoomGradeUnreachPanel();
    UpdatePetUI();
    if (RefDevZoneModel->isSpecialType()) panels().SpecialTypeSetData(*this);
    RefreshRoomReqProtestPanel();
    RefreshElectricityUnit();
}

namespace {
// Fills "{0}" through format1 and then "{1}" with the number: "{0} at Lv.{1}" with "Lobby" and 3
// gives "Lobby at Lv.3". Either placeholder may be absent from the pattern.
std::string format2(const std::string &pattern, const std::string &a, int b) {
    std::string s = format1(pattern, a);
    const auto at = s.find("{1}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(b));
    return s;
}
} // namespace

// Writes the line and stores the matching jump together, so that the text and the click refer to
// the same facility. The facility is captured by pointer and must still exist when the line is
// clicked.
void DevZoneOperatePage::ShowFacilityLevelLine(FacilityModel &target, int id, int level, const std::string &prefix) {
    setText(textRequirement.get(),
            prefix + format2(svc().Text("General_Req_Facility_Level"), svc().Text(target.NameIdt()), level));
    _btnRequirementAction = [t = &target, id] {
        // The owner is read at click time, not when the line is written, and without an owner the
        // click does nothing more. The facility id goes along with the zone; jumps that aim at no
        // particular facility pass -1.
        if (t->OwnerDevZoneModel) svc().SelectDevZone(*t->OwnerDevZoneModel, id);
    };
}

void DevZoneOperatePage::ShowZoneLevelLine(DevZoneModel &target, int level, const std::string &prefix) {
    setText(textRequirement.get(),
            prefix + format2(svc().Text("General_Req_Building_Level"), svc().Text(target.NameIdt()), level));
    _btnRequirementAction = [t = &target] { svc().SelectDevZone(*t, -1); };
}

// Writes the line for a missing currency and shows the arrow, which the two level lines above
// leave as it is. A type other than diamonds or cash leaves just the prefix as text, but the click
// still passes that type on.
void DevZoneOperatePage::ShowCostLine(GameCurrencyType type, const std::string &prefix) {
    setText(textRequirement.get(), prefix + (type == GameCurrencyType::Diamond ? svc().Text("General_Req_Diamond")
                                             : type == GameCurrencyType::Cash  ? svc().Text("General_Req_Cash")
                                                                               : std::string()));
    _btnRequirementAction = [type] { svc().OnCurrencyRequirementGoTo(static_cast<int>(type)); };
    show(RequirmentArrow.get(), true);
}

// Tells the caller whether to stop. False means that the conditions are met, or that the required
// facility wasn't found, and the caller goes on to power and cost. True means that a failed
// condition takes precedence, even if no text was written for its kind.
bool DevZoneOperatePage::RequirementFromConditions(FacilityModel &f, const std::string &prefix) {
    SimObjectModel::ConditionList failed;
    if (f.CheckAndUpdateNextLvUnlockCondition(&failed)) return false;
    if (failed.empty()) return true;
    // Only the first failed condition is used, so the order of the list decides what the player is
    // told. If a facility level and a zone level both fail, the one listed first is shown.
    const auto *c = failed.front().get();
    if (auto *fl = dynamic_cast<const cfg::Hearthold::Condition_FacilityLevel *>(c)) {
        FacilityModel *target = svc().FindFacility(fl->Id);
        if (!target) return false;
        ShowFacilityLevelLine(*target, fl->Id, fl->Level, prefix);
        return true;
    }
    if (auto *sl = dynamic_cast<const cfg::Hearthold::Condition_SelfDevZoneLevel *>(c)) {
        setText(textRequirement.get(), prefix + format2(svc().Text("General_Req_Building_Level"),
                                                        svc().Text(RefDevZoneModel->NameIdt()), sl->Level));
        // The condition concerns the zone already on the page, so the click selects the first
        // entry here instead of switching zones.
        _btnRequirementAction = [this] { SelectIndex(0); };
        return true;
    }
    if (auto *zl = dynamic_cast<const cfg::Hearthold::Condition_DevZoneLevel *>(c)) {
        if (DevZoneModel *target = svc().FindDevZone(zl->Id)) {
            ShowZoneLevelLine(*target, zl->Level, prefix);
        }
        return true;
    }
    return true;
}

// Decides what the requirement line says about the current entry and what a click on it does.
// Zones are passed to RefreshZoneRequirement. For a facility the order is conditions, then power,
// then cost, and the first that applies wins.
void DevZoneOperatePage::RefreshRequirementBtn() {
    if (CurrentSelectedCellIndex < 0 || CurrentSelectedCellIndex >= static_cast<int>(_gridDatas.size())) return;
    // A line left from the previous entry must never name or jump for this one.
    setText(textRequirement.get(), "");
    _btnRequirementAction = nullptr;
    show(RequirmentArrow.get(), false);
    // The power-out button is hidden on every pass and shown again further down if power is still
    // short, so it can't remain from an entry that lacked it.
    show(BtnPowerOut.get(), false);
    auto *entry = _gridDatas[CurrentSelectedCellIndex]->RefSimObjectModel;
    if (auto *zone = dynamic_cast<DevZoneModel *>(entry)) {
        RefreshZoneRequirement(*zone);
        return;
    }
    auto *f = dynamic_cast<FacilityModel *>(entry);
    if (!f) {
        if (textRequirement) show(&textRequirement->gameObject(), false);
        return;
    }
    SimObjectModel::ConditionList failed;
    const bool conditionsMet = f->CheckAndUpdateNextLvUnlockCondition(&failed);
    // True when exactly one condition failed and it is the player level. RefreshSelectedTargetUnit
    // shows the lock frame with the required level in that case, so the line is left out here.
    // With a second failed condition the line stays.
    const bool onlyPlayerLevel =
        failed.size() == 1 && dynamic_cast<cfg::Hearthold::Condition_GlobalPlayerLevel *>(failed[0].get());
    const bool consumeMet = f->CheckUpgradeConsume(nullptr);
    std::vector<GameCurrencyNum> failedCosts;
    const bool costMet = f->CheckUpgradeCost(&failedCosts);
    // Without a NextLevelInfo there is nothing to reach and no line. Otherwise one failed check
    // out of the three is enough: conditions met, power sufficient and cost not covered still
    // shows it.
    const bool showLine = !onlyPlayerLevel && f->NextLevelInfo && (!conditionsMet || !consumeMet || !costMet);
    if (textRequirement) show(&textRequirement->gameObject(), showLine);
    if (!showLine) return;
    const std::string prefix = svc().Text("Ui_RequirementTip_Prefix");
    if (RequirementFromConditions(*f, prefix)) return;
    // Too little power swaps the controls: upgrade button, lock frame, maximum mark and arrow are
    // hidden and the power-out button takes their place. The line's click leads to the first power
    // room, looked up at that moment, or does nothing if there is none.
    if (!consumeMet) {
        setText(textRequirement.get(), prefix + svc().Text("General_Req_Electric"));
        _btnRequirementAction = [] {
            if (DevZoneModel *power = svc().FirstPowerRoom()) svc().SelectDevZone(*power, -1);
        };
        show(RequirmentArrow.get(), false);
        show(Btn_Frame.get(), false);
        show(BtnUpgrade ? &BtnUpgrade->gameObject() : nullptr, false);
        show(ImgMaxLevelMark.get(), false);
        show(BtnPowerOut.get(), true);
        return;
    }
    // Names just the first currency that falls short, even if several do.
    if (!failedCosts.empty()) ShowCostLine(failedCosts.front().Type, prefix);
}

// A special zone's own entry: its next level's first failed condition, else power, else cost; a building zone
// shows nothing.
void DevZoneOperatePage::RefreshZoneRequirement(DevZoneModel &z) {
    SimObjectModel::ConditionList failed;
    const bool conditionsMet = z.CheckAndUpdateNextLvUnlockCondition(&failed);
    const bool consumeMet = z.CheckUpgradeConsume(nullptr);
    std::vector<GameCurrencyNum> failedCosts;
    const bool costMet = z.CheckUpgradeCost(&failedCosts);
    // While the zone is being upgraded or built the line stays hidden, whatever the checks say.
    const bool building =
        z.CurrentState == DevZoneState::Upgrading || z.CurrentState == DevZoneState::UnderConstruction;
    const bool showLine = z.NextLevelInfo && !building && (!conditionsMet || !consumeMet || !costMet);
    if (textRequirement) show(&textRequirement->gameObject(), showLine);
    if (!showLine) return;
    const std::string prefix = svc().Text("Ui_RequirementTip_Prefix");
    if (!conditionsMet) {
        // Conditions can count as unmet without a listed reason. The line then stays empty, since
        // the text was cleared before this method was called.
        if (failed.empty()) return;
        const auto *c = failed.front().get();
        if (auto *fl = dynamic_cast<const cfg::Hearthold::Condition_FacilityLevel *>(c)) {
            FacilityModel *target = svc().FindFacility(fl->Id);
            if (!target) return;
            ShowFacilityLevelLine(*target, fl->Id, fl->Level, prefix);
        } else if (auto *zl = dynamic_cast<const cfg::Hearthold::Condition_DevZoneLevel *>(c)) {
            DevZoneModel *target = svc().FindDevZone(zl->Id);
            if (!target) return;
            ShowZoneLevelLine(*target, zl->Level, prefix);
        }
        // Any failed condition ends here, also one of a kind without its own text. Power and cost
        // are therefore considered only once the conditions are met.
        return;
    }
    if (!consumeMet) {
        setText(textRequirement.get(), prefix + svc().Text("General_Req_Electric"));
        _btnRequirementAction = [] {
            if (DevZoneModel *power = svc().FirstPowerRoom()) svc().SelectDevZone(*power, -1);
        };
        // Unlike the facility case, a power shortage here shows the arrow and leaves the upgrade
        // button alone.
        show(RequirmentArrow.get(), true);
        return;
    }
    if (!failedCosts.empty()) ShowCostLine(failedCosts.front().Type, prefix);
}

// Runs the jump stored with the line. An entry without a requirement has no stored jump, so the
// click then just plays its sound and ends the camera countdown.
void DevZoneOperatePage::OnBtnRequirementClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (_btnRequirementAction) _btnRequirementAction();
}

void DevZoneOperatePage::RefreshPlayerLevelStarPanel() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const int maxLevel = zone.GetMaxTotalPlayerLevel(), integer = zone.TotalFameValueIntegerPart;
    // Stars with an index below this count are shown: a count of 3 shows 0, 1 and 2. The hidden
    // ones get their data as well, and each is told whether the total has reached the maximum.
    const int visible = PlayerLevelStars::VisibleCount(maxLevel, integer);
    for (std::size_t i = 0; i < PlayerLevelStarCellList.size(); ++i) {
        PlayerLevelStarCell *star = PlayerLevelStarCellList[i].get();
        if (!star) continue;
        star->SetData(zone, integer >= maxLevel);
        star->gameObject().setActive(static_cast<int>(i) < visible);
    }
}

PlayerLevelStarCell *DevZoneOperatePage::GetCurrentPlayerLevelStarCell() const {
    if (!RefDevZoneModel) return nullptr;
    const int i = PlayerLevelStars::CurrentIndex(RefDevZoneModel->TotalFameValueIntegerPart,
                                                 RefDevZoneModel->TotalFameValuePercentagePart);
    // An index past the end of the list gives null, and so does an empty slot. OnBtnUpgradeClick
    // accepts both and then runs without a target star.
    return i < static_cast<int>(PlayerLevelStarCellList.size()) ? PlayerLevelStarCellList[i].get() : nullptr;
}

void DevZoneOperatePage::RefreshCells() {
    for (auto *e : _gridDatas)
        if (e->LastBindCell) e->LastBindCell->RefreshData();
}

void DevZoneOperatePage::RefreshTitleUnit() {
    DevZoneModel &zone = *RefDevZoneModel;
    // The sprite path is the prefix of the zone's level row followed by the zone's own icon path.
    // Without a level row the prefix is empty and the icon path is used alone.
    if (auto *img = ImgTitleIcon.get())
        img->sprite = svc().FindSprite((zone.Info.Level_Ref ? zone.Info.Level_Ref->IconPathPrefix : std::string()) +
                                       zone.Info.TitleIconPath);
    setText(TextTitleName.get(), svc().Text(zone.NameIdt()));
    setText(TextDevZoneLevel.get(), lv(zone.Level()));
}

void DevZoneOperatePage::RefreshProgressUnit() {
    DevZoneModel &zone = *RefDevZoneModel;
    if (auto *img = ImgProgressFill.get())
        img->setFillAmount(zone.TotalMaxLevel > 0 ? static_cast<float>(zone.TotalLevel) / zone.TotalMaxLevel : 0.f);
    setText(TextProgressStr.get(), std::to_string(zone.TotalLevel) + "/" + std::to_string(zone.TotalMaxLevel));
}

// Fills the detail area for the current entry: name, level, button or lock, cost layer and
// property rows. Widgets that depend on the entry are hidden first and shown again as needed, so
// nothing stays from the one selected before.
void DevZoneOperatePage::RefreshSelectedTargetUnit() {
    if (CurrentSelectedCellIndex < 0 || CurrentSelectedCellIndex >= static_cast<int>(_gridDatas.size())) return;
    SimObjectModel &o = *_gridDatas[CurrentSelectedCellIndex]->RefSimObjectModel;
    // Null when the entry is a zone. The facility-only parts below test this pointer instead of
    // casting again.
    auto *facility = dynamic_cast<FacilityModel *>(&o);

    // Base info: a facility shows the level its upgrade reaches.
    if (facility) {
        setText(TextSelectedTargetName.get(), svc().Text(facility->NextLevelNameIdt));
        setText(TextSelectedTargetDesc.get(), svc().Text(facility->NextLevelDescIdt));
        if (auto *img = ImgSelectedTargetIcon.get()) img->sprite = svc().FindSprite(facility->NextLevelIconPath);
        setText(TextSelectedLevel.get(), lv(facility->NextLevelId));
    } else {
        setText(TextSelectedTargetName.get(), svc().Text(o.NameIdt()));
        setText(TextSelectedTargetDesc.get(), svc().Text(o.DescIdt()));
        if (auto *img = ImgSelectedTargetIcon.get()) img->sprite = svc().FindSprite(o.IconPath());
        setText(TextSelectedLevel.get(), lv(o.Level()));
    }
    const bool specialFacility = facility && facility->IsSpecial();
    show(ImgSelectedTargetBgSpecial.get(), specialFacility);
    show(ImgSelectedTargetBgNormal.get(), !specialFacility);
    show(ImgMaxLevelMark.get(), o.IsMaxLevel());

    // Upgrade button, or the player-level lock when the player level is all that is missing.
    show(BtnUpgrade ? &BtnUpgrade->gameObject() : nullptr, false);
    show(Btn_Frame.get(), false);
    // At the maximum level neither the button nor the lock frame comes back. Below it exactly one
    // of them does: the lock if the player level is the sole failed condition, otherwise the
    // button, so that a click on it can explain the refusal.
    if (!o.IsMaxLevel()) {
        SimObjectModel::ConditionList failed;
        o.CheckAndUpdateNextLvUnlockCondition(&failed);
        auto *playerLevel = failed.size() == 1
                                ? dynamic_cast<cfg::Hearthold::Condition_GlobalPlayerLevel *>(failed[0].get())
                                : nullptr;
        if (playerLevel) {
            show(Btn_Frame.get(), true);
            setText(tmpFrameValue.get(), std::to_string(playerLevel->Level));
        } else {
            show(BtnUpgrade ? &BtnUpgrade->gameObject() : nullptr, true);
        }
    }

    // Cost: reduced beside unreduced, plain, or the free layer.
    show(_rectUpgradeCostLayer(), false);
    show(_rectUpgradeCostBuffLayer(), false);
    show(_rectUpgradeFreeLayer(), false);
    const auto cost = o.GetFirstUpgradeCost();
    // The price is shown when there is a cost above 0 and no free upgrade is left. In all other
    // cases, including an entry without any cost, the free layer appears with "0" as the value.
    if (cost && _tutorialFreeUpgradeCount < 1 && cost->Num > 0) {
        // The layer with two prices needs a facility whose reduction total is at least 1. It shows
        // the price to pay beside the price without the reduction; a zone always takes the plain
        // layer.
        if (facility && facility->GetUpgradeCostReduceBuffTotalValue() >= 1) {
            show(_rectUpgradeCostBuffLayer(), true);
            setText(_txtBuffPropertyValue(), cost->FormatValue());
            const auto full = facility->GetFirstUpgradeCostNoBuff();
            setText(_txtNormalPropertyValue(), full ? full->FormatValue() : std::string());
        } else {
            show(_rectUpgradeCostLayer(), true);
            if (auto *img = ImgSelectedTargetCostIcon.get())
                img->sprite = svc().FindSprite("Currency/" + std::to_string(static_cast<int>(cost->Type)));
            setText(TextSelectedTargetCostValue.get(), cost->FormatValue());
        }
    } else {
        setText(TextSelectedTargetCostValue.get(), "0");
        show(_rectUpgradeFreeLayer(), true);
    }

    // Property rows: power consumption has the second set to itself.
    for (auto *set : {&SelectedPropertyIcons1, &SelectedPropertyIcons2})
        for (auto &w : *set) show(w ? &w->gameObject() : nullptr, false);
    for (auto *set : {&SelectedPropertyValues1, &SelectedPropertyValues2, &SelectedPropertyDiffs1, &SelectedPropertyDiffs2})
        for (auto &w : *set) show(w ? &w->gameObject() : nullptr, false);
    // Splits the properties over the two sets of widgets and keeps their order within each. A list
    // of A, PowerConsumptionUp, B puts A and B in the first set and the power row in the second.
    std::vector<SimObjectUiPropertyType> others, power;
    for (SimObjectUiPropertyType t : o.GetSelfPropertyDisplayWhenSelected())
        (t == SimObjectUiPropertyType::PowerConsumptionUp ? power : others).push_back(t);
    RefreshPropertyCells(others, SelectedPropertyIcons1, SelectedPropertyValues1, SelectedPropertyDiffs1, o);
    RefreshPropertyCells(power, SelectedPropertyIcons2, SelectedPropertyValues2, SelectedPropertyDiffs2, o);
    // The layout is rebuilt at once, after the rows are filled, so that the unit takes its size
    // from the new contents and not from those of the previous entry.
    if (auto *unit = SelectedPropertyUnit.get())
        if (auto *rect = unit->rectTransform()) engine::layout::forceRebuildImmediate(*rect);
    panels().HighlightCurrentArtModel(o);
    show(_rectSelectedPropertyUnit2.get(), !o.IsMaxLevel());
}

// Moves the selection to an index and redraws what depends on it. An index out of range changes
// nothing except ending the camera countdown. Callers that want the weak guides triggered do so
// themselves afterwards.
void DevZoneOperatePage::SelectIndex(int index) {
    _backInitCamera = true;
    if (index < 0 || index >= static_cast<int>(_gridDatas.size())) return;
    DevZoneOperatePageCellModel *entry = _gridDatas[index];
    // Both tests are needed. A facility marked at the start of a special zone isn't the current
    // entry yet, and a click on it must still go through.
    if (entry->IsSelected && index == CurrentSelectedCellIndex) return;
    // A special zone marks its own entry and the first facility until the first move.
    for (auto *e : _gridDatas)
        if (e->IsSelected && e != entry) {
            e->IsSelected = false;
            // The mark is cleared on every other entry, but a cell is redrawn only if it is active
            // in the hierarchy.
            if (e->LastBindCell && e->LastBindCell->gameObject().activeInHierarchy()) e->LastBindCell->UpdateIsSelected();
        }
    // Set before the two refreshes below, because both find their entry through this index. They
    // run in the same order as in RefreshData, so that a power shortage can still hide the upgrade
    // button.
    CurrentSelectedCellIndex = index;
    entry->IsSelected = true;
    if (entry->LastBindCell) entry->LastBindCell->UpdateIsSelected();
    svc().FocusCameraAtSimObject(*entry->RefSimObjectModel, cameraFocusArea.get());
    RefreshSelectedTargetUnit();
    RefreshRequirementBtn();
}

void DevZoneOperatePage::OnCellClick(SimObjectCell &cell) {
    // The cell's own index: a cell bound to another entry since still selects what it shows.
    if (!cell.RefCellModel) return;
    // The entry is searched by address. A cell whose entry is no longer in the list, for example
    // one that went back to the pool, is ignored.
    const auto it = std::find(_gridDatas.begin(), _gridDatas.end(), cell.RefCellModel);
    if (it == _gridDatas.end()) return;
    // A click on the current entry counts as activity for the camera but neither redraws anything
    // nor triggers the guides again.
    if (cell.RefCellModel->IsSelected && it - _gridDatas.begin() == CurrentSelectedCellIndex) {
        _backInitCamera = true;
        return;
    }
    SelectIndex(static_cast<int>(it - _gridDatas.begin()));
    TryTriggerWeakGuide_SelectFacility();
    TryTriggerWeakGuide_TenantSign();
}

// Selects the first entry with this id and reports whether there is one. An entry that was already
// selected also gives true; false means that the id isn't on this page.
bool DevZoneOperatePage::TrySelectTargetFacility(int facilityId) {
    for (std::size_t i = 0; i < _gridDatas.size(); ++i) {
        if (_gridDatas[i]->RefSimObjectModel->Id() != facilityId) continue;
        // Must be read before SelectIndex changes the mark and the index; afterwards it would be
        // true every time and the guides would never be triggered.
        const bool already = _gridDatas[i]->IsSelected && static_cast<int>(i) == CurrentSelectedCellIndex;
        SelectIndex(static_cast<int>(i));
        if (!already) {
            TryTriggerWeakGuide_SelectFacility();
            TryTriggerWeakGuide_TenantSign();
        }
        return true;
    }
    return false;
}

// Tries to upgrade the current entry. Success redraws the affected units and starts the effects; a
// refusal is explained by at most one toast.
void DevZoneOperatePage::OnBtnUpgradeClick() {
    svc().PlaySound("sfx_ui_common_click");
    _backInitCamera = true;
    if (CurrentSelectedCellIndex < 0 || CurrentSelectedCellIndex >= static_cast<int>(_gridDatas.size())) return;
    DevZoneOperatePageCellModel *entry = _gridDatas[CurrentSelectedCellIndex];
    SimObjectModel &o = *entry->RefSimObjectModel;
    // The currency is read before the attempt, because after a success the entry would report the
    // cost of its following level. It selects the sound below, with cash assumed when there is no
    // cost.
    const auto firstCost = o.GetFirstUpgradeCost();
    const GameCurrencyType k = firstCost ? firstCost->Type : GameCurrencyType::Cash;

    std::vector<GameCurrencyNum> failedCosts;
    SimObjectModel::ConditionList failedConditions;
    // The last argument is false while a free upgrade is left. That one is used up on success
    // only, so a refused attempt keeps it.
    if (svc().TryUpgradeSimObject(o, failedCosts, failedConditions, _tutorialFreeUpgradeCount < 1)) {
        if (_tutorialFreeUpgradeCount > 0) --_tutorialFreeUpgradeCount;
        svc().PlaySound(k == GameCurrencyType::Diamond ? "sfx_ui_common_cost_diamond" : "sfx_ui_common_cost_cash");
        if (o.IsMaxLevel()) svc().PlaySound("sfx_ui_devzone_maxlevel");
        // The count was lowered above, so the cost area drawn here no longer shows the free layer.
        // The requirement line follows the detail area for the same reason as in RefreshData.
        RefreshProgressUnit();
        RefreshSelectedTargetUnit();
        SetDevZonePropertyUnitStyle_Normal(true);
        RefreshRequirementBtn();
        RefreshElectricityUnit();
        RefreshRoomGradeUnreachPanel();
        RefreshCells();
        // Comes after RefreshCells, so the level-up effect starts on a cell that already shows the
        // new state.
        if (entry->LastBindCell) entry->LastBindCell->ImgIconLevelUp();
        if (RefDevZoneModel->isSpecialType()) {
            panels().SpecialTypeRefreshSelectedUnit(*this);
        } else {
            PlayerLevelStarCell *star = GetCurrentPlayerLevelStarCell();
            // The item flies from the entry's cell to the current star. Either end can be null:
            // the cell if the entry isn't bound, the star if the index is past the list.
            panels().FlyItem("PlayerLevelPlus", entry->LastBindCell ? &entry->LastBindCell->transform() : nullptr,
                             star ? &star->transform() : nullptr, nullptr);
            _starToPlay = star;
            // Starts the delay that update counts. A second upgrade within it replaces the star
            // and begins the delay again, so just the later effect plays.
            _starEffectTimer = 0;
            TryTriggerWeakGuide_SelectFacility();
            TryTriggerWeakGuide_TenantSign();
        }
        svc().OnDevZoneLevelUpSuccess();
        return;
    }

    // Refused: diamonds before cash, then the first failed condition.
    auto firstOf = [&](GameCurrencyType type) -> const GameCurrencyNum * {
        for (const auto &c : failedCosts)
            if (c.Type == type) return &c;
        return nullptr;
    };
    // A zone's own upgrade has already opened the quick-purchase page itself: open it once only.
    const bool zoneOpensItsOwn = dynamic_cast<DevZoneModel *>(&o) != nullptr;
    if (const auto *d = firstOf(GameCurrencyType::Diamond)) {
        svc().ShowHintToast(svc().Text("General_Req_Diamond"), UpgradeToastMessageId);
        if (!zoneOpensItsOwn) svc().OpenQuickDiamondPage(d->Num);
        return;
    }
    if (const auto *c = firstOf(GameCurrencyType::Cash)) {
        svc().ShowHintToast(svc().Text("General_Req_Cash"), UpgradeToastMessageId);
        if (!zoneOpensItsOwn) svc().OpenQuickCashPage(c->Num);
        return;
    }
    if (failedConditions.empty()) return;
    const auto *condition = failedConditions.front().get();
    const std::string prefix = svc().Text("Ui_RequirementTip_Prefix");
    if (auto *f = dynamic_cast<const cfg::Hearthold::Condition_FacilityLevel *>(condition)) {
        // A target that can't be found gives no toast, since there would be no name to put into
        // it.
        if (FacilityModel *target = svc().FindFacility(f->Id)) {
            std::string text = format1(svc().Text("General_Req_Facility_Level"), svc().Text(target->NameIdt()));
            const auto at = text.find("{1}");
            if (at != std::string::npos) text.replace(at, 3, std::to_string(f->Level));
            svc().ShowHintToast(prefix + text, 0);
        }
    } else if (auto *z = dynamic_cast<const cfg::Hearthold::Condition_DevZoneLevel *>(condition)) {
        if (DevZoneModel *target = svc().FindDevZone(z->Id)) {
            std::string text = format1(svc().Text("General_Req_Building_Level"), svc().Text(target->NameIdt()));
            const auto at = text.find("{1}");
            if (at != std::string::npos) text.replace(at, 3, std::to_string(z->Level));
            svc().ShowHintToast(prefix + text, 0);
        }
    }
    // Any other kind is told by the requirement line; an empty toast would say nothing.
}

// Swaps the property unit for the electricity meter in a power room and back in any other zone.
// Both sides are set on each call, so moving between zone types leaves no wrong unit visible.
void DevZoneOperatePage::RefreshElectricityUnit() {
    if (!RefDevZoneModel) return;
    const bool power = RefDevZoneModel->Info.Type == DevZoneType::PowerRoom;
    show(_rectElectricityUnit.get(), power);
    show(_rectDevZonePropertyUnit.get(), !power);
    if (!power) return;
    // Generation and consumption are looked up with the same Info.Level, so the meter compares two
    // figures for one level. The title shows the zone's Level() instead.
    const int level = RefDevZoneModel->Info.Level;
    const long long generation = svc().PowerGenerationByLevel(level);
    const auto r = ReadElectricityMeter(generation, svc().ElectricityConsumptionByLevel(level));
    setText(_txtPower.get(), std::to_string(generation));
    setText(_txtPowerProgress.get(), r.PercentText);
    if (auto *pointer = _imgElectricityMeterPointer.get()) pointer->setLocalEulerAngles({0, 0, r.PointerAngle});
    show(_imgPowerRedLine.get(), r.RedLine);
    // Shows the one scale child whose position equals ScaleMark and hides the others. A mark of 2
    // among 5 children leaves the third visible; a mark outside the range hides them all.
    if (auto *scales = _rectElectricityMeterScales.get())
        for (int i = 0; i < scales->childCount(); ++i) show(&scales->child(i)->gameObject(), i == r.ScaleMark);
}

// The close button, the background button and the back key all end here. The shop pack attempt
// comes after the request to close the page.
void DevZoneOperatePage::OnCloseClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_page_close");
    svc().CloseDevZoneFocusPage(true);
    TryTriggerShopPackPush();
}

void DevZoneOperatePage::OnSwitchClick(bool left) {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (!RefDevZoneModel) return;
    // Moves to the neighbouring zone on the given side. If the service returns none, the click has
    // no effect beyond its sound and the camera flag.
    if (DevZoneModel *next = svc().TryGetAdjoinDevZoneModel(*RefDevZoneModel, left)) svc().SwitchSelectedDevZone(*next);
}

void DevZoneOperatePage::OnPlayerLevelReqClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_shortage_playerlevel");
    svc().OpenPlayerLevelHelpPage();
}

// Ties the names used in the page's data to its members. Each string is a key and must match the
// data, even where the member is named differently, as with "ClerkRoomPanel" and
// ClerkRoomPanelRef. Objects found by path, such as the upgrade cost layers, aren't listed because
// findCached fills them.
void DevZoneOperatePage::describe(engine::data::Describe<DevZoneOperatePage> &d) {
    using T = DevZoneOperatePage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("BtnClose", &T::BtnClose).field("btnBgClose", &T::btnBgClose).field("BtnUpgrade", &T::BtnUpgrade)
        .field("btnSwitchLeft", &T::btnSwitchLeft).field("btnSwitchRight", &T::btnSwitchRight)
        .field("rectSwitchGroup", &T::rectSwitchGroup).field("Btn_Frame", &T::Btn_Frame)
        .field("tmpFrameValue", &T::tmpFrameValue).field("ImgTitleIcon", &T::ImgTitleIcon)
        .field("ImgProgressFill", &T::ImgProgressFill).field("ImgSelectedTargetIcon", &T::ImgSelectedTargetIcon)
        .field("ImgSelectedTargetCostIcon", &T::ImgSelectedTargetCostIcon).field("TextTitleName", &T::TextTitleName)
        .field("TextDevZoneLevel", &T::TextDevZoneLevel).field("TextProgressStr", &T::TextProgressStr)
        .field("TextSelectedTargetName", &T::TextSelectedTargetName)
        .field("TextSelectedTargetDesc", &T::TextSelectedTargetDesc).field("TextSelectedLevel", &T::TextSelectedLevel)
        .field("TextSelectedTargetCostValue", &T::TextSelectedTargetCostValue)
        .field("ImgSelectedTargetBgNormal", &T::ImgSelectedTargetBgNormal)
        .field("ImgSelectedTargetBgSpecial", &T::ImgSelectedTargetBgSpecial).field("ImgMaxLevelMark", &T::ImgMaxLevelMark)
        .field("devZoneOperateMainType", &T::devZoneOperateMainType)
        .field("devZoneOperateSpecialType", &T::devZoneOperateSpecialType).field("TenantUnit", &T::TenantUnit)
        .field("textRequirement", &T::textRequirement).field("RequirmentArrow", &T::RequirmentArrow)
        .field("BtnPowerOut", &T::BtnPowerOut)
        .field("TabRoot", &T::TabRoot).field("Cells", &T::Cells).field("PlayerLevelStarCellList", &T::PlayerLevelStarCellList)
        .field("_rectElectricityUnit", &T::_rectElectricityUnit).field("_rectDevZonePropertyUnit", &T::_rectDevZonePropertyUnit)
        .field("_imgPowerRedLine", &T::_imgPowerRedLine).field("_txtPower", &T::_txtPower)
        .field("_txtPowerProgress", &T::_txtPowerProgress)
        .field("_imgElectricityMeterPointer", &T::_imgElectricityMeterPointer)
        .field("_rectElectricityMeterScales", &T::_rectElectricityMeterScales)
        .field("SelectedPropertyIcons1", &T::SelectedPropertyIcons1).field("SelectedPropertyIcons2", &T::SelectedPropertyIcons2)
        .field("SelectedPropertyValues1", &T::SelectedPropertyValues1)
        .field("SelectedPropertyValues2", &T::SelectedPropertyValues2)
        .field("SelectedPropertyDiffs1", &T::SelectedPropertyDiffs1).field("SelectedPropertyDiffs2", &T::SelectedPropertyDiffs2)
        .field("SelectedPropertyUnit", &T::SelectedPropertyUnit)
        .field("_rectSelectedPropertyUnit2", &T::_rectSelectedPropertyUnit2).field("RectMainWindow", &T::RectMainWindow)
        .field("RectRoomTab", &T::RectRoomTab).field("cameraFocusArea", &T::cameraFocusArea).field("RectNormalPropertyUnitStyle", &T::RectNormalPropertyUnitStyle)
        .field("ClerkRoomUnit", &T::ClerkRoomUnit).field("ClerkRoomPanel", &T::ClerkRoomPanelRef)
        .field("DevZonePropertyCells", &T::DevZonePropertyCells).field("FramePropertyCells", &T::FramePropertyCells)
        .field("RoomTab", &T::RoomTab).field("TenantTab", &T::TenantTab).field("NoSignTenantUnit", &T::NoSignTenantUnit)
        .field("SignBtnRoot", &T::SignBtnRoot).field("RoomGradeUnreachBtn", &T::RoomGradeUnreachBtn)
        .field("SignTenantUnit", &T::SignTenantUnit).field("SignBtn", &T::SignBtn).field("UnSignBtn", &T::UnSignBtn)
        .field("NewTenant", &T::NewTenant).field("levelUpTenantExpBtn", &T::levelUpTenantExpBtn)
        .field("moodIconBtn", &T::moodIconBtn).field("Icon", &T::Icon).field("Photobg", &T::Photobg)
        .field("TenantNameQualityItem", &T::TenantNameQualityItemRef).field("TenantStarUnit", &T::TenantStarUnitRef)
        .field("TalentDesc", &T::TalentDesc).field("TenantMoodText", &T::TenantMoodText)
        .field("TextExpProgressText", &T::TextExpProgressText).field("ExpAddValue", &T::ExpAddValue)
        .field("MoodInfoRoot", &T::MoodInfoRoot).field("UpArrow", &T::UpArrow).field("DownArrow", &T::DownArrow)
        .field("TenantMoodLayer", &T::TenantMoodLayer).field("ExpProgressRoot", &T::ExpProgressRoot)
        .field("MoodIcon", &T::MoodIcon).field("MoodIcon2", &T::MoodIcon2).field("MoodIcon3", &T::MoodIcon3)
        .field("OldMoodIcon", &T::OldMoodIcon).field("ExpProgressFill1", &T::ExpProgressFill1)
        .field("ExpProgressFill2", &T::ExpProgressFill2).field("ExpProgressFill3", &T::ExpProgressFill3)
        .field("ExpProgressFill4", &T::ExpProgressFill4).field("ExpProgressFillTrouble", &T::ExpProgressFillTrouble)
        .field("ObjTutorialAnimCell", &T::ObjTutorialAnimCell).field("ObjTutorialAnimLayer", &T::ObjTutorialAnimLayer)
        .field("ImgTutorialAfterIcon", &T::ImgTutorialAfterIcon).field("PetLayer", &T::PetLayer)
        .field("PetUnsignedLayer", &T::PetUnsignedLayer).field("PetNormalLayer", &T::PetNormalLayer)
        .field("PetSickLayer", &T::PetSickLayer).field("_petGreyBG", &T::_petGreyBG)
        .field("_petPropertyLayer", &T::_petPropertyLayer).field("_petIncomeBuffIcon", &T::_petIncomeBuffIcon)
        .field("_petLikabilityBuffIcon", &T::_petLikabilityBuffIcon)
        .field("_petSickOrProtestLayer", &T::_petSickOrProtestLayer).field("_petSickIcon", &T::_petSickIcon)
        .field("_petProtestIcon", &T::_petProtestIcon).field("_petCanUpdateRedPoint", &T::_petCanUpdateRedPoint)
        .field("FitIcon", &T::FitIcon).field("NOtFitIcon", &T::NOtFitIcon).field("_petMainBtn", &T::_petMainBtn)
        .field("_petMainBtn2", &T::_petMainBtn2).field("_petSickOrProtestBtn", &T::_petSickOrProtestBtn)
        .field("_petIconBG", &T::_petIconBG).field("_petNormalIcon", &T::_petNormalIcon)
        .field("_petLevelText", &T::_petLevelText).field("_petBuffText", &T::_petBuffText)
        .field("PetPropertyAnime", &T::PetPropertyAnime).field("AvoidCilckImage", &T::AvoidCilckImage);
}

} // namespace AppLogic
