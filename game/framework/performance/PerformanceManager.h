#pragma once
// Applies the player's quality level and target frame rate, picks the level of detail from the camera's
// zoom, and lowers the rendering rate after a long time without activity when on-demand rendering is on.
// Static service; its state lives with the current engine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace Nerith::Framework {

// What the manager reads of a camera: lens and pose.
struct PerformanceCameraView {
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};
using PerformanceCamera = std::function<PerformanceCameraView()>;

class PerformanceManager {
public:
    static constexpr const char* kQualityLevelKey = "PerformanceManager.QualityLevel";
    static constexpr const char* kTargetFpsIndexKey = "PerformanceManager.TargetFPSIndex";
    static constexpr float kIdleSecondsBeforeSlowRendering = 9999;

    static void Init();
    static void SetQualityLevel(int index, bool needPrefs);
    static void SetTargetFPS(int index);
    static int CurrQualityLevelIndex();

    // Per frame while a level runs: camera size, level of detail, on-demand rendering.
    static void Update();
    static void OnEntryLevelPost();

    static void SetCurrentCamera(PerformanceCamera camera);
    static void SetCurrentVirtualCamera(PerformanceCamera camera);

    static bool IsDemandRenderingEnable();
    static void SetDemandRenderingEnable(bool isEnable);

    static int CurrentLodLevel();
    // Hands a scene mesh level to the batch renderer.
    static void SwitchSceneMeshLod(int lod);

    // Where level-of-detail changes go: the crowd renderer's state lod and the batch renderer's level.
    static void SetCrowdLodHandler(std::function<void(int)> handler);
    static void SetSceneMeshLodHandler(std::function<void(int)> handler);
    // True while any key or button is held or a touch is down.
    static void SetInputActivityProbe(std::function<bool()> probe);
};

} // namespace Nerith::Framework
