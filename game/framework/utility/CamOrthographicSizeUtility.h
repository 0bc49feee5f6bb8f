#pragma once
// Fits an orthographic camera to the screen: it shows targetWidth world units across a screen of the
// reference size, scaled by the screen's short side against the reference. Nothing runs it on its own.
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace Nerith::Framework {

class CamOrthographicSizeUtility : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _camera;
    float standardWidth = 1080; // reference screen, pixels
    float standardHeight = 2160;
    float targetWidth = 10; // world units across

    // Sets the camera's orthographic size for the current screen; nothing without a camera.
    void UpdateCamSize();

    static void describe(engine::data::Describe<CamOrthographicSizeUtility> &d);
    // Makes the component known to scenes and templates (idempotent).
    static void RegisterTypes(engine::data::TypeRegistry &registry);
};

} // namespace Nerith::Framework
