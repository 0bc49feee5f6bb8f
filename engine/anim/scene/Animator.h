#pragma once
// A small state machine over clips (no blending; transitions are instant). A controller
// ("engine.animator/1": parameters, states [{name, clip, speed, behaviours}], transitions [{from or "*",
// to, trigger | condition | exitTime}], default, clips {name: clip reference}) is checked at every animation step: a set trigger, a
// true bool parameter ("!name" for false) or a reached normalised exit time moves to the next state; the
// old state's behaviours get onStateExit, the new one's onStateEnter, and used triggers are consumed.
#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/AnimationStep.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Animator;

struct StateInfo {
    int nameHash = 0;
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool isName(std::string_view n) const { return name == n; }
};

struct StateBehaviour : Object {
    virtual void onStateEnter(Animator&, const StateInfo&) {}
    virtual void onStateExit(Animator&, const StateInfo&) {}
};

class AnimatorController : public Object {
public:
    struct State {
        std::string name;
        std::string clip;
        float speed = 1;
        std::vector<std::string> behaviours;   // behaviour type names (animator::addBehaviourType)
    };
    struct Transition {
        std::string from;   // "*": any state
        std::string to;
        std::string trigger, condition;
        std::optional<float> exitTime;
    };
    std::map<std::string, float> parameters;   // defaults (bools as 0/1)
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    std::map<std::string, Ref<AnimationClip>> clips;   // the clips states name

    // The file's "clips" ({name: clip reference}) are references, read by the asset loader through describe.
    static std::unique_ptr<AnimatorController> fromJson(const nlohmann::json& j, std::string* error = nullptr);
    static void describe(data::Describe<AnimatorController>& d) { d.field("clips", &AnimatorController::clips); }
};

namespace animator {
void addBehaviourType(std::string name, std::function<std::unique_ptr<StateBehaviour>()> make);
}

enum class AnimatorUpdate { Normal, Unscaled };

class Animator : public Behaviour, public Animated {
public:
    Ref<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdate updateMode = AnimatorUpdate::Normal;

    static int hash(std::string_view name);
    void setTrigger(int id);
    void setTrigger(std::string_view name) { setTrigger(hash(name)); }
    void resetTrigger(int id);
    void setBool(int id, bool value);
    void setBool(std::string_view name, bool value) { setBool(hash(name), value); }
    bool getBool(int id) const;
    // Switches at the next animation step, at normalizedTime when given.
    void play(int stateHash, float normalizedTime = NAN);
    void play(std::string_view state, float normalizedTime = NAN) { play(hash(state), normalizedTime); }
    StateInfo currentState() const;
    template <class B> B* behaviour() {
        for (auto& b : behaviours_)
            if (auto* p = dynamic_cast<B*>(b.get())) return p;
        return nullptr;
    }

    void onEnable() override;
    void onDisable() override;
    void animationStep(float deltaTime, float unscaledDeltaTime) override;

    static void describe(data::Describe<Animator>& d) {
        d.base<Behaviour>()
            .field("controller", &Animator::controller)
            .field("speed", &Animator::speed)
            .field("updateMode", &Animator::updateMode);
    }

private:
    const AnimatorController::State* stateByHash(int h) const;
    void enter(const AnimatorController::State& s, float normalizedTime);
    void switchTo(const AnimatorController::State& s, float normalizedTime);
    void ensureBuilt();

    const AnimatorController* built_ = nullptr;
    const AnimatorController::State* current_ = nullptr;
    float time_ = 0;
    std::map<int, float> params_;
    std::vector<int> triggers_;
    std::optional<std::pair<int, float>> pendingPlay_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;   // of every state, made once
    std::map<std::string, std::vector<StateBehaviour*>> stateBehaviours_;
};

} // namespace engine
