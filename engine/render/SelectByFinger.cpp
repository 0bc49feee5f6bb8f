/*
 * Turns a finger tap into a selection call on a scene object. Enabling registers a tap handler
 * that leads to handleTap, which gets its target from pick's raycast, deselects the previous
 * target and notifies the new one. Disabling removes the handler.
 */
#include "engine/render/SelectByFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* SelectByFinger::activeCamera() const {
    if (auto* c = camera.get()) return c;
    return gameObject().getComponent<Camera>();
}

SelectableObject* SelectByFinger::pick(vec2 screen) const {
    Camera* cam = activeCamera();
    if (!cam) return nullptr;
    // A far clip of 100 gives a ray of length 200; zero or less gives 1e30, in effect no limit.
    auto hit = physics::raycast(cam->screenPointToRay(screen), cam->farClip > 0 ? cam->farClip * 2 : 1e30f, layerMask);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->gameObject().getComponentInParent<SelectableObject>();
}

void SelectByFinger::handleTap(Finger& finger) {
    if (finger.startedOverGui) return;   // the UI took it
    SelectableObject* target = pick(finger.screen);
    if (!target) return;
    // Tapping the same target again skips onDeselected but still counts and calls onSelected; a
    // tap that finds no target has already returned, so the old selection stays.
    if (auto* previous = lastSelected_.get(); previous && previous != target) previous->onDeselected();
    lastSelected_ = Ref<SelectableObject>(target);
    ++selectCount_;
    ++sceneSelections_;
    target->onSelected(finger);
}

void SelectByFinger::onEnable() {
    Ref<SelectByFinger> self(this);
    tapHandler_ = gestures::onFingerTap([self](Finger& f) {
        if (auto* s = self.get(); s && s->isActiveAndEnabled()) s->handleTap(f);
    });
}

void SelectByFinger::onDisable() {
    if (tapHandler_) gestures::removeHandler(tapHandler_);
    tapHandler_ = 0;
}

} // namespace engine
