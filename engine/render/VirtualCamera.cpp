#include "engine/render/VirtualCamera.h"

#include "engine/render/CameraBoundaries.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {
struct VirtualCameras {
    std::vector<VirtualCamera*> enabled;   // in enabling order
};
VirtualCameras& cams() { return Engine::current().service<VirtualCameras>(); }

VirtualCamera* liveIn(const VirtualCameras& list) {
    VirtualCamera* best = nullptr;
    for (auto* c : list.enabled)
        if (!best || c->priority >= best->priority) best = c;
    return best;
}

struct CameraBrains {
    std::vector<CameraBrain*> enabled;
    // Made first, so it outlives the brains: the frame reads it without looking it up.
    VirtualCameras* cameras = nullptr;
    StepHandle step;
    CameraBrains() {
        cameras = &cams();
        step = Engine::current().addSystem(FramePoint::TweensLate, "camera brains", [this] {
            // A brain's apply changes no list: walked in place, by index all the same, so the frame
            // allocates nothing here.
            for (std::size_t i = 0; i < enabled.size(); ++i) enabled[i]->apply(liveIn(*cameras));
        });
    }
};
CameraBrains& brains() { return Engine::current().service<CameraBrains>(); }
} // namespace

void CameraBrain::onEnable() {
    auto& list = brains().enabled;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CameraBrain::onDisable() {
    active_ = nullptr;
    if (!Engine::exists()) return;
    std::erase(brains().enabled, this);
}

void CameraBrain::apply() { apply(VirtualCamera::live()); }

void CameraBrain::apply(VirtualCamera* v) {
    active_ = v;
    if (!v) return;   // no virtual camera live: the camera is not looked up
    if (!world_) world_ = &gameObject().world();
    const std::uint64_t version = world_->structureVersion();
    if (cameraAt_ != version) {
        camera_ = getComponent<Camera>();
        cameraAt_ = version;
    }
    Camera* cam = camera_;
    if (!cam || !v->isAlive()) return;
    // The pair posed last, with no object made or destroyed since, are those objects still: their transforms are
    // the chains' first nodes, checked without reading either object's transform.
    const bool kept = posedAt_ == version && posedFrom_ == v && posedTo_ == cam && fromChain_.count != 0;
    if (!kept || !fromChain_.holds(*fromChain_.nodes[0]) || !toChain_.holds(*toChain_.nodes[0])) {
        const Transform& from = v->transform();
        Transform& to = cam->transform();
        to.setPosition(from.position());
        to.setRotation(from.rotation());
        posedAt_ = version;
        posedFrom_ = v;
        posedTo_ = cam;
        if (!fromChain_.take(from) || !toChain_.take(to) || fromChain_.sharesNodeWith(toChain_))
            fromChain_.count = toChain_.count = 0;
    }
    cam->orthographic = v->lens.orthographic;
    cam->orthographicSize = v->lens.orthographicSize;
    cam->fieldOfView = v->lens.fieldOfView;
    cam->nearClip = v->lens.nearClip;
    cam->farClip = v->lens.farClip;
}

VirtualCamera* VirtualCamera::live() { return liveIn(cams()); }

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
    r.add<engine::CameraBrain>("CameraBrain");
    r.add<engine::CameraBoundaries>("CameraBoundaries");
    r.add<engine::SelectableObject>("SelectableObject");
    r.add<engine::SelectByFinger>("SelectByFinger");
 }

namespace {
const bool s_cameraTypesRegistered = (hh_engine_render_cameras_register(), true);
const engine::RuntimeInit s_cameraTypesRegistration(engine::StartupHook::SubsystemRegistration, "virtual camera types", &hh_engine_render_cameras_register);
} // namespace
