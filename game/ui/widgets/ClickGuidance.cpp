/*
 * ClickGuidance runs a small state machine in update: Hide, WaitToShow, Show and back, with one
 * timer for the phase lengths. A static flag shared by all its instances acts as the turn token,
 * taken on entering Show and given back on leaving it. WeakClickGuidance has no phases and works
 * out its visibility again in Refresh.
 */
#include "game/ui/widgets/ClickGuidance.h"

#include "engine/core/Engine.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic {

namespace {
bool guideRunning() {
    // An unset IsGuideRunning hook counts as no guide running.
    const auto& running = Nerith::LightWeightUI::UIManager::IsGuideRunning;
    return running && running();
}
void setActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (t && t->gameObject().activeSelf() != on) t->gameObject().setActive(on);
}
} // namespace

bool ClickGuidanceBase::GuideRunning() { return guideRunning(); }

bool& ClickGuidance::_isAnyClickGuidanceShowing() {
    static bool showing = false;
    return showing;
}

void ClickGuidance::ActivateGuidance() {
    gameObject().setActive(true);
    IsActive = true;
}

void ClickGuidance::DeactivateGuidance() {
    IsActive = false;
    // A finger put away in its show phase lets the others take their turn at once.
    if (_state == State::Show) {
        _state = State::Hide;
        countDownTimer = 0;
        _isAnyClickGuidanceShowing() = false;
    }
}

void ClickGuidance::Show() { setActive(animRoot, true); }
void ClickGuidance::Hide() { setActive(animRoot, false); }

void ClickGuidance::update() {
    // Returning here leaves the timer and the phase as they are, so blinking time does not pass
    // during a guide.
    if (guideRunning() || !IsActive) {
        Hide();
        return;
    }
    // A steady finger neither takes nor checks the shared flag, so it can show beside a blinking
    // one.
    if (_alwaysActive) {
        Show();
        return;
    }
    if (countDownTimer <= 0) {
        switch (_state) {
        case State::Show:
            _state = State::Hide;
            countDownTimer = hideDuration;
            _isAnyClickGuidanceShowing() = false;
            Hide();
            break;
        case State::WaitToShow:
            if (!_isAnyClickGuidanceShowing()) {
                _isAnyClickGuidanceShowing() = true;
                countDownTimer = showDuration;
                _state = State::Show;
                Show();
            }
            break;
        // Waiting is a state of its own: the timer stays at or below zero, so the flag is tried
        // again each frame until it is free.
        case State::Hide: _state = State::WaitToShow; break;
        }
    }
    countDownTimer -= engine::time().deltaTime;
}

void WeakClickGuidance::ActivateGuidance() {
    _isActive = true;
    Refresh();
}

void WeakClickGuidance::DeactivateGuidance() {
    _isActive = false;
    Refresh();
}

void WeakClickGuidance::SetFingerGuide(FingerPosition position) {
    for (auto& g : _fingerGuides)
        if (g) g->setActive(false);
    // A position outside the list leaves all fingers hidden; a negative value becomes a huge index
    // and fails the same check.
    const auto i = static_cast<std::size_t>(position);
    if (i < _fingerGuides.size() && _fingerGuides[i]) _fingerGuides[i]->setActive(true);
}

void WeakClickGuidance::Refresh() { setActive(animRoot, !(GuideRunning() || (!_alwaysActive && !_isActive))); }

void WeakClickGuidance::onEnable() {
    SetFingerGuide(_fingerPosition);
    Refresh();
}

// The guide's state is polled, so a guide starting or ending is noticed within about half a
// second, while activation calls Refresh directly.
void WeakClickGuidance::update() {
    _timer += engine::time().deltaTime;
    if (_timer < 0.5f) return;
    _timer = 0;
    Refresh();
}

} // namespace AppLogic
