#pragma once
// The scene side of the trigger pass: box colliders that register while enabled, the target a car carries,
// and the listener that plays the car-arrival sound when something enters its box.
#include "engine/scene/Component.h"
#include "game/view/triggers/SimColliderManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

// Listeners present at the moment of a raise hear it.
class ColliderNotification {
public:
    void add(std::function<void()> fn) { _listeners.push_back(std::move(fn)); }
    bool empty() const { return _listeners.empty(); }
    void raise() const {
        const auto listeners = _listeners;
        for (const auto &fn : listeners) fn();
    }

private:
    std::vector<std::function<void()>> _listeners;
};

class ColliderBase : public engine::Behaviour {
public:
    ColliderType Type = ColliderType::Box;
    std::vector<ColliderTag> ColliderTags;
    ColliderNotification ObjEnter, ObjExit, ObjStay;

    virtual void Init() = 0;
    virtual void Dispose() = 0;
    virtual void OnObjEnter() { ObjEnter.raise(); }
    virtual void OnObjExit() { ObjExit.raise(); }
    virtual void OnObjStay() { ObjStay.raise(); }
    void onEnable() override { Init(); }
    void onDisable() override { Dispose(); }
    void onDestroy() override { Dispose(); }
    static void describe(engine::data::Describe<ColliderBase> &d);
};

// (The name is the scenes' own.)
class SimBoxCollier final : public ColliderBase {
public:
    engine::vec3 size{1, 1, 1};
    engine::Color gizmoColor{0.2f, 0.8f, 0.4f, 0.3f};

    void Init() override;
    void Dispose() override;
    // The registered record while enabled, else null.
    const ColliderDataBox *Data() const { return _colliderDataBox.get(); }
    static void describe(engine::data::Describe<SimBoxCollier> &d);

private:
    std::unique_ptr<ColliderDataBox> _colliderDataBox;
};

class ColliderTarget final : public engine::Behaviour {
public:
    ColliderTag Tag = ColliderTag::Default;

    void RegisterTarget();
    void UnregisterTarget();
    void onDestroy() override { UnregisterTarget(); }
    static void describe(engine::data::Describe<ColliderTarget> &d);

private:
    std::unique_ptr<ColliderTargetData> _colliderTargetData;
};

class VehicleArriveSoundPlayer final : public engine::Behaviour {
public:
    engine::Ref<AppLogic::ColliderBase> ColliderBase;
    int PlayedCount = 0;

    void PlayVehicleStopSound();
    void onEnable() override;
    static void describe(engine::data::Describe<VehicleArriveSoundPlayer> &d);

private:
    bool _listening = false;
};

void RegisterTriggerTypes();

} // namespace AppLogic
