#pragma once
// The scripted actions the street's actors play between path segments: a list of animations, each held for
// a time, switching child objects of the actor on or off (optionally flipping them back after a delay).
#include "engine/data/Describe.h"
#include "engine/object/Object.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace AppLogic {

class ActorHandle;

enum class MoveType : std::int32_t { Walk = 0, Run = 1 };

struct PasserAnimControlInfo {
    std::string ItemName;
    bool Active = false;
    bool DelayControl = false;
    float DelayTime = 0;
    static void describe(engine::data::Describe<PasserAnimControlInfo> &d);
};

struct PasserAnimInfo {
    std::string AnimName;
    float Duration = 0;
    std::vector<PasserAnimControlInfo> AnimControlInfo;
    static void describe(engine::data::Describe<PasserAnimInfo> &d);
};

struct PasserAction {
    bool SetRotation = false;
    glm::quat Rotation{1, 0, 0, 0};
    std::vector<PasserAnimInfo> AnimList;
    MoveType moveType = MoveType::Walk;
    float MoveSpeed = 1;
    static void describe(engine::data::Describe<PasserAction> &d);
};

// The first descendant named `name`: children in order, each tested before its own descendants.
engine::GameObject *FindItem(engine::Transform &parent, const std::string &name);

// Delayed flips of control items, stepped on scaled time by their owner; dropped with it.
class DelayedToggles {
public:
    void Add(engine::GameObject &item, float delay);
    // Most frames nothing is pending: the test stays in line at the callers.
    void Tick(float deltaTime) {
        if (!_pending.empty())
            TickPending(deltaTime);
    }
    void Clear() { _pending.clear(); }
    std::size_t Count() const { return _pending.size(); }

private:
    void TickPending(float deltaTime);
    struct Pending {
        engine::Ref<engine::GameObject> item;
        float left;
    };
    std::vector<Pending> _pending;
};

// Switches the animation's control items under `root`; a missing one is logged with `owner`'s name.
void UpdateControlItems(engine::Transform &root, const std::string &owner, const PasserAnimInfo &anim,
                        DelayedToggles &toggles);

// How the logs name an actor.
std::string HandleName(ActorHandle actor);

// A speed change of a scripted actor: its walk or run speed, and its clips' pace to match.
void SetMoveSpeed(ActorHandle actor, MoveType type, float speed, float defaultAnimSpeed);

} // namespace AppLogic
