#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
struct VirtualCameras {
    std::vector<VirtualCamera*> enabled;   // in enabling order
};
VirtualCameras& cams() { return Engine::current().service<VirtualCameras>(); }

void registerTypes() {
    auto& r = data::TypeRegistry::instance();
    r.add<VirtualCamera>("VirtualCamera");
    r.add<SelectByFinger>("SelectByFinger");
}
const bool s_types = (registerTypes(), true);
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
