#pragma once
// The selected zone's or facility's current art glows: a translucent copy of its meshes, drawn with one
// shared material whose alpha breathes, shown over the model. A copy is built once per art object and kept
// until the next level entry.
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace AppLogic {

// A zone or facility controller as the highlight sees it.
class HighlightArtOwner {
public:
    virtual ~HighlightArtOwner() = default;
    virtual void GetCurrentLevelArtObjs(std::vector<engine::GameObject *> &outArtList) const = 0;
    // Facilities only: a built one glows in the normal colour.
    virtual bool IsHighlightOwnerBuilt() const { return false; }
    virtual std::string HighlightOwnerName() const = 0;
};

struct ModelHighlightSettings {
    engine::Material *Material = nullptr; // the shared highlight material; none shows nothing
    engine::Color ModelHighlightColor{1, 1, 1, 1};
    engine::Color BuildFacilityModelHighlightColor{1, 1, 1, 1};
    float ModelHighlightAlpha = 0.05f;
    float ModelHighlightBreathInterval = 0.8f;
    std::vector<std::string> NeedModelHighlightShaderList;
    int Layer = 0; // the scene layer of the copies
};

struct ModelHighlightPreviewState {
    engine::Ref<engine::GameObject> PreviewTarget;
    engine::Ref<engine::GameObject> Preview; // one child per copied mesh
    void SetActive(bool active) const;
};

class ModelHighlightPreview {
public:
    static constexpr float kTowardsCamera = 0.15f;

    // Filled by the composition root before Init.
    static ModelHighlightSettings &Settings();
    static void Init();
    static void HighlightDevZoneCurrentArtModel(const HighlightArtOwner *devZone);
    static void HighlightFacilityCurrentArtModel(const HighlightArtOwner *facility);
    static void Show(engine::GameObject *previewTarget, bool isHideLast, bool isUnBuildFacility);
    static void HideAll();
    static void Resets();
    static void Update() {}

    static int CachedCount();
    static int ShownCount();
    static const ModelHighlightPreviewState *Find(const engine::GameObject *previewTarget);
    static engine::GameObject *PreviewRoot();
    // The shader name reduced to its file name without directory or extension.
    static std::string ShaderKey(const std::string &shaderName);
};

} // namespace AppLogic
