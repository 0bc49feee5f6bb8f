#pragma once
// Explains the experience cards on the first visit of the experience page: the steps fade in one after
// another, and a demonstration bar fills in a loop, pops three stars and holds full. It closes only once all
// steps have faded in.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <optional>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class TenantStarUnit;

class ExpCardHelpPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float StepFadeSeconds = 0.5f;

    engine::Ref<TenantStarUnit> TenantStarUnitRef; // "TenantStarUnit" in the template
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<engine::Button> _btnClose;
    float min = 0.2f, max = 1, playDuration = 2, holdDuration = 1;

    // Found by their path below the page when it is created.
    engine::Ref<engine::Image> m_slicedExpProcessBeforeUse, m_slicedExpProcessAfterUse;
    engine::Ref<engine::Text> m_txtExpProcess;

    void PlayAnim();
    void ApplyValue(float value);
    void PlayStarAnimation();
    void ResetLoopState();
    void OnBtnCloseClick();
    bool CanClosePage() const { return _canClosePage; }

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override {
        OnBtnCloseClick();
        return false;
    }
    void update() override;
    static void describe(engine::data::Describe<ExpCardHelpPage> &d);

private:
    bool _canClosePage = false;
    std::optional<float> _animSequence;   // seconds into the running fade sequence
    float loopTimer = 0;
    bool isHolding = false;
};

} // namespace AppLogic
