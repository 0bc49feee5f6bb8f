#pragma once
// Components live on game objects; behaviours are components with a lifecycle driven by the world.
#include "engine/async/Routine.h"
#include "engine/async/TaskOwner.h"
#include "engine/data/Describe.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The slash path of the owning object from its root, for logs.
    std::string path() const;

    template <class T> T* getComponent() const;

    // What automatic layout reads from this component, hashed (0: nothing). Layouts rebuild when the hash
    // of their inputs changes, so a component the layout reads reports every field it reads here.
    virtual std::uint64_t layoutInputsHash() const { return 0; }

    static void describe(data::Describe<Component>&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past its awake.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}
    // Data-file hooks: before the fields are written, after they were read and references resolved.
    virtual void onBeforeSave() {}
    virtual void onAfterLoad() {}

    // Routines owned by this behaviour: they stop when it is destroyed or its object goes inactive (not when
    // only the behaviour is disabled). Starting one on an inactive object logs a warning and returns an
    // empty handle.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle) { routines_.stop(handle); }
    void stopAllRoutines() { routines_.stopAll(); }
    int runningRoutines() const { return routines_.runningCount(); }

    // Tasks owned by this behaviour: fn(args...) makes the task; once the behaviour is destroyed it never
    // resumes again and ends cancelled (see TaskOwner). Started on a destroyed behaviour, it does not run.
    template <class F, class... A> decltype(auto) startTask(F&& fn, A&&... args) {
        return tasks_.start(std::forward<F>(fn), std::forward<A>(args)...);
    }
    // Cancelled when the behaviour is destroyed.
    CancellationToken destroyToken() { return tasks_.token(); }

    bool awoken() const { return awoken_; }

    // Derived components describe their fields with d.base<Behaviour>() first.
    static void describe(data::Describe<Behaviour>& d) { d.base<Component>(); }
    bool started() const { return started_; }

protected:
    // Engine modules keep registries of the behaviours they drive: called as the behaviour goes live
    // (just before onEnable) and stops being live (just before onDisable, or on destruction).
    virtual void liveChanged(bool) {}

    // For an update with nothing to do until some state of its own changes: the frame stops calling it (the
    // behaviour stays enabled and live), and wakeUpdate, called wherever that state changes, puts it back in
    // its place in the order, called this frame still if its turn has not come.
    void restUpdate();
    void wakeUpdate() {
        if (resting_) wakeNow();
    }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // onEnable delivered, onDisable not yet
    bool listed_ = false;      // in the world's update order
    bool destroyed_ = false;   // onDestroy delivered
    bool resting_ = false;     // left out of the update pass until woken
    void wakeNow();
    RoutineOwner routines_;
    TaskOwner tasks_;
};

} // namespace engine
