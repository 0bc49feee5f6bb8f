#pragma once
// Widgets a page or cell needs by name are found once, on first use, by a path below its own transform.
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace AppLogic {

template <class T> T* FindWidget(engine::Component& owner, engine::Ref<T>& cache, const char* path) {
    if (T* cached = cache.get()) return cached;
    engine::Transform* t = owner.transform().find(path);
    T* found = nullptr;
    if (t) {
        if constexpr (std::is_same_v<T, engine::GameObject>) found = &t->gameObject();
        else if constexpr (std::is_base_of_v<engine::Transform, T>) found = dynamic_cast<T*>(t);
        else found = t->gameObject().getComponent<T>();
    }
    if (!found) engine::logWarning(std::string("widget not found: ") + owner.gameObject().name + "/" + path);
    cache = found;
    return found;
}

} // namespace AppLogic
