#include "game/hud/AdditionalFeatureButtons.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/data/Describe.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/hud/HudPageHelpers.h"

#include <stdexcept>
#include <string>

namespace AppLogic::UI {

void AdditionalFeatureBtnBase::Slide(bool in) {
    auto* root = _moveRoot.get();
    if (auto* b = _btn.get()) b->setInteractable(in);
    const bool was = IsShown;
    IsShown = in;
    // Already there or on the way: a repeated answer restarts nothing.
    if (!root || (in == was && (moveTween.isActive() || root->gameObject().activeSelf() == in))) return;
    moveTween.kill();
    if (in) root->gameObject().setActive(true);
    moveTween = engine::tw::anchorPosX(*root, in ? 0.f : kOutX, kSlideSeconds).unscaled();
    if (!in) {
        engine::Ref<engine::RectTransform> hide = root;
        moveTween.onComplete([hide] {
            if (auto* r = hide.get()) r->gameObject().setActive(false);
        });
    }
}

void AdditionalFeatureBtnBase::describe(engine::data::Describe<AdditionalFeatureBtnBase>& d) {
    d.base<engine::Behaviour>().field("_moveRoot", &AdditionalFeatureBtnBase::_moveRoot).field("_btn", &AdditionalFeatureBtnBase::_btn);
}

void AdditionalFeatureBtnInterval::CheckFeatureId() const {
    if (featureId != GameAdditionalFeatureId::ExtraCash && featureId != GameAdditionalFeatureId::ExtraExp)
        throw std::logic_error("AdditionalFeatureBtnInterval: featureId " + std::to_string(static_cast<int>(featureId)) +
                               " has no offer slot");
}

void AdditionalFeatureBtnInterval::UpdateState() {
    const bool in = GameAdditionalFeatureController &&
                    GameAdditionalFeatureController->CurrentState == GameAdditionalFeatureState::WaitingTrigger;
    if (auto* b = btn.get()) b->setInteractable(in);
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

void AdditionalFeatureBtnInterval::SetData() {
    auto* label = tmpInfo.get();
    if (!label) return;
    CheckFeatureId();
    // Fixed texts, not text keys.
    label->text = featureId == GameAdditionalFeatureId::ExtraExp ? "获得经验" : "获得金钱";
}

void AdditionalFeatureBtnInterval::awake() {
    if (!_layoutElement) _layoutElement = gameObject().getComponent<engine::LayoutElement>();
    if (auto* b = btn.get()) b->onClick.addListener({engine::DelegateKey{this, "offer.click"}, [this] { OnClick(); }});
}

void AdditionalFeatureBtnInterval::start() {
    CheckFeatureId();
    if (!GameAdditionalFeatureController)
        if (auto* manager = GameAdditionalFeatureManager::Current()) GameAdditionalFeatureController = manager->Controller(featureId);
    UpdateState();
}

engine::Routine AdditionalFeatureBtnInterval::CoroRefreshExtraCash() {
    for (;;) {
        co_await engine::wait::realtime(kLabelRefreshSeconds);
        SetData();
    }
}

void AdditionalFeatureBtnInterval::onEnable() {
    auto& bus = Nerith::Framework::EventBus::Global();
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

void AdditionalFeatureBtnOfflineEarning::UpdateState() { Slide(HudQueries::Current().OfflineEarningNeedShow()); }

void AdditionalFeatureBtnOfflineEarning::describe(engine::data::Describe<AdditionalFeatureBtnOfflineEarning>& d) {
    d.base<AdditionalFeatureBtnBase>();
}

void AdditionalFeatureBtnPetGacha::UpdateUI() {
    auto& q = HudQueries::Current();
    const int left = q.PetGachaAdLeftCount();
    const bool show = q.PetIsUnlock() && left > 0;
    if (auto* e = _layoutElement.get()) e->ignoreLayout = !show;
    if (auto* t = _countText.get()) t->text = std::to_string(left) + "/" + std::to_string(q.PetGachaAdMaxCount());
    auto* root = _moveRoot.get();
    if (auto* b = _btn.get()) b->setInteractable(show);
    const bool was = IsShown;
    IsShown = show;
    if (!root) return;
    root->gameObject().setActive(show);
    // Coming into the column it moves to its place rather than jumping there.
    if (show && !was) {
        moveTween.kill();
        root->anchoredPosition.x = kOutX;
        moveTween = engine::tw::anchorPosX(*root, 0.f, kMoveSeconds).unscaled();
    }
}

void AdditionalFeatureBtnPetGacha::describe(engine::data::Describe<AdditionalFeatureBtnPetGacha>& d) {
    d.base<AdditionalFeatureBtnBase>()
        .field("_layoutElement", &AdditionalFeatureBtnPetGacha::_layoutElement)
        .field("_countText", &AdditionalFeatureBtnPetGacha::_countText);
}

} // namespace AppLogic::UI
