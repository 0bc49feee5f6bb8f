/*
 * Keeps a layer's open pages in a vector whose last entry is the top, and the layer's canvas,
 * modal and animation state. Each question about pages walks the vector and tests the Refs, so
 * nothing has to be told when a page is destroyed. HoldsId, GoneIds and DropGone work on the
 * stored ids instead, which outlive the pages. UILayer only points at its stack and canvas, both
 * handed over in Init.
 */
#include "game/ui/framework/UIStack.h"

#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIPage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Nerith::LightWeightUI {

UIPage* UIStack::Iterator::operator*() const { return at_->page.get(); }

// Stops at end_, so a stack whose pages are all gone has begin() equal to end().
void UIStack::Iterator::skip() {
    while (at_ != end_ && !at_->page) ++at_;
}

int UIStack::Count() const {
    int n = 0;
    for (auto& e : pages_) n += static_cast<bool>(e.page);
    return n;
}

// The index counts down on existing pages only. With [A, gone, B] and i = 1, A lowers i to 0, the
// gone entry leaves it, and B is returned. Negative or too large an index throws.
UIPage* UIStack::operator[](int i) const {
    for (auto& e : pages_)
        if (e.page && i-- == 0) return e.page.get();
    throw std::out_of_range("UIStack: no page at that index");
}

void UIStack::Push(UIPage* page) {
    // The id is copied out because it can't be read from the page once that is destroyed. A page
    // pushed twice gets two entries.
    if (page) pages_.push_back({page->ID, engine::Ref<UIPage>(page)});
}

UIPage* UIStack::Pop() {
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (UIPage* p = it->page.get()) {
            // A reverse iterator's base() is one past its element, hence the next. In [A, B,
            // gone], B is erased at index 1 and the gone entry above it stays.
            pages_.erase(std::next(it).base());
            return p;
        }
    return nullptr;
}

UIPage* UIStack::PeekTop() const {
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (UIPage* p = it->page.get()) return p;
    return nullptr;
}

bool UIStack::Remove(UIPage* page) {
    // Without this test null would match a gone entry, whose Ref also reads null.
    if (!page) return false;
    auto it = std::find_if(pages_.begin(), pages_.end(), [page](const Entry& e) { return e.page.get() == page; });
    if (it == pages_.end()) return false;
    pages_.erase(it);
    return true;
}

// The null test matters on an empty stack, where PeekTop is null too.
bool UIStack::IsTop(const UIPage* page) const { return page && PeekTop() == page; }

bool UIStack::Contains(const UIPage* page) const {
    return page && std::any_of(pages_.begin(), pages_.end(), [page](const Entry& e) { return e.page.get() == page; });
}

bool UIStack::HoldsId(UIPageId id) const {
    return std::any_of(pages_.begin(), pages_.end(), [id](const Entry& e) { return e.id == id; });
}

std::vector<UIPageId> UIStack::GoneIds() const {
    std::vector<UIPageId> out;
    for (auto& e : pages_)
        if (!e.page) out.push_back(e.id);
    return out;
}

// An existing page with the same id keeps its entry.
void UIStack::DropGone(UIPageId id) {
    std::erase_if(pages_, [id](const Entry& e) { return !e.page && e.id == id; });
}

// Canvas must not be null. Until this has run, SetLayerInteractable has no canvas group and does
// nothing.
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
    // Set before the callback, which can then read the new value. The callback runs even when the
    // value did not change.
    IsModal = modal;
    if (OnLayerModalChange) OnLayerModalChange();
}

void UILayer::SetLayerInteractable(bool interactable) {
    if (LayerCanvasGroup) LayerCanvasGroup->interactable = interactable;
}

void UILayer::HandleAnimClash(UIPage* page) {
    if (!page) return;
    auto it = animatingPages.find(page->instanceId());
    if (it == animatingPages.end()) return;
    // Cancelled before the erase, which destroys the source.
    it->second.cancel();
    animatingPages.erase(it);
}

} // namespace Nerith::LightWeightUI
