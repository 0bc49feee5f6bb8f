#pragma once
// Whether an object, or a component's object, shows on screen: active itself and under active parents.
#include "engine/scene/GameObject.h"
#include "engine/object/Object.h"

#include <type_traits>

namespace pages::kit {

inline bool shown(const engine::GameObject *o) { return o && o->activeInHierarchy(); }
template <class T> bool shown(const engine::Ref<T> &r) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return shown(r.get());
    else
        return r && shown(&r->gameObject());
}

} // namespace pages::kit
