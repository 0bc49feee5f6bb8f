#pragma once
// The animation point of the frame (FramePoint::Animation): every enabled clip player, animator,
// timeline and particle system advances here, in the order it was enabled.
#include "engine/scene/Component.h"

namespace engine {

class Animated {
public:
    virtual ~Animated() = default;
    virtual void animationStep(float deltaTime, float unscaledDeltaTime) = 0;
};

namespace animstep {
// Behaviours call these from onEnable and onDisable.
void add(Behaviour& b, Animated& a);
void remove(Behaviour& b);
// An idle player is not stepped until it is woken (a step of it would do nothing); both are no-ops for a
// behaviour that is not listed.
void setIdle(Behaviour& b, bool idle);
} // namespace animstep

} // namespace engine
