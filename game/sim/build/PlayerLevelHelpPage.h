#pragma once
// Explains the player level with a looping three-step demonstration: a percentage counts up, an effect
// plays, a bar fills, a heart shows, and the step number goes "1", "2", "3" before the loop starts again.
// The first opening fades the groups in one after another and cannot be closed until that is done.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine {
class CanvasGroup;
class ParticleSystem;
} // namespace engine

namespace AppLogic {

class PlayerLevelHelpPage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float FadeSeconds = 1.0f;

    PlayerLevelHelpPage() { LayerName = "Normal"; }

    // Template widgets.
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::CanvasGroup>> canvasGroups;
    engine::Ref<engine::ParticleSystem> effect1, effect2;
    engine::Ref<engine::GameObject> clickHint;
    // Tuning.
    float duration = 2, min = 0, max = 1, intervalTime = 1;

    // Found by path on first use.
    engine::Text *txtStep();
    engine::Text *txtPercent1();
    engine::Text *txtPercent2();
    engine::Image *imgFill2();
    engine::GameObject *heart();

    int _currentStage = 0;
    float timer = 0, intervalTimer = 0;
    bool _playedFadeAnim = false, canvasGroupsAnimOver = false, _canClosePage = false;
    bool FadeRunning() const { return _fadeIndex >= 0; }

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void update() override;
    void OnCloseClick();

    static void describe(engine::data::Describe<PlayerLevelHelpPage> &d);

private:
    void ResetDemo();
    void StopEffects();
    void SetValue1(float v);
    void SetValue2(float v);
    void StepFade(float dt);

    int _fadeIndex = -1; // the group fading now; -1 when no fade runs
    float _fadeTime = 0;
    engine::Ref<engine::GameObject> _found[5];
};

} // namespace AppLogic
