#pragma once
// Pointing fingers that page templates place next to a button. ClickGuidance blinks in show and hide phases,
// and of all blinking fingers only one shows at a time; WeakClickGuidance points steadily in one of four
// directions. Both hide while a tutorial guide runs, so they never compete with the tutorial's finger.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <vector>

namespace AppLogic {

class ClickGuidanceBase : public engine::Behaviour {
public:
    virtual void ActivateGuidance() = 0;
    virtual void DeactivateGuidance() = 0;
    static void describe(engine::data::Describe<ClickGuidanceBase>& d) { d.base<engine::Behaviour>(); }

protected:
    static bool GuideRunning();
};

class ClickGuidance : public engine::Behaviour {
public:
    enum class State : std::int32_t { Hide = 0, WaitToShow = 1, Show = 2 };

    bool _alwaysActive = false;
    float showDuration = 1;
    float hideDuration = 1;
    engine::Ref<engine::Transform> animRoot;
    float countDownTimer = 0;
    State _state = State::Hide;
    bool IsActive = false;
    // Some blinking finger is in its show phase.
    static bool& _isAnyClickGuidanceShowing();

    void ActivateGuidance();
    // The next frame hides the finger.
    void DeactivateGuidance();
    void Show();
    void Hide();

    void update() override;
    void onDisable() override { _isAnyClickGuidanceShowing() = false; }

    static void describe(engine::data::Describe<ClickGuidance>& d) {
        d.base<engine::Behaviour>().field("_alwaysActive", &ClickGuidance::_alwaysActive)
            .field("showDuration", &ClickGuidance::showDuration).field("hideDuration", &ClickGuidance::hideDuration)
            .field("animRoot", &ClickGuidance::animRoot);
    }
};

class WeakClickGuidance : public ClickGuidanceBase {
public:
    enum class FingerPosition : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    bool _alwaysActive = false;
    engine::Ref<engine::Transform> animRoot;
    FingerPosition _fingerPosition = FingerPosition::Up;
    std::vector<engine::Ref<engine::GameObject>> _fingerGuides;   // one finger per direction
    bool _isActive = false;
    float _timer = 0;

    void ActivateGuidance() override;
    void DeactivateGuidance() override;
    void SetFingerGuide(FingerPosition position);
    void Refresh();

    void onEnable() override;
    void update() override;

    static void describe(engine::data::Describe<WeakClickGuidance>& d) {
        d.base<ClickGuidanceBase>().field("_alwaysActive", &WeakClickGuidance::_alwaysActive)
            .field("animRoot", &WeakClickGuidance::animRoot).field("_fingerPosition", &WeakClickGuidance::_fingerPosition)
            .field("_fingerGuides", &WeakClickGuidance::_fingerGuides);
    }
};

} // namespace AppLogic
