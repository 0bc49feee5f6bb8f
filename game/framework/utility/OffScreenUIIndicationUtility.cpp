#include "game/framework/utility/OffScreenUIIndicationUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace Nerith::Framework {

engine::vec2 OffScreenUIIndicationUtility::GetUILocalPointOnParentRect(engine::vec3 worldPosition,
                                                                       const engine::RectTransform &parent) {
    engine::vec2 local{0, 0};
    const engine::Camera *camera = engine::Camera::main();
    if (!camera)
        return local;
    const engine::vec3 screen = camera->worldToScreenPoint(worldPosition);
    // The flag is not looked at: a point that cannot be mapped keeps (0, 0).
    engine::rectutil::screenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, nullptr, local);
    return local;
}

} // namespace Nerith::Framework
