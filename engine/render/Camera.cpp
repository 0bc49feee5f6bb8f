#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/SameBits.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
void render::registerTypes(data::TypeRegistry& registry) {
    registry.addEnum<CameraClear>(
        {{"SolidColor", CameraClear::SolidColor}, {"Depth", CameraClear::Depth}, {"Nothing", CameraClear::Nothing}});
    registry.add<Camera>("Camera");
    registry.add<MeshFilter>("MeshFilter");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

namespace {

struct CameraRegistry {
    std::vector<Camera*> enabled;
    ~CameraRegistry();
};
// The last engine's registry, so the markers' and the rig's many asks for the main camera skip the service
// lookup. Forgotten with the registry: an engine made where a gone one stood finds its own.
const Engine* s_registryOf = nullptr;
CameraRegistry* s_registry = nullptr;
CameraRegistry::~CameraRegistry() {
    if (s_registry != this) return;
    s_registry = nullptr;
    s_registryOf = nullptr;
}
[[gnu::noinline]] CameraRegistry& lookUpRegistry(Engine& e) {
    s_registry = &e.service<CameraRegistry>();
    s_registryOf = &e;
    return *s_registry;
}
inline CameraRegistry& registry() {
    Engine& e = Engine::current();
    if (&e == s_registryOf) [[likely]] return *s_registry;
    return lookUpRegistry(e);
}
} // namespace

Camera* Camera::main() {
    // The markers ask for it several times a frame: the tag compared in line.
    static constexpr std::string_view kTag = "MainCamera";
    for (auto* c : registry().enabled) {
        const std::string& tag = c->gameObject().tag;
        if (tag.size() == kTag.size() && sameBytes(tag.data(), kTag.data(), kTag.size())) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return registry().enabled; }

void Camera::onEnable() { registry().enabled.push_back(this); }

void Camera::onDisable() {
    if (!Engine::exists()) return;
    auto& list = registry().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {
// One clock for every camera's view, so a stamp names one view of one camera.
std::uint64_t s_viewClock = 0;

std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
void bitsOf(const Rect& r, std::uint64_t (&out)[2]) {
    static_assert(sizeof(Rect) == sizeof out);
    std::memcpy(out, &r, sizeof out);
}
} // namespace

inline bool Camera::inputsHold() const {
    const ViewInputs& k = kept_;
    if (!k.chain.holds(transform())) return false;
    if (k.lens[0] != (orthographic ? 1u : 0u) || k.lens[1] != bitsOf(orthographicSize) ||
        k.lens[2] != bitsOf(fieldOfView) || k.lens[3] != bitsOf(nearClip) || k.lens[4] != bitsOf(farClip))
        return false;
    std::uint64_t vp[2];
    bitsOf(viewport, vp);
    if (vp[0] != k.viewport[0] || vp[1] != k.viewport[1]) return false;
    if (const RenderTexture* target = targetTexture.get())
        return target == k.target && target->width == k.width && target->height == k.height;
    if (k.target) return false;
    // The screen kept with its engine: the lookup is most of the check otherwise.
    if (&Engine::current() != k.engine) return false;
    return k.screen->width == k.width && k.screen->height == k.height;
}

void Camera::keepInputs() const {
    ViewInputs& k = kept_;
    if (!k.chain.take(transform())) return;
    k.lens[0] = orthographic ? 1u : 0u;
    k.lens[1] = bitsOf(orthographicSize);
    k.lens[2] = bitsOf(fieldOfView);
    k.lens[3] = bitsOf(nearClip);
    k.lens[4] = bitsOf(farClip);
    bitsOf(viewport, k.viewport);
    k.target = targetTexture.get();
    if (k.target) {
        k.width = k.target->width;
        k.height = k.target->height;
    } else {
        k.engine = &Engine::current();
        k.screen = &screen();
        k.width = k.screen->width;
        k.height = k.screen->height;
    }
}

const CameraView& Camera::view() const {
    if (inputsHold()) return view_;
    const CameraView v{transform().localToWorld(), orthographic, orthographicSize, fieldOfView,
                       nearClip,                   farClip,      viewport,         pixelRect()};
    if (viewStamp_ == 0 || !(v == view_)) viewStamp_ = ++s_viewClock;
    view_ = v;
    keepInputs();
    return view_;
}

std::uint64_t Camera::viewStamp() const {
    // The markers and the rig ask for the stamp of an unchanged view several times a frame: the check alone.
    if (!inputsHold()) view();
    return viewStamp_;
}

Rect Camera::pixelRect() const {
    if (const RenderTexture* t = targetTexture.get())
        return {viewport.x * t->width, viewport.y * t->height, viewport.width * t->width, viewport.height * t->height};
    const auto& s = screen();
    return {viewport.x * s.width, viewport.y * s.height, viewport.width * s.width, viewport.height * s.height};
}

float Camera::widthToHeight() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

mat4 Camera::projectionMatrix() const {
    float aspect = widthToHeight();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

mat4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z (right-handed), while the camera's transform looks down +z.
    mat4 flip = glm::scale(mat4(1.f), vec3(1, 1, -1));
    return flip * transform().worldToLocal();
}

vec3 Camera::worldToViewportPoint(vec3 world) const {
    vec4 view = worldToCameraMatrix() * vec4(world, 1);
    vec4 clip = projectionMatrix() * view;
    vec3 ndc = clip.w != 0 ? vec3(clip) / clip.w : vec3(clip);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

vec3 Camera::viewportToWorldPoint(vec3 vp) const {
    float distance = vp.z;
    vec2 ndc{vp.x * 2 - 1, vp.y * 2 - 1};
    vec3 local;
    if (orthographic) {
        float h = orthographicSize, w = h * widthToHeight();
        local = {ndc.x * w, ndc.y * h, distance};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndc.x * t * widthToHeight() * distance, ndc.y * t * distance, distance};
    }
    return vec3(transform().localToWorld() * vec4(local, 1));
}

vec3 Camera::worldToScreenPoint(vec3 world) const {
    vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

vec3 Camera::screenToWorldPoint(vec3 s) const {
    Rect r = pixelRect();
    vec3 vp{r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
    return viewportToWorldPoint(vp);
}

Ray Camera::viewportPointToRay(vec2 vp) const {
    vec3 a = viewportToWorldPoint({vp.x, vp.y, nearClip});
    vec3 b = viewportToWorldPoint({vp.x, vp.y, nearClip + 1});
    return {a, glm::normalize(b - a)};
}

Ray Camera::screenPointToRay(vec2 s) const {
    Rect r = pixelRect();
    return viewportPointToRay({r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0});
}

} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_render_register() { engine::render::registerTypes(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_engine_render_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "render types", &hh_engine_render_register);
} // namespace
