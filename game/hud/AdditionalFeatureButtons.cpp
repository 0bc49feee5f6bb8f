/*
 * Keeps a column of offer buttons in step with the game: each button asks whether its offer stands
 * and moves its root to x 0 when it does or to x 300 when it does not. Events subscribed to in
 * onEnable lead to UpdateState or UpdateUI, which ask again and start the slide; onDisable drops
 * the subscriptions. IsShown holds the last answer and moveTween the running move, and together
 * they let repeated answers pass without a restart. The interval button has its own slide code and
 * reads a controller's state, while the others share the base class and ask HudQueries.
 */
#include "game/hud/AdditionalFeatureButtons.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/data/Describe.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/hud/HudPageHelpers.h"
#include "game/liveops/LuckDropManager.h"
#include "game/messages/GuideEvents.h"
#include "game/pet/PetEvents.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/ui/framework/UIManager.h"

#include <stdexcept>
#include <string>

namespace AppLogic::UI {

// The button's interactable flag and IsShown are set before the early return, so both follow the
// latest answer even when there is no root to move or no move is needed.
void AdditionalFeatureBtnBase::Slide(bool in, float seconds, bool realTime, engine::LayoutElement* layout) {
    auto* root = _moveRoot.get();
    if (auto* b = _btn.get()) b->setInteractable(in);
    // Read before it is overwritten, because the test below compares the two. IsShown starts
    // false, so a first answer of "out" with a root that is still active does not count as already
    // there, and the root is slid away.
    const bool was = IsShown;
    IsShown = in;
    // Already there or on the way: a repeated answer restarts nothing.
    if (!root || (in == was && (moveTween.isActive() || root->gameObject().activeSelf() == in))) return;
    // A slide out that kept running would hide the root and drop its layout entry at its end,
    // although the button had been asked back in.
    moveTween.kill();
    if (in) {
        root->gameObject().setActive(true);
        if (layout) layout->ignoreLayout = false;
    }
    // Only the target is given, so a slide out turned round at x 120 heads back to 0 from there.
    moveTween = engine::tw::anchorPosX(*root, in ? 0.f : kOutX, seconds).ease(engine::Ease::OutQuad);
    if (realTime) moveTween.unscaled();
    if (in) return;
    // The callback runs when the slide is over, and the objects may be gone by then. It therefore
    // holds Refs and tests each one before use.
    engine::Ref<engine::RectTransform> hide = root;
    engine::Ref<engine::LayoutElement> element(layout);
    // A button that slides itself stays active: its own component keeps listening.
    const bool own = &root->gameObject() == &gameObject();
    moveTween.onComplete([hide, element, own] {
        if (auto* r = hide.get(); r && !own) r->gameObject().setActive(false);
        if (auto* e = element.get()) e->ignoreLayout = true;
    });
}

// Sets the state without a tween, for the moment a button appears. A running slide is stopped
// first, since it would go on moving the root away from the position set here.
void AdditionalFeatureBtnBase::Place(bool in) {
    IsShown = in;
    if (auto* b = _btn.get()) b->setInteractable(in);
    auto* root = _moveRoot.get();
    if (!root) return;
    moveTween.kill();
    root->anchoredPosition = engine::vec2(in ? 0.f : kOutX, 0.f);
    // A root that is the button's own object stays active even when out, as in Slide: deactivating
    // it would run onDisable and end the subscriptions that can bring it back.
    if (&root->gameObject() != &gameObject()) root->gameObject().setActive(in);
}

void AdditionalFeatureBtnBase::describe(engine::data::Describe<AdditionalFeatureBtnBase>& d) {
    d.base<engine::Behaviour>().field("_moveRoot", &AdditionalFeatureBtnBase::_moveRoot).field("_btn", &AdditionalFeatureBtnBase::_btn);
}

// The label and page choices below test for ExtraExp and treat everything else as ExtraCash. This
// check keeps a third id from passing as extra cash.
void AdditionalFeatureBtnInterval::CheckFeatureId() const {
    if (featureId != GameAdditionalFeatureId::ExtraCash && featureId != GameAdditionalFeatureId::ExtraExp)
        throw std::logic_error("AdditionalFeatureBtnInterval: featureId " + std::to_string(static_cast<int>(featureId)) +
                               " has no offer slot");
}

// A missing controller counts as "out", so before start has looked one up the button can only be
// pressed if a controller was set from elsewhere.
void AdditionalFeatureBtnInterval::UpdateState() {
    const bool in = GameAdditionalFeatureController &&
                    GameAdditionalFeatureController->CurrentState == GameAdditionalFeatureState::WaitingTrigger;
    if (auto* b = btn.get()) b->setInteractable(in);
    // The label is filled before the slide starts, so the button never comes in with an old text.
    if (in) SetData();
    const bool was = IsShown;
    IsShown = in;
    auto* root = AnimRoot.get();
    // Already there or on the way: a repeated answer restarts nothing.
    if (!root || (in == was && (moveTween.isActive() || root->gameObject().activeSelf() == in))) return;
    moveTween.kill();
    if (in) {
        root->gameObject().setActive(true);
        if (auto* e = _layoutElement.get()) e->ignoreLayout = false;
    }
    moveTween = engine::tw::anchorPosX(*root, in ? 0.f : kOutX, kSlideSeconds).ease(engine::Ease::OutQuad);
    if (in) return;
    // Out of sight and out of the column once the slide is over, so the slots below close the gap.
    engine::Ref<engine::RectTransform> hide = root;
    engine::Ref<engine::LayoutElement> element = _layoutElement;
    moveTween.onComplete([hide, element] {
        if (auto* r = hide.get()) r->gameObject().setActive(false);
        if (auto* e = element.get()) e->ignoreLayout = true;
    });
}

// Without a label this returns before the id check, so a wrong id is then caught by start or
// OnClick instead.
void AdditionalFeatureBtnInterval::SetData() {
    auto* label = tmpInfo.get();
    if (!label) return;
    CheckFeatureId();
    // From the table, so the slot reads in the player's language.
    label->text = HudQueries::Current().Text(featureId == GameAdditionalFeatureId::ExtraExp ? "Ad_ExtraExp_Entry"
                                                                                            : "Ad_ExtraCash_Entry");
}

void AdditionalFeatureBtnInterval::awake() {
    if (!_layoutElement) _layoutElement = gameObject().getComponent<engine::LayoutElement>();
    if (auto* b = btn.get()) b->onClick.addListener({engine::DelegateKey{this, "offer.click"}, [this] { OnClick(); }});
}

// The controller lookup happens once, here. If there is no manager yet the pointer stays null, the
// button stays out and the offer events are ignored. The closing UpdateState catches up with
// changes that came before the controller was known.
void AdditionalFeatureBtnInterval::start() {
    CheckFeatureId();
    if (!GameAdditionalFeatureController)
        if (auto* manager = GameAdditionalFeatureManager::Current()) GameAdditionalFeatureController = manager->Controller(featureId);
    UpdateState();
}

// Loops without an end of its own; onDisable stops it. It waits before the first refresh, and it
// counts real time, so a changed game speed does not alter the interval of 5 seconds.
engine::Routine AdditionalFeatureBtnInterval::CoroRefreshExtraCash() {
    for (;;) {
        co_await engine::wait::realtime(kLabelRefreshSeconds);
        SetData();
    }
}

void AdditionalFeatureBtnInterval::onEnable() {
    auto& bus = Nerith::Framework::EventBus::Global();
    // The offer events are shared by all features, so each handler compares the id with its own
    // controller's and lets the others pass.
    auto follow = [this](GameAdditionalFeatureId changed) {
        if (GameAdditionalFeatureController && changed == GameAdditionalFeatureController->FeatureId) UpdateState();
    };
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureReadyEvent>(
        [follow](GameAdditionalFeatureReadyEvent& e) { follow(e.FeatureId); }));
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureCoolDownEvent>(
        [follow](GameAdditionalFeatureCoolDownEvent& e) { follow(e.FeatureId); }));
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureLockedEvent>(
        [follow](GameAdditionalFeatureLockedEvent& e) { follow(e.FeatureId); }));
    _tokens.push_back(bus.Subscribe<Nerith::Framework::CurrentLanguageChangedEvent>(
        [this](auto&) { SetData(); }));
    // Only the extra-cash label is refreshed on a timer; the extra-experience one changes with
    // UpdateState and the language event.
    if (featureId == GameAdditionalFeatureId::ExtraCash) _extraCashRefreshCoro = startRoutine(CoroRefreshExtraCash());
}

void AdditionalFeatureBtnInterval::onDisable() {
    _tokens.clear();
    if (_extraCashRefreshCoro.running()) stopRoutine(_extraCashRefreshCoro);
}

void AdditionalFeatureBtnInterval::OnClick() {
    using Nerith::LightWeightUI::UIPageId;
    CheckFeatureId();
    const UIPageId page = featureId == GameAdditionalFeatureId::ExtraExp ? UIPageId::AdditionalFeaturePopPage_ExtraExp
                                                                         : UIPageId::AdditionalFeaturePopPage_ExtraCash;
    // The page states open the page when they exist; the direct call is the fallback.
    if (auto* states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(page));
    else openPage(page);
    click();
}

void AdditionalFeatureBtnInterval::describe(engine::data::Describe<AdditionalFeatureBtnInterval>& d) {
    using T = AdditionalFeatureBtnInterval;
    d.base<engine::Behaviour>()
        .field("featureId", &T::featureId)
        .field("tmpInfo", &T::tmpInfo)
        .field("btn", &T::btn)
        .field("AnimRoot", &T::AnimRoot)
        .field("_layoutElement", &T::_layoutElement);
}

void AdditionalFeatureBtnOfflineEarning::awake() {
    if (!_layoutElement) _layoutElement = gameObject().getComponent<engine::LayoutElement>();
    if (auto* b = _btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "offline.click"}, [] { HudQueries::Current().TryOpenOfflineEarningsPage(); }});
}

// The first placement asks whether the level's offline time has been reached, whereas later
// updates ask OfflineEarningNeedShow. The layout entry is set here because Place does not touch
// it.
void AdditionalFeatureBtnOfflineEarning::start() {
    const bool hidden = !HudQueries::Current().OfflineEarningLevelTimeReached();
    if (auto* e = _layoutElement.get()) e->ignoreLayout = hidden;
    Place(!hidden);
}

// Followed while enabled, so a button enabled again still hears the page's use.
void AdditionalFeatureBtnOfflineEarning::onEnable() {
    _offlineEarningsPageOperationToken = Nerith::Framework::EventBus::Global().Subscribe<OfflineEarningsPageOperation>(
        [this](OfflineEarningsPageOperation&) { UpdateState(); });
}

void AdditionalFeatureBtnOfflineEarning::onDisable() { _offlineEarningsPageOperationToken = {}; }

// Passes the layout entry to Slide, so the column keeps the slot until the slide out is over.
void AdditionalFeatureBtnOfflineEarning::UpdateState() {
    Slide(HudQueries::Current().OfflineEarningNeedShow(), kSlideSeconds, false, _layoutElement.get());
}

void AdditionalFeatureBtnOfflineEarning::describe(engine::data::Describe<AdditionalFeatureBtnOfflineEarning>& d) {
    d.base<AdditionalFeatureBtnBase>().field("_layoutElement", &AdditionalFeatureBtnOfflineEarning::_layoutElement);
}

// Subclasses that override this must call it, or their button gets no click handler. PageId is
// asked at the press, not here.
void AdditionalFeatureBtnDraws::awake() {
    if (auto* b = _btn.get())
        b->onClick.addListener({engine::DelegateKey{this, "draws.click"}, [this] {
                                    click();
                                    if (auto* states = NxGame::GameApp::PageStates()) states->OpenPage(PageId());
                                    else openPage(static_cast<Nerith::LightWeightUI::UIPageId>(PageId()));
                                }});
}

void AdditionalFeatureBtnDraws::SetText() {
    if (auto* t = _adGachaTimesText.get()) t->text = std::to_string(Left()) + "/" + std::to_string(Max());
}

// The old tokens are cleared before Follow adds new ones, so no event is handled twice. The button
// is placed at once rather than slid, since it may have missed events while disabled.
void AdditionalFeatureBtnDraws::onEnable() {
    _tokens.clear();
    Follow(_tokens);
    const bool show = ShouldShow();
    if (auto* e = Layout()) e->ignoreLayout = !show;
    Place(show);
    SetText();
}

void AdditionalFeatureBtnDraws::onDisable() { _tokens.clear(); }

// The layout entry changes at the start of the move in both directions, so Slide gets no element
// to handle. The text is set even when the button does not move: going from 3 to 2 draws left
// changes only "3/3" to "2/3".
void AdditionalFeatureBtnDraws::UpdateUI() {
    const bool show = ShouldShow();
    if (auto* e = Layout()) e->ignoreLayout = !show;
    Slide(show, kMoveSeconds, true, nullptr);
    SetText();
}

void AdditionalFeatureBtnDraws::describe(engine::data::Describe<AdditionalFeatureBtnDraws>& d) {
    d.base<AdditionalFeatureBtnBase>().field("_adGachaTimesText", &AdditionalFeatureBtnDraws::_adGachaTimesText);
}

// The layout element is looked up only when none was assigned, and must be known before onEnable
// asks Layout() for it.
void AdditionalFeatureBtnPetGacha::awake() {
    if (!_layoutElement) _layoutElement = gameObject().getComponent<engine::LayoutElement>();
    AdditionalFeatureBtnDraws::awake();
}
bool AdditionalFeatureBtnPetGacha::ShouldShow() const {
    auto& q = HudQueries::Current();
    return q.PetIsUnlock() && q.PetGachaAdLeftCount() > 0;
}
int AdditionalFeatureBtnPetGacha::Left() const { return HudQueries::Current().PetGachaAdLeftCount(); }
int AdditionalFeatureBtnPetGacha::Max() const { return HudQueries::Current().PetGachaAdMaxCount(); }
int AdditionalFeatureBtnPetGacha::PageId() const { return static_cast<int>(Nerith::LightWeightUI::UIPageId::PetGachaPopPage); }
// Each event only prompts a new check and its content is not read, so an event that changes
// nothing costs a text update and no slide.
void AdditionalFeatureBtnPetGacha::Follow(std::vector<Nerith::Framework::ScopedSubscription>& tokens) {
    auto& bus = Nerith::Framework::EventBus::Global();
    tokens.push_back(bus.Subscribe<PetGachaEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<PetSystemUnlockEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<GuideEndEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<PetAdGachaAdEvent>([this](auto&) { UpdateUI(); }));
}
void AdditionalFeatureBtnPetGacha::describe(engine::data::Describe<AdditionalFeatureBtnPetGacha>& d) {
    d.base<AdditionalFeatureBtnDraws>().field("_layoutElement", &AdditionalFeatureBtnPetGacha::_layoutElement);
}

void AdditionalFeatureBtnLuckDrop::awake() {
    if (!_layoutElement) _layoutElement = gameObject().getComponent<engine::LayoutElement>();
    AdditionalFeatureBtnDraws::awake();
}
bool AdditionalFeatureBtnLuckDrop::ShouldShow() const {
    auto& q = HudQueries::Current();
    return q.LuckDropAdIsUnlock() && q.LuckDropAdLeftCount() > 0;
}
int AdditionalFeatureBtnLuckDrop::Left() const { return HudQueries::Current().LuckDropAdLeftCount(); }
int AdditionalFeatureBtnLuckDrop::Max() const { return HudQueries::Current().LuckDropAdMaxCount(); }
int AdditionalFeatureBtnLuckDrop::PageId() const { return static_cast<int>(Nerith::LightWeightUI::UIPageId::LuckDropPopPage); }
void AdditionalFeatureBtnLuckDrop::Follow(std::vector<Nerith::Framework::ScopedSubscription>& tokens) {
    auto& bus = Nerith::Framework::EventBus::Global();
    // Reacts to the closing of any page, not just the draw page, without looking at which one
    // closed.
    tokens.push_back(bus.Subscribe<Nerith::LightWeightUI::PageCloseEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<LuckDropAdSystemUnlockEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<GuideEndEvent>([this](auto&) { UpdateUI(); }));
    tokens.push_back(bus.Subscribe<LuckDropAdEvent>([this](auto&) { UpdateUI(); }));
}
void AdditionalFeatureBtnLuckDrop::describe(engine::data::Describe<AdditionalFeatureBtnLuckDrop>& d) {
    d.base<AdditionalFeatureBtnDraws>().field("_layoutElement", &AdditionalFeatureBtnLuckDrop::_layoutElement);
}

// A null button reads "out", yet its counts are still printed because they come from the queries.
// IsShown changes when a slide starts, so "in" can describe a button that is still moving.
std::string SideButtonsLine(const AdditionalFeatureBtnOfflineEarning* offline, const AdditionalFeatureBtnPetGacha* pet,
                            const AdditionalFeatureBtnLuckDrop* luckDrop) {
    auto& q = HudQueries::Current();
    auto in = [](const AdditionalFeatureBtnBase* b) { return b && b->IsShown ? "in" : "out"; };
    return std::string("side buttons: offline ") + in(offline) + ", pet " + in(pet) + " " +
           std::to_string(q.PetGachaAdLeftCount()) + "/" + std::to_string(q.PetGachaAdMaxCount()) + ", luck drop " +
           in(luckDrop) + " " + std::to_string(q.LuckDropAdLeftCount()) + "/" + std::to_string(q.LuckDropAdMaxCount());
}

} // namespace AppLogic::UI
