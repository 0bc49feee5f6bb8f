#pragma once
// Points, move points and queues in a small scene: a zone and a facility controller that tests bind (keys)
// and unbind, and the three registries installed as the game's.
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"
#include "game/actor/points/PointOwner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <optional>
#include <string>

namespace pointstest {

using namespace AppLogic;

template <class Base> class FakeOwner : public engine::Behaviour, public Base {
public:
    std::optional<PointOwner::Keys> keys; // set once "built"
    int impress = 0;
    std::optional<PointOwner::Keys> PointOwnerKeys() const override { return keys; }
    int PointOwnerImpress() const override { return impress; }
    engine::Transform *PointEnvAnimRoot() override { return &transform(); }
    std::string PointOwnerName() const override { return gameObject().name; }
};
using FakeZone = FakeOwner<PointDevZoneOwner>;
using FakeFacility = FakeOwner<PointFacilityOwner>;

struct Registries {
    InteractionPointManager points;
    MovePointManager moves;
    ActorQueueManager queues;
    Registries() {
        points.Init();
        moves.Init();
        queues.Init();
    }
    ~Registries() {
        InteractionPointManager::Instance = nullptr;
        MovePointManager::Instance = nullptr;
        ActorQueueManager::Instance = nullptr;
    }
};

// An object made inactive, given its component, filled by `fill`, then shown: the component wakes with its
// authored fields, as from a scene file.
template <class T, class F> T *Place(const std::string &name, engine::Transform *parent, glm::vec3 at, F &&fill) {
    auto *o = engine::world().createObject(name, parent);
    o->setActive(false);
    o->transform().setLocalPosition(at);
    T *t = o->addComponent<T>();
    fill(*t);
    o->setActive(true);
    return t;
}

} // namespace pointstest
