#pragma once
// One focus-page view per page object, made on first use; views of pages that are gone are dropped.
#include <map>
#include <memory>

namespace AppLogic {

template <class View, class Page> View *FocusPageViewOf(Page *page) {
    if (!page) return nullptr;
    static std::map<int, std::unique_ptr<View>> views;
    for (auto it = views.begin(); it != views.end();)
        it = it->second->Page() ? std::next(it) : views.erase(it);
    auto &slot = views[page->instanceId()];
    if (!slot || slot->Page() != page) slot = std::make_unique<View>(*page);
    return slot.get();
}

} // namespace AppLogic
