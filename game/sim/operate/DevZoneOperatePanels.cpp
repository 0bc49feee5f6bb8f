// The operate page's panels around its frame: tabs and the tenant block, the pet slot, the property rows

#include "game/sim/operate/OperatePageHelpers.h"
// and the zone property unit, the player-level star flights and the finger hints with the pack push.
#include "cfg/rows/DevZoneInfo.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageEvents.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/sim/operate/OperatePanelServices.h"
#include "game/sim/operate/SimObjectPropertyCell.h"
#include "game/ui/widgets/UITab.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::TenantMoodType;
using Nerith::Framework::EventBus;

namespace {
constexpr const char *kMain = "页面主内容/DevZoneOperateMainType/";
constexpr const char *kTenantUnit = "页面主内容/DevZoneOperateMainType/@_rectRoomTab/TenantUnit/";
constexpr const char *kStarLevel = "页面主内容/DevZoneOperateMainType/MainWindowTitle/TitleUnit/@_rectStarLevel";
constexpr const char *kPreviewOverlay = "@_btnClosePlayerLevelStarPreveiw";

template <class C> void showC(C *c, bool on) {
    if (c) c->gameObject().setActive(on);
}
void setAlpha(engine::Image *img, float a) {
    if (img) img->color = engine::Color{1, 1, 1, a};
}
std::string under(const char *base, const char *rest) { return std::string(base) + rest; }
engine::Button *buttonAt(engine::GameObject *g) { return g ? g->getComponent<engine::Button>() : nullptr; }

// A toast that a repeated tap could raise again carries an id of its text key, so copies are dropped.
int messageIdOf(const std::string &key) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}
} // namespace

engine::GameObject *DevZoneOperatePage::FindByPath(const std::string &p) {
    auto it = _found.find(p);
    if (it != _found.end() && it->second) return it->second.get();
    engine::Transform *t = transform().find(p);
    if (!t) return nullptr;
    _found[p] = &t->gameObject();
    return &t->gameObject();
}

bool DevZoneOperatePage::TenantGuideOn() const {
    return svc().IsGuideCompleted(kTenantGuide) || svc().IsGuideRunning(kTenantGuide);
}
bool DevZoneOperatePage::RoomTabShown() const { return pageIndex == DevZoneOperateTabType::Room; }
bool DevZoneOperatePage::TenantTabShown() const { return pageIndex == DevZoneOperateTabType::Tenant; }

// --- Wiring.

void DevZoneOperatePage::BindPanelButtons() {
    // A tab's own switch runs its page action; a switch the page makes itself does not.
    if (auto *tab = RoomTab.get()) {
        tab->actionClick = [this] {
            if (!_tabSwitching) OnRoomTabClick();
        };
    }
    if (auto *tab = TenantTab.get()) {
        tab->actionClick = [this] {
            if (!_tabSwitching) OnTenantTabClick();
        };
        tab->actionSelectedClick = tab->actionClick;
    }
    auto bind = [this](engine::Button *b, void (DevZoneOperatePage::*f)(), const char *key) {
        if (b) b->onClick.addListener({engine::DelegateKey{this, key}, [this, f] { (this->*f)(); }});
    };
    bind(SignBtn.get(), &DevZoneOperatePage::OnSignClick, "operate.sign");
    bind(UnSignBtn.get(), &DevZoneOperatePage::OnUnSignClick, "operate.unsign");
    bind(NewTenant.get(), &DevZoneOperatePage::OnNewTenantClick, "operate.newTenant");
    bind(levelUpTenantExpBtn.get(), &DevZoneOperatePage::OnLevelUpTenantExpBtnClick, "operate.expCard");
    bind(buttonAt(FindByPath(under(kTenantUnit, "NoSignTenantUnit/RoomPage/UnSignRoot/@_btnRoomGradeUnreachBtn"))),
         &DevZoneOperatePage::OnRoomGradeUnreachBtn, "operate.gradeUnreach");
    bind(moodIconBtn.get(), &DevZoneOperatePage::OnMoodIconBtn, "operate.mood1");
    bind(buttonAt(FindByPath(
             under(kMain, "MainWindowTitle/VerticalLayout/TenantMoodLayer/AnimationLayer/Btn_Solve/@_btnMoodIcon"))),
         &DevZoneOperatePage::OnMoodIconBtn, "operate.mood2");
    bind(buttonAt(FindByPath(under(kTenantUnit, "SignTenantUnit/Photobg/Mask/@_btnTenantPhoto"))),
         &DevZoneOperatePage::OnMoodIconBtn, "operate.photo");
    bind(_petMainBtn.get(), &DevZoneOperatePage::OnPetMainBtnPressed, "operate.pet1");
    bind(_petMainBtn2.get(), &DevZoneOperatePage::OnPetMainBtnPressed, "operate.pet2");
    bind(_petSickOrProtestBtn.get(), &DevZoneOperatePage::OnPetSickOrProtestBtnPressed, "operate.petTrouble");
    bind(buttonAt(FindByPath(under(kStarLevel, "/@_btnPlayerLevelStarPreveiw"))),
         &DevZoneOperatePage::OnPlayerLevelStarPreveiwBtn, "operate.starPreview");
    if (engine::GameObject *overlay = FindByPath(kPreviewOverlay)) {
        bind(buttonAt(overlay), &DevZoneOperatePage::OnClosePlayerLevelStarPreveiwBtn, "operate.starPreviewClose");
        overlay->setActive(false);
    }
}

void DevZoneOperatePage::SubscribePanelEvents() {
    auto &bus = EventBus::Global();
    _tokens.push_back(bus.Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &) {
        RefreshUpTenantExpBtn();
        RefreshRequirementBtn();
        RefreshCells();
    }));
    _tokens.push_back(bus.Subscribe<GlobalPlayerLevelUpdateEvent>(
        [this](GlobalPlayerLevelUpdateEvent &) { OnTotalFameValueUpdateEvent(); }));
    for (auto &token : panels().WatchPets([this] { UpdatePetUI(); }))
        _tokens.push_back(std::move(token));
    _tokens.push_back(bus.Subscribe<DevZonePetSickTroubleEvent>([this](DevZonePetSickTroubleEvent &) { UpdatePetUI(); }));
    _tokens.push_back(
        bus.Subscribe<DevZonePetSickTroubleFinishEvent>([this](DevZonePetSickTroubleFinishEvent &) { UpdatePetUI(); }));
    _tokens.push_back(
        bus.Subscribe<DevZoneNoPetProtestTroubleEvent>([this](DevZoneNoPetProtestTroubleEvent &) { UpdatePetUI(); }));
    _tokens.push_back(bus.Subscribe<DevZoneNoPetProtestTroubleFinishEvent>(
        [this](DevZoneNoPetProtestTroubleFinishEvent &) { UpdatePetUI(); }));
    _tokens.push_back(bus.Subscribe<DevZoneDataChangeEvent>([this](DevZoneDataChangeEvent &) {
        if (RefDevZoneModel) SetDevZonePropertyUnitStyle_Normal(false);
    }));
    for (auto &token : panels().WatchTenants([this](OperateTenantChange change) {
             RefreshTalent(change == OperateTenantChange::Mood);
             if (change == OperateTenantChange::Left)
                 RefreshRoomGradeUnreachPanel();
         }))
        _tokens.push_back(std::move(token));
    _tokens.push_back(bus.Subscribe<RoomReqProtestEvent>([this](RoomReqProtestEvent &) { RefreshRoomReqProtestPanel(); }));
    _tokens.push_back(bus.Subscribe<RoomReqProtestTroubleFinishEvent>(
        [this](RoomReqProtestTroubleFinishEvent &) { RefreshRoomReqProtestPanel(); }));
}

void DevZoneOperatePage::StepPanelTimers(float scaledDt, float unscaledDt) {
    if (_moodFadeTime >= 0) {
        _moodFadeTime += scaledDt;
        const float t = std::min(_moodFadeTime / MoodCrossfadeTime, 1.f);
        setAlpha(OldMoodIcon.get(), 1 - t);
        setAlpha(MoodIcon3.get(), t);
        if (t >= 1) _moodFadeTime = -1;
    }
    if (_tutorialMoodTime >= 0) {
        _tutorialMoodTime += scaledDt;
        const float t = _tutorialMoodTime;
        // 1.5 s and 0.75 s of waiting, the new icon fades in over 1 s, then the layer fades out over 1 s.
        if (t >= 2.25f) setAlpha(ImgTutorialAfterIcon.get(), std::min((t - 2.25f) / 1.f, 1.f));
        if (auto *layer = ObjTutorialAnimLayer.get(); layer && t >= 3.25f) layer->alpha = std::max(1 - (t - 3.25f), 0.f);
        if (t >= 4.25f) {
            _tutorialMoodTime = -1;
            showC(ObjTutorialAnimLayer.get(), false);
        }
    }
    for (auto &left : _fameFlights) left -= unscaledDt;
    // A flight that starts may publish at once: take the due ones out first.
    int due = 0;
    std::erase_if(_fameFlights, [&](float left) { return left <= 0 && ++due; });
    for (int i = 0; i < due; ++i) {
        PlayerLevelStarCell *star = GetCurrentPlayerLevelStarCell();
        panels().FlyItem("Frame", star ? &star->transform() : nullptr, nullptr, [] {
            GlobalPlayerLevelEffectFlyDone done;
            EventBus::Global().Publish(done);
        });
    }
}

// --- Tabs.

void DevZoneOperatePage::SwitchTabPanel(DevZoneOperateTabType tab) {
    if (tab != DevZoneOperateTabType::None && tab != DevZoneOperateTabType::Room && tab != DevZoneOperateTabType::Tenant)
        throw std::invalid_argument("DevZoneOperateTabType " + std::to_string(static_cast<int>(tab)));
    pageIndex = tab;
    if (tab == DevZoneOperateTabType::None) return;
    UITab *target = tab == DevZoneOperateTabType::Tenant ? TenantTab.get() : RoomTab.get();
    UITab *other = tab == DevZoneOperateTabType::Tenant ? RoomTab.get() : TenantTab.get();
    _tabSwitching = true;
    if (target && !target->isOn()) target->setIsOn(true);
    // A hidden tab bar tells its group nothing: the other tab is switched off here.
    if (other && other->isOn()) other->setIsOn(false);
    _tabSwitching = false;
}

void DevZoneOperatePage::OnRoomTabClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (RoomTabShown() && (!RoomTab || RoomTab->isOn())) return;
    SwitchTabPanel(DevZoneOperateTabType::Room);
    RefreshRoomGradeUnreachPanel();
    TryTriggerWeakGuide_SelectFacility();
    TryTriggerWeakGuide_TenantSign();
    RefreshAllTab();
}

void DevZoneOperatePage::OnTenantTabClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (TenantGuideOn() && !TenantTabShown()) {
        SwitchTabPanel(DevZoneOperateTabType::Tenant);
        RefreshTenantPanel();
        RefreshAllTab();
        return;
    }
    // A tap on the tab switched it on already: put back the tab that is shown.
    if (!TenantTabShown()) SwitchTabPanel(pageIndex);
}

void DevZoneOperatePage::RefreshAllTab() {
    const bool mask = TenantTabShown() && RefDevZoneModel && RefDevZoneModel->IsRoomType() && RefDevZoneModel->IsSignTalent();
    show(FindByPath("页面主内容/@_rectTenantBlackMask"), mask);
    UpdateMoodInfo(false);
    RefreshRoomReqProtestPanel();
}

void DevZoneOperatePage::RefreshTenantPanel() {
    if (!RefDevZoneModel) return;
    UpdateMoodInfo(false);
    panels().RoomReqSetData(*this, *RefDevZoneModel);
    panels().ServiceReqSetData(*this, *RefDevZoneModel);
    const bool signedIn = RefDevZoneModel->IsSignTalent();
    show(FindByPath(under(kMain, "TenantTab/@_rectNotHaveTenant")), !signedIn);
    show(FindByPath(under(kMain, "TenantTab/@_rectHaveTenantRoot")), signedIn);
}

// --- The tenant block.

void DevZoneOperatePage::RefreshTalent(bool needAnim) {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const bool signedIn = zone.IsSignTalent();
    show(NoSignTenantUnit.get(), !signedIn);
    show(SignTenantUnit.get(), signedIn);
    if (signedIn) {
        OperateTenantView *tenant = panels().GetTenantModelById(zone.SignTenantId());
        if (!tenant) {
            engine::log(engine::LogLevel::Warning,
                        "未能找到 SignTalentId " + std::to_string(zone.SignTenantId()) + " 对应的 TenantModel");
            return;
        }
        _tenantModel = tenant;
        showC(NewTenant.get(), tenant->IsMaxLevel());
        showC(UnSignBtn.get(), !tenant->IsMaxLevel());
        setText(TalentDesc.get(), svc().Text(tenant->TalentDesc()));
        tenant->SetWidgets(TenantNameQualityItemRef.get(), TenantStarUnitRef.get());
        if (auto *img = Icon.get())
            img->sprite = svc().FindSprite(tenant->IconPath());
        if (auto *img = Photobg.get())
            img->sprite = svc().FindSprite(tenant->PhotoIcon());
        const std::string buff = under(kTenantUnit, "SignTenantUnit/Photobg/@_rectBuffRoot");
        show(FindByPath(buff), tenant->HaveBuff());
        if (tenant->HaveBuff()) {
            if (auto *g = FindByPath(buff + "/@_imgBuffIcon"))
                if (auto *img = g->getComponent<engine::Image>())
                    img->sprite = svc().FindSprite(tenant->BuffIconAddress());
            const int quality = tenant->BuffQuality();
            for (int q = 1; q <= 3; ++q) show(FindByPath(buff + "/@_imgBuffIconBg" + std::to_string(q)), q == quality);
        }
    } else {
        _tenantModel = nullptr;
        setText(TenantMoodText.get(), svc().Text("Common_Guest_Info_Tips"));
    }
    UpdateMoodInfo(needAnim);
    UpdateExpRatePanel();
    RefreshUpTenantExpBtn();
}

void DevZoneOperatePage::UpdateMoodInfo(bool needAnim) {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const bool guideOn = TenantGuideOn();
    if (!zone.IsSignTalent() || !_tenantModel) {
        show(MoodInfoRoot.get(), false);
        show(TenantMoodLayer.get(), false);
        show(UpArrow.get(), false);
        show(DownArrow.get(), false);
        return;
    }
    OperateTenantView &tenant = *_tenantModel;
    // A change publishes the mood event, whose refresh of this block (with the crossfade) then stands.
    const int refreshes = ++_moodRefreshes;
    tenant.UpdateTenantMoodState();
    if (_moodRefreshes != refreshes || _tenantModel != &tenant) return;
    if (OldMoodIcon && MoodIcon3) OldMoodIcon->sprite = MoodIcon3->sprite;
    engine::Sprite *mood = svc().FindSprite(tenant.MoodIconPath());
    for (auto *img : {MoodIcon.get(), MoodIcon2.get(), MoodIcon3.get()})
        if (img) img->sprite = mood;
    if (needAnim) {
        setAlpha(OldMoodIcon.get(), 1);
        setAlpha(MoodIcon3.get(), 0);
        _moodFadeTime = 0;
        if (auto *cell = ObjTutorialAnimCell.get()) cell->PlayUpgradeAnim();
    } else if (_moodFadeTime < 0) {
        setAlpha(OldMoodIcon.get(), 0);
        setAlpha(MoodIcon3.get(), 1);
    }
    show(MoodInfoRoot.get(), true);
    setText(TenantMoodText.get(), tenant.GetMoodString());
    showC(MoodIcon.get(), guideOn);
    show(TenantMoodLayer.get(), guideOn && !zone.IsInPetTrouble() && RoomTabShown());
    const int incomeBuff = tenant.MoodIncomeBuff();
    show(UpArrow.get(), guideOn && incomeBuff > 100);
    show(DownArrow.get(), guideOn && incomeBuff < 100);
    const std::string bg = under(kMain, "TenantTab/@_rectHaveTenantRoot/@_rectMoodRoot/@_rectMoodRootBg");
    show(FindByPath(bg + "1"), tenant.CurrentTalentMood() == TenantMoodType::Discontent);
    show(FindByPath(bg + "2"), tenant.CurrentTalentMood() == TenantMoodType::Anxious);
    show(FindByPath(bg + "3"), tenant.CurrentTalentMood() == TenantMoodType::Satisfied);
}

void DevZoneOperatePage::UpdateExpRatePanel() {
    if (!RefDevZoneModel || !RefDevZoneModel->IsSignTalent() || !_tenantModel) return;
    OperateTenantView &tenant = *_tenantModel;
    const float v = tenant.GetCurrentExpPerfectValue();
    for (auto *img : {ExpProgressFill1.get(), ExpProgressFill2.get(), ExpProgressFill3.get(), ExpProgressFill4.get(),
                      ExpProgressFillTrouble.get()})
        if (img) img->setFillAmount(v);
    showC(ExpProgressFill1.get(), tenant.CurrentTalentMood() == TenantMoodType::Discontent);
    showC(ExpProgressFill2.get(), tenant.CurrentTalentMood() == TenantMoodType::Anxious);
    showC(ExpProgressFill3.get(), tenant.CurrentTalentMood() == TenantMoodType::Satisfied);
    showC(ExpProgressFill4.get(), false);
    setText(TextExpProgressText.get(), tenant.GetCurrentExpPerfect());
    const bool trouble = RefDevZoneModel->IsInTroubleState();
    show(ExpProgressRoot.get(), !trouble);
    showC(ExpProgressFillTrouble.get(), trouble);
    engine::Text *add = ExpAddValue.get();
    if (!add) return;
    std::string text;
    if (trouble) text = svc().Text("Failure_Power_Text");
    else if (tenant.IsMaxLevel()) text = svc().Text("Common_Guest_Info_Max");
    else
        text = svc().Text(tenant.MoodBuildExpDescIdt());
    add->setText(text);
    if (auto *rect = add->gameObject().rectTransform()) rect->sizeDelta.x = trouble ? 230.f : 146.f;
}

void DevZoneOperatePage::RefreshUpTenantExpBtn() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    OperateTenantView *tenant = zone.IsSignTalent() ? panels().GetTenantModelById(zone.SignTenantId()) : nullptr;
    if (!tenant) {
        showC(levelUpTenantExpBtn.get(), false);
        return;
    }
    const bool shown = panels().CheckIsTenantExpCardSystemIsOpen() && !tenant->IsMaxLevel();
    showC(levelUpTenantExpBtn.get(), shown);
    const std::string badge = under(kTenantUnit, "SignTenantUnit/RoomTab/UnSignBtn/levelUp_btn_bg/@_canOneLevelUpTenant");
    show(FindByPath(badge + "Anime"), false);
    show(FindByPath(badge), false);
    if (!shown) return;
    if (tenant->CheckUseCardExpCanOneLevel()) show(FindByPath(badge + "Anime"), true);
    else show(FindByPath(badge), panels().TenantExpCardCount() > 0);
}

void DevZoneOperatePage::OnLevelUpTenantExpBtnClick() {
    _backInitCamera = true;
    if (!RefDevZoneModel || !RefDevZoneModel->IsSignTalent()) return;
    OperateTenantView *tenant = panels().GetTenantModelById(RefDevZoneModel->SignTenantId());
    if (!tenant) return;
    if (tenant->IsCanLevelUp()) {
        svc().ShowHintToast(svc().Text("Exp_Card_Tips_Collect_Heart"), messageIdOf("Exp_Card_Tips_Collect_Heart"));
        return;
    }
    panels().OpenTenantExpOperatePage(*RefDevZoneModel, tenant->Id());
}

void DevZoneOperatePage::RefreshRoomGradeUnreachPanel() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    show(FindByPath(under(kTenantUnit, "NoSignTenantUnit/RoomPage/SignBtn/@_rectNoSignTenantUnitRedPoint")),
         zone.TotalFameValueIntegerPart > 0);
    show(SignBtnRoot.get(), zone.IsCanSignTenant());
    show(RoomGradeUnreachBtn.get(), !zone.IsCanSignTenant());
    panels().TenantSignReqSetData(*this, zone);
}

void DevZoneOperatePage::OnSignClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (RefDevZoneModel) panels().OpenTenantApplicationListPage(*RefDevZoneModel);
}

void DevZoneOperatePage::OnUnSignClick() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (RefDevZoneModel) panels().OpenTenantUnSignPage(*RefDevZoneModel);
}

void DevZoneOperatePage::OnRoomGradeUnreachBtn() {
    _backInitCamera = true;
    PlayTenantRequireCellShakeAnim();
    svc().ShowHintToast(svc().Text("Tips_Buy_Furniture"), BuyFurnitureToastMessageId);
}

void DevZoneOperatePage::PlayTenantRequireCellShakeAnim() { panels().TenantSignReqPlayCellShakeAnim(*this); }

void DevZoneOperatePage::RefreshRoomReqProtestPanel() {
    if (!RefDevZoneModel) return;
    show(FindByPath("页面主内容/@_rectTenantRoomReqProtestRoot"), RefDevZoneModel->IsInRoomReqProtestTrouble());
}

void DevZoneOperatePage::TutorialMoodAnim() {
    if (auto *cell = ObjTutorialAnimCell.get()) cell->PlayUpgradeAnim();
    if (auto *layer = ObjTutorialAnimLayer.get()) {
        layer->gameObject().setActive(true);
        layer->alpha = 1;
    }
    setAlpha(ImgTutorialAfterIcon.get(), 0);
    _tutorialMoodTime = 0;
}

// --- The pet slot.

void DevZoneOperatePage::UpdatePetUI() {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const TroubleType trouble = zone.CurrentTroubleType;
    show(_petSickOrProtestLayer.get(), trouble == TroubleType::PetSick || trouble == TroubleType::NoPetProtest);
    show(_petSickIcon.get(), trouble == TroubleType::PetSick);
    show(_petProtestIcon.get(), trouble == TroubleType::NoPetProtest);
    const bool panel = panels().IsPetUnlock() && zone.IsRoomType();
    show(PetLayer.get(), panel);
    if (!panel) return;
    show(PetUnsignedLayer.get(), !zone.HasPet());
    show(PetNormalLayer.get(), zone.HasPet());
    const bool sick = trouble == TroubleType::PetSick;
    show(PetSickLayer.get(), sick);
    show(_petGreyBG.get(), sick);
    show(_petPropertyLayer.get(), !sick);
    if (zone.HasPet()) {
        const OperatePetDisplay pet = panels().PetDisplay(zone);
        if (auto *img = _petNormalIcon.get()) img->sprite = pet.HeadSprite;
        if (auto *img = _petIconBG.get()) img->sprite = pet.RarityBackground;
        setText(_petLevelText.get(), "Lv." + std::to_string(pet.Level));
        show(_petIncomeBuffIcon.get(), pet.IncomeBuff > 0);
        show(_petLikabilityBuffIcon.get(), pet.LikabilityBuff > 0);
        const float buff = (pet.IncomeBuff > 0 ? pet.IncomeBuff : pet.LikabilityBuff) + 100;
        std::string number = std::to_string(buff);
        number.erase(number.find_last_not_of('0') + 1);
        if (!number.empty() && number.back() == '.') number.pop_back();
        setText(_petBuffText.get(), "x" + number + "%");
        if (auto *t = _petBuffText.get())
            if (auto *rect = t->gameObject().rectTransform()) engine::layout::forceRebuildImmediate(*rect);
        show(_petCanUpdateRedPoint.get(), pet.CanPayNextLevel);
    }
    show(FitIcon.get(), false);
    show(NOtFitIcon.get(), false);
}

void DevZoneOperatePage::PlayPropertyAnimation() {
    if (auto *anim = PetPropertyAnime.get()) anim->Play("Show");
}

void DevZoneOperatePage::OnPetMainBtnPressed() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (!RefDevZoneModel) return;
    if (RefDevZoneModel->HasPet()) panels().OpenPetDetailPage(*RefDevZoneModel);
    else panels().OpenPetSelectPage(*RefDevZoneModel);
}

void DevZoneOperatePage::OnPetSickOrProtestBtnPressed() {
    _backInitCamera = true;
    svc().PlaySound("sfx_ui_common_click");
    if (!RefDevZoneModel) return;
    if (RefDevZoneModel->CurrentTroubleType == TroubleType::PetSick) panels().OpenDevZonePetSickPage(*RefDevZoneModel);
    else if (RefDevZoneModel->CurrentTroubleType == TroubleType::NoPetProtest)
        panels().OpenDevZoneNoPetProtestPage(*RefDevZoneModel);
}

// --- Property rows and the zone property unit.

void DevZoneOperatePage::RefreshPropertyCells(const std::vector<SimObjectUiPropertyType> &list,
                                              std::vector<engine::Ref<engine::Image>> &icons,
                                              std::vector<engine::Ref<engine::Text>> &values,
                                              std::vector<engine::Ref<engine::Text>> &diffs, SimObjectModel &o) {
    for (std::size_t i = 0; i < list.size() && i < icons.size() && i < values.size() && i < diffs.size(); ++i) {
        const SimObjectUiPropertyType t = list[i];
        if (t == SimObjectUiPropertyType::PowerConsumptionUp && o.PowerConsumption == 0) continue;
        const SelfPropertyDisplayData d = o.GetSelfPropertyDisplayData(t);
        engine::Image *icon = icons[i].get();
        engine::Text *value = values[i].get(), *diff = diffs[i].get();
        showC(icon, true);
        showC(value, true);
        showC(diff, true);
        if (icon) {
            icon->sprite = d.PropertyIcon;
            icon->setNativeSize();
        }
        setText(value, d.PropertyCurrentValueStr);
        if (value && t == SimObjectUiPropertyType::PowerConsumptionUp) {
            const int surplus = RefDevZoneModel && RefDevZoneModel->Context().Sim
                                    ? RefDevZoneModel->Context().Sim->SurplusElectricityCache()
                                    : 0;
            value->color = surplus < o.PowerConsumption ? engine::Color{1, 0, 0, 1} : engine::Color::black();
        }
        if (o.IsMaxLevel()) {
            showC(diff, false);
            if (t == SimObjectUiPropertyType::FameUp) {
                showC(icon, false);
                showC(value, false);
            }
            continue;
        }
        if (diff) {
            if (d.NextLvDiffType == 2 || d.NextLvDiffType == 1) {
                diff->setText(d.PropertyNextLvDiffStr);
                diff->color = d.NextLvDiffType == 2 ? SimObjectPropertyCell::DiffRed : SimObjectPropertyCell::DiffGreen;
            } else if (d.NextLvDiffType == 0) {
                showC(diff, false);
            }
        }
        if (d.IsSpecialDisplay) {
            setText(value, d.SpecialDisplayStr);
            showC(diff, false);
        }
    }
}

void DevZoneOperatePage::SetDevZonePropertyUnitStyle_Normal(bool isUpgrade) {
    if (!RefDevZoneModel) return;
    DevZoneModel &zone = *RefDevZoneModel;
    const bool room = zone.IsRoomType();
    if (auto *w = RectMainWindow.get())
        if (auto *rect = w->rectTransform()) rect->sizeDelta.y = room ? 1185.f : 940.f;
    if (auto *w = RectRoomTab.get())
        if (auto *rect = w->rectTransform()) rect->sizeDelta.y = room ? 1082.f : 820.f;
    show(TenantUnit.get(), room);
    show(TabRoot.get(), room && TenantGuideOn());
    const bool clerk = zone.Info.Type == DevZoneType::ClerksRoom;
    show(ClerkRoomUnit.get(), clerk);
    if (clerk)
        if (auto *panel = ClerkRoomPanelRef.get())
            panel->SetData(zone.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::ContractCapacity),
                           zone.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::ContractGainPerSecond));
    show(RectNormalPropertyUnitStyle.get(), true);
    for (auto &cell : DevZonePropertyCells) showC(cell.get(), false);
    const auto &types = zone.Info.DevzoneUiPropertyList;
    for (std::size_t i = 0; i < types.size() && i < DevZonePropertyCells.size(); ++i) {
        SimObjectPropertyCell *cell = DevZonePropertyCells[i].get();
        if (!cell) continue;
        cell->SetData(zone.GetEntireZonePropertyDisplayData(types[i]));
        cell->gameObject().setActive(true);
        if (isUpgrade && (types[i] == DevZoneUiPropertyType::Grade || types[i] == DevZoneUiPropertyType::PowerGeneration))
            cell->PlayUpgradeAnim();
    }
    for (auto &fame : FramePropertyCells)
        if (auto *cell = fame.get()) cell->SetData(zone.GetEntireZonePropertyDisplayData(DevZoneUiPropertyType::Fame));
    RefreshPlayerLevelStarPanel();
}

// --- Player-level stars.

int DevZoneOperatePage::GetGroup(int level, int groupSize) { return PlayerLevelStars::GetGroup(level, groupSize); }

void DevZoneOperatePage::OnTotalFameValueUpdateEvent() {
    RefreshUpTenantExpBtn();
    _fameFlights.push_back(FameFlightDelay);
}

void DevZoneOperatePage::OnPlayerLevelStarPreveiwBtn() {
    engine::GameObject *overlay = FindByPath(kPreviewOverlay);
    if (!overlay || !RefDevZoneModel) return;
    overlay->setActive(true);
    if (auto *g = FindByPath(std::string(kPreviewOverlay) + "/@_rectPlayerLevelStarRoot/@_txtTotalPlayerLevelText"))
        if (auto *t = g->getComponent<engine::Text>()) t->setText(std::to_string(RefDevZoneModel->TotalFameValueIntegerPart));
    engine::GameObject *root = FindByPath(std::string(kPreviewOverlay) + "/@_rectPlayerLevelStarRoot");
    engine::GameObject *starLevel = FindByPath(kStarLevel);
    if (root && starLevel) root->transform().setPosition(starLevel->transform().position());
}

void DevZoneOperatePage::OnClosePlayerLevelStarPreveiwBtn() { show(FindByPath(kPreviewOverlay), false); }

// --- Finger hints, tutorial hooks and the pack push.

void DevZoneOperatePage::TryTriggerWeakGuide() {
    TryTriggerWeakGuide_SelectFacility();
    TryTriggerWeakGuide_TenantSign();
}

void DevZoneOperatePage::TryTriggerWeakGuide_SelectFacility() {
    if (!RefDevZoneModel) return;
    if (panels().FacilityUpgradeActionCount() >= panels().FacilityUpgradeGuidanceTriggerCountLimit()) return;
    if (CurrentSelectedCellIndex >= 0 && CurrentSelectedCellIndex < static_cast<int>(_gridDatas.size()) &&
        _gridDatas[CurrentSelectedCellIndex]->RefSimObjectModel->CanUpgrade()) {
        panels().StartFacilityUpgradeWeakGuide(false);
        return;
    }
    FacilityModel *best = nullptr;
    for (FacilityModel *f : RefDevZoneModel->FacilityModelList)
        if (f && f->CanUpgrade() && (!best || f->Level() < best->Level())) best = f;
    if (best) panels().StartOtherCanUpgradeFacilityWeakGuide(best->Id(), false);
}

void DevZoneOperatePage::TryTriggerWeakGuide_TenantSign() {
    if (!RefDevZoneModel || RefDevZoneModel->CurDevZoneRoomStatus != DevZoneRoomStatus::NoTenant) return;
    const auto &list = RefDevZoneModel->FacilityModelList;
    for (std::size_t i = 0; i < list.size() && i < 5; ++i)
        if (!list[i] || !list[i]->IsBuilt()) return;
    if (panels().TenantSignGuidancePlayerFameLimit() >= panels().GlobalPlayerLevel())
        panels().StartTenantSignBtnWeakGuide(false);
}

void DevZoneOperatePage::ShowWeakGuidance() {
    int best = -1;
    std::int64_t bestAmount = 0;
    for (std::size_t i = 0; i < _gridDatas.size(); ++i) {
        auto *f = dynamic_cast<FacilityModel *>(_gridDatas[i]->RefSimObjectModel);
        if (!f || !f->NextLevelInfo) continue;
        const auto cost = f->GetFirstUpgradeCost();
        if (!cost) continue;
        if (best < 0 || cost->Num < bestAmount) {
            best = static_cast<int>(i);
            bestAmount = cost->Num;
        }
    }
    if (best < 0) return;
    if (best == CurrentSelectedCellIndex) panels().StartFacilityUpgradeWeakGuide(true);
    else panels().StartOtherCanUpgradeFacilityWeakGuide(_gridDatas[best]->RefSimObjectModel->Id(), true);
}

std::string DevZoneOperatePage::GetCurrSelectedCellTutorialUIId() const {
    if (CurrentSelectedCellIndex < 0 || CurrentSelectedCellIndex >= static_cast<int>(_gridDatas.size())) return {};
    return "FacilityCell" + std::to_string(_gridDatas[CurrentSelectedCellIndex]->RefSimObjectModel->Id());
}

void DevZoneOperatePage::AddDevZoneCellListUiRefId(const std::string &refId) { DevZoneCellListUiRefId = refId; }

void DevZoneOperatePage::SetAvoidImageActive(bool active) { show(AvoidCilckImage.get(), active); }

void DevZoneOperatePage::TryTriggerShopPackPush() {
    if (CurrentSelectedCellIndex < 0 || CurrentSelectedCellIndex >= static_cast<int>(_gridDatas.size())) return;
    SimObjectModel *o = _gridDatas[CurrentSelectedCellIndex]->RefSimObjectModel;
    _upgradeFailList.clear();
    bool affordable = true;
    if (auto *f = dynamic_cast<FacilityModel *>(o)) affordable = f->CheckUpgradeCost(&_upgradeFailList);
    else if (auto *z = dynamic_cast<DevZoneModel *>(o)) affordable = z->CheckUpgradeCost(&_upgradeFailList);
    if (affordable || _upgradeFailList.empty()) return;
    for (const auto &cost : _upgradeFailList)
        if (cost.Type == GameCurrencyType::Cash) panels().TriggerShopPackPushTiming(NotEnoughCashForSimBuildingPushTiming);
}

void DevZoneOperatePage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    panels().StopWeakGuide();
    panels().HideAllHighlights();
}

void DevZoneOperatePage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    _forceEnableUpgradeClickGuidance = false;
}

} // namespace AppLogic
