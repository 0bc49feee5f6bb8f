#pragma once
// What the street's ambience components ask of the sim around them: spawning a passer on a path, removing
// an actor, and whether the core guide has been played (nothing walks before it). The sim answers.
#include "game/messages/ActorHandle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace AppLogic {

class AmbienceHost {
public:
    virtual ~AmbienceHost() = default;
    // An actor walking `path` from its first point; invalid when none could be made.
    virtual ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &path) = 0;
    virtual void Despawn(ActorHandle actor) = 0;
    virtual bool IsCoreGameplayGuideCompleted() const = 0;
    // The first-entry guide ("初次进入游戏") is running.
    virtual bool IsFirstEntryGuideRunning() const { return false; }
    // A float drawn uniformly in [min, max].
    virtual float Range(float min, float max) = 0;
    virtual int Range(int min, int maxExclusive) = 0;
};

} // namespace AppLogic
