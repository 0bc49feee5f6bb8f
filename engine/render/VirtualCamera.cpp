#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
struct VirtualCameras {
    std::vector<VirtualCamera*> enabled;   // in enabling order
};
VirtualCameras& cams() { return Engine::current().service<VirtualCameras>(); }
} // namespace

VirtualCamera* VirtualCamera::live() {
    VirtualCamera* best = nullptr;
    for (auto* c : cams().enabled)
        if (!best || c->priority >= best->priority) best = c;
    return best;
}

void VirtualCamera::onEnable() { cams().enabled.push_back(this); }

void VirtualCamera::onDisable() {
    if (!Engine::exists()) return;
    auto& list = cams().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_render_cameras_register() { 
    auto& r = engine::data::TypeRegistry::instance();
    r.add<engine::VirtualCamera>("VirtualCamera");
    r.add<engine::SelectableObject>("SelectableObject");
    r.add<engine::SelectByFinger>("SelectByFinger");
 }

namespace {
const bool s_cameraTypesRegistered = (hh_engine_render_cameras_register(), true);
const engine::RuntimeInit s_cameraTypesRegistration(engine::StartupHook::SubsystemRegistration, "virtual camera types", &hh_engine_render_cameras_register);
} // namespace
