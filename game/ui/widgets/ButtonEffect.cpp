/*
 * Registers the widget types by name and carries out the button feedback. Pointer, selection and
 * enable events set three flags, UpdateState picks one state from them, and only a real change
 * reaches the callbacks and DoStateTransition. ButtonEffect_Scale answers with a tween towards a
 * scale worked out from the one it had at awake. ButtonEffect_Graying stands apart from that path:
 * it keeps one overlay image on the button and refreshes it whenever its flag is set.
 */
#include "game/ui/widgets/ButtonEffect.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Engine.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/ButtonItems.h"
#include "game/ui/widgets/ClickGuidance.h"
#include "game/ui/widgets/CloudMoveAnimationController.h"
#include "game/ui/widgets/CommonOverlays.h"
#include "game/ui/widgets/CommonPopAdPage.h"
#include "game/ui/widgets/CommonRewardCell.h"
#include "game/ui/widgets/DecorativeWidgets.h"
#include "game/ui/widgets/LocalizationTMP.h"
#include "game/ui/widgets/NumberRoller.h"
#include "game/ui/widgets/UIRectConstrain.h"
#include "game/ui/widgets/UITab.h"

#include <stdexcept>

namespace Nerith::Framework {
namespace {
// Lets an effect sit on a child of its button. Throws instead of returning null, so callers use
// the result unchecked.
engine::Button* findButton(engine::GameObject& g) {
    auto* b = g.getComponentInParent<engine::Button>(true);
    if (!b) throw std::runtime_error("Target button is null");
    return b;
}
// Checked on both press and release, so letting go of another button does not end a left press.
bool primary(const engine::PointerEventData& e) { return e.button == engine::PointerButton::Left; }
} // namespace

// Page templates find types by these strings, so renaming a C++ class must leave its string as it
// is. A new widget type needs its own line here.
void RegisterWidgetTypes(engine::data::TypeRegistry& r) {
    r.addEnum<ButtonEffectState>({{"Normal", ButtonEffectState::Normal}, {"Pressed", ButtonEffectState::Pressed},
                                  {"Hover", ButtonEffectState::Hover}, {"Selected", ButtonEffectState::Selected},
                                  {"Disabled", ButtonEffectState::Disabled}});
    r.add<ButtonEffect>("ButtonEffect");
    r.add<ButtonEffect_Scale>("ButtonEffect_Scale");
    r.add<ButtonEffect_ScaleConfigAsset>("ButtonEffect_ScaleConfigAsset");
    r.add<ButtonEffect_Graying>("ButtonEffect_Graying");
    r.add<UIRectConstrain>("UIRectConstrain");
    r.add<Widgets::LocalizationTMP>("LocalizationTMP");
    r.addEnum<AppLogic::NumberRoller::Format>({{"Cash", AppLogic::NumberRoller::Format::Cash},
                                               {"Diamond", AppLogic::NumberRoller::Format::Diamond},
                                               {"NoFormat", AppLogic::NumberRoller::Format::NoFormat}});
    r.add<AppLogic::NumberRoller>("NumberRoller");
    r.add<AppLogic::UISelectable>("UISelectable");
    r.add<AppLogic::UITab>("UITab");
    r.add<AppLogic::UITabGroup>("UITabGroup");
    r.add<NxGame::UI::ActiveButtonItem>("ActiveButtonItem");
    r.add<NxGame::UI::ActiveImageItem>("ActiveImageItem");
    r.add<NxGame::UI::HoldButton>("HoldButton");
    r.addEnum<AppLogic::AdEventState>({{"Ready", AppLogic::AdEventState::Ready}, {"SDKLoading", AppLogic::AdEventState::SDKLoading},
                                       {"AdTicket", AppLogic::AdEventState::AdTicket}, {"NoAds", AppLogic::AdEventState::NoAds}});
    r.add<AppLogic::AdEventBtnCtrl>("AdEventBtnCtrl");
    r.add<AppLogic::AdEventBtnLooks>("AdEventBtnLooks");
    r.add<AppLogic::AdEventBtnCtrlBasic>("AdEventBtnCtrlBasic");
    r.add<AppLogic::AdeventRightTopBtnCtrl>("AdeventRightTopBtnCtrl");
    r.add<AppLogic::CommonPopAdPage>("CommonPopAdPage");
    r.add<AppLogic::CommonRewardCell>("CommonRewardCell");
    r.add<AppLogic::InfoTipsPage>("InfoTipsPage");
    r.add<AppLogic::PetToastPage>("PetToastPage");
    r.add<AppLogic::TransitionPage>("TransitionPage");
    r.add<AppLogic::AdsInterVideoTipCanvas>("AdsInterVideoTipCanvas");
    r.add<AppLogic::ClickGuidanceBase>("ClickGuidanceBase");
    r.add<AppLogic::ClickGuidance>("ClickGuidance");
    r.add<AppLogic::WeakClickGuidance>("WeakClickGuidance");
    r.addEnum<AppLogic::WeakClickGuidance::FingerPosition>(
        {{"Up", AppLogic::WeakClickGuidance::FingerPosition::Up}, {"Down", AppLogic::WeakClickGuidance::FingerPosition::Down},
         {"Left", AppLogic::WeakClickGuidance::FingerPosition::Left}, {"Right", AppLogic::WeakClickGuidance::FingerPosition::Right}});
    r.add<AppLogic::ArcText>("ArcText");
    r.add<AppLogic::CurvedLabelText>("CurvedLabelText");
    r.add<AppLogic::BgScrollerRawImage>("BgScrollerRawImage");
    r.add<AppLogic::BgScrollerImage>("BgScrollerImage");
    r.add<AppLogic::ClickAnywhereEffect>("ClickAnywhereEffect");
    r.add<AppLogic::DelayFadeHideUI>("DelayFadeHideUI");
    r.add<AppLogic::TimeDown>("TimeDown");
    r.add<AppLogic::CloudMoveAnimationController>("CloudMoveAnimationController");
    AppLogic::RegisterTutorialTargetTypes(r);
}

} // namespace Nerith::Framework

// Every binary that links the widgets keeps this file (its CMakeLists.txt names the symbol), so page
// templates find the widget types in any binary.
extern "C" void hh_game_ui_widgets_register() {
    Nerith::Framework::RegisterWidgetTypes(engine::data::TypeRegistry::instance());
}

namespace {
// The comma expression gives the call a value to initialise a constant with, so the types are
// registered during static initialisation. The startup hook below registers them again, which
// relies on registration being idempotent.
const bool s_types = (hh_game_ui_widgets_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "widget types",
                                         &hh_game_ui_widgets_register);
} // namespace

namespace Nerith::Framework {

void ButtonEffect::awake() { targetButton_ = findButton(gameObject()); }

void ButtonEffect::onEnable() {
    // Set directly, not through UpdateState, so enabling does not run normalAction_; Init then
    // puts the look in place.
    currentState_ = ButtonEffectState::Normal;
    Init();
    auto& es = engine::EventSystem::current();
    // onDisable cleared hasSelection_, so an object that is still the selected one has to pick the
    // flag up again here.
    if (es.selected() == &gameObject()) {
        hasSelection_ = true;
        UpdateState();
    }
}

void ButtonEffect::onApplicationFocus(bool focus) {
    engine::Button* b = targetButton();
    // The release or exit may never arrive once focus is gone, and a flag left set would hold the
    // button in Pressed or Hover.
    if (!focus && b && b->isActiveAndEnabled() && b->isInteractable()) InstantClearState();
}

void ButtonEffect::OnPointerDown(engine::PointerEventData& e) {
    if (!primary(e)) return;
    isPointerDown_ = true;
    UpdateState();
}
void ButtonEffect::OnPointerUp(engine::PointerEventData& e) {
    if (!primary(e)) return;
    isPointerDown_ = false;
    UpdateState();
}
void ButtonEffect::OnPointerEnter(engine::PointerEventData&) {
    isPointerInside_ = true;
    UpdateState();
}
void ButtonEffect::OnPointerExit(engine::PointerEventData&) {
    isPointerInside_ = false;
    UpdateState();
}
void ButtonEffect::OnSelect(engine::PointerEventData*) {
    hasSelection_ = true;
    UpdateState();
}
void ButtonEffect::OnDeselect(engine::PointerEventData*) {
    hasSelection_ = false;
    UpdateState();
}

// Clears the flags only. currentState_ and the look stay as they are until something calls
// UpdateState or the component is enabled again.
void ButtonEffect::InstantClearState() {
    hasSelection_ = false;
    isPointerDown_ = false;
    isPointerInside_ = false;
}

// The order of the tests is the priority. Dragging off a held button keeps it Pressed, since
// isPointerDown_ is tested before isPointerInside_. Releasing over a selected button gives Hover
// while IgnoreHasSelection is true and Selected when it is false. A missing button counts as
// Disabled.
void ButtonEffect::UpdateState() {
    engine::Button* b = targetButton();
    ButtonEffectState next;
    if (!b || !b->isInteractable()) next = ButtonEffectState::Disabled;
    else if (isPointerDown_) next = ButtonEffectState::Pressed;
    else if (hasSelection_ && !IgnoreHasSelection) next = ButtonEffectState::Selected;
    else if (isPointerInside_) next = ButtonEffectState::Hover;
    else next = ButtonEffectState::Normal;
    // Repeated events that lead to the same state stop here, so they neither restart the tween nor
    // run the callbacks twice.
    if (next == currentState_) return;
    ButtonEffectState old = currentState_;
    // Stored before the callbacks, so one that reads CurrentState sees the new state.
    currentState_ = next;
    if (next == ButtonEffectState::Normal && normalAction_) normalAction_();
    // Runs on entering Pressed; a pointer that only hovers does not trigger it.
    if (next == ButtonEffectState::Pressed && pointerEnterAction_) pointerEnterAction_();
    DoStateTransition(old, next);
}

void ButtonEffect_ScaleConfig::describe(engine::data::Describe<ButtonEffect_ScaleConfig>& d) {
    d.field("NormalScale", &ButtonEffect_ScaleConfig::NormalScale)
        .field("PressedScale", &ButtonEffect_ScaleConfig::PressedScale)
        .field("HoverScale", &ButtonEffect_ScaleConfig::HoverScale)
        .field("SelectedScale", &ButtonEffect_ScaleConfig::SelectedScale)
        .field("DisabledScale", &ButtonEffect_ScaleConfig::DisabledScale)
        .field("TransitionDuration", &ButtonEffect_ScaleConfig::TransitionDuration)
        .field("MultiplyScale", &ButtonEffect_ScaleConfig::MultiplyScale);
}

void ButtonEffect_ScaleConfigAsset::describe(engine::data::Describe<ButtonEffect_ScaleConfigAsset>& d) {
    d.base<engine::data::SettingsAsset>().field("Config", &ButtonEffect_ScaleConfigAsset::Config);
}

// Every scale getter reads through here, so switching UseConfig or ConfigAsset takes effect at the
// next transition. With UseConfig set but no asset, the component's own Config is used.
const ButtonEffect_ScaleConfig& ButtonEffect_Scale::config() const {
    if (UseConfig && ConfigAsset) return ConfigAsset->Config;
    return Config;
}

// With an origin of 2 and a state scale of 0.95, multiplying gives 1.9 and adding gives 2.95. When
// adding, a state scale of 0 is the one that keeps the original size.
engine::vec3 ButtonEffect_Scale::applied(engine::vec3 s) const {
    return MultiplyScale() ? originScale_ * s : originScale_ + s;
}

void ButtonEffect_Scale::awake() {
    ButtonEffect::awake();
    // Taken once, before any tween has moved the scale. Every target is worked out from this value
    // and not from the current scale, so repeated presses do not shrink the button further each
    // time.
    originScale_ = transform().localScale();
    rectTransform_ = gameObject().rectTransform();
    // Looked up on this object alone, while the base class also accepts a button on a parent.
    // Without one here, DoStateTransition goes back to the original scale.
    btn_ = gameObject().getComponent<engine::Button>();
}

// Sets the scale at once, without a tween.
void ButtonEffect_Scale::Init() { transform().setLocalScale(applied(NormalScale())); }

void ButtonEffect_Scale::DoStateTransition(ButtonEffectState, ButtonEffectState next) {
    // Two tweens on one scale would fight over it. The next one starts from wherever this one
    // stopped, so a quick release does not jump.
    tweener_.kill();   // stops where it is
    if (!btn_ || !btn_->enabled()) {
        // This is the bare original scale, with no state scale applied.
        transform().setLocalScale(originScale_);
        return;
    }
    engine::vec3 target;
    switch (next) {
    case ButtonEffectState::Normal: target = NormalScale(); break;
    case ButtonEffectState::Pressed: target = PressedScale(); break;
    case ButtonEffectState::Hover: target = HoverScale(); break;
    case ButtonEffectState::Selected: target = SelectedScale(); break;
    case ButtonEffectState::Disabled: target = DisabledScale(); break;
    default: throw std::invalid_argument("ButtonEffect_Scale: unknown state");
    }
    tweener_ = engine::tw::scale(transform(), applied(target), TransitionDuration()).unscaled();
}

void ButtonEffect_Graying::awake() {
    engine::Button* b = findButton(gameObject());
    targetButton_ = b;
    targetButtonImage_ = b->gameObject().getComponent<engine::Image>();
    // Applies the authored isGrayed_, so a button can start out grey.
    UpdateImage();
}

// Before awake there is no target button, so UpdateImage returns early; the flag is kept and awake
// applies it.
void ButtonEffect_Graying::SetIsGrayed(bool grayed) {
    isGrayed_ = grayed;
    UpdateImage();
}

// May be called as often as needed, and must be called after changing MaskSprite or MaskColor for
// the change to show.
void ButtonEffect_Graying::UpdateImage() {
    engine::Button* b = targetButton_.get();
    if (!b) return;
    // The overlay is made on the first call, even when the button is not grey, and is only
    // switched on and off afterwards.
    if (!image_) {
        engine::GameObject* mask = engine::world().createUiObject(kMaskName, &b->transform());
        mask->rectTransform()->stretch();
        image_ = mask->addComponent<engine::Image>();
    }
    engine::Image* img = image_.get();
    engine::Image* own = targetButtonImage_.get();
    // The condition groups as (MaskSprite || !own). MaskSprite wins when set; otherwise the
    // button's own sprite is used, so the tint follows its shape. With neither, the sprite is
    // null.
    img->sprite = MaskSprite || !own ? MaskSprite : own->sprite;
    img->type = engine::ImageType::Simple;
    img->raycastTarget = false;   // taps go through to the button
    img->color = MaskColor;
    // Children added to the button since the last call would otherwise be drawn over the overlay.
    img->transform().setAsLastSibling();
    img->gameObject().setActive(isGrayed_);
}

} // namespace Nerith::Framework
