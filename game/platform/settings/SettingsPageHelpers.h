#pragma once
// Helpers the settings page files share.
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include <type_traits>

namespace AppLogic {
namespace {

template <class T> void show(const engine::Ref<T> &r, bool on) {
    if (T *c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->setActive(on);
        else
            c->gameObject().setActive(on);
    }
}

} // namespace
} // namespace AppLogic
