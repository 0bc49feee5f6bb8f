#include "game/ui/framework/UIStack.h"

#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIPage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Nerith::LightWeightUI {

UIPage* UIStack::Pop() {
    if (pages_.empty()) return nullptr;
    UIPage* p = pages_.back();
    pages_.pop_back();
    return p;
}

bool UIStack::Remove(UIPage* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return false;
    pages_.erase(it);
    return true;
}

bool UIStack::IsTop(const UIPage* page) const {
    return !pages_.empty() && page && &pages_.back()->gameObject() == &page->gameObject();
}

bool UIStack::Contains(const UIPage* page) const {
    return std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

void UILayer::Init(const UILayerConfig& config, UIStack* stack, engine::Canvas* canvas) {
    LayerRootCanvas = canvas;
    LayerName = config.LayerName;
    IsPageLayer = config.isPageLayer;
    pageStack = stack;
    LayerBase = config.SortingOrder;
    animatingPages.clear();
    canvas->overrideSorting = true;
    canvas->sortingOrder = config.SortingOrder;
    LayerCanvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    LayerCanvasGroup->interactable = true;
}

void UILayer::SetLayerModal(bool modal) {
    IsModal = modal;
    if (OnLayerModalChange) OnLayerModalChange();
}

void UILayer::SetLayerInteractable(bool interactable) {
    if (LayerCanvasGroup) LayerCanvasGroup->interactable = interactable;
}

void UILayer::HandleAnimClash(UIPage* page) {
    auto it = animatingPages.find(page);
    if (it == animatingPages.end()) return;
    it->second.cancel();
    animatingPages.erase(it);
}

} // namespace Nerith::LightWeightUI
