/*
 * Declares the widget states, the data each transition draws on, and the widgets built on them.
 * Selectable holds the shared flags and the last applied state; Button, Toggle and Slider derive
 * from it and add what a click or drag means. The describe() functions name members for data and
 * point straight at private ones, so values set through them bypass the setters. The start-up
 * hooks then make up for that: awake() joins groups and shows graphics, a slider's onEnable()
 * clamps its value, and ToggleGroup's start() enforces its rule.
 */
#pragma once
// Widgets the pointer works: selectables with colour-tint transitions, buttons, toggles in groups, sliders.
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

#include <string>

namespace engine {

enum class SelectState { Normal, Highlighted, Pressed, Selected, Disabled };
// ColorTint writes the target graphic's tintColor, SpriteSwap replaces the sprite and needs the
// target to be an Image, and Animation just records a trigger name. None still tracks the state
// but shows nothing.
enum class Transition { None, ColorTint, SpriteSwap, Animation };

// One colour per state, multiplied into the graphic's own colour, so white leaves it as it is.
// colorMultiplier scales red, green and blue but not alpha.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    static void describe(data::Describe<ColorBlock>& d) {
        d.field("normal", &ColorBlock::normal).field("highlighted", &ColorBlock::highlighted).field("pressed", &ColorBlock::pressed)
            .field("selected", &ColorBlock::selected).field("disabled", &ColorBlock::disabled)
            .field("colorMultiplier", &ColorBlock::colorMultiplier).field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

// There is no sprite for Normal: that state shows the one the image had before the first swap. An
// empty reference here means the same sprite.
struct SpriteState {
    Ref<Sprite> highlighted, pressed, selected, disabled;
    static void describe(data::Describe<SpriteState>& d) {
        d.field("highlighted", &SpriteState::highlighted).field("pressed", &SpriteState::pressed)
            .field("selected", &SpriteState::selected).field("disabled", &SpriteState::disabled);
    }
};

// Names handed out through lastTrigger(), one per state.
struct AnimationTriggers {
    std::string normal = "Normal", highlighted = "Highlighted", pressed = "Pressed", selected = "Selected",
                disabled = "Disabled";
    static void describe(data::Describe<AnimationTriggers>& d) {
        d.field("normal", &AnimationTriggers::normal).field("highlighted", &AnimationTriggers::highlighted)
            .field("pressed", &AnimationTriggers::pressed).field("selected", &AnimationTriggers::selected)
            .field("disabled", &AnimationTriggers::disabled);
    }
};

// Base of the widgets. A subclass that overrides a pointer or selection handler should call the
// base version, as Slider::onPointerDown() does, or the flags behind state() go out of date.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    // If left empty, awake() takes a Graphic from the same object. With none there either, tint
    // and sprite transitions do nothing.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    // Turning the flag off also gives up the event system's selection if this object holds it.
    void setInteractable(bool v);
    // Its own flag and every canvas group above it.
    bool isInteractable() const;
    // Works the state out afresh from the flags and groups, whether or not the component is
    // enabled; applyState() is what replaces it with Normal on a disabled one.
    SelectState state() const;
    // The trigger last fired by an Animation transition (the animator reads it).
    const std::string& lastTrigger() const { return lastTrigger_; }

    void awake() override;
    void onEnable() override { applyState(); }
    void onDisable() override;
    void onPointerDown(PointerEventData&) override;
    void onPointerUp(PointerEventData&) override;
    void onPointerEnter(PointerEventData&) override;
    void onPointerExit(PointerEventData&) override;
    void onSelect(PointerEventData*) override;
    void onDeselect(PointerEventData*) override;

    // Applies the transition of the current state at once. Nothing polls it: pointer events, the flag,
    // enabling and (through ui::applySelectableStates) canvas group and hierarchy changes call it.
    void applyState();

    static void describe(data::Describe<Selectable>& d) {
        d.base<Behaviour>().field("transition", &Selectable::transition).field("colors", &Selectable::colors)
            .field("spriteState", &Selectable::spriteState).field("animationTriggers", &Selectable::animationTriggers)
            .field("targetGraphic", &Selectable::targetGraphic).field("interactable", &Selectable::interactable_);
    }

protected:
    // Enters and leaves the UI system's list of selectables. An override must call this one, or
    // group changes no longer reach the widget.
    void liveChanged(bool live) override;
    // The two pointer flags are also cleared on disabling and on leaving the live set; selected_
    // waits for onDeselect().
    bool pointerDown_ = false, pointerInside_ = false, selected_ = false;

private:
    bool interactable_ = true;
    // Valid once baseSpriteKnown_ is true. The separate flag lets an image that had no sprite be
    // remembered as such.
    Ref<Sprite> baseSprite_;
    bool baseSpriteKnown_ = false;
    std::string lastTrigger_;
    // The state last shown, which means something only after appliedOnce_ is set; applyState()
    // compares against it to skip repeated work.
    SelectState applied_ = SelectState::Normal;
    bool appliedOnce_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    EventList<> onClick;
    void onPointerClick(PointerEventData&) override;
    // The click a pointer would make, from code (honours active, enabled and interactable).
    void press();
    static void describe(data::Describe<Button>& d) { d.base<Selectable>().field("onClick", &Button::onClick); }
};

class ToggleGroup;

// A two-state widget, alone or in a group. A click goes through setIsOn(), so the group's rule
// holds for users and code alike.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;   // shown while on
    EventList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Does nothing if the value is unchanged or the group refuses to let its last toggle go. With
    // notify false, toggles this one switches off stay silent too.
    void setIsOn(bool on, bool notify = true);
    void setIsOnWithoutNotify(bool on) { setIsOn(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);

    void onPointerClick(PointerEventData&) override;
    void awake() override;
    // Leaves the group, so the group does not go on counting a destroyed toggle.
    void onDestroy() override { setGroup(nullptr); }
    static void describe(data::Describe<Toggle>& d) {
        d.base<Selectable>().field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic).field("group", &Toggle::group_)
            .field("onValueChanged", &Toggle::onValueChanged);
    }

private:
    // notifyOn() switches toggles off by writing isOn_ and calling showGraphic() itself.
    friend class ToggleGroup;
    void showGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Lets at most one member be on after a member is switched on. The list is not described in data:
// toggles add themselves from awake() or setGroup().
class ToggleGroup : public Behaviour {
public:
    // When false, an active group keeps its last toggle on, and start() turns one on if none is.
    bool allowSwitchOff = false;
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
    bool anyTogglesOn() const;
    bool anyOtherOn(const Toggle* except) const;
    Toggle* firstActive() const;
    void setAllTogglesOff(bool notify = true);
    void start() override { ensureValid(); }
    static void describe(data::Describe<ToggleGroup>& d) {
        d.base<Behaviour>().field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    // Switches every listed toggle but t off; t must already be on.
    void notifyOn(Toggle* t, bool notify);
    void ensureValid();
    std::vector<Ref<Toggle>> toggles_;
};

namespace ui {
// Re-applies the state of every live selectable when refreshGroups() says a group or the hierarchy moved.
void applySelectableStates(UiSystem& s);
} // namespace ui

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// Keeps a value in a range and shows it through anchors. Presses and drags both set the value from
// the pointer's place, so a press on the track jumps there.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    // minValue may be above maxValue: limits are sorted for clamping, and the normalized value
    // still runs from minValue at 0 to maxValue at 1.
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Either may be empty. Their anchors are overwritten on each visual update, so anchors set by
    // hand do not last.
    Ref<RectTransform> fillRect, handleRect;
    EventList<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);

    void onPointerDown(PointerEventData&) override;
    void onDrag(PointerEventData&) override;
    void onInitializePotentialDrag(PointerEventData& d) override { (void)d; }
    void onEnable() override;
    static void describe(data::Describe<Slider>& d) {
        d.base<Selectable>().field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers).field("value", &Slider::value_).field("direction", &Slider::direction)
            .field("fillRect", &Slider::fillRect).field("handleRect", &Slider::handleRect)
            .field("onValueChanged", &Slider::onValueChanged);
    }

private:
    // The common path of both setters: clamps, rounds if asked, moves the visuals, then notifies
    // listeners if the value really changed.
    void set(float v, bool notify);
    void updateVisuals();
    void fromPointer(const PointerEventData& d);
    float value_ = 0;
};

} // namespace engine
