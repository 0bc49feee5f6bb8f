/*
 * Zooms an object about the fingers' centre or the mouse, using the factors in UIInputs.
 * UpdateScaleInfo derives the limits from the map, canvas and screen sizes, so it has to run
 * before RefreshScale clamps and again when those sizes change. RefreshScale sets the scale at
 * once but spreads the matching shift over several frames.
 */
#include "game/ui/framework/PinchScale.h"

#include "game/ui/framework/UIInputs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Nerith::Ugui {

using AppLogic::UI::UIInputs;
using engine::vec2;
using engine::vec3;

namespace {
engine::Canvas* rootCanvasOf(engine::GameObject& go) {
    auto* c = go.getComponentInParent<engine::Canvas>(true);
    return c ? c->rootCanvas() : nullptr;
}
std::string vec2Text(vec2 v) {
    auto r = engine::textfmt::format("({0:F2}, {1:F2})", {v.x, v.y});
    return r.text;
}
} // namespace

float PinchScale::CurrentScale() const { return UIInputs::pinchScale; }

// Writes the value shared through UIInputs, so every reader of it sees the change.
void PinchScale::SetPinchScale(float value) { UIInputs::pinchScale = value; }

void PinchScale::UpdateScaleInfo() {
    auto* rt = gameObject().rectTransform();
    originalMapSize = rt ? vec2(rt->rect().width, rt->rect().height) : vec2(0);
    auto* root = rootCanvasOf(gameObject());
    float canvasScale = root ? root->scaleFactor() : 1.f;
    currentMapSize = originalMapSize * canvasScale;
    auto& s = engine::screen();
    float minX = currentMapSize.x > 0 ? s.width / currentMapSize.x : 0;
    float minY = currentMapSize.y > 0 ? s.height / currentMapSize.y : 0;
    // The larger ratio keeps the screen covered both ways: a 2000x1000 map on a 1000x800 screen
    // gives 0.5 and 0.8, so 0.8.
    FinalMinScale = std::max(minX, minY);
    // Leaves room to zoom in even when the minimum is high: with a minimum of 0.8 and scaleRange.y
    // of 1, the maximum is 1.2.
    FinalMaxScale = std::max(scaleRange.y, 1.5f * FinalMinScale);
    engine::logInfo(engine::textfmt::format("原地图尺寸 {0} UICanvas缩放{1} 屏幕大小{2} {3}  限制最小缩放{4} 最大缩放{5}",
                                            {vec2Text(originalMapSize), canvasScale, s.width, s.height, FinalMinScale,
                                             FinalMaxScale})
                        .text);
}

void PinchScale::RefreshScale() {
    auto& t = transform();
    vec3 p0 = t.localPosition();
    float scroll = UIInputs::GetScroll();
    float f = UIInputs::pinchScale * scroll;
    if (f != 1) {
        float oldScale = t.localScale().x;
        // Sensitivity is an exponent: a factor of 1.21 at 0.5 scales by 1.1.
        float s = oldScale * std::pow(f, sensitivity);
        // A -1 in scaleRange switches that limit off; otherwise the derived limit applies.
        if (scaleRange.x != -1) s = std::max(s, FinalMinScale);
        if (scaleRange.y != -1) s = std::min(s, FinalMaxScale);
        if (relative && oldScale != 0) {
            vec2 centre = scroll == 1 ? UIInputs::screenPointTwoFingersCenter : UIInputs::GetMousePosition();
            // Uses the clamped scale, so at a limit the ratio is 1 and the object does not drift.
            if (gameObject().rectTransform())
                TranslateUI(s / oldScale, centre);
            else
                Translate(s / oldScale, centre);
        }
        t.setLocalScale({s, s, 1});
        // Banks the shift just made; the position is then set from p0 again, so only this frame's
        // share shows.
        remainingScale += t.localPosition() - p0;
    }
    float dt = engine::Engine::current().time().deltaTime;
    // With damping 10 and a 0.1 s frame, about 63% of the rest is paid out; negative damping pays
    // it all at once.
    float k = damping < 0 ? 1.f : std::clamp(1.f - std::exp(-damping * dt), 0.f, 1.f);
    vec3 rest = remainingScale * (1 - k);
    t.setLocalPosition(p0 + (remainingScale - rest));
    remainingScale = rest;
}

void PinchScale::TranslateUI(float factor, vec2 centre) {
    engine::Camera* cam = _camera;
    auto* canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    if (!cam && canvas && canvas->renderMode != engine::RenderMode::ScreenOverlay)
        cam = dynamic_cast<engine::Camera*>(canvas->rootCanvas()->worldCamera.get());
    auto& t = transform();
    vec3 world = t.position();
    if (!cam) {
        // Overlay canvases draw world units as screen pixels.
        vec2 p = centre + (vec2(world) - centre) * factor;
        t.setPosition({p.x, p.y, world.z});
        return;
    }
    vec3 sp = cam->worldToScreenPoint(world);
    // Centre 100, object at 300 and factor 1.5 give 400. The depth sp.z is kept for the way back
    // to world space.
    vec2 p = centre + (vec2(sp) - centre) * factor;
    t.setPosition(cam->screenToWorldPoint({p.x, p.y, sp.z}));
}

void PinchScale::Translate(float factor, vec2 centre) {
    // The set camera wins, then one on this object, then the main one. With none the position
    // stays, though the caller still scales.
    engine::Camera* cam = _camera;
    if (!cam) cam = gameObject().getComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) {
        engine::logError("Failed to find camera. Either tag your cameras MainCamera, or set one in this component.");
        return;
    }
    vec3 sp = cam->worldToScreenPoint(transform().position());
    vec2 p = centre + (vec2(sp) - centre) * factor;
    transform().setPosition(cam->screenToWorldPoint({p.x, p.y, sp.z}));
}

} // namespace Nerith::Ugui
