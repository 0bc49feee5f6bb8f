/*
 * Both public calls go through Move, which animates the single coverage value linearly towards 1
 * or 0 on unscaled time.
 */
#include "game/ui/widgets/CloudMoveAnimationController.h"

#include "engine/anim/scene/Shortcuts.h"

namespace AppLogic {

engine::Tween CloudMoveAnimationController::PlayCloudMoveIn(float duration) {
    return Move(1, duration);
}
engine::Tween CloudMoveAnimationController::PlayCloudMoveOut(float duration) {
    return Move(0, duration);
}

engine::Tween CloudMoveAnimationController::Move(float to, float duration) {
    // Stops the previous move first, otherwise two tweens would write coverage_ in turn when a
    // move out starts before the move in has ended.
    running_.kill();
    running_ = engine::tw::componentTween<float>(
                   *this, [](CloudMoveAnimationController &c) { return c.coverage_; },
                   [](CloudMoveAnimationController &c, float v) { c.coverage_ = v; }, to, duration)
                   .ease(engine::Ease::Linear)
                   .unscaled();
    return running_;
}

} // namespace AppLogic
