#pragma once
// One component of type T per run: found in the loaded scenes (inactive objects included) or made on a new
// object that survives scene loads. Once the application quits, Instance() gives nullptr and makes nothing.
//   class PopupLayer : public Singleton<PopupLayer> { … };   PopupLayer::Instance()
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Nerith::Framework {

namespace detail {
// Set when the engine quits, whether or not the instance is active to hear it.
struct SingletonQuit {
    bool applicationIsQuitting = false;
    engine::StepHandle hook = engine::Engine::current().addQuitListener([this] { applicationIsQuitting = true; });
};
// The class name without namespaces, as the new object's name.
inline std::string shortClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
} // namespace detail

template <class T> class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (quit().applicationIsQuitting) return nullptr;
        auto& s = engine::service<State>();
        if (T* t = s._instance.get()) return t;
        auto& world = engine::world();
        auto found = world.template findObjectsOfType<T>(true);
        if (!found.empty()) {
            s._instance = found.front();
            return found.front();
        }
        engine::GameObject* go = world.createObject(detail::shortClassName(typeid(T)));
        T* t = go->addComponent<T>();
        s._instance = t;
        world.dontDestroyOnLoad(go);
        return t;
    }
    static bool applicationIsQuitting() { return quit().applicationIsQuitting; }

    void onApplicationQuit() override { quit().applicationIsQuitting = true; }

private:
    struct State {
        engine::Ref<T> _instance;   // reads empty once the component is destroyed
    };
    static detail::SingletonQuit& quit() { return engine::service<detail::SingletonQuit>(); }
};

} // namespace Nerith::Framework
