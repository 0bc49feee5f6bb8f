#pragma once
// An exact and cheap stand-in for dynamic_cast<T*> on components, for the walks the UI makes over many
// objects: the answer for each dynamic type is worked out once (a failing dynamic_cast walks the whole
// class tree and compares type names) and then read back by the type's identity.
#include "engine/scene/GameObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::ui {

namespace detail {
struct KindSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;   // of the T inside the object
    bool is = false;
};
} // namespace detail

template <class T> T* kindCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::size_t kSlots = 128;
    static std::array<detail::KindSlot, kSlots> slots{};
    const std::type_info* type = &typeid(*c);
    std::size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
    for (std::size_t n = 0; n < kSlots; ++n, h = (h + 1) & (kSlots - 1)) {
        detail::KindSlot& s = slots[h];
        if (s.type == type) return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
        if (!s.type) {
            T* t = dynamic_cast<T*>(c);
            s.type = type;
            s.is = t != nullptr;
            s.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}

template <class T> const T* kindCast(const Component* c) { return kindCast<T>(const_cast<Component*>(c)); }

// The first component of g that is a T, as g.getComponent<T>() (the transform, first, is left out).
template <class T> T* componentOf(const GameObject& g) {
    static_assert(!std::is_base_of_v<Transform, T>, "the transform is g.transform()");
    const auto& comps = g.components();
    for (std::size_t i = 1; i < comps.size(); ++i)
        if (T* t = kindCast<T>(comps[i].get())) return t;
    return nullptr;
}

} // namespace engine::ui
