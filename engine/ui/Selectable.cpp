/*
 * Turns pointer, selection and group changes into one visual state per widget, and builds buttons,
 * toggles and sliders on top of it. Event handlers change a flag and call applyState(), which
 * derives the state, compares it with the last one applied and writes the tint, sprite or trigger
 * name. Live selectables sit in a list on the UI system, which applySelectableStates() walks when
 * groups or the hierarchy change. Toggles and their group call each other to switch the others off
 * when one goes on, while a slider turns pointer positions into a value and the value into
 * anchors.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Alpha is not scaled: grey 0.4 at alpha 0.5 with a multiplier of 2 gives grey 0.8, still at alpha
// 0.5.
static Color tint(Color a, float m) { return {a.r * m, a.g * m, a.b * m, a.a * m}; }

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::setInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // The flag is already off here, so whatever the selection change calls back finds this widget
    // disabled.
    if (!v && EventSystem::current().selected() == &gameObject()) EventSystem::current().setSelected(nullptr);
    applyState();
}

// Applied here as well as in onEnable and onDisable: a subclass that overrides those without calling them
// still shows the right state, with no per-frame poll to catch it later.
void Selectable::liveChanged(bool live) {
    if (live) {
        ui::system().selectables.push_back(this);
    } else {
        if (auto* s = ui::findSystem()) std::erase(s->selectables, this);
        // A widget that leaves in mid-press may never get its up or exit event; kept flags would
        // make it come back looking pressed.
        pointerDown_ = pointerInside_ = false;
    }
    applyState();
}

namespace ui {
void applySelectableStates(UiSystem& s) {
    std::uint64_t epoch = refreshGroups(s);
    // The same epoch as at the last pass ends the work here, before a single selectable is
    // visited.
    if (epoch == s.selectablesEpoch) return;
    // Moves alone: a state follows the groups over the selectable, which only a move above it changes.
    const bool all = s.selectablesEpoch == 0 || s.groupFlagsEpoch > s.selectablesEpoch || s.selectableMovesLost;
    s.selectablesEpoch = epoch;
    for (std::size_t i = 0; i < s.selectables.size(); ++i) {
        Selectable* sel = s.selectables[i];
        if (!all && std::none_of(s.selectableMoves.begin(), s.selectableMoves.end(),
                                 [sel](const Transform* moved) { return sel->transform().isChildOf(*moved); }))
            continue;
        sel->applyState();
    }
    // Cleared after the loop, which matches selectables against these moves.
    s.selectableMoves.clear();
    s.selectableMovesLost = false;
}
} // namespace ui

bool Selectable::isInteractable() const { return interactable_ && ui::groupState(gameObject()).interactable; }

// The order of the tests is the priority. A selected widget held under the pointer is Pressed; on
// release it falls back to Selected, not Highlighted, though the pointer is still inside.
SelectState Selectable::state() const {
    if (!isInteractable()) return SelectState::Disabled;
    if (pointerDown_) return SelectState::Pressed;
    if (selected_) return SelectState::Selected;
    if (pointerInside_) return SelectState::Highlighted;
    return SelectState::Normal;
}

void Selectable::applyState() {
    // A widget that is not active and enabled shows Normal, whatever its flags say.
    SelectState s = isActiveAndEnabled() ? state() : SelectState::Normal;
    // applied_ starts as Normal, so without appliedOnce_ a first Normal would be skipped and its
    // colour never written. Editing colors or transition shows at the next state change, since the
    // same state returns here.
    if (appliedOnce_ && s == applied_) return;
    appliedOnce_ = true;
    applied_ = s;
    switch (transition) {
    case Transition::ColorTint:
        if (Graphic* g = targetGraphic.get()) {
            const Color* c = &colors.normal;
            switch (s) {
            case SelectState::Highlighted: c = &colors.highlighted; break;
            case SelectState::Pressed: c = &colors.pressed; break;
            case SelectState::Selected: c = &colors.selected; break;
            case SelectState::Disabled: c = &colors.disabled; break;
            default: break;
            }
            // The tint multiplies the graphic's own colour, which stays as authored.
            g->tintColor = tint(*c, colors.colorMultiplier);
        }
        break;
    case Transition::SpriteSwap:
        if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) {
            // The image's own sprite is saved once, before the first swap overwrites it. Read
            // later, it could be the sprite of another state.
            if (!baseSpriteKnown_) {
                baseSprite_ = img->sprite;
                baseSpriteKnown_ = true;
            }
            // A state with no sprite of its own falls back to the saved one, as Normal does.
            Ref<Sprite> sp = baseSprite_;
            if (s == SelectState::Highlighted && spriteState.highlighted) sp = spriteState.highlighted;
            if (s == SelectState::Pressed && spriteState.pressed) sp = spriteState.pressed;
            if (s == SelectState::Selected && spriteState.selected) sp = spriteState.selected;
            if (s == SelectState::Disabled && spriteState.disabled) sp = spriteState.disabled;
            img->sprite = sp;
        }
        break;
    case Transition::Animation: {
        const AnimationTriggers& t = animationTriggers;
        lastTrigger_ = s == SelectState::Highlighted ? t.highlighted
                       : s == SelectState::Pressed   ? t.pressed
                       : s == SelectState::Selected  ? t.selected
                       : s == SelectState::Disabled  ? t.disabled
                                                     : t.normal;
        break;
    }
    case Transition::None: break;
    }
}

void Selectable::onDisable() {
    pointerDown_ = pointerInside_ = false;
    applyState();
}

void Selectable::onPointerDown(PointerEventData&) {
    // Up, enter and exit have no such test: a press begun before the widget was turned off must
    // still end, and a pointer already inside shows as Highlighted as soon as the widget is turned
    // on again.
    if (!isInteractable()) return;
    pointerDown_ = true;
    applyState();
}
void Selectable::onPointerUp(PointerEventData&) {
    pointerDown_ = false;
    applyState();
}
void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState();
}
void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState();
}
void Selectable::onSelect(PointerEventData*) {
    selected_ = true;
    applyState();
}
void Selectable::onDeselect(PointerEventData*) {
    selected_ = false;
    applyState();
}

// ---- Button

void Button::onPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left) return;
    press();
}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

// ---- Toggle

void Toggle::awake() {
    Selectable::awake();
    // A group that came from data was never passed through setGroup(), so the toggle joins here.
    // add() ignores one already listed.
    if (group_) group_->add(this);
    showGraphic();
}

void Toggle::showGraphic() {
    // Writes the alpha of the graphic's own colour, not tintColor, so it does not disturb a state
    // tint.
    if (Graphic* g = graphic.get()) g->color.a = isOn_ ? 1.f : 0.f;
}

void Toggle::setGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = g;
    if (g) {
        g->add(this);
        // Joining while on switches the group's other toggles off without telling their listeners.
        if (isOn_) g->notifyOn(this, false);
    }
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // A group that must keep one on refuses to let the last one go.
    if (!on && g && !g->allowSwitchOff && g->isActiveAndEnabled() && !g->anyOtherOn(this)) return;
    isOn_ = on;
    // isOn_ is set first, so listeners of the toggles going off already find this one on. They
    // hear false before this toggle's own listeners hear true.
    if (on && g) g->notifyOn(this, notify);
    showGraphic();
    if (notify) onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData& d) {
    if (d.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    // Clicking the toggle that is on, in an active group that must keep one, changes nothing:
    // setIsOn() refuses.
    setIsOn(!isOn_);
}

bool ToggleGroup::anyOtherOn(const Toggle* except) const {
    for (auto& t : toggles_)
        if (t && t.get() != except && t->isOn()) return true;
    return false;
}

// Null excludes nobody, because empty entries are skipped before the comparison.
bool ToggleGroup::anyTogglesOn() const { return anyOtherOn(nullptr); }

Toggle* ToggleGroup::firstActive() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::add(Toggle* t) {
    for (auto& e : toggles_)
        if (e.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Entries whose reference has become empty are swept out along with t.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](auto& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::notifyOn(Toggle* on, bool notify) {
    // Walks a copy, since a listener may add or remove toggles and invalidate iterators into
    // toggles_.
    for (auto& t : std::vector(toggles_)) {
        Toggle* other = t.get();
        if (!other || other == on || !other->isOn_) continue;
        // Written directly rather than through setIsOn(), which would ask the group again. Flag
        // and graphic change before the listeners run.
        other->isOn_ = false;
        other->showGraphic();
        if (notify) other->onValueChanged.invoke(false);
    }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // setIsOn(false) would refuse the last toggle on in an active group that must keep one, so the
    // rule is lifted for the loop and then put back.
    allowSwitchOff = true;
    for (auto& t : std::vector(toggles_))
        if (t) t->setIsOn(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::ensureValid() {
    if (allowSwitchOff || anyTogglesOn() || toggles_.empty()) return;
    for (auto& t : toggles_)
        if (t) {
            // Turns on the first toggle still there, in joining order, and notifies its listeners.
            t->setIsOn(true);
            break;
        }
}

// ---- Slider

static float roundHalfEven(float v) { return std::nearbyint(v); }

void Slider::set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4.
    if (wholeNumbers) v = roundHalfEven(v);
    // The visuals are refreshed even for an equal value, because the range or direction may have
    // changed around it. Listeners are not called.
    if (v == value_) {
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A reversed one works: from 10 to 0, a value of
    // 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // The fill stretches from the starting edge to the value. At n = 0.3 its anchors run from 0 to
    // 0.3, or from 0.7 to 1 when reversed.
    if (RectTransform* f = fillRect.get()) {
        vec2 lo{0, 0}, hi{1, 1};
        if (reverse)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (RectTransform* h = handleRect.get()) {
        vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at the value along the axis and stay stretched from 0 to 1 across it.
        lo[axis] = hi[axis] = reverse ? 1 - n : n;
        h->anchorMin = lo;
        h->anchorMax = hi;
    }
}

void Slider::fromPointer(const PointerEventData& d) {
    // Anchors are fractions of the parent's rect, so the pointer is measured in the handle's
    // parent, or else the fill's, to land where updateVisuals() puts them.
    RectTransform* area = handleRect && handleRect->parent() ? dynamic_cast<RectTransform*>(handleRect->parent())
                          : fillRect && fillRect->parent()   ? dynamic_cast<RectTransform*>(fillRect->parent())
                                                             : gameObject().rectTransform();
    if (!area) return;
    vec2 local;
    if (!ui::screenPointToLocal(*area, d.position, local)) return;
    Rect r = area->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // The rect's origin need not be 0: with x = -100 and width 200, a local x of 50 gives 0.75,
    // which a reversed slider turns into 0.25.
    float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    n = std::clamp(n, 0.f, 1.f);
    setNormalizedValue(reverse ? 1 - n : n);
}

void Slider::onPointerDown(PointerEventData& d) {
    Selectable::onPointerDown(d);
    // Tested again because the base handler returns without a word when the widget is not
    // interactable.
    if (isInteractable()) fromPointer(d);
}

void Slider::onDrag(PointerEventData& d) {
    if (isActiveAndEnabled() && isInteractable()) fromPointer(d);
}

} // namespace engine
