#pragma once
// Cameras: projection between world, viewport and screen space. Orthographic and perspective.
// Rendering itself is the back end's; this is what game code asks of a camera.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/math/MathData.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformChain.h"

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class RenderTexture;
struct Screen;

// What a camera clears before it draws: colour and depth, depth alone, or nothing (it draws over).
enum class CameraClear { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;
    Rect viewport{0, 0, 1, 1};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Set, the camera draws into this texture instead of the screen.
    Ref<RenderTexture> targetTexture;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0, 0, 0, 0};

    // The first enabled camera whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Kept between calls while every input holds to the bit: the pose up the transform chain, the lens
    // fields, the viewport and the screen or target size. Valid until the next call on this camera.
    const CameraView& view() const;
    // Moves whenever view() changes value, from one clock for every camera: equal stamps, equal views.
    std::uint64_t viewStamp() const;

    // The viewport on the screen, or on the target texture when there is one.
    Rect pixelRect() const;
    float widthToHeight() const;

    vec3 worldToViewportPoint(vec3 world) const;
    vec3 viewportToWorldPoint(vec3 viewport) const;   // z: distance from the camera
    vec3 worldToScreenPoint(vec3 world) const;
    vec3 screenToWorldPoint(vec3 screen) const;
    Ray viewportPointToRay(vec2 viewport) const;
    Ray screenPointToRay(vec2 screen) const;

    mat4 projectionMatrix() const;
    mat4 worldToCameraMatrix() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(data::Describe<Camera>& d) {
        d.base<Behaviour>()
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("depth", &Camera::depth)
            .field("viewport", &Camera::viewport)
            .field("cullingMask", &Camera::cullingMask)
            .field("clearFlags", &Camera::clearFlags)
            .field("backgroundColor", &Camera::backgroundColor);
    }

private:
    // What the kept view was worked out from, bit for bit. A chain that cannot be kept is worked out on
    // every call.
    struct ViewInputs {
        TransformChain chain;   // nothing kept while empty
        std::uint32_t lens[5] = {};   // orthographic, orthographicSize, fieldOfView, nearClip, farClip
        std::uint64_t viewport[2] = {};
        const RenderTexture* target = nullptr;
        // The screen drawn on without a target, and the engine it belongs to.
        const Engine* engine = nullptr;
        const Screen* screen = nullptr;
        int width = 0, height = 0;
    };
    bool inputsHold() const;
    void keepInputs() const;
    mutable ViewInputs kept_{};
    mutable CameraView view_{};
    mutable std::uint64_t viewStamp_ = 0;
};

namespace render {
// Makes cameras authorable in scenes and templates.
void registerTypes(data::TypeRegistry& registry);
} // namespace render

} // namespace engine
