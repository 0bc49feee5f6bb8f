#include "game/ui/framework/WorldUIElement.h"

#include "game/ui/framework/UIManager.h"

#include "engine/scene/GameObject.h"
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
    if (auto* target = transFollowTarget.get()) transform().setPosition(target->position() + offset);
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
