/*
 * Turns the player's stored choices and the current cameras into engine settings. Init restores
 * quality and frame rate, and the two setters change them later, ignoring a repeat of the current
 * index. Update first reads the camera size, then derives the crowd and scene levels from it, then
 * compares both cameras with the previous frame to choose the render interval. The static methods
 * share one state object, and level changes leave through handlers that may be unset.
 */
#include "game/framework/performance/PerformanceManager.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "game/framework/performance/DisplaySettings.h"
#include "game/framework/performance/PerformanceConfig.h"
#include "game/framework/prefs/GameSettingsPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Nerith::Framework {
namespace {

// The screen dims and sleeps as the device is set.
constexpr int kSleepFollowsSystem = -2;

struct State {
    PerformanceConfig* config = nullptr;
    std::vector<std::string> qualityLevels;
    // No clamped index equals -1, so the first SetQualityLevel from Init is applied and not taken
    // for a repeat.
    int qualityIndex = -1;
    // Empty until a frame rate has been applied, which is how SetTargetFPS tells restoring a
    // choice from changing it.
    std::optional<int> targetFpsIndex;
    PerformanceCamera camera, virtualCamera;
    std::optional<float> cameraSize;
    int lodLevel = 0;
    int sceneLodLevel = 0;
    bool demandRendering = false;
    std::optional<float> lastCameraSize, lastVirtualSize;
    std::optional<glm::vec3> lastCameraPosition, lastVirtualPosition;
    std::optional<glm::quat> lastCameraRotation, lastVirtualRotation;
    float lastInputTime = 0;
    std::function<void(int)> crowdLod, sceneMeshLod;
    std::function<bool()> inputActivity;
};

State& state() { return engine::service<State>(); }

// Equal when the gap is under a millionth of the larger magnitude. The tiny floor matters at zero:
// without it the test for two zeros would be 0 < 0, and they would count as different.
bool approximately(float a, float b) {
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

// One number for the zoom of either lens kind. A camera that changes from orthographic size 5 to a
// field of view of 60 therefore counts as having moved.
float lensSize(const PerformanceCameraView& v) { return v.orthographic ? v.orthographicSize : v.fieldOfView; }

// False while nothing has been recorded, so the first comparison counts as movement.
template <class T> bool same(const std::optional<T>& last, const T& now, bool (*eq)(const T&, const T&)) {
    return last && eq(*last, now);
}
bool samePosition(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) <= 0.005f; }
// For unit quaternions the dot product is the cosine of half the angle between them, so this limit
// lets through a turn of roughly 0.16 degrees.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return glm::dot(a, b) > 0.999999f; }
bool sameSize(const float& a, const float& b) { return approximately(a, b); }

// The level is the number of steps at or below the camera size. With steps {12, 20} and one mesh
// suffix, size 25 gives crowd level 2 but scene level 1, and size 12 gives 1 for both.
void updateLod(State& s) {
    if (!s.cameraSize) return;
    const auto& steps = s.config->SwitchLodFromCameraSize;
    int level = 0;
    while (level < static_cast<int>(steps.size()) && steps[level] <= *s.cameraSize) ++level;
    // Handlers hear of changes only, so one installed later gets no call until the level next
    // differs.
    if (level == s.lodLevel) return;
    s.lodLevel = level;
    if (s.crowdLod) s.crowdLod(level);
    int sceneLevel = std::min(level, static_cast<int>(s.config->MeshLodAssetSuffix.size()));
    if (sceneLevel != s.sceneLodLevel) {
        s.sceneLodLevel = sceneLevel;
        PerformanceManager::SwitchSceneMeshLod(sceneLevel);
    }
}

void updateDemandRendering(State& s) {
    // Turning the feature off while the interval is 2 must bring full rate back, so this branch
    // restores 1 on the next update.
    if (!s.demandRendering) {
        if (engine::app::renderFrameInterval != 1) engine::app::renderFrameInterval = 1;
        return;
    }
    // Both cameras are needed for the comparison; until then the interval stays as it is.
    if (!s.camera || !s.virtualCamera) return;
    PerformanceCameraView cam = s.camera(), vcam = s.virtualCamera();
    float camSize = lensSize(cam), vSize = lensSize(vcam);
    bool still = same(s.lastCameraSize, camSize, sameSize) && same(s.lastCameraPosition, cam.position, samePosition) &&
                 same(s.lastCameraRotation, cam.rotation, sameRotation) && same(s.lastVirtualSize, vSize, sameSize) &&
                 same(s.lastVirtualPosition, vcam.position, samePosition) &&
                 same(s.lastVirtualRotation, vcam.rotation, sameRotation);
    // Recorded on still frames too, so the comparison is with the frame before and not with the
    // start of the pause. A drift that stays under the limits in each frame counts as still.
    s.lastCameraSize = camSize;
    s.lastCameraPosition = cam.position;
    s.lastCameraRotation = cam.rotation;
    s.lastVirtualSize = vSize;
    s.lastVirtualPosition = vcam.position;
    s.lastVirtualRotation = vcam.rotation;

    float now = static_cast<float>(engine::time().realtimeSinceStartup());
    // The probe is asked only when the cameras are still, since movement already settles the
    // matter.
    bool activity = !still || (s.inputActivity && s.inputActivity());
    if (activity) s.lastInputTime = now;
    // The first comparison counts as activity and sets the input time, so the initial 0 is not
    // mistaken for a long idle stretch.
    bool idle = !activity && now - s.lastInputTime >= PerformanceManager::kIdleSecondsBeforeSlowRendering;
    engine::app::renderFrameInterval = idle ? 2 : 1;
}

} // namespace

void PerformanceManager::Init() {
    auto& s = state();
    s.config = PerformanceConfig::Instance();
    auto& display = DisplaySettings::Current();
    s.qualityLevels = display.qualityNames;

    // An empty list would give an upper bound of -1, and std::clamp requires the upper bound not
    // to be below the lower one.
    int lastQuality = std::max(0, static_cast<int>(s.qualityLevels.size()) - 1);
    // Without a stored choice this takes the second level, "Medium" with the default names.
    // Clamping covers a stored index from a longer list.
    int quality = std::clamp(GameSettingsPrefs::GetInt(kQualityLevelKey, 1), 0, lastQuality);
    SetQualityLevel(quality, true);

    int lastFps = std::max(0, static_cast<int>(s.config->TargetFPSList.size()) - 1);
    // Without a stored choice the last entry is used, 60 with the default list.
    int fps = std::clamp(GameSettingsPrefs::GetInt(kTargetFpsIndexKey, lastFps), 0, lastFps);
    SetTargetFPS(fps);

    display.vSyncCount = 0;   // the target frame rate governs
    engine::app::sleepTimeout = kSleepFollowsSystem;
}

void PerformanceManager::SetQualityLevel(int index, bool needPrefs) {
    auto& s = state();
    if (index == s.qualityIndex) return;
    s.qualityIndex = index;
    if (needPrefs) GameSettingsPrefs::SetInt(kQualityLevelKey, index);
    DisplaySettings::Current().setQualityLevel(index, true);
}

void PerformanceManager::SetTargetFPS(int index) {
    auto& s = state();
    if (!s.config) s.config = PerformanceConfig::Instance();
    const auto& list = s.config->TargetFPSList;
    if (list.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (s.targetFpsIndex && *s.targetFpsIndex == index) return;
    // The first call, from Init, only applies what is stored (or the default).
    if (s.targetFpsIndex) GameSettingsPrefs::SetInt(kTargetFpsIndexKey, index);
    // Must follow the check above, which reads the field to tell the first call from later ones.
    s.targetFpsIndex = index;
    engine::app::targetFrameRate = list[index];
}

int PerformanceManager::CurrQualityLevelIndex() { return state().qualityIndex; }

void PerformanceManager::Update() {
    auto& s = state();
    if (!s.config) s.config = PerformanceConfig::Instance();
    // When the camera is taken away the last size remains, so the level holds where it was.
    if (s.camera) s.cameraSize = s.camera().orthographicSize;
    updateLod(s);
    updateDemandRendering(s);
}

void PerformanceManager::OnEntryLevelPost() {}

void PerformanceManager::SetCurrentCamera(PerformanceCamera camera) { state().camera = std::move(camera); }
void PerformanceManager::SetCurrentVirtualCamera(PerformanceCamera camera) {
    state().virtualCamera = std::move(camera);
}

bool PerformanceManager::IsDemandRenderingEnable() { return state().demandRendering; }
void PerformanceManager::SetDemandRenderingEnable(bool isEnable) { state().demandRendering = isEnable; }

int PerformanceManager::CurrentLodLevel() { return state().lodLevel; }

// Does not record the level it passes on, so a level set by a direct call lasts until updateLod
// next finds a scene level different from its own record.
void PerformanceManager::SwitchSceneMeshLod(int lod) {
    auto& s = state();
    if (s.sceneMeshLod) s.sceneMeshLod(static_cast<int>(static_cast<std::uint8_t>(lod)));
}

void PerformanceManager::SetCrowdLodHandler(std::function<void(int)> handler) { state().crowdLod = std::move(handler); }
void PerformanceManager::SetSceneMeshLodHandler(std::function<void(int)> handler) {
    state().sceneMeshLod = std::move(handler);
}
void PerformanceManager::SetInputActivityProbe(std::function<bool()> probe) {
    state().inputActivity = std::move(probe);
}

} // namespace Nerith::Framework
