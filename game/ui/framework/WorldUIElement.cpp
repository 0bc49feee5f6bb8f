#include "game/ui/framework/WorldUIElement.h"

#include "game/ui/framework/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Nerith::LightWeightUI {

void WorldUIElement::OnCreate() {
    UIObject::OnCreate();
    originScale = transform().localScale();
}

void WorldUIElement::Init(WorldUIId id, engine::Transform* targetPoint, engine::vec3 inOffset) {
    ID = id;
    transFollowTarget = engine::Ref<engine::Transform>(targetPoint);
    offset = inOffset;
    UpdatePosition();
}

void WorldUIElement::UpdatePosition() {
    if (auto* target = transFollowTarget.get()) {
        hasFixedPoint_ = false;
        ShowAt(target->position() + offset);
    } else if (hasFixedPoint_) {
        ShowAt(fixedPoint_);
    }
}

void WorldUIElement::PlaceAt(engine::vec3 world) {
    transFollowTarget = {};
    fixedPoint_ = world;
    hasFixedPoint_ = true;
    ShowAt(world);
}

engine::vec3 WorldUIElement::FixedPoint() const {
    if (hasFixedPoint_) return fixedPoint_;
    if (auto* target = transFollowTarget.get()) return target->position() + offset;
    return transform().position();
}

// The camera the page manager scales world elements by: its provider's, else the main camera.
static const engine::Camera* SceneCamera() {
    auto* manager = UIManager::Instance();
    if (manager && manager->MainCameraProvider) return manager->MainCameraProvider();
    return engine::Camera::main();
}

engine::Canvas* WorldUIElement::OwnCanvas() {
    const std::uint64_t version = gameObject().world().structureVersion();
    if (canvasAt_ != version) {
        canvas_ = engine::ui::canvasOf(gameObject());
        canvasAt_ = version;
    }
    return canvas_;
}

void WorldUIElement::ShowAt(engine::vec3 world) {
    // The world elements' canvas is drawn over the screen, whose units are its pixels: the element stands where
    // the main camera sees its point of the scene. A world-space canvas (or no camera yet) takes the point itself.
    engine::Canvas* canvas = OwnCanvas();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode != engine::RenderMode::World)
        if (const engine::Camera* camera = SceneCamera()) {
            const Projection now{camera, world, camera->view()};
            if (!(now == projected_)) {
                screen_ = camera->worldToScreenPoint(world);
                projected_ = now;
            }
            transform().setPosition({screen_.x, screen_.y, 0});
            return;
        }
    projected_ = {};
    transform().setPosition(world);
}

engine::vec3 WorldUIElement::ScaleFor(engine::vec3 origin, float rate, float hardness) {
    float h = std::clamp(hardness, 0.f, 1.f);
    if (rate <= 0) return origin;
    return origin + (origin / rate - origin) * h;
}

void WorldUIElement::update() {
    UpdatePosition();
    if (!IsScaleWithCamera) return;
    auto* manager = UIManager::Instance();
    if (!manager) return;
    transform().setLocalScale(ScaleFor(originScale, manager->WorldUIWithCameraScaleRate(), ScaleHardness));
}

} // namespace Nerith::LightWeightUI
