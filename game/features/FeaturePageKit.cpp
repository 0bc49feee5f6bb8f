/*
 * Plays the shared click sound and runs the help page whose groups fade in by turns. Opening hides
 * the groups and starts a clock, update advances it and sets each alpha, and the end of the fade
 * lets the close button work.
 */
#include "game/features/FeaturePageKit.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"

#include <algorithm>

namespace AppLogic::PageKit {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

void PlayClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
}

void FadeInHelpPage::OnCreate() {
    UIPage::OnCreate();
    OnClick(_btnClose, this, "help.close", [this] { OnBtnCloseClick(); });
}

void FadeInHelpPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    _canClosePage = false;
    for (auto &g : _canvasGroups)
        if (auto *group = g.get())
            group->alpha = 0;
    // Storing 0 fills the optional, which is what starts the fade in update.
    _animSequence = 0.0f;
}

void FadeInHelpPage::OnBtnCloseClick() {
    if (!_canClosePage)
        return;
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_page_close);
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(ID), true);
}

void FadeInHelpPage::update() {
    // Tests whether a clock exists, not whether it is zero.
    if (!_animSequence)
        return;
    *_animSequence += engine::time().deltaTime;
    const float t = *_animSequence;
    // At t = 0.75 group 0 is at 1, group 1 at 0.5 and group 2 still at 0.
    for (std::size_t i = 0; i < _canvasGroups.size(); ++i)
        if (auto *group = _canvasGroups[i].get())
            group->alpha = std::clamp((t - StepFadeSeconds * static_cast<float>(i)) / StepFadeSeconds, 0.0f, 1.0f);
    // Three groups finish at 1.5 s; with none, the first update already allows closing.
    if (t >= StepFadeSeconds * static_cast<float>(_canvasGroups.size())) {
        _animSequence.reset();
        _canClosePage = true;
    }
}

void FadeInHelpPage::describe(engine::data::Describe<FadeInHelpPage> &d) {
    d.base<UIPage>()
        .field("_canvasGroups", &FadeInHelpPage::_canvasGroups)
        .field("_btnClose", &FadeInHelpPage::_btnClose);
}

} // namespace AppLogic::PageKit
