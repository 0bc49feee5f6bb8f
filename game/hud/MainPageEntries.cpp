/*
 * Draws the entries of the main screen and opens their pages: the activity slots, the
 * press-and-select button, the contract bar and the to-do, double income, map and task entries.
 * What the feature entries show is asked from HudQueries::Current() at each redraw, and redraws
 * come from EventBus events, red-dot callbacks or timers in update. Button listeners are added in
 * awake. Subscriptions are held as tokens and have to be disposed in the matching onDisable or
 * onDestroy, because their callbacks capture this. The activity panel works in two steps:
 * RefreshPanel places the slots, and the next update sizes the frame around them.
 */
#include "game/hud/MainPageEntries.h"
#include "game/framework/boot/PageStates.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/text/Format.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/home/HomeManager.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/HudNeighbours.h"
#include "game/hud/HudPageHelpers.h"
#include "game/platform/AnalyticsManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIPageId.h"
#include "game/messages/GuideEvents.h"
#include "game/sim/SimEvents.h"
#include "game/task/TaskTypes.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"

namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;


// --- Activity slots ----------------------------------------------------------------------------------------

engine::GameObject* MainPageActivityItem::Root() {
    // An item without an assigned root uses its own object, and the choice is kept for later
    // calls.
    if (!_root.get()) _root = &gameObject();
    return _root.get();
}

// The layout element is looked up on the root once, or added if the root has none, and then
// reused. An ignored slot stays where it is in the hierarchy but no longer takes up room in the
// parent's layout.
void MainPageActivityItem::SetLayoutElementIgnore(bool isIgnore) {
    engine::GameObject* root = Root();
    if (!_layoutElement.get()) {
        auto* el = root->getComponent<engine::LayoutElement>();
        _layoutElement = el ? el : root->addComponent<engine::LayoutElement>();
    }
    _layoutElement->ignoreLayout = isIgnore;
}

void MainPageActivityItem::describe(engine::data::Describe<MainPageActivityItem>& d) {
    d.base<engine::Behaviour>().field("_root", &MainPageActivityItem::_root).field("_layoutElement", &MainPageActivityItem::_layoutElement);
}

bool FirstDayChallengeEntry::IsShow() { return HudQueries::Current().FirstDayChallengeIsOpen(); }

void FirstDayChallengeEntry::awake() {
    if (auto* b = _btnEntry.get()) b->onClick.addListener({this, &FirstDayChallengeEntry::OnBtnEntryClick});
}

// The dot is set from the current count right away instead of waiting for the first callback.
// Without a red-dot system nothing is registered and the dot keeps its state, but the time is
// still shown.
void FirstDayChallengeEntry::onEnable() {
    if (auto* dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(kRedDotPath, {this, &FirstDayChallengeEntry::RefreshRedPoint});
        listening_ = true;
        if (auto* dot = _objRedPoint.get()) dot->setActive(dots->GetRedDotCount(kRedDotPath) > 0);
    }
    showTime();
}

// Removal passes the same object and method pair that onEnable registered. The system is fetched
// again and checked, since it may be gone by the time the entry is disabled.
void FirstDayChallengeEntry::onDisable() {
    if (listening_)
        if (auto* dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(kRedDotPath, {this, &FirstDayChallengeEntry::RefreshRedPoint});
    listening_ = false;
}

// Rewrites the countdown about once a second. The timer uses scaled time, so it stands still while
// the time scale is 0, and it restarts from 0 rather than keeping the excess: with frames of 0.4 s
// it fires at 1.2 s.
void FirstDayChallengeEntry::update() {
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < 1.0f) return;
    _updateTimer = 0;
    showTime();
}

void FirstDayChallengeEntry::showTime() {
    if (auto* t = _textTime.get())
        t->text = FormatUtility::FormatTimeLocalize(HudQueries::Current().FirstDayChallengeTimeLeft(), "0");
}

// The node passed in is ignored. The count is read again by path, and a missing system counts as
// no red dot.
void FirstDayChallengeEntry::RefreshRedPoint(Hearthold::RedDotNode&) {
    auto* dots = Hearthold::RedDotSystem::Instance();
    if (auto* dot = _objRedPoint.get()) dot->setActive(dots && dots->GetRedDotCount(kRedDotPath) > 0);
}

void FirstDayChallengeEntry::OnBtnEntryClick() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
    if (auto* states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(Nerith::LightWeightUI::UIPageId::FirstDayChallengePage));
    AnalyticsManager::OnIAAChallengeEnter();
}

void FirstDayChallengeEntry::describe(engine::data::Describe<FirstDayChallengeEntry>& d) {
    d.base<MainPageActivityItem>()
        .field("_btnEntry", &FirstDayChallengeEntry::_btnEntry)
        .field("_objRedPoint", &FirstDayChallengeEntry::_objRedPoint)
        .field("_textTime", &FirstDayChallengeEntry::_textTime);
}

void MainPageActivityFixedItem::describe(engine::data::Describe<MainPageActivityFixedItem>& d) {
    d.base<MainPageActivityItem>().field("show", &MainPageActivityFixedItem::show);
}

void MainPageActivities::awake() {
    if (auto* b = _btnExpand.get()) b->onClick.addListener({this, &MainPageActivities::OnExpandBtnPressed});
    if (auto* parent = _itemParent.get()) {
        // The slots are gathered before the first RefreshPanel, because that pass moves hidden
        // slots to _unshowParent and they could no longer be found under _itemParent. From then on
        // _items is the full list, wherever a slot is parented.
        std::vector<engine::Transform*> children;
        for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->child(i));
        for (engine::Transform* child : children) {
            // The search includes inactive objects, so a slot that starts switched off is still
            // found. A child with no item component is logged and hidden, and never joins _items.
            auto* item = child->gameObject().getComponentInChildren<MainPageActivityItem>(true);
            if (!item) {
                engine::logError(child->gameObject().name + " 需要MainPageActivityItem接口");
                child->gameObject().setActive(false);
                continue;
            }
            _items.emplace_back(item);
        }
    }
    _isExpand = false;
    RefreshPanel(true);
}

// The refresh after subscribing picks up whatever changed while the panel was disabled and no
// event could reach it.
void MainPageActivities::onEnable() {
    _refreshUIToken = EventBus::Global().Subscribe<MainPageActivityRefreshEvent>([this](auto&) { RefreshPanel(true); });
    RefreshPanel(true);
}

void MainPageActivities::onDisable() { _refreshUIToken.Dispose(); }

// Decides which slots are visible and counts them again from zero. With a limit of 3 and five
// items that want to show, a collapsed panel shows the first three, counts 5 needed and 3 shown,
// and offers the expand button because 5 > 3. An item that does not want to show uses up no place:
// if the second drops out, the first, third and fourth are shown.
void MainPageActivities::RefreshPanel(bool setSize) {
    _actualItemShowCount = 0;
    _itemNeedShowCount = 0;
    for (auto& ref : _items) {
        MainPageActivityItem* item = ref.get();
        if (!item) continue;
        engine::GameObject* root = item->Root();
        bool show = false;
        if (item->IsShow()) {
            ++_itemNeedShowCount;
            // The limit is compared with the slots shown so far, so _actualItemShowCount must be
            // raised only after this test. Expanded, the limit does not apply.
            show = _isExpand || _actualItemShowCount < _itemShowCountNotExpand;
        }
        if (show) {
            ++_actualItemShowCount;
            item->SetLayoutElementIgnore(false);
            // A slot coming back from _unshowParent joins at the end of the row. One that is
            // already in place keeps its position.
            if (auto* parent = _itemParent.get(); parent && root->transform().parent() != parent) {
                root->transform().setParent(parent, false);
                root->transform().setAsLastSibling();
            }
            root->setActive(true);
        } else if (setSize) {
            // With setSize the slot leaves the row at once by changing parent. It is not
            // deactivated here, so whether it can be seen depends on _unshowParent.
            if (auto* unshown = _unshowParent.get()) root->transform().setParent(unshown, false);
        } else {
            // Without setSize, as when DoExpand starts a collapse, the slot stays in place and is
            // only left out of the layout. The parent then measures its new height while the old
            // slots remain until a later pass with setSize moves them away.
            item->SetLayoutElementIgnore(true);
        }
    }
    if (auto* parent = _itemParent.get()) engine::layout::forceRebuildImmediate(*parent);
    if (setSize) pending_ = Pending::SetSize;
    if (auto* b = _btnExpand.get()) b->gameObject().setActive(_itemNeedShowCount > _itemShowCountNotExpand);
}

// Collapses the panel without the tween, since the next update sets the frame's height directly.
void MainPageActivities::SetDefault() {
    _isExpand = false;
    RefreshPanel(true);
}

void MainPageActivities::OnExpandBtnPressed() {
    click();
    DoExpand();
}

// A press during a running toggle is dropped, so the tween is not started twice and _isExpand does
// not flip halfway. The slots are rearranged now, while the height change waits for the next
// update, when the target height can be measured.
void MainPageActivities::DoExpand() {
    if (_isAnimating) return;
    _isAnimating = true;
    _isExpand = !_isExpand;
    RefreshPanel(false);
    pending_ = Pending::Tween;
}

void MainPageActivities::update() {
    // The frame after a pass the layout has settled: size the frame to the shown slots.
    const Pending p = std::exchange(pending_, Pending::None);
    // The widgets are read only when a pass left work: nearly every frame none did.
    auto* frame = p != Pending::None ? _animationRoot.get() : nullptr;
    auto* parent = p != Pending::None ? _itemParent.get() : nullptr;
    // Slots enabled after the pass (their fitters were not live yet) are measured now.
    if (parent && p != Pending::None) engine::layout::forceRebuildImmediate(*parent);
    // The frame takes over only the height of the slot parent and keeps its own width.
    if (frame && parent && p == Pending::SetSize) {
        frame->sizeDelta = {frame->sizeDelta.x, parent->rect().height};
    } else if (p == Pending::Tween) {
        if (frame && parent) {
            // The tween's completion holds this reference instead of a bare this and checks it
            // before clearing the flag, as the component may be gone when the tween ends.
            engine::Ref<MainPageActivities> self(this);
            // Unscaled time lets the panel open and close even while the game's time scale is 0.
            sizeTween_ = engine::tw::sizeDelta(*frame, {frame->sizeDelta.x, parent->rect().height}, 0.3f)
                             .ease(engine::Ease::InOutQuad)
                             .unscaled()
                             .onComplete([self] {
                                 if (auto* a = self.get()) a->_isAnimating = false;
                             });
        } else {
            // With no frame or parent there is no tween to report completion, so the flag is
            // released here. Otherwise DoExpand would refuse every later press.
            _isAnimating = false;
        }
    }
    // Items can change their answer without sending an event, so the panel asks them again every 5
    // seconds of unscaled time. During a toggle the pass is skipped, because it would move slots
    // away and snap the frame in mid-tween. The count is already reset by then, so the next try
    // comes 5 seconds later.
    _timeCount += engine::time().unscaledDeltaTime;
    if (_timeCount >= 5) {
        _timeCount = 0;
        if (!_isAnimating) RefreshPanel(true);
    }
}

// Only the setup is registered. The item list, _isExpand and the two counters are run-time state
// that awake and RefreshPanel build.
void MainPageActivities::describe(engine::data::Describe<MainPageActivities>& d) {
    using T = MainPageActivities;
    d.base<engine::Behaviour>()
        .field("_itemShowCountNotExpand", &T::_itemShowCountNotExpand)
        .field("_animationRoot", &T::_animationRoot).field("_itemParent", &T::_itemParent)
        .field("_unshowParent", &T::_unshowParent).field("_btnExpand", &T::_btnExpand);
}

// --- Entry button ------------------------------------------------------------------------------------------

void MainPageButtonBTN::awake() {
    if (auto* b = _button.get())
        b->onClick.addListener({engine::DelegateKey{this, "MainPageButtonBTN.click"}, [this] {
                                    // The action is looked up at the moment of the click, so it
                                    // may be assigned or replaced after awake. A click with no
                                    // action set does nothing.
                                    if (_buttonPressedAction) _buttonPressedAction();
                                }});
}

// Exactly one of the two images is meant to be on: the selected one from pointer down to pointer
// up, the idle one otherwise. Either may be left unassigned.
void MainPageButtonBTN::SetSelectState(bool state) {
    if (auto* g = _idleImage.get()) g->setActive(!state);
    if (auto* g = _selectedImage.get()) g->setActive(state);
}

void MainPageButtonBTN::onPointerDown(engine::PointerEventData&) { SetSelectState(true); }
void MainPageButtonBTN::onPointerUp(engine::PointerEventData&) { SetSelectState(false); }

void MainPageButtonBTN::describe(engine::data::Describe<MainPageButtonBTN>& d) {
    using T = MainPageButtonBTN;
    d.base<engine::Behaviour>()
        .field("_button", &T::_button).field("_idleImage", &T::_idleImage).field("_selectedImage", &T::_selectedImage)
        .field("_textName", &T::_textName).field("IsCommingSoon", &T::IsCommingSoon);
}

// --- Contract bar ------------------------------------------------------------------------------------------

void ContractBarController::start() { Apply(HudQueries::Current().TargetLevelId()); }

void ContractBarController::onEnable() {
    token_ = EventBus::Global().Subscribe<EntryLevelPostEvent>([this](EntryLevelPostEvent& e) { Apply(e.LevelId); });
}

void ContractBarController::onDisable() { token_.Dispose(); }

// Level 1 hides the bar and any other id shows it. Only the alpha changes, so the object stays
// active and the subscription made in onEnable is not disturbed.
void ContractBarController::Apply(int levelId) {
    if (auto* g = contractBar.get()) g->alpha = levelId == 1 ? 0.f : 1.f;
}

void ContractBarController::describe(engine::data::Describe<ContractBarController>& d) {
    d.base<engine::Behaviour>().field("contractBar", &ContractBarController::contractBar);
}

// --- To-do button ------------------------------------------------------------------------------------------

void MainPageToDoListTip::awake() {
    if (auto* b = _btn.get()) b->onClick.addListener({this, &MainPageToDoListTip::OnBtnClick});
}

void MainPageToDoListTip::OnBtnClick() {
    click();
    q().OpenToDoListPage();
}

// The first update sets the scale directly, so the button does not animate when the page appears.
// Later changes arrive through the event and are tweened.
void MainPageToDoListTip::onEnable() {
    token_ = EventBus::Global().Subscribe<ToDoListUpdate>([this](auto&) { TryUpdateUI(false); });
    TryUpdateUI(true);
}

void MainPageToDoListTip::onDisable() { token_.Dispose(); }

void MainPageToDoListTip::TryUpdateUI(bool isSet) {
    auto& q = HudQueries::Current();
    const bool show = q.ToDoListIsShowEntry() && !q.ToDoListIsMainPageCloseLevel();
    // The scale is touched only when the answer changes, so repeated events with the same result
    // do not start the tween again.
    if (show == isShow) return;
    isShow = show;
    auto* layer = _animationLayer.get();
    if (!layer) return;
    const engine::vec3 to = show ? engine::vec3{1, 1, 1} : engine::vec3{0, 0, 0};
    if (isSet) {
        layer->setLocalScale(to);
        return;
    }
    scaleTween = engine::tw::scale(*layer, to, 0.3f).unscaled();
}

void MainPageToDoListTip::describe(engine::data::Describe<MainPageToDoListTip>& d) {
    d.base<engine::Behaviour>().field("_btn", &MainPageToDoListTip::_btn).field("_animationLayer", &MainPageToDoListTip::_animationLayer);
}

// --- Double income ----------------------------------------------------------------------------------------

namespace {
// The direct parent is switched together with the object, so any siblings under that parent appear
// and disappear with it.
void setWithParent(engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* o = g.get()) {
        o->setActive(on);
        if (auto* p = o->transform().parent()) p->gameObject().setActive(on);
    }
}
// The factor is a multiplier, so 1.5 is shown as 150%.
std::string percent(float factor) {
    return engine::textfmt::format("{0}%", {engine::textfmt::Arg(static_cast<double>(factor) * 100)}).text;
}
} // namespace

// These subscriptions last until onDestroy rather than onDisable, so the layers and the red dot
// stay current while the entry is switched off.
void DoubleIncomeEntry::awake() {
    if (auto* b = _btnDoubleIncomePage.get()) b->onClick.addListener({this, &DoubleIncomeEntry::OnBtnDoubleIncomeClick});
    auto& bus = EventBus::Global();
    tokens_.push_back(bus.Subscribe<DoubleIncomeActiveStateChangeEvent>([this](auto&) { RefreshUI(); }));
    tokens_.push_back(bus.Subscribe<DoubleIntimacyActiveStateChangeEvent>([this](auto&) { RefreshUI(); }));
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto&) { RefreshUI(); }));
    RefreshUI();
}

void DoubleIncomeEntry::onDestroy() {
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
}

void DoubleIncomeEntry::onEnable() { Refresh(); }

// RefreshUI handles neither the texts nor the lock, so both are polled here every 0.3 s of
// unscaled time. After a level change the entry can therefore take up to that long to unlock on
// screen.
void DoubleIncomeEntry::update() {
    _refreshTimer -= engine::time().unscaledDeltaTime;
    if (_refreshTimer > 0) return;
    _refreshTimer = 0.3f;
    Refresh();
}

// The texts and the lock from one reading of the buffs.
void DoubleIncomeEntry::Refresh() {
    auto& q = HudQueries::Current();
    const auto income = q.DoubleIncome(), intimacy = q.DoubleIntimacy();
    FillTexts(q, income, intimacy);
    ApplyLock(income.unlocked);
}

void DoubleIncomeEntry::RefreshUI() {
    auto& q = HudQueries::Current();
    const auto income = q.DoubleIncome(), intimacy = q.DoubleIntimacy();
    setWithParent(_buffActiveLayer, income.active);
    setWithParent(_buffActiveLayerIntimacy, intimacy.active);
    setActive(_buffInActiveLayer, false);
    setActive(_buffInActiveLayerIntimacy, false);
    // The dot is on while income is inactive, or while intimacy is unlocked but inactive. With
    // income active and intimacy still locked it is off, as there is nothing more to start.
    setActive(_objRedpoint, !income.active || (intimacy.unlocked && !intimacy.active));
}

// Called several times a second, so the formatted strings are kept and rebuilt only when something
// they depend on has changed. An active buff with 90 seconds left is formatted once for 90 and
// again when the reading becomes 89, not on every poll in between.
void DoubleIncomeEntry::FillTexts(HudQueries& q, const HudQueries::BuffState& income, const HudQueries::BuffState& intimacy) {
    const std::string& language = Nerith::Framework::LocalizationHelper::CurrentLanguageCode();
    const void* source = Nerith::Framework::LocalizationStringConfig::TextSource();
    auto fill = [&](const HudQueries::BuffState& b, KeptBuffTexts& kept, engine::Ref<engine::Text>& factor,
                    engine::Ref<engine::Text>& time) {
        // The inactive texts ignore the factor and the time left.
        const float shownFactor = b.active ? b.factor : 0;
        const std::int64_t shownSeconds = b.active ? b.secondsLeft : 0;
        // Besides the buff's own values, the key holds the HudQueries object, the text source and
        // the language. Without these a language switch would leave an inactive buff's text in the
        // old language, since its other values stay the same.
        if (!kept.valid || kept.active != b.active || kept.factor != shownFactor || kept.secondsLeft != shownSeconds ||
            kept.answers != &q || kept.source != source || kept.language != language) {
            kept.factorText = b.active ? percent(b.factor) : "x100%";
            kept.timeText = b.active ? q.FormatTimeLocalize(static_cast<double>(b.secondsLeft))
                                     : q.Text("Ad_DoubleProfit_Main_Inactive");
            kept.valid = true;
            kept.active = b.active;
            kept.factor = shownFactor;
            kept.secondsLeft = shownSeconds;
            kept.answers = &q;
            kept.source = source;
            kept.language = language;
        }
        // The labels are assigned on each call, even when the kept strings were still valid, so a
        // label whose text was changed elsewhere is put right on the next poll.
        if (auto* t = factor.get()) t->text = kept.factorText;
        if (auto* t = time.get()) t->text = kept.timeText;
    };
    fill(income, incomeTexts_, _factorText, _buffTimeText);
    fill(intimacy, intimacyTexts_, _factorTextIntimacy, _buffTimeTextIntimacy);
}

// A locked entry is made transparent and its button disabled, but the object stays active.
// Deactivating it would stop update, and with it the polling that notices the unlock.
void DoubleIncomeEntry::ApplyLock(bool unlocked) {
    if (auto* g = doubleIncomeCanvasGroup.get()) g->alpha = unlocked ? 1.f : 0.f;
    if (auto* b = _btnDoubleIncomePage.get()) b->setInteractable(unlocked);
}

void DoubleIncomeEntry::OnBtnDoubleIncomeClick() {
    auto& q = HudQueries::Current();
    // The lock is read again here because the button's state can be as old as the last poll. A
    // locked press shows the level needed and returns without opening the page.
    if (!q.DoubleIncome().unlocked) {
        q.ShowHintToast(engine::textfmt::format(q.Text("General_SystemUnlock"),
                                                {engine::textfmt::Arg(std::to_string(q.DoubleIncomeSystemUnlockLevel()))})
                            .text);
        return;
    }
    // The page states are preferred, and the UI manager opens the page directly only when there
    // are none.
    if (auto* states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(Nerith::LightWeightUI::UIPageId::DoubleIncomePage));
    else if (auto* ui = Nerith::LightWeightUI::UIManager::Instance())
        ui->OpenPage(Nerith::LightWeightUI::UIPageId::DoubleIncomePage, true, false);
    click();
}

void DoubleIncomeEntry::TryTriggerWeakGuide() {
    auto& q = HudQueries::Current();
    auto* ui = Nerith::LightWeightUI::UIManager::Instance();
    const auto income = q.DoubleIncome();
    // No guide is started if the page is already open, the buff is running or the feature is
    // locked.
    if ((ui && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::DoubleIncomePage)) || income.active || !income.unlocked) return;
    // The free offer comes first and does not look at the player's level. The level check applies
    // only to the ordinary guide, and a missing account counts as level 0, which fails any
    // threshold above 0.
    if (q.DoubleIncomeIsFreeGetAd()) return q.StartMainPageWeakGuide("DoubleIncomeFree");
    auto* account = AppLogic::AccountManager::Instance();
    if ((account ? account->GlobalPlayerLevel : 0) >= q.MainPageDoubleIncomeGuideUnlockLevel())
        q.StartMainPageWeakGuide("DoubleIncome");
}

void DoubleIncomeEntry::describe(engine::data::Describe<DoubleIncomeEntry>& d) {
    using T = DoubleIncomeEntry;
    d.base<engine::Behaviour>()
        .field("doubleIncomeCanvasGroup", &T::doubleIncomeCanvasGroup).field("_btnDoubleIncomePage", &T::_btnDoubleIncomePage)
        .field("_factorText", &T::_factorText).field("_buffTimeText", &T::_buffTimeText)
        .field("_buffActiveLayer", &T::_buffActiveLayer).field("_buffInActiveLayer", &T::_buffInActiveLayer)
        .field("_factorTextIntimacy", &T::_factorTextIntimacy).field("_buffTimeTextIntimacy", &T::_buffTimeTextIntimacy)
        .field("_buffActiveLayerIntimacy", &T::_buffActiveLayerIntimacy)
        .field("_buffInActiveLayerIntimacy", &T::_buffInActiveLayerIntimacy).field("_objRedpoint", &T::_objRedpoint);
}

// --- World map entry ---------------------------------------------------------------------------------------

void GlobalMapEntry::awake() {
    if (auto* b = _btnLevelSystem.get()) b->onClick.addListener({this, &GlobalMapEntry::OnBtnLevelSystemClick});
}

void GlobalMapEntry::onEnable() {
    UpdateEntryState();
    auto& bus = EventBus::Global();
    // One generic callback serves every event type below, since the entry rebuilds its whole state
    // and needs nothing from the event itself.
    auto update = [this](auto&) { UpdateEntryState(); };
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>(update));
    tokens_.push_back(bus.Subscribe<CurrencyChangedEvent>(update));
    tokens_.push_back(bus.Subscribe<AreaUnlockedEvent>(update));
    tokens_.push_back(bus.Subscribe<LevelUnlockedEvent>(update));
    tokens_.push_back(bus.Subscribe<BuildInvestmentBuildEvent>(update));
    tokens_.push_back(bus.Subscribe<UpgradeInvestmentBuildEvent>(update));
    tokens_.push_back(bus.Subscribe<ClaimInvestmentBuildEvent>(update));
    tokens_.push_back(bus.Subscribe<InvestmentBuildProductionEvent>(update));
    tokens_.push_back(bus.Subscribe<NewInvestmentBuildCanUnlockEvent>(update));
    tokens_.push_back(bus.Subscribe<HomeManager::HomeWaitToViewEvent>(update));
}

void GlobalMapEntry::onDisable() {
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
}

// Only the countdown is polled, once per unscaled second. The entry's visibility and the red dot
// change through events and onEnable.
void GlobalMapEntry::update() {
    _checkTimer += engine::time().unscaledDeltaTime;
    if (_checkTimer < 1) return;
    _checkTimer = 0;
    UpdateCountdown();
}

void GlobalMapEntry::UpdateEntryState() {
    auto& q = HudQueries::Current();
    const bool unlocked = q.IsMapEntryUnlocked();
    setActive(entry, unlocked);
    // While the map is locked the red dot is left as it was and is worked out again on the first
    // refresh after unlocking.
    if (unlocked) {
        // All three are asked, whatever the first answers.
        const bool level = q.IsNewLevelUnlockable(true), home = q.HomeCheckHomeSystemRedDot(),
                   invest = q.CheckInvestmentBuildCanOperate();
        setActive(ObjRedPoint, level || home || invest);
    }
    UpdateCountdown();
}

void GlobalMapEntry::UpdateCountdown() {
    const std::int64_t left = HudQueries::Current().UnlockLevelPriceOffTimeLeft();
    // The countdown is hidden once no time is left. The label then keeps its last text, which is
    // replaced before it matters when a new countdown begins.
    setActive(objTimeLeft, left > 0);
    if (left > 0)
        if (auto* t = textTimeLeft.get()) t->text = AppLogic::FormatUtility::FormatTime(static_cast<double>(left));
}

// Starts the guide when a new area or level can be unlocked, or when some recorded level has not
// been entered. With nothing to unlock, 3 records and 2 entered levels start it, while 3 and 3 do
// not. The result tells the caller whether a guide was started.
bool GlobalMapEntry::TryTriggerWeakGuide() {
    auto& q = HudQueries::Current();
    if (!q.IsMapEntryUnlocked()) return false;
    if (!q.IsNewAreaUnlockable() && !q.IsNewLevelUnlockable(false) && q.LevelRecordCount() == q.EnteredLevelCount())
        return false;
    q.StartMainPageWeakGuide("Map");
    return true;
}

// The map opens behind the cloud transition.
void GlobalMapEntry::OnBtnLevelSystemClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_map_go_back);
    auto* ui = Nerith::LightWeightUI::UIManager::Instance();
    // A cast of a null page gives null, so a missing manager, a failed open or a page of another
    // type all end in no page, and the level system is then not entered.
    auto* page = ui ? dynamic_cast<AppLogic::TransitionPage*>(
                          ui->OpenPage(Nerith::LightWeightUI::UIPageId::TransitionPage, true, false))
                    : nullptr;
    // The callback captures nothing and asks for HudQueries::Current() when it runs, so it does
    // not depend on this entry still being alive during the transition.
    if (page) page->SetData([] { HudQueries::Current().EnterLevelSystem(); }).forget();
}

void GlobalMapEntry::describe(engine::data::Describe<GlobalMapEntry>& d) {
    using T = GlobalMapEntry;
    d.base<engine::Behaviour>()
        .field("entry", &T::entry).field("_btnLevelSystem", &T::_btnLevelSystem).field("ObjRedPoint", &T::ObjRedPoint)
        .field("objTimeLeft", &T::objTimeLeft).field("textTimeLeft", &T::textTimeLeft);
}

// --- Task entry ----------------------------------------------------------------------------------------------

void TaskEntry::awake() {
    // Without the task system the entry stays hidden for the run.
    if (!HudQueries::Current().IsTaskSystemEnabled()) {
        gameObject().setActive(false);
        return;
    }
    // Set only when the task system is on. The other steps that subscribe, redraw or start a guide
    // check it and do nothing otherwise.
    enabled_ = true;
    if (auto* b = Button.get()) b->onClick.addListener({this, &TaskEntry::OnButtonClick});
    // This subscription is kept apart from tokens_ because it lasts until onDestroy, so the end of
    // a guide redraws the dot even while the entry is disabled.
    _guideEndEventToken = EventBus::Global().Subscribe<GuideEndEvent>([this](GuideEndEvent&) { SetData(); });
}

void TaskEntry::onEnable() {
    if (!enabled_) return;
    auto& bus = EventBus::Global();
    auto redraw = [this](auto&) { SetData(); };
    tokens_.push_back(bus.Subscribe<ChapterTaskProgressUpdateEvent>(redraw));
    tokens_.push_back(bus.Subscribe<ChapterTaskCompleteEvent>(redraw));
    tokens_.push_back(bus.Subscribe<TaskSafeStateChangeEvent>(redraw));
}

void TaskEntry::onDisable() {
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
}

// onDisable may already have run by now. It clears the tokens after disposing them, so a second
// call finds an empty list.
void TaskEntry::onDestroy() {
    onDisable();
    _guideEndEventToken.Dispose();
}

void TaskEntry::SetData() {
    if (!enabled_) return;
    setActive(redPoint, HudQueries::Current().TaskHasAnyTaskCanClaimed());
}

bool TaskEntry::TryTriggerWeakGuide() {
    auto& q = HudQueries::Current();
    // The finger waits until both the core gameplay and the build-room guides are done, and until
    // some task may show it. A false result means no guide was started.
    if (!enabled_ || !q.IsCoreGameplayGuideCompleted() || !q.IsBuildRoomGuideCompleted() ||
        !q.TaskHasAnyTaskCanShowFinger())
        return false;
    q.StartMainPageWeakGuide("Task");
    return true;
}

void TaskEntry::OnButtonClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    HudQueries::Current().OpenTaskPage();
}

void TaskEntry::describe(engine::data::Describe<TaskEntry>& d) {
    d.base<engine::Behaviour>()
        .field("Button", &TaskEntry::Button).field("rewardMark", &TaskEntry::rewardMark).field("redPoint", &TaskEntry::redPoint);
}

} // namespace AppLogic::UI
