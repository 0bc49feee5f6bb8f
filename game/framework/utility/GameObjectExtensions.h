/*
 * Offers component lookup from a game object, a transform or any component; GetOrAddComponent may
 * add the component to the owning game object, while HasComponent only looks and changes nothing.
 */
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Nerith::Framework {

namespace GameObjectExtensions {
template <class T> T* GetOrAddComponent(engine::GameObject& go) { return go.getOrAddComponent<T>(); }
} // namespace GameObjectExtensions

namespace TransformExtensions {
template <class T> T* GetOrAddComponent(engine::Transform& t) { return t.gameObject().getOrAddComponent<T>(); }
template <class T> bool HasComponent(const engine::Component& c) { return c.gameObject().getComponent<T>() != nullptr; }
} // namespace TransformExtensions

} // namespace Nerith::Framework
