/*
 * Plays a page's open and close sounds from its before hooks and answers lookups of its canvas
 * group, tags and the configured layer names.
 */
#include "game/ui/framework/UIPage.h"

#include "game/framework/audio/AudioManager.h"
#include "game/ui/framework/UIConfig.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Nerith::LightWeightUI {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

void UIPage::OnOpenBefore() {
    UIObject::OnOpenBefore();
    for (auto clip : VFXPlayedWhenOpen) AudioManager::PlaySound(clip, std::nullopt, false, true);
}

void UIPage::OnCloseBefore() {
    UIObject::OnCloseBefore();
    if (IsPlayCloseSound) AudioManager::PlaySound(AudioClipName::sfx_ui_common_page_close, std::nullopt, false, true);
}

engine::CanvasGroup* UIPage::CanvasGroup() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!canvasGroup) canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    return canvasGroup.get();
}

bool UIPage::HasTag(UIPageTag tag) const {
    return std::find(PageTags.begin(), PageTags.end(), tag) != PageTags.end();
}

// Follows configuration order, whereas the manager's layer stack is sorted by SortingOrder.
std::vector<std::string> UIPage::GetLayerEnumerable() {
    std::vector<std::string> names;
    for (auto& l : UIConfig::Current().LayerSetting) names.push_back(l.LayerName);
    return names;
}

} // namespace Nerith::LightWeightUI
