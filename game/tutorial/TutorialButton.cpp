/*
 * Lays a button over a guide's target, moves it along each frame and shows a pointing finger with
 * an optional effect. Pointer events go through the base button first and are then replayed on
 * Target if it still resolves. ShowFinger applies a config once and starts liveUpdate, which
 * re-applies the parts that differ from the copy in _applied. awake has to store the finger's own
 * scale and outline size before ShowFinger uses them; onDisable ends the routine and drops the
 * config pointer.
 */
#include "game/tutorial/TutorialButton.h"

#include "game/ui/widgets/TutorialTargets.h"

#include "engine/async/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace AppLogic {

using engine::data::Describe;

namespace {
// Compares squared length, so 1e-10 stands for a distance of 0.00001: a shift of 0.001 gives 1e-6
// and counts, one of 0.000001 gives 1e-12 and does not.
bool vecDiffers(engine::vec2 a, engine::vec2 b) {
    const engine::vec2 d = a - b;
    return d.x * d.x + d.y * d.y >= 1e-10f;
}
void setPartActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* p = g.get()) p->setActive(on);
}
} // namespace

void TutorialFingerConfig::describe(Describe<TutorialFingerConfig>& d) {
    using C = TutorialFingerConfig;
    d.field("Direction", &C::Direction)
        .field("Offset", &C::Offset)
        .field("ScaleOffset", &C::ScaleOffset)
        .field("ShowEffect", &C::ShowEffect)
        .field("EffectType", &C::EffectType)
        .field("EffectWH", &C::EffectWH)
        .field("EffectOffset", &C::EffectOffset)
        .field("EffectScale", &C::EffectScale);
}

void TutorialButton::awake() {
    engine::Button::awake();
    // ShowFinger adds ScaleOffset to this stored scale, not to the current one, so repeated calls
    // don't add up. A stored 1 with an offset of 0.2 gives 1.2 each time.
    if (auto* r = FingerUi_Root.get()) _fingerScale = r->transform().localScale();
    if (auto* o = FingerUiBlueOutline_Effect.get()) _outlineSize = o->sizeDelta;
}

void TutorialButton::onDisable() {
    engine::Button::onDisable();
    setPartActive(FingerUi_Root, false);
    setPartActive(FingerUi_Effect, false);
    stopAllRoutines();
    // liveUpdate returns when it finds this null. Once cleared, the button no longer depends on
    // the lifetime of the caller's config.
    _config = nullptr;
    Tracking3dUi = {};
    Tracking2dUi = {};
}

void TutorialButton::update() { UpdateTrans(); }

void TutorialButton::onPointerDown(engine::PointerEventData& e) {
    engine::Button::onPointerDown(e);
    if (auto* t = Target.get()) engine::events::execute<engine::PointerDownHandler>(t, [&](auto& h) { h.onPointerDown(e); });
}

void TutorialButton::onPointerUp(engine::PointerEventData& e) {
    engine::Button::onPointerUp(e);
    if (auto* t = Target.get()) engine::events::execute<engine::PointerUpHandler>(t, [&](auto& h) { h.onPointerUp(e); });
}

void TutorialButton::onPointerExit(engine::PointerEventData& e) {
    engine::Button::onPointerExit(e);
    if (auto* t = Target.get()) engine::events::execute<engine::PointerExitHandler>(t, [&](auto& h) { h.onPointerExit(e); });
}

void TutorialButton::onPointerClick(engine::PointerEventData& e) {
    engine::Button::onPointerClick(e);
    // Down, up and exit are passed on for any mouse button, but a click reaches the target only
    // from the left one.
    if (e.button != engine::PointerButton::Left) return;
    if (auto* t = Target.get()) engine::events::execute<engine::PointerClickHandler>(t, [&](auto& h) { h.onPointerClick(e); });
}

engine::GameObject* TutorialButton::ShownFinger() const {
    for (auto* f : {FingerUi_Up.get(), FingerUi_Down.get(), FingerUi_Left.get(), FingerUi_Right.get()})
        if (f && f->activeSelf()) return f;
    return nullptr;
}

void TutorialButton::HideFinger() {
    setPartActive(FingerUi_Up, false);
    setPartActive(FingerUi_Down, false);
    setPartActive(FingerUi_Left, false);
    setPartActive(FingerUi_Right, false);
}

// Switching all four off first leaves at most one finger visible; a value outside the enum shows
// none.
void TutorialButton::applyDirection(FingerDirection d) {
    HideFinger();
    switch (d) {
    case FingerDirection::Up: setPartActive(FingerUi_Up, true); break;
    case FingerDirection::Down: setPartActive(FingerUi_Down, true); break;
    case FingerDirection::Left: setPartActive(FingerUi_Left, true); break;
    case FingerDirection::Right: setPartActive(FingerUi_Right, true); break;
    }
}

// Needs a non-null _config. Both effect objects are switched off before one is chosen, so a change
// of EffectType can't leave the old one showing; a type other than BlueOutline takes
// FingerUi_Effect.
void TutorialButton::applyEffect() {
    const auto& c = *_config;
    setPartActive(FingerUi_Effect, false);
    if (auto* o = FingerUiBlueOutline_Effect.get()) o->gameObject().setActive(false);
    if (!c.ShowEffect) return;
    engine::Transform* effect = nullptr;
    if (c.EffectType == TutorialFingerEffectType::BlueOutline) {
        if (auto* o = FingerUiBlueOutline_Effect.get()) {
            o->gameObject().setActive(true);
            o->sizeDelta = c.EffectWH;
            effect = o;
        }
    } else if (auto* h = FingerUi_Effect.get()) {
        h->setActive(true);
        effect = &h->transform();
    }
    if (effect) {
        effect->setLocalPosition({c.EffectOffset.x, c.EffectOffset.y, 0});
        effect->setLocalScale({c.EffectScale.x, c.EffectScale.y, 0});
    }
}

// config must stay alive until onDisable or another ShowFinger replaces the pointer. HideFinger
// alone does not end the watching.
void TutorialButton::ShowFinger(const TutorialFingerConfig& config) {
    _config = &config;
    HideFinger();
    setPartActive(FingerUi_Root, true);
    applyDirection(config.Direction);
    if (auto* r = FingerUi_Root.get()) {
        r->transform().setLocalPosition({config.Offset.x, config.Offset.y, 0});
        r->transform().setLocalScale(_fingerScale + engine::vec3{config.ScaleOffset.x, config.ScaleOffset.y, 0});
    }
    // Puts back the outline size from awake; applyEffect then overwrites it with EffectWH only
    // when the outline is the effect shown.
    if (auto* o = FingerUiBlueOutline_Effect.get()) o->sizeDelta = _outlineSize;
    applyEffect();
    // A routine from an earlier call would otherwise go on beside the new one, both writing
    // _applied.
    stopAllRoutines();
    _live = startRoutine(liveUpdate());
}

engine::Routine TutorialButton::liveUpdate() {
    _applied = *_config;
    for (;;) {
        co_await engine::wait::nextFrame();
        if (!_config) co_return;
        const auto& c = *_config;
        if (c.Direction != _applied.Direction) applyDirection(c.Direction);
        if (vecDiffers(c.Offset, _applied.Offset))
            if (auto* r = FingerUi_Root.get()) r->transform().setLocalPosition({c.Offset.x, c.Offset.y, 0});
        if (vecDiffers(c.ScaleOffset, _applied.ScaleOffset))
            if (auto* r = FingerUi_Root.get())
                r->transform().setLocalScale(_fingerScale + engine::vec3{c.ScaleOffset.x, c.ScaleOffset.y, 0});
        if (c.ShowEffect != _applied.ShowEffect || c.EffectType != _applied.EffectType ||
            vecDiffers(c.EffectOffset, _applied.EffectOffset) || vecDiffers(c.EffectScale, _applied.EffectScale) ||
            vecDiffers(c.EffectWH, _applied.EffectWH))
            applyEffect();
        _applied = c;
    }
}

// Tracking3dUi wins when both are set. With neither, the rectangle stays where it was last put.
void TutorialButton::UpdateTrans() {
    auto* rect = gameObject().rectTransform();
    if (!rect) return;
    if (auto* t3 = Tracking3dUi.get())
        TutorialUtility::SetWorldRect(*rect, TutorialUtility::ToWorldRect(TutorialUtility::GetBounds(*t3)));
    else if (auto* t2 = Tracking2dUi.get())
        TutorialUtility::SetWorldRect(*rect, TutorialUtility::GetWorldRect(*t2));
}

Nerith::Framework::Coroutine TutorialButton::WaitClick() {
    // A click from before this wait must not end it.
    _clicked = false;
    engine::Ref<TutorialButton> self(this);
    onClick.addListener({engine::DelegateKey{this, "tutorial.waitClick"}, [this] { _clicked = true; }});
    for (;;) {
        // The button can be destroyed between steps, so it is looked up again each time before
        // _clicked is read.
        auto* b = self.get();
        if (!b) co_return;
        if (b->_clicked) {
            b->onClick.removeAllListeners();
            co_return;
        }
        co_yield nullptr;
    }
}

void TutorialButton::Hide() {
    gameObject().setActive(false);
    // The target may have had a pointer-down passed on to it, so it gets an exit with fresh event
    // data. This has to happen before Target is cleared, since afterwards nothing could reach it.
    if (auto* t = Target.get()) {
        engine::PointerEventData e;
        engine::events::execute<engine::PointerExitHandler>(t, [&](auto& h) { h.onPointerExit(e); });
    }
    Target = {};
    HideFinger();
}

void TutorialButton::describe(Describe<TutorialButton>& d) {
    using B = TutorialButton;
    d.base<engine::Button>()
        .field("FingerUi_Root", &B::FingerUi_Root)
        .field("FingerUi_Effect", &B::FingerUi_Effect)
        .field("FingerUiBlueOutline_Effect", &B::FingerUiBlueOutline_Effect)
        .field("FingerUi_Up", &B::FingerUi_Up)
        .field("FingerUi_Down", &B::FingerUi_Down)
        .field("FingerUi_Left", &B::FingerUi_Left)
        .field("FingerUi_Right", &B::FingerUi_Right);
}

} // namespace AppLogic
