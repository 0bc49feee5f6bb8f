/*
 * Drives the help page from update() with two independent clocks. _animSequence times the one-off
 * fade of the steps and unlocks closing at its end, while loopTimer and isHolding run the
 * demonstration bar for as long as the page is updated. OnOpenBefore restarts both, so a page
 * opened again begins from the first step.
 */
#include "game/tenant/progresspages/ExpCardHelpPage.h"

#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/ui/UiEffects.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <algorithm>
#include <cstdio>

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

void ExpCardHelpPage::OnCreate() {
    UIPage::OnCreate();
    FindWidget(*this, m_slicedExpProcessBeforeUse, "Main/Bar/m_slicedExpProcessBeforeUse");
    FindWidget(*this, m_slicedExpProcessAfterUse, "Main/Bar/m_slicedExpProcessAfterUse");
    FindWidget(*this, m_txtExpProcess, "Main/Bar/m_txtExpProcess");
    if (auto *b = _btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "expHelp.close"}, [this] { OnBtnCloseClick(); }});
    _canClosePage = false;
}

void ExpCardHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    ResetLoopState();
    PlayAnim();
}

// Locks closing again and makes all steps transparent; update() does the fading once the clock is
// set to 0.
void ExpCardHelpPage::PlayAnim() {
    _canClosePage = false;
    _animSequence.reset();
    for (auto &g : _canvasGroups)
        if (auto *group = g.get()) group->alpha = 0;
    _animSequence = 0.0f;
}

void ExpCardHelpPage::ApplyValue(float value) {
    if (auto *t = m_txtExpProcess.get()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f%%(+%.0f)%%", static_cast<double>(min * 100), static_cast<double>(value * 100));
        t->setText(buf);
    }
    // The first bar stays at min as the fixed starting point; only the second follows value.
    if (auto *i = m_slicedExpProcessBeforeUse.get()) i->setFillAmount(min);
    if (auto *i = m_slicedExpProcessAfterUse.get()) i->setFillAmount(value);
}

void ExpCardHelpPage::PlayStarAnimation() {
    auto *stars = TenantStarUnitRef.get();
    if (!stars) return;
    // Sets up three full stars and resets them before the clips start, since the previous round
    // has left them in their final state.
    stars->SetData(3, 3);
    stars->ResetState();
    for (int i = 0; i < 3 && i < static_cast<int>(stars->talentStarUnitList.size()); ++i) {
        auto *star = stars->talentStarUnitList[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        if (auto *anim = star->anime.get()) anim->ForwardPlay(TenantStarItem::ShowClip);
        if (auto *shiny = star->shiny.get())
            if (auto *shine = shiny->getComponent<engine::Shine>()) shine->play();
    }
}

void ExpCardHelpPage::ResetLoopState() {
    isHolding = false;
    loopTimer = 0;
    ApplyValue(min);
}

void ExpCardHelpPage::OnBtnCloseClick() {
    // The native back event ends up here too, so this one test holds back both ways of closing.
    if (!_canClosePage) return;
    ProgressPageServices::Get().PlaySound("sfx_ui_common_page_close");
    ProgressPageServices::Get().ClosePage(UIPageId::ExpCardHelpPage, true);
}

void ExpCardHelpPage::update() {
    const float dt = engine::time().deltaTime;
    if (_animSequence) {
        // One step after another, each fading in over half a second.
        *_animSequence += dt;
        const float t = *_animSequence;
        for (std::size_t i = 0; i < _canvasGroups.size(); ++i) {
            auto *group = _canvasGroups[i].get();
            if (!group) continue;
            const float start = StepFadeSeconds * static_cast<float>(i);
            // Step i starts at 0.5 * i seconds. At 0.75 the first step is at 1, the second at 0.5
            // and the third, whose raw value is negative, is clamped to 0.
            group->alpha = std::clamp((t - start) / StepFadeSeconds, 0.0f, 1.0f);
        }
        // Three steps end at 1.5 seconds. Without any steps the limit is 0, so the first update
        // already allows closing.
        if (t >= StepFadeSeconds * static_cast<float>(_canvasGroups.size())) {
            _animSequence.reset();
            _canClosePage = true;
        }
    }
    loopTimer += dt;
    float value = max;
    if (!isHolding) {
        // A play duration of 0 or less counts as finished at once, which avoids dividing by it.
        const float t = playDuration > 0 ? loopTimer / playDuration : 1.0f;
        if (t >= 1) {
            loopTimer = 0;
            isHolding = true;
            // Runs once per round, in the update in which the bar becomes full.
            PlayStarAnimation();
        } else {
            // With min 0.2, max 1 and a duration of 2, one second gives 0.6.
            value = std::clamp(min + (max - min) * t, 0.0f, 1.0f);
        }
    } else if (loopTimer >= holdDuration) {
        isHolding = false;
        loopTimer = 0;
    }
    ApplyValue(value);
}

void ExpCardHelpPage::describe(engine::data::Describe<ExpCardHelpPage> &d) {
    using P = ExpCardHelpPage;
    d.base<UIPage>()
        .field("TenantStarUnit", &P::TenantStarUnitRef)
        .field("_canvasGroups", &P::_canvasGroups)
        .field("_btnClose", &P::_btnClose)
        .field("min", &P::min)
        .field("max", &P::max)
        .field("playDuration", &P::playDuration)
        .field("holdDuration", &P::holdDuration);
}

} // namespace AppLogic
