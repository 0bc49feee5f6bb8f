#pragma once
// A named node of a scene: one transform (always the first component) plus other components. The world
// owns every game object; code keeps Ref<T> across frames and raw pointers only within a call.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    // Null when the transform is a plain one.
    RectTransform* rectTransform() const { return rect_; }

    // Wired event calls may name "SetActive".
    static void describe(data::Describe<GameObject>& d) { d.method("SetActive", &GameObject::setActive); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    int layer = 0;
    std::string tag = "Untagged";

    Scene* scene() const;
    World& world() const { return *world_; }
    // Slash path from the root, for logs and dumps.
    std::string path() const;
    // Whether path() would give `p`, read from the leaf up without building it.
    bool hasPath(std::string_view p) const;
    // Destroy requested (carried out at the end of the current phase).
    bool destroyPending() const { return destroyPending_; }

    template <class T> T* addComponent();
    template <class T> T* getComponent() const;
    template <class T> T* getOrAddComponent() {
        if (T* c = getComponent<T>()) return c;
        return addComponent<T>();
    }
    template <class T> void getComponents(std::vector<T*>& out) const;
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        getComponents(out);
        return out;
    }
    // Self first, then children depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren(includeInactive, out);
        return out;
    }
    // Self, then ancestors.
    template <class T> T* getComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int componentIndex(const Component* c) const;
    // Adds an already made component (used by loaders that make components by type name).
    Component* addComponentObject(std::unique_ptr<Component> component);

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, bool rect);
    void replaceTransform(std::unique_ptr<Transform> t);

    World* world_;
    Transform* transform_ = nullptr;
    RectTransform* rect_ = nullptr;   // transform_ when it is a rect transform (asked every frame)
    Scene* scene_ = nullptr;   // set on roots; children take their root's
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

template <class T> T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (T* t = dynamic_cast<T*>(transform_)) return t;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        replaceTransform(std::move(owned));
        return raw;
    } else {
        return static_cast<T*>(addComponentObject(std::make_unique<T>()));
    }
}

namespace detail {
// What dynamic_cast<T*> answers for each dynamic type, worked out once: a cast compares type names up the
// whole class chain, and per-frame walks ask it of every component of every object. A slot packs the
// type_info's address (user-space addresses fit 48 bits) with the T's offset inside the object and
// whether it is one, in one word, so a racing write costs a cast again, never a wrong answer.
template <class T> inline std::atomic<std::uint64_t> castSlots[64]{};
} // namespace detail

// dynamic_cast<T*>(c), answered from the slots after the first time for c's dynamic type.
template <class T> T* componentCast(Component* c) {
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    auto& slot = detail::castSlots<T>[(key >> 4) % 64];
    const std::uint64_t seen = slot.load(std::memory_order_relaxed);
    if (key < (1ull << 48) && (seen & ((1ull << 48) - 1)) == key) {
        if (!(seen >> 63)) return nullptr;
        const auto offset = static_cast<std::int16_t>(static_cast<std::uint16_t>((seen >> 48) & 0x7fff) << 1) >> 1;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    T* t = dynamic_cast<T*>(c);
    const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
    if (key < (1ull << 48) && offset >= -(1 << 14) && offset < (1 << 14))
        slot.store(key | (static_cast<std::uint64_t>(offset & 0x7fff) << 48) | (t ? 1ull << 63 : 0), std::memory_order_relaxed);
    return t;
}
template <class T> const T* componentCast(const Component* c) { return componentCast<T>(const_cast<Component*>(c)); }

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T> void GameObject::getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_->children()) {
        GameObject& g = c->gameObject();
        if (!includeInactive && !g.activeSelf()) continue;
        if (T* t = g.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> void GameObject::getComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy()) return;
    getComponents(out);
    for (Transform* c : transform_->children()) {
        GameObject& g = c->gameObject();
        if (!includeInactive && !g.activeSelf()) continue;
        g.getComponentsInChildren(includeInactive, out);
    }
}

template <class T> T* GameObject::getComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy()) continue;
        if (T* c = g.getComponent<T>()) return c;
    }
    return nullptr;
}

} // namespace engine
