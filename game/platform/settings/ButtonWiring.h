#pragma once
// Adds a click action to a page's button when the template has it.
#include "engine/ui/Selectable.h"

#include <functional>

namespace AppLogic {

inline void wire(const engine::Ref<engine::Button> &b, std::function<void()> f) {
    if (auto *btn = b.get())
        btn->onClick.addListener(std::move(f));
}

} // namespace AppLogic
