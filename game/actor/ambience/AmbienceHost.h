#pragma once
// What the street's ambience components ask of the sim around them: spawning a passer on a path, removing
// an actor, and whether the core guide has been played (nothing walks before it). The sim answers.
#include "game/messages/ActorHandle.h"

#include "game/framework/events/Event.h"
#include "game/framework/utility/AssetPathRef.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace AppLogic {

class AmbienceHost {
public:
    virtual ~AmbienceHost() = default;
    // The game's host, for the components that step themselves (null in tests that give none).
    static AmbienceHost *Installed;
    // An actor walking `path` from its first point; invalid when none could be made.
    virtual ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &path) = 0;
    virtual void Despawn(ActorHandle actor) = 0;
    virtual bool IsCoreGameplayGuideCompleted() const = 0;
    // The first-entry guide ("初次进入游戏") is running.
    virtual bool IsFirstEntryGuideRunning() const { return false; }
    // A scripted actor of the given template at a point, walking at `speed`; invalid when none could be made.
    virtual ActorHandle SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &, glm::vec3, float) {
        return {};
    }
    // The sim clock: hour (0-23) and minute (0-59) of the day.
    virtual int SimHour() const { return 0; }
    virtual int SimMinute() const { return 0; }
    // A sim-time alarm; the handle removes it.
    virtual int AddSimTimeAlarm(int /*hour*/, int /*minute*/, std::function<void()>) { return 0; }
    virtual void RemoveSimTimeAlarm(int /*hour*/, int /*minute*/, int /*handle*/) {}
    // Called at every sim minute until the token is disposed.
    virtual Nerith::Framework::SubscriptionToken SubscribeSimMinute(std::function<void()>) { return {}; }
    // The walk pace the scripted actors' clips were made for.
    virtual float PasserActorDefaultAnimSpeed() const { return 0.95f; }
    // A float drawn uniformly in [min, max].
    virtual float Range(float min, float max) = 0;
    virtual int Range(int min, int maxExclusive) = 0;
};

} // namespace AppLogic
