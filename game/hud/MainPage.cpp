/*
 * Runs the main page: which entries are visible, their red points, the fades of the function areas
 * and the taps on its buttons. Creation wires buttons and sets first states, enabling subscribes
 * to events and the phone's red-dot node, and disabling undoes those subscriptions. Opening
 * refreshes the entries at once and leaves weak guides and ad offers to a single later update,
 * requested through _secondFrameTrigger. Feature state is read through HudQueries, so handlers ask
 * again instead of keeping copies. Visibility has two layers: game objects are switched by unlock
 * state, canvas group alpha by the tutorial-style show and hide calls.
 */
#include "game/hud/MainPage.h"
#include "game/pet/pages/PetHandbookPage.h"

#include "engine/anim/Tween.h"
#include "engine/core/Screen.h"
#include "engine/data/Describe.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/HudNeighbours.h"
#include "game/hud/HudPageHelpers.h"
#include "game/hud/ManagementEntries.h"
#include "game/hud/TopInfoPage.h"
#include "game/sim/SimMainCamera.h"
#include "game/tenant/TenantTypes.h"
#include "game/ui/framework/ScreenFreeArea.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <string>

namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;
using GCT = cfg::Hearthold::GameCurrencyType;
using E = TutorialMainPageShowEntryType;

namespace {
// Takes the raw pointers that widget lookups return, so a widget absent from the template is
// skipped.
void setActive(engine::Transform* t, bool on) {
    if (t) t->gameObject().setActive(on);
}
// Lays the subtree out immediately instead of waiting for the next layout pass, so code that
// follows can rely on the new sizes.
void rebuild(const engine::Ref<engine::RectTransform>& r) {
    if (auto* t = r.get()) engine::layout::forceRebuildImmediate(*t);
}
// Gives null without a UI manager or when the page is not a TopInfoPage. A page returned here may
// still be closed, which is why callers also check IsPageOpen.
TopInfoPage* topBar() {
    auto* ui = UIManager::Instance();
    return ui ? dynamic_cast<TopInfoPage*>(ui->GetPage(UIPageId::TopInfoPage)) : nullptr;
}
// Page pointer plus a fixed name identify the red-dot callback. Adding and removing must build the
// same key, or the callback outlives the page's enabled state.
const engine::DelegateKey kPhoneKey(const MainPage* p) { return {p, "MainPage.phoneEntry"}; }
constexpr const char* kPhonePath = "Root.Main.PhoneEntry";
} // namespace

// These accessors find widgets by their path in the page template, so renaming or moving a node
// there means changing the string here.
engine::RectTransform* MainPage::_rectCameraFocusArea() { return FindWidget(*this, focusArea_, "@_rectCameraFocusArea"); }
engine::RectTransform* MainPage::_btnTutorialCommon() {
    return FindWidget(*this, tutorialCommon_, "@_rectCameraFocusArea/@_btnTutorialCommon");
}
// The Chinese segment is a node name and part of the path; translating it would break the lookup.
engine::RectTransform* MainPage::_rectBottomRightRoot() { return FindWidget(*this, bottomRight_, "bg/右下/@_rectBottomRightRoot"); }
engine::RectTransform* MainPage::_rectTowerEventStartPos() {
    return FindWidget(*this, towerStart_, "@_rectTowerEventStartPos");
}
engine::RectTransform* MainPage::_rectPigBankStartPos() { return FindWidget(*this, pigStart_, "@_rectPigBankStartPos"); }

// Maps an entry type to its canvas group. The result is null when the template left that group
// unset, so callers test it.
engine::CanvasGroup* MainPage::groupOf(E type) const {
    switch (type) {
    case E::DoubleIncome: return _canvasGroupDoubleIncome.get();
    case E::Shop: return _canvasGroupShopEntry.get();
    case E::BattlePass: return _canvasGroupBattlePass.get();
    case E::GrowthFund: return _canvasGroupGrowFund.get();
    case E::Task: return _canvasGroupTask.get();
    case E::Pet: return _canvasGroupPet.get();
    case E::Map: return _canvasGroupMap.get();
    case E::Phone: return _canvasGroupPhone.get();
    case E::AdExtraCash: return _canvasGroupExtraCash.get();
    case E::AdExtraExp: return _canvasGroupExtraExp.get();
    case E::AdOffLine: return _canvasGroupOffLine.get();
    case E::AdPetGacha: return _canvasGroupPetGacha.get();
    case E::ToDoList: return _canvasGroupToDoList.get();
    case E::LuckDrop: return _canvasGroupLuckDrop.get();
    // The enumerator and the field use different names for the same entry.
    case E::RerorazWose: return _canvasGroupZevedizAdoz.get();
    case E::IAAChallenge: return _canvasGroupIAAChallenge.get();
    case E::PigBank: return _canvasGroupPigBank.get();
    case E::TowerEvent: return _canvasGroupTowerEvent.get();
    case E::ActiveGroup: return _canvasGroupActiveGrpup.get();
    case E::ActivePackage: return _canvasGroupActivePackage.get();
    }
    // Reached only by a value without a case above.
    return nullptr;
}

// Collects every group that has an entry type, then two gift pack groups. A new entry type belongs
// both in this list and in groupOf, otherwise SetEntryShowState misses it. Null groups stay in the
// result.
std::vector<engine::CanvasGroup*> MainPage::allGroups() const {
    std::vector<engine::CanvasGroup*> all;
    for (E e : {E::DoubleIncome, E::Shop, E::BattlePass, E::GrowthFund, E::Task, E::Pet, E::Map, E::Phone, E::AdExtraCash,
                E::AdExtraExp, E::AdOffLine, E::AdPetGacha, E::ToDoList, E::LuckDrop, E::RerorazWose, E::IAAChallenge,
                E::PigBank, E::TowerEvent, E::ActiveGroup, E::ActivePackage})
        all.push_back(groupOf(e));
    // No entry type maps to these two, so OnlyShowSomeEntry hides them and cannot bring them back;
    // SetEntryShowState(true) does.
    all.push_back(_canvasGroupLeftButtonGiftPack.get());
    all.push_back(_canvasGroupLeftTopGiftPack.get());
    return all;
}

// Without an account the level counts as 0. With an unlock level of 10, level 9 fails and level 10
// passes; with the default answer of 0 the phone is open from the start.
bool MainPage::phoneLevelReached() const {
    auto* a = AccountManager::Instance();
    return (a ? a->GlobalPlayerLevel : 0) >= q().IPhoneSystemUnlockLevel();
}

void MainPage::OnCreate() {
    UIPage::OnCreate();
    // Listeners are added at creation rather than in onEnable, so disabling and enabling the page
    // does not add them a second time.
    if (auto* b = BtnShopSystem.get()) b->onClick.addListener({this, &MainPage::OnBtnShopClick});
    if (auto* b = GrowFundBtn.get()) b->onClick.addListener({this, &MainPage::OnBtnGrowthFundClick});
    if (auto* b = _btnPetEntry.get()) b->onClick.addListener({this, &MainPage::OnBtnPetClick});
    // Init happens once here; RefreshData then runs on each open and after each return of the
    // function areas.
    if (auto* packs = CoreShopPackContainer.get()) packs->Init();
    setActive(GrowFundBtn, q().GrowthFundIsSystemUnlock());
    // The pass button needs both answers: a pass that is previewed but already over stays hidden.
    const bool preview = q().BattlePassIsSystemPreview(), over = q().BattlePassIsOver();
    engine::logInfo(std::string("isShowBattlePassBtn = ") + (preview ? "True" : "False"));
    engine::logInfo(std::string("isOver = ") + (over ? "True" : "False"));
    setActive(BattlePassRoot, preview && !over);
    UpdatePhoneGroup();
    setActive(FirstDayChallengeEntry, q().FirstDayChallengeIsOpen());
    RefreshBottomRight();
}

void MainPage::UpdatePhoneGroup() { setActive(_canvasGroupPhone, phoneLevelReached()); }

// The shared corner container goes dark only when map, phone and pet are all locked; one unlocked
// entry is enough to keep it.
void MainPage::RefreshBottomRight() {
    setActive(_rectBottomRightRoot(), q().IsMapEntryUnlocked() || phoneLevelReached() || q().PetIsUnlock());
}

void MainPage::onFirstDayChallenge() {
    // The entry is switched before the layout request goes out, so the activity column counts its
    // new state.
    setActive(FirstDayChallengeEntry, q().FirstDayChallengeIsOpen());
    EventBus::Global().Publish(MainPageActivityRefreshEvent{});
}

void MainPage::onEnable() {
    // The callback captures this page, so onDisable must clear it under the same owner.
    Nerith::LightWeightUI::ScreenFreeArea::Set(this, [this] { return FreeArea(); });
    auto& bus = EventBus::Global();
    // Not forced: these events trigger guides only while the main page state is active.
    auto weak = [this](auto&) { TryTriggerWeakGuide(false); };
    auto phone = [this](auto&) { RefreshIPoneEntryRedPoint(); };
    // One handler serves tenant and game help events, because UpdateTenantRedPoint also ends by
    // refreshing the phone entry.
    auto tenant = [this](auto&) { UpdateTenantRedPoint(); };
    auto firstDay = [this](auto&) { onFirstDayChallenge(); };
    tokens_.push_back(bus.Subscribe<TenantHandbookUnlockEvent>([](auto&) {}));
    tokens_.push_back(bus.Subscribe<TenantWatchStoryRedPointDataEvent>(tenant));
    tokens_.push_back(bus.Subscribe<TenantTaskRedPointDataEvent>(tenant));
    tokens_.push_back(bus.Subscribe<ShopSystemUnlockEventData>([this](auto&) { UpdateBtnShopSystem(); }));
    tokens_.push_back(bus.Subscribe<ZevedizAdozUnlockEventData>([this](auto&) { UpdateZevedizAdoz(); }));
    tokens_.push_back(bus.Subscribe<GrowthFundSystemUnlockEvent>([this](auto&) {
        // The event itself is taken as the unlock, without asking the growth fund again.
        setActive(GrowFundBtn, true);
        EventBus::Global().Publish(MainPageActivityRefreshEvent{});
    }));
    tokens_.push_back(bus.Subscribe<DoubleIncomeActiveStateChangeEvent>(weak));
    tokens_.push_back(bus.Subscribe<AreaUnlockedEvent>(weak));
    tokens_.push_back(bus.Subscribe<LevelUnlockedEvent>(weak));
    tokens_.push_back(bus.Subscribe<GuideEndEvent>(weak));
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto&) {
        // The creation test: an ended pass does not come back with a level.
        setActive(BattlePassRoot, q().BattlePassIsSystemPreview() && !q().BattlePassIsOver());
        UpdatePhoneGroup();
        RefreshBottomRight();
        RefreshIPoneEntryRedPoint();
    }));
    tokens_.push_back(bus.Subscribe<BattlePassOverEvent>([this](BattlePassOverEvent& e) {
        // Uses the flag carried by the event instead of BattlePassIsOver, while preview is still
        // asked.
        setActive(BattlePassRoot, q().BattlePassIsSystemPreview() && !e.isOver);
    }));
    tokens_.push_back(bus.Subscribe<PetSystemUnlockEvent>([this](auto&) { UpdatePetLayer(); }));
    tokens_.push_back(bus.Subscribe<GameHelpRedPointChangedEvent>(tenant));
    tokens_.push_back(bus.Subscribe<PetHasAnyPetCanUpgradeEvent>([this](auto&) { UpdatePetEntryRedPoint(); }));
    tokens_.push_back(bus.Subscribe<PetHasAnyPetIdleEvent>([this](auto&) { UpdatePetEntryRedPoint(); }));
    tokens_.push_back(bus.Subscribe<PetGachaEvent>([this](auto&) { UpdatePetGachaBubble(); }));
    tokens_.push_back(bus.Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent& e) {
        // Other currencies change often and do not concern the pet draw, so they are filtered out.
        if (e.Type == GCT::NormalPetCoin || e.Type == GCT::AdvancePetCoin) UpdatePetGachaBubble();
    }));
    tokens_.push_back(bus.Subscribe<MainPagePhoneChatHasRedPointChangedEvent>(phone));
    tokens_.push_back(bus.Subscribe<WealthRankRedPointChangedEvent>(phone));
    tokens_.push_back(bus.Subscribe<OpenCardPackEvent>(phone));
    tokens_.push_back(bus.Subscribe<ClaimThemeCollectionRewardEvent>(phone));
    tokens_.push_back(bus.Subscribe<ClaimSubThemeCollectionRewardEvent>(phone));
    if (auto* rd = Hearthold::RedDotSystem::Instance()) {
        // Calls applyPhoneRule rather than RefreshIPoneEntryRedPoint, so a change of the node does
        // not start another phone chat check from within its own callback.
        rd->AddRedDotNodeCallBack(kPhonePath, {kPhoneKey(this), [this](Hearthold::RedDotNode&) { applyPhoneRule(); }});
        redDotRegistered_ = true;
    }
    tokens_.push_back(bus.Subscribe<FirstDayChallengeUnlockEvent>(firstDay));
    tokens_.push_back(bus.Subscribe<FirstDayChallengeClaimRewardEvent>(firstDay));
    tokens_.push_back(bus.Subscribe<FirstDayChallengeStateChangeEvent>(firstDay));
}

// What the shown entries and the open top bar leave of the screen over the scene.
engine::Rect MainPage::FreeArea() const {
    // Result and covered areas share screen pixels; the lambda below converts each UI rectangle
    // into that space.
    const engine::Rect screen{0, 0, static_cast<float>(engine::screen().width),
                              static_cast<float>(engine::screen().height)};
    std::vector<engine::Rect> covered;
    auto add = [&](engine::RectTransform *r) {
        // Inactive entries cover nothing. Alpha is not looked at, so an entry hidden only by
        // SetEntryShowState still counts as covering.
        if (!r || !r->gameObject().activeInHierarchy())
            return;
        auto *canvas = r->gameObject().getComponentInParent<engine::Canvas>();
        covered.push_back(
            AppLogic::SimMainCamera::UiRectToScreenSpaceRect(*r, canvas ? canvas->rootCanvas() : nullptr));
    };
    // Once the function areas are hidden, their buttons stop counting at once, even while the fade
    // is still playing.
    if (!FunctionAreasHidden)
        for (auto *b : gameObject().getComponentsInChildren<engine::Selectable>())
            add(b->gameObject().rectTransform());
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    // The bar counts only while open, and by its focus mask rather than its full rectangle.
    if (TopInfoPage *top = topBar(); top && ui && ui->IsPageOpen(UIPageId::TopInfoPage))
        add(top->CameraFocusMask.get());
    return Nerith::LightWeightUI::ScreenFreeArea::Between(covered, screen);
}

// Mirrors onEnable: the free area callback, the event tokens and the red-dot callback all hold
// this page and have to go together.
void MainPage::onDisable() {
    Nerith::LightWeightUI::ScreenFreeArea::Clear(this);
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
    // The flag skips removal when no red-dot system existed at enable time. The empty lambda only
    // fills the argument; the key is what identifies the callback.
    if (redDotRegistered_)
        if (auto* rd = Hearthold::RedDotSystem::Instance())
            rd->RemoveRedDotNodeCallBack(kPhonePath, {kPhoneKey(this), [](Hearthold::RedDotNode&) {}});
    redDotRegistered_ = false;
}

void MainPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Pack data comes before the rebuilds so that the layout measures the refreshed slots.
    if (auto* packs = CoreShopPackContainer.get()) packs->RefreshData();
    rebuild(_systemRoot);
    rebuild(_adsRoot);
    rebuild(_root);
    UpdateBtnShopSystem();
    UpdateTenantRedPoint();
    UpdatePetLayer();
    UpdatePetEntryRedPoint();
    UpdatePetGachaBubble();
    UpdateZevedizAdoz();
}

void MainPage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    // Leaves guide checks and offer states to the next update. wakeUpdate is needed because
    // update() puts itself to rest when nothing is pending.
    _secondFrameTrigger = true;
    wakeUpdate();
}

void MainPage::update() {
    // With no request pending the page stops its updates until wakeUpdate is called again.
    if (!_secondFrameTrigger) {
        restUpdate();
        return;
    }
    // Cleared before the work, so a request made during it survives and leads to another pass.
    _secondFrameTrigger = false;
    ++DeferredRefreshCount;
    TryTriggerWeakGuide(false);
    RefreshAdditionalFeatureState();
}

void MainPage::UpdateTenantRedPoint() {
    // Either a reward to take or a story to watch lights the tenant point, whether or not the
    // handbook is unlocked; the phone rule adds that condition.
    setActive(_tenantRedPoint, q().TenantHasAnyTaskCanTakeReward() || q().TenantHasAnyWatchStoryCanWatch());
    RefreshIPoneEntryRedPoint();
}

void MainPage::RefreshIPoneEntryRedPoint() {
    // The chat checks itself first, so the rule below reads its answer after that check.
    q().PhoneChatCheckRedPoint();
    applyPhoneRule();
}

// Any one source switches the phone button object on. Tenant sources count only with the handbook
// unlocked: a waiting tenant reward with the handbook locked and nothing else pending lights
// _tenantRedPoint but leaves this off.
void MainPage::applyPhoneRule() {
    auto& n = q();
    auto* rd = Hearthold::RedDotSystem::Instance();
    const bool on = ((n.TenantHasAnyTaskCanTakeReward() || n.TenantHasAnyWatchStoryCanWatch()) && n.TenantCheckHoodbookUnlock()) ||
                    n.GameHelpHasRedPoint() || n.CardCollectionHasRewardUnClaim() ||
                    (rd && rd->GetRedDotCount(kPhonePath) > 0) || n.PhoneChatHasPhoneRedPoint() || n.WealthRankHasRedPoint();
    setActive(_btnPhoneEntry, on);
}

void MainPage::UpdateBtnShopSystem() { setActive(BtnShopSystem, q().ShopIsUnlock()); }
void MainPage::UpdatePetLayer() { setActive(_btnPetEntry, q().PetIsUnlock()); }
void MainPage::UpdatePetEntryRedPoint() { setActive(_petEntryRedPoint, q().PetHasRedPoint()); }
// The bubble is never shown.
void MainPage::UpdatePetGachaBubble() { setActive(PetGachaBubble, false); }
void MainPage::UpdateZevedizAdoz() {
    setActive(ZevedizAdozEntry, q().IsZevedizAdozEntryNeedShow());
    auto* entry = ZevedizAdozEntry.get();
    // The full type name is required, since the member of the same name hides the class here. The
    // red point is updated even when the entry was just switched off.
    if (auto* story = entry ? entry->getComponent<AppLogic::UI::ZevedizAdozEntry>() : nullptr) story->UpdateRedPoint();
}

// Part of the deferred pass that follows opening or the return of the function areas. Each offer
// decides its own state, and those the template left out are skipped.
void MainPage::RefreshAdditionalFeatureState() {
    for (auto* offer : {_addtionalExtraCash.get(), _addtionalExtraExp.get()})
        if (offer) offer->UpdateState();
    if (auto* offline = _additionalOfflineEarning.get()) offline->UpdateState();
    if (auto* gacha = _additionalPetGacha.get()) gacha->UpdateUI();
    if (auto* map = _globalMapEntry.get()) map->UpdateEntryState();
}

// Touches alpha only: hidden entries keep their active state and layout place, and locked ones do
// not appear when shown again.
void MainPage::SetEntryShowState(bool isShow) {
    for (auto* g : allGroups())
        if (g) g->alpha = isShow ? 1.f : 0.f;
}

// Hides everything, then lifts the listed groups. An empty list leaves all hidden, duplicates do
// no harm, and SetEntryShowState(true) restores the full set.
void MainPage::OnlyShowSomeEntry(const std::vector<E>& entryTypeList) {
    SetEntryShowState(false);
    for (E e : entryTypeList)
        if (auto* g = groupOf(e)) g->alpha = 1;
}

void MainPage::TryTriggerWeakGuide(bool forceTrigger) {
    // Guides point at main page entries, so they wait for that state unless the caller forces
    // them.
    if (!q().IsInMainPageState() && !forceTrigger) return;
    // Counts only checks that got past the state test, not every call.
    ++WeakGuideChecks;
    // Both are asked whatever the map answers.
    if (auto* map = _globalMapEntry.get()) map->TryTriggerWeakGuide();
    if (auto* task = _taskEntry.get()) task->TryTriggerWeakGuide();
    // The right-hand roots are laid out after both entries had their turn, so changes made by a
    // guide are included.
    rebuild(_rightButtonRoot);
    rebuild(_rootRightButton);
}

void MainPage::PlayFunctionAreaAnim(bool isHide) {
    // Set before any animation because FreeArea reads it and must not wait for the fade to end.
    FunctionAreasHidden = isHide;
    // Faded out, the entries must not take taps meant for the page or scene over them.
    if (auto* root = _root.get())
        if (auto* group = root->gameObject().getComponent<engine::CanvasGroup>()) {
            // Both flags are restored on show; otherwise the entries would be visible again but
            // deaf to taps.
            group->blocksRaycasts = !isHide;
            group->interactable = !isHide;
        }
    // One fade at a time: a show still playing would undo the hide (and the other way round).
    if (auto* other = (isHide ? functionAreaInAnimation : functionAreaOutAnimation).get()) other->pause();
    // An existing but closed top bar is treated as absent, so its centering and settings button
    // are left alone.
    TopInfoPage* top = topBar();
    auto* ui = UIManager::Instance();
    if (top && ui && !ui->IsPageOpen(UIPageId::TopInfoPage)) top = nullptr;
    if (isHide) {
        if (auto* a = functionAreaOutAnimation.get()) {
            // Rewinding makes a repeated hide start from the first frame instead of staying at the
            // end.
            a->rewind();
            a->play();
        }
        if (top) {
            // The bar follows the page: centered without its settings button while the areas are
            // hidden, and back to normal when they return.
            top->SetCenteredState(true);
            top->SetSettingBtnActive(false);
        }
        return;
    }
    if (auto* a = functionAreaInAnimation.get()) {
        a->rewind();
        a->play();
    }
    if (top) {
        top->SetCenteredState(false);
        top->SetSettingBtnActive(true);
    }
    // Coming back counts like opening: packs reload now, guides and offers follow in the deferred
    // update.
    if (auto* packs = CoreShopPackContainer.get()) packs->RefreshData();
    _secondFrameTrigger = true;
    wakeUpdate();
}

void MainPage::OnBtnShopClick() {
    openPage(UIPageId::ShopPage);
    click();
    engine::logInfo("shop entered from 主界面购物车按钮");
}

void MainPage::OnBtnGrowthFundClick() {
    click();
    // Asked again at the tap; a locked fund gives a toast instead of the page. With an unlock
    // level of 12, the text receives "12" as its argument.
    if (q().GrowthFundIsSystemUnlock()) {
        openPage(UIPageId::GrowthFundPage);
        return;
    }
    q().ShowHintToast(engine::textfmt::format(q().Text("General_SystemUnlock"),
                                              {engine::textfmt::Arg(std::to_string(q().GrowthFundSystemUnlockGlobalLevel()))})
                          .text);
}

void MainPage::OnBtnPetClick() {
    click();
    auto* ui = Nerith::LightWeightUI::UIManager::Instance();
    // Bypasses the openPage helper because the opened page is needed. If opening fails or gives
    // another type, the cast is null and no use type is set.
    if (auto* book = dynamic_cast<AppLogic::Pet::PetHandbookPage*>(ui ? ui->OpenPage(UIPageId::PetHandbookPage, true, false) : nullptr))
        book->SetUseType(AppLogic::Pet::PetHandbookPageUseType::Normal, 0, false);
}

// OnCreate adds no listener for this one; describe() exposes it by name so that template data can
// bind it.
void MainPage::OnBtnTalentHoodBookClick() {
    openPage(UIPageId::TenantHoodBookNewPage);
    click();
}

namespace {
// Starts a fly effect half a second later. Refs are captured instead of raw pointers, since either
// end may be destroyed during the wait.
void flyLater(FlyEffectsType kind, engine::Ref<engine::RectTransform> from, engine::Ref<engine::CanvasGroup> to, bool publish) {
    engine::tw::delayedCall(
        0.5f,
        [kind, from, to, publish] {
            // Looked up when the delay ends, so it is the helper current at that moment. If it or
            // either end is missing, no effect plays and no finish event is published.
            auto* fly = q().CurrencyEffectHelper();
            auto* target = to.get();
            if (!fly || !from.get() || !target) return;
            std::function<void()> done;
            // Without publish the callback stays empty, as for the tower event.
            if (publish) done = [] { EventBus::Global().Publish(PigBankOnGemFlyFinished{}); };
            fly->FlyItem(kind, from.get(), &target->transform(), done, false);
        },
        true);
}
} // namespace

// Flies from the page's start marker to the entry's canvas group and announces the end, so
// listeners can wait for PigBankOnGemFlyFinished.
void MainPage::PlayPigBakFlyEffect() {
    flyLater(FlyEffectsType::PigBank, _rectPigBankStartPos(), _canvasGroupPigBank, true);
}
void MainPage::PlayTowerEventFlyEffect() {
    flyLater(FlyEffectsType::TowerEvent, _rectTowerEventStartPos(), _canvasGroupTowerEvent, false);
}

// Binds template field names to members. The strings must match the template data exactly, odd
// spellings such as _addtionalExtraCash included. A new member that the template should fill needs
// its own entry here, or it stays empty.
void MainPage::describe(engine::data::Describe<MainPage>& d) {
    using T = MainPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("BtnShopSystem", &T::BtnShopSystem).field("GrowFundBtn", &T::GrowFundBtn).field("_btnPetEntry", &T::_btnPetEntry)
        .field("_petEntryRedPoint", &T::_petEntryRedPoint).field("_tenantRedPoint", &T::_tenantRedPoint)
        .field("_btnPhoneEntry", &T::_btnPhoneEntry).field("BattlePassRoot", &T::BattlePassRoot)
        .field("FirstDayChallengeEntry", &T::FirstDayChallengeEntry).field("ZevedizAdozEntry", &T::ZevedizAdozEntry)
        .field("PetGachaBubble", &T::PetGachaBubble)
        .field("_doubleIncomeEntry", &T::_doubleIncomeEntry).field("_globalMapEntry", &T::_globalMapEntry)
        .field("_taskEntry", &T::_taskEntry)
        .field("_addtionalExtraCash", &T::_addtionalExtraCash).field("_addtionalExtraExp", &T::_addtionalExtraExp)
        .field("_additionalOfflineEarning", &T::_additionalOfflineEarning).field("_additionalPetGacha", &T::_additionalPetGacha)
        .field("CoreShopPackContainer", &T::CoreShopPackContainer)
        .field("functionAreaInAnimation", &T::functionAreaInAnimation)
        .field("functionAreaOutAnimation", &T::functionAreaOutAnimation)
        .field("_systemRoot", &T::_systemRoot).field("_adsRoot", &T::_adsRoot).field("_root", &T::_root)
        .field("_rightButtonRoot", &T::_rightButtonRoot).field("_rootRightButton", &T::_rootRightButton)
        .field("_canvasGroupDoubleIncome", &T::_canvasGroupDoubleIncome).field("_canvasGroupShopEntry", &T::_canvasGroupShopEntry)
        .field("_canvasGroupBattlePass", &T::_canvasGroupBattlePass).field("_canvasGroupGrowFund", &T::_canvasGroupGrowFund)
        .field("_canvasGroupTask", &T::_canvasGroupTask).field("_canvasGroupPet", &T::_canvasGroupPet)
        .field("_canvasGroupMap", &T::_canvasGroupMap).field("_canvasGroupPhone", &T::_canvasGroupPhone)
        .field("_canvasGroupExtraCash", &T::_canvasGroupExtraCash).field("_canvasGroupExtraExp", &T::_canvasGroupExtraExp)
        .field("_canvasGroupOffLine", &T::_canvasGroupOffLine).field("_canvasGroupPetGacha", &T::_canvasGroupPetGacha)
        .field("_canvasGroupToDoList", &T::_canvasGroupToDoList).field("_canvasGroupLuckDrop", &T::_canvasGroupLuckDrop)
        .field("_canvasGroupZevedizAdoz", &T::_canvasGroupZevedizAdoz)
        .field("_canvasGroupIAAChallenge", &T::_canvasGroupIAAChallenge).field("_canvasGroupPigBank", &T::_canvasGroupPigBank)
        .field("_canvasGroupTowerEvent", &T::_canvasGroupTowerEvent)
        .field("_canvasGroupActiveGrpup", &T::_canvasGroupActiveGrpup)
        .field("_canvasGroupActivePackage", &T::_canvasGroupActivePackage)
        .field("_canvasGroupLeftButtonGiftPack", &T::_canvasGroupLeftButtonGiftPack)
        .field("_canvasGroupLeftTopGiftPack", &T::_canvasGroupLeftTopGiftPack)
        .method("OnBtnTalentHoodBookClick", &T::OnBtnTalentHoodBookClick);
}

} // namespace AppLogic::UI
