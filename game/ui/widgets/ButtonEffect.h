/*
 * Events enter through the lower-case toolkit handlers, which forward to the capitalised virtual
 * methods, so a subclass can change how an event is treated. A subclass supplies Init, run at each
 * enable, and DoStateTransition, run at each change of state. ButtonEffect_Scale takes its numbers
 * from its own settings or from a shared asset. ButtonEffect_Graying receives no events and
 * changes only when told to.
 */
#pragma once
// Button feedback: ButtonEffect folds pointer and selection events into one state and hands each change to
// a subclass; ButtonEffect_Scale turns it into a short scale animation; ButtonEffect_Graying lays a tinted
// overlay over a button to show it greyed out without touching what the button does.
#include "engine/anim/Tween.h"
#include "engine/data/SettingsAsset.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>

namespace Nerith::Framework {

// The numbers are not the priority; UpdateState decides that. A new value also needs an entry in
// RegisterWidgetTypes and a case in ButtonEffect_Scale, whose switch throws on values it does not
// know.
enum class ButtonEffectState : std::int32_t { Normal = 0, Pressed = 1, Hover = 2, Selected = 3, Disabled = 4 };

// A subclass that overrides awake must call ButtonEffect::awake, which finds the target button.
// Without the target, UpdateState reports Disabled every time.
class ButtonEffect : public engine::Behaviour,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::SelectHandler,
                     public engine::DeselectHandler {
public:
    // When true, selection is still tracked but never leads to the Selected state.
    bool IgnoreHasSelection = true;

    ButtonEffectState CurrentState() const { return currentState_; }
    // Only writes the field: no callback and no transition. The next UpdateState compares against
    // this value, so setting Hover here suppresses a following change to Hover.
    void SetCurrentState(ButtonEffectState s) { currentState_ = s; }
    void SetPointerEnterAction(std::function<void()> a) { pointerEnterAction_ = std::move(a); }
    // Runs on a return to Normal, not on enable. After a click with the pointer still over the
    // button the state is Hover, so this waits until the pointer leaves.
    void SetNormalAction(std::function<void()> a) { normalAction_ = std::move(a); }

    virtual void OnPointerDown(engine::PointerEventData& e);
    virtual void OnPointerUp(engine::PointerEventData& e);
    virtual void OnPointerEnter(engine::PointerEventData& e);
    virtual void OnPointerExit(engine::PointerEventData& e);
    virtual void OnSelect(engine::PointerEventData* e);
    virtual void OnDeselect(engine::PointerEventData* e);
    virtual void InstantClearState();
    virtual void Init() = 0;
    // The two states always differ when UpdateState calls this, and CurrentState already gives the
    // new one.
    virtual void DoStateTransition(ButtonEffectState oldState, ButtonEffectState newState) = 0;

    // The toolkit's event interfaces.
    void onPointerDown(engine::PointerEventData& e) override { OnPointerDown(e); }
    void onPointerUp(engine::PointerEventData& e) override { OnPointerUp(e); }
    void onPointerEnter(engine::PointerEventData& e) override { OnPointerEnter(e); }
    void onPointerExit(engine::PointerEventData& e) override { OnPointerExit(e); }
    void onSelect(engine::PointerEventData* e) override { OnSelect(e); }
    void onDeselect(engine::PointerEventData* e) override { OnDeselect(e); }

    void awake() override;
    void onEnable() override;
    // A press or hover cut short by disabling would otherwise still be set when the component
    // comes back.
    void onDisable() override { InstantClearState(); }
    void onApplicationFocus(bool focus) override;

    static void describe(engine::data::Describe<ButtonEffect>& d) {
        d.base<engine::Behaviour>().field("IgnoreHasSelection", &ButtonEffect::IgnoreHasSelection);
    }

protected:
    engine::Button* targetButton() const { return targetButton_.get(); }
    void UpdateState();

    // The three flags are independent and may all be set at once; UpdateState ranks them.
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    bool hasSelection_ = false;

private:
    engine::Ref<engine::Button> targetButton_;
    ButtonEffectState currentState_ = ButtonEffectState::Normal;
    std::function<void()> pointerEnterAction_, normalAction_;
};

// Each scale is a factor or an offset, depending on MultiplyScale. The defaults are meant as
// factors: 0.95 presses a button to 95% of its original size.
struct ButtonEffect_ScaleConfig {
    engine::vec3 NormalScale{1, 1, 1};
    engine::vec3 PressedScale{0.95f, 0.95f, 0.95f};
    engine::vec3 HoverScale{1.05f, 1.05f, 1.05f};
    engine::vec3 SelectedScale{1.1f, 1.1f, 1.1f};
    engine::vec3 DisabledScale{1, 1, 1};
    float TransitionDuration = 0.1f;
    bool MultiplyScale = true;   // false: the state scale is added to the scale at creation

    static void describe(engine::data::Describe<ButtonEffect_ScaleConfig>& d);
};

// Shared scale settings; its defaults press harder than a component's own.
class ButtonEffect_ScaleConfigAsset : public engine::data::SettingsAsset {
public:
    // The values are matched to the fields by position, so reordering ButtonEffect_ScaleConfig
    // would silently change their meaning.
    ButtonEffect_ScaleConfig Config{{1, 1, 1}, {0.8f, 0.8f, 0.8f}, {1.1f, 1.1f, 1.1f}, {1.1f, 1.1f, 1.1f}, {1, 1, 1},
                                    0.1f, true};
    static void describe(engine::data::Describe<ButtonEffect_ScaleConfigAsset>& d);
};

class ButtonEffect_Scale : public ButtonEffect {
public:
    bool UseConfig = false;
    // Read only while UseConfig is true.
    engine::Ref<ButtonEffect_ScaleConfigAsset> ConfigAsset;
    ButtonEffect_ScaleConfig Config;

    engine::vec3 NormalScale() const { return config().NormalScale; }
    engine::vec3 PressedScale() const { return config().PressedScale; }
    engine::vec3 HoverScale() const { return config().HoverScale; }
    engine::vec3 SelectedScale() const { return config().SelectedScale; }
    engine::vec3 DisabledScale() const { return config().DisabledScale; }
    float TransitionDuration() const { return config().TransitionDuration; }
    bool MultiplyScale() const { return config().MultiplyScale; }

    void awake() override;
    void Init() override;
    void DoStateTransition(ButtonEffectState oldState, ButtonEffectState newState) override;

    static void describe(engine::data::Describe<ButtonEffect_Scale>& d) {
        d.base<ButtonEffect>()
            .field("UseConfig", &ButtonEffect_Scale::UseConfig)
            .field("ConfigAsset", &ButtonEffect_Scale::ConfigAsset)
            .field("Config", &ButtonEffect_Scale::Config);
    }

private:
    const ButtonEffect_ScaleConfig& config() const;
    engine::vec3 applied(engine::vec3 stateScale) const;

    engine::RectTransform* rectTransform_ = nullptr;
    engine::vec3 originScale_{1};
    // Kept so that the next change of state can stop the tween still running.
    engine::Tween tweener_;
    engine::Ref<engine::Button> btn_;
};

class ButtonEffect_Graying : public engine::Behaviour {
public:
    static constexpr const char* kMaskName = "ButtonEffect_Graying_Mask";

    // When null, the overlay borrows the sprite of the button's own image.
    engine::Ref<engine::Sprite> MaskSprite;
    // Black at 0.38 alpha leaves 62% of the colour beneath, so a channel at 1.0 shows as 0.62.
    engine::Color MaskColor{0, 0, 0, 0.38f};

    bool IsGrayed() const { return isGrayed_; }
    void SetIsGrayed(bool grayed);
    void UpdateImage();

    void awake() override;

    // Writing this directly shows nothing until UpdateImage runs; SetIsGrayed does both. Authored
    // data knows it as "_isGrayed".
    bool isGrayed_ = false;   // authored with the object

    static void describe(engine::data::Describe<ButtonEffect_Graying>& d) {
        d.base<engine::Behaviour>()
            .field("MaskSprite", &ButtonEffect_Graying::MaskSprite)
            .field("MaskColor", &ButtonEffect_Graying::MaskColor)
            .field("_isGrayed", &ButtonEffect_Graying::isGrayed_);
    }

private:
    engine::Ref<engine::Button> targetButton_;
    engine::Ref<engine::Image> targetButtonImage_;
    // Null until UpdateImage first runs with a target button.
    engine::Ref<engine::Image> image_;
};

// Makes the widget components known to scenes and templates (idempotent).
void RegisterWidgetTypes(engine::data::TypeRegistry& registry);

} // namespace Nerith::Framework
