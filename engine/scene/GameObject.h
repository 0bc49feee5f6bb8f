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
// Dynamic types known not to be a T, by their type_info's address: a failing dynamic_cast compares type
// names all the way up the class chain, and per-frame walks ask it of every component of every object.
// An entry only ever holds a type that is not a T, so a racing write costs a cast, never a wrong answer.
template <class T> inline std::atomic<const std::type_info*> notA[32]{};

template <class T> T* componentAs(Component* c) {
    const std::type_info* dyn = &typeid(*c);
    auto& slot = notA<T>[(reinterpret_cast<std::uintptr_t>(dyn) >> 4) % 32];
    if (slot.load(std::memory_order_relaxed) == dyn) return nullptr;
    if (auto* t = dynamic_cast<T*>(c)) return t;
    slot.store(dyn, std::memory_order_relaxed);
    return nullptr;
}
} // namespace detail

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> void GameObject::getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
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
