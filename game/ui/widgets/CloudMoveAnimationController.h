#pragma once
// CloudMoveAnimationController: a stand-in until the world map's cloud cover is built. It keeps how far the
// clouds cover the screen (0 open, 1 closed) and moves that over the given duration of real time; the
// returned tween can be awaited.
#include "engine/anim/Tween.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace AppLogic {

class CloudMoveAnimationController : public engine::Behaviour {
public:
    float Coverage() const { return coverage_; }
    engine::Tween PlayCloudMoveIn(float duration);
    engine::Tween PlayCloudMoveOut(float duration);

    static void describe(engine::data::Describe<CloudMoveAnimationController> &d) { d.base<engine::Behaviour>(); }

private:
    engine::Tween Move(float to, float duration);
    float coverage_ = 0;
    engine::Tween running_;
};

} // namespace AppLogic
