/*
 * Fades in the page's groups one after another, then loops a demo of two rising percentages. The
 * update method drives both: while _fadeIndex is not negative it only steps the fade, and
 * afterwards _currentStage selects the step. Stages 0 and 2 count up, stages 1 and 3 wait for a
 * particle callback to move on, and stage 4 pauses before the restart. The page cannot be closed
 * until the fade has finished once.
 */
#include "game/sim/build/PlayerLevelHelpPage.h"

#include "game/sim/build/BuildPageHelpers.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/build/BuildPagesUi.h"

#include <algorithm>

namespace AppLogic {

using namespace buildpages;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Takes a fraction and shows no decimals: 0.5 becomes "50%".
std::string percent(float v) { return engine::textfmt::format("{0:F0}%", {v * 100}).text; }

engine::GameObject *findOnce(engine::Transform &root, engine::Ref<engine::GameObject> &slot, const char *name) {
    // A hit is kept in the slot, while a miss is searched for again on the next call.
    if (!slot)
        if (engine::Transform *t = root.find(std::string(kRoot) + name)) slot = &t->gameObject();
    return slot.get();
}
} // namespace

engine::Text *PlayerLevelHelpPage::txtStep() { return compOf<engine::Text>(findOnce(transform(), _found[0], "@_txtStep")); }
engine::Text *PlayerLevelHelpPage::txtPercent1() {
    return compOf<engine::Text>(findOnce(transform(), _found[1], "Step1/@_txtPercent1"));
}
engine::Text *PlayerLevelHelpPage::txtPercent2() {
    return compOf<engine::Text>(findOnce(transform(), _found[2], "Step2/@_txtPercent2"));
}
engine::Image *PlayerLevelHelpPage::imgFill2() { return compOf<engine::Image>(findOnce(transform(), _found[3], "Step2/@_imgFill2")); }
engine::GameObject *PlayerLevelHelpPage::heart() { return findOnce(transform(), _found[4], "Step2/@_heart"); }

void PlayerLevelHelpPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnClose.get()) b->onClick.addListener({this, &PlayerLevelHelpPage::OnCloseClick});
    _currentStage = 0;
    // Cleared only here, so the fade plays for the first opening and later openings of the same
    // instance skip it.
    _playedFadeAnim = false;
    _canClosePage = false;
}

void PlayerLevelHelpPage::SetValue1(float v) { setText(txtPercent1(), percent(v)); }
void PlayerLevelHelpPage::SetValue2(float v) {
    setText(txtPercent2(), percent(v));
    setFill(imgFill2(), v);
}

void PlayerLevelHelpPage::StopEffects() {
    for (auto *e : {effect1.get(), effect2.get()}) {
        if (!e) continue;
        e->stop();
        // Each round of the demo adds new callbacks. Left in place, old ones would fire again and
        // set the stage out of turn.
        e->firstParticleFinished.clear();
    }
}

// Leaves the effects and their callbacks alone, so they must be stopped beforehand.
void PlayerLevelHelpPage::ResetDemo() {
    _currentStage = 0;
    timer = 0;
    intervalTimer = 0;
    SetValue1(0);
    SetValue2(0);
    show(heart(), false);
    setText(txtStep(), "1");
}

void PlayerLevelHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    timer = 0;
    intervalTimer = 0;
    _currentStage = 0;
    canvasGroupsAnimOver = false;
    StopEffects();
    SetValue1(0);
    SetValue2(0);
    show(clickHint.get(), false);
    show(heart(), false);
    setText(txtStep(), "1");
    // On a repeated opening _fadeIndex is still -1 from the finished fade, so update goes straight
    // to the demo and the page can be closed at once.
    if (_playedFadeAnim) {
        _canClosePage = true;
        canvasGroupsAnimOver = true;
        return;
    }
    _canClosePage = false;
    for (auto &g : canvasGroups)
        if (auto *c = g.get()) c->alpha = 0;
    _fadeIndex = 0;
    _fadeTime = 0;
    // A step of zero leaves the first group invisible, but with no groups at all it completes the
    // fade immediately.
    StepFade(0);
}

void PlayerLevelHelpPage::StepFade(float dt) {
    _fadeTime += dt;
    // Time left over passes to the next group, so a long frame can finish several: a first step of
    // 1.5 times FadeSeconds completes one group and puts the next at 0.5. An empty entry still
    // takes up its time.
    while (_fadeIndex >= 0 && _fadeIndex < static_cast<int>(canvasGroups.size())) {
        auto *group = canvasGroups[_fadeIndex].get();
        const float a = std::clamp(_fadeTime / FadeSeconds, 0.f, 1.f);
        if (group) group->alpha = a;
        if (a < 1) return;
        _fadeTime -= FadeSeconds;
        ++_fadeIndex;
    }
    // A negative index means the fade is already done, so the completion below runs once.
    if (_fadeIndex < 0) return;
    _fadeIndex = -1;
    _playedFadeAnim = true;
    _canClosePage = true;
    canvasGroupsAnimOver = true;
    ResetDemo();
}

void PlayerLevelHelpPage::update() {
    UIPage::update();
    const float dt = engine::time().deltaTime;
    if (_fadeIndex >= 0) {
        StepFade(dt);
        return;
    }
    if (!_playedFadeAnim && !canvasGroupsAnimOver) return;
    if (canvasGroupsAnimOver && clickHint && !clickHint->activeSelf()) clickHint->setActive(true);
    timer += dt;
    // A duration of zero or less counts as finished at once.
    const float a = duration > 0 ? timer / duration : 1;
    if (_currentStage == 0) {
        if (a >= 1) {
            SetValue1(max);
            _currentStage = 1;
            if (auto *e = effect1.get()) {
                // Added before play so that the end of the effect cannot be missed. The timer is
                // reset inside because it keeps running during stage 1, and stage 2 would
                // otherwise start part of the way up.
                e->firstParticleFinished.push_back([this] {
                    setText(txtStep(), "2");
                    timer = 0;
                    _currentStage = 2;
                });
                e->play();
            }
        } else {
            SetValue1(min + (max - min) * std::clamp(a, 0.f, 1.f));
        }
    } else if (_currentStage == 2) {
        if (a >= 1) {
            SetValue2(max);
            show(heart(), true);
            _currentStage = 3;
            if (auto *e = effect2.get()) {
                e->firstParticleFinished.push_back([this] {
                    setText(txtStep(), "3");
                    intervalTimer = 0;
                    _currentStage = 4;
                });
                e->play();
            }
        } else {
            // With min 0.2 and max 0.8, half the duration gives 0.5.
            SetValue2(min + (max - min) * std::clamp(a, 0.f, 1.f));
        }
    } else if (_currentStage == 4) {
        intervalTimer += dt;
        if (intervalTimer >= intervalTime) {
            // The old callbacks have to go before stage 0 begins a new round and adds its own.
            StopEffects();
            ResetDemo();
        }
    }
}

bool PlayerLevelHelpPage::OnMobileNativeBackEvent() {
    OnCloseClick();
    return false;
}

void PlayerLevelHelpPage::OnCloseClick() {
    // Covers the back key as well, which also comes through here.
    if (!_canClosePage) return;
    svc().PlaySound("sfx_ui_common_page_close");
    svc().ClosePage(static_cast<int>(UIPageId::PlayerLevelHelpPage));
}

// Restores the starting state for the next opening but keeps _playedFadeAnim.
void PlayerLevelHelpPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    StopEffects();
    SetValue1(0);
    SetValue2(0);
    show(clickHint.get(), false);
    show(heart(), false);
    timer = 0;
    intervalTimer = 0;
    _currentStage = 0;
    canvasGroupsAnimOver = false;
    setText(txtStep(), "1");
}

void PlayerLevelHelpPage::describe(engine::data::Describe<PlayerLevelHelpPage> &d) {
    using T = PlayerLevelHelpPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("btnClose", &T::btnClose).field("canvasGroups", &T::canvasGroups).field("effect1", &T::effect1)
        .field("effect2", &T::effect2).field("clickHint", &T::clickHint).field("duration", &T::duration)
        .field("min", &T::min).field("max", &T::max).field("intervalTime", &T::intervalTime);
}

} // namespace AppLogic
