#pragma once
// A click area over the element a guide asks the player to tap: it covers the target's rectangle (following
// it every frame), shows a pointing finger, and hands each pointer event on to the real target.
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"
#include "game/framework/routines/Coroutine.h"

namespace engine {
class RectTransform;
}

namespace AppLogic {

enum class TutorialFingerEffectType : int { Halo = 0, BlueOutline = 1 };

class TutorialButton;

struct TutorialFingerConfig {
    enum class FingerDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
    FingerDirection Direction = FingerDirection::Down;
    engine::vec2 Offset{0};
    engine::vec2 ScaleOffset{0};
    bool ShowEffect = true;
    TutorialFingerEffectType EffectType = TutorialFingerEffectType::Halo;
    engine::vec2 EffectWH{1, 1};
    engine::vec2 EffectOffset{0};
    engine::vec2 EffectScale{1, 1};
    static void describe(engine::data::Describe<TutorialFingerConfig>& d);
};

class TutorialButton final : public engine::Button {
public:
    using FingerDirection = TutorialFingerConfig::FingerDirection;
    engine::Ref<engine::GameObject> FingerUi_Root, FingerUi_Effect;
    engine::Ref<engine::RectTransform> FingerUiBlueOutline_Effect;
    engine::Ref<engine::GameObject> FingerUi_Up, FingerUi_Down, FingerUi_Left, FingerUi_Right;

    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::RectTransform> Tracking3dUi, Tracking2dUi;

    void awake() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;

    // The config is kept by pointer and watched while the finger shows (a node's own field).
    void ShowFinger(const TutorialFingerConfig& config);
    void HideFinger();
    void UpdateTrans();
    Nerith::Framework::Coroutine WaitClick();
    void Hide();

    engine::GameObject* ShownFinger() const;
    static void describe(engine::data::Describe<TutorialButton>& d);

private:
    void applyDirection(FingerDirection d);
    void applyEffect();
    engine::Routine liveUpdate();

    const TutorialFingerConfig* _config = nullptr;
    TutorialFingerConfig _applied;
    engine::vec3 _fingerScale{1};
    engine::vec2 _outlineSize{0};
    bool _clicked = false;
    engine::RoutineHandle _live;
};

} // namespace AppLogic
