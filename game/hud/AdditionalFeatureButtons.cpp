#include "game/hud/AdditionalFeatureButtons.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/data/Describe.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudPageHelpers.h"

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

void AdditionalFeatureBtnInterval::UpdateState() { Slide(HudQueries::Current().AdditionalFeatureIsWaitTrigger(_offer)); }

void AdditionalFeatureBtnInterval::awake() {
    if (auto* b = _btn.get()) b->onClick.addListener({engine::DelegateKey{this, "offer.click"}, [this] { OnClick(); }});
}

void AdditionalFeatureBtnInterval::onEnable() {
    const GameAdditionalFeatureId id =
        _offer == HudQueries::IntervalOffer::ExtraExp ? GameAdditionalFeatureId::ExtraExp : GameAdditionalFeatureId::ExtraCash;
    auto& bus = Nerith::Framework::EventBus::Global();
    auto follow = [this, id](GameAdditionalFeatureId changed) {
        if (changed == id) UpdateState();
    };
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureReadyEvent>(
        [follow](GameAdditionalFeatureReadyEvent& e) { follow(e.FeatureId); }));
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureCoolDownEvent>(
        [follow](GameAdditionalFeatureCoolDownEvent& e) { follow(e.FeatureId); }));
    _tokens.push_back(bus.Subscribe<GameAdditionalFeatureLockedEvent>(
        [follow](GameAdditionalFeatureLockedEvent& e) { follow(e.FeatureId); }));
}

void AdditionalFeatureBtnInterval::onDisable() { _tokens.clear(); }

void AdditionalFeatureBtnInterval::OnClick() {
    using Nerith::LightWeightUI::UIPageId;
    const UIPageId page = _offer == HudQueries::IntervalOffer::ExtraExp ? UIPageId::AdditionalFeaturePopPage_ExtraExp
                                                                          : UIPageId::AdditionalFeaturePopPage_ExtraCash;
    if (auto* states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(page));
    else openPage(page);
    click();
}

void AdditionalFeatureBtnInterval::describe(engine::data::Describe<AdditionalFeatureBtnInterval>& d) {
    d.base<AdditionalFeatureBtnBase>().field("_offer", &AdditionalFeatureBtnInterval::_offer);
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
