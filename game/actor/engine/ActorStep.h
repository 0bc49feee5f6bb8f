#pragma once
// The frame-only step of an actor at rest or walking, in line in the manager's pass over the crowd: the pass
// calls it for every actor each frame, so its checks cost no call of their own.
#include "game/actor/engine/Actor.h"

#include "engine/core/Random.h"
#include "engine/math/SameBits.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

inline float Actor::DrawInterval(engine::Rng &rng, float min, float max) {
    // A range of one finite value gives that value whatever the draw; the draw is still taken.
    if (min == max && std::isfinite(min)) {
        rng.nextU32();
        return min;
    }
    return rng.range(min, max);
}

inline bool Actor::TurnKept(ActorFrame &f, glm::vec3 point, float dt) {
    // TurnToward's own first checks, in its order: facing the point already, or a turn worked out before
    // that this step does not advance (no time passes). Anything else is left to TurnToward, unchanged.
    if (f._facingReached && point == f._facingPoint && f._rotation == f._facingRotation)
        return true;
    if (f._turnKnown && engine::sameBits(point, f._facingPoint) && engine::sameBits(f._position, f._turnFrom) &&
        engine::sameBits(f._rotation, f._turnStart) && f._aiInfo == f._turnInfo &&
        std::min(1.0f, dt * _rotationSpeed / f._turnAngle) <= 0) {
        f._facingReached = false;
        return true;
    }
    return false;
}

[[gnu::always_inline]] inline bool Actor::StepAlone(ActorFrame &f, float realTimeDelta, float interactionTimeDelta,
                                                    engine::Rng *&rng) {
    if (f._behaviorState != ActorBehaviorState::None)
        return false;
    bool repick = false;
    switch (f._animGroupType) {
    case AnimGroupType::Random:
        repick = f._animGroupState1 - realTimeDelta <= 0;
        if (repick && f._repickClipDraws < 0)
            return false; // may pick another clip
        break;
    case AnimGroupType::None:
    case AnimGroupType::RandomOnce:
        break;
    default:
        return false;
    }
    switch (f._navState) {
    case ActorNavState::Moving:
        // No step (a held clock) walks nowhere.
        if (f._finalMoveSpeed * interactionTimeDelta > 0 && WalkPath(f, interactionTimeDelta, false))
            return false; // ends the move
        if (!TurnKept(f, f._navPoint, interactionTimeDelta))
            TurnToward(f, f._navPoint, interactionTimeDelta);
        break;
    case ActorNavState::None:
    case ActorNavState::TargetComplete:
        break;
    default:
        return false;
    }
    if (f._animGroupType == AnimGroupType::Random) {
        f._animGroupState1 -= realTimeDelta;
        if (repick) {
            // The draws the record's re-pick takes, in its order: the interval, then the clip.
            if (!rng)
                rng = &engine::random::shared();
            f._animGroupState1 = DrawInterval(*rng, f._repickMin, f._repickMax);
            if (f._repickClipDraws > 0)
                rng->nextU32();
        }
    }
    return true;
}

} // namespace AppLogic
