#pragma once
// The named-clip player: clips registered by name, one state each (time, speed, weight, layer, wrap).
// Enabled states advance by the scaled delta times their speed at the animation point and pose the object;
// a state with speed 0 only poses (its owner sets the time). sample() poses at once.
#include "engine/anim/scene/AnimationClip.h"
#include "engine/anim/scene/AnimationStep.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimationCulling { AlwaysAnimate, BasedOnRenderers };

class Animation;

// A state's on switch, read and written as a bool. Turning one on wakes its player: a player with every state
// off is left out of the animation step until then.
class StateSwitch {
public:
    operator bool() const { return on_; }
    StateSwitch& operator=(bool on);

private:
    friend class Animation;
    bool on_ = false;
    Animation* owner_ = nullptr;
};

struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    float weight = 1;
    int layer = 0;
    StateSwitch enabled;
    WrapMode wrap = WrapMode::Default;   // Default: the clip's own

    float length() const { return clip ? clip->length : 0.f; }
    // The clip time the pose is taken at, after wrapping.
    float sampleTime() const;

private:
    friend class Animation;
    // The pose this state last left on its object when it played alone, while the object's transform keeps
    // it: posing the same clip at the same time again would write the values the transform already holds.
    struct Posed {
        const AnimationClip* clip = nullptr;
        float time = 0, length = 0;   // the state's time and the clip's length: with the wraps, the pose's time
        WrapMode wrap = WrapMode::Default, clipWrap = WrapMode::Default;
        std::uint64_t stamp = 0, props = 0;
        std::size_t curves = 0;
    } posed_;
};

class Animation : public Behaviour, public Animated {
public:
    Ref<AnimationClip> clip;   // played on enable when playAutomatically
    std::vector<Ref<AnimationClip>> clips;   // registered under their names when awoken
    bool playAutomatically = true;
    bool animatePhysics = false;
    AnimationCulling cullingType = AnimationCulling::AlwaysAnimate;

    void addClip(Ref<AnimationClip> clip, std::string name);
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* state(std::string_view name);

    // Enables the state and stops the others of its layer; keeps its time. An unknown name is logged and
    // reported as ended at once, so nobody waits for it.
    bool play(std::string_view name);
    bool play();
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    void sample();

    // A state that ran out by itself (Once), or a play of an unknown name.
    std::vector<std::function<void(std::string_view name)>> clipEnded;
    // Events of a playing clip, when its time passes them. They also call the reflected method of that
    // name on the object's components.
    std::vector<std::function<void(const ClipEvent&)>> eventFired;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void animationStep(float deltaTime, float unscaledDeltaTime) override;

    static void describe(data::Describe<Animation>& d);

private:
    void apply(const AnimationState& s);
    void applyAlone(AnimationState& s);
    void stopState(AnimationState& s);
    void fire(const ClipEvent& e);
    std::vector<std::unique_ptr<AnimationState>> states_;
};

} // namespace engine
