/*
 * Computes an orthographic camera size from the screen's pixels and the camera's aspect, and
 * registers the component type both at static initialisation and at each engine start. The size is
 * computed only when UpdateCamSize is called.
 */
#include "game/framework/utility/CamOrthographicSizeUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Nerith::Framework {

void CamOrthographicSizeUtility::UpdateCamSize() {
    engine::Camera *camera = _camera.get();
    const engine::Screen &screen = engine::screen();
    // The screen sizes are divisors below, so a zero must stop here; the camera then keeps its old
    // size.
    if (!camera || screen.width <= 0 || screen.height <= 0)
        return;
    // Portrait screens scale by width, landscape ones by height.
    const float ratio = screen.width < screen.height ? standardWidth / static_cast<float>(screen.width)
                                                     : standardHeight / static_cast<float>(screen.height);
    // With the defaults and an aspect of 0.5, a 1080x2160 screen has ratio 1 and gets size 10; a
    // 540x1080 one has ratio 2 and gets 5.
    camera->orthographicSize = targetWidth / (2 * camera->widthToHeight()) / ratio;
}

void CamOrthographicSizeUtility::describe(engine::data::Describe<CamOrthographicSizeUtility> &d) {
    d.base<engine::Behaviour>()
        .field("_camera", &CamOrthographicSizeUtility::_camera)
        .field("standardWidth", &CamOrthographicSizeUtility::standardWidth)
        .field("standardHeight", &CamOrthographicSizeUtility::standardHeight)
        .field("targetWidth", &CamOrthographicSizeUtility::targetWidth);
}

void CamOrthographicSizeUtility::RegisterTypes(engine::data::TypeRegistry &registry) {
    registry.add<CamOrthographicSizeUtility>("CamOrthographicSizeUtility");
}

} // namespace Nerith::Framework

// Kept in every binary that links this library (its CMakeLists.txt names the symbol), registered again at every
// engine start like every module's types.
extern "C" void hh_game_framework_utility_register() {
    Nerith::Framework::CamOrthographicSizeUtility::RegisterTypes(engine::data::TypeRegistry::instance());
}

namespace {
// The comma expression turns the void call into an initialiser, so the type is known before any
// startup hook runs.
const bool s_types = (hh_game_framework_utility_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "camera size types",
                                         &hh_game_framework_utility_register);
} // namespace
