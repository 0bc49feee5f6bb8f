#pragma once
// Plays named clips on its own object by setting the clip time itself each frame: forwards or backwards,
// once, looped or ping-pong, one after another, with a callback when a clip ends. Runs on unscaled time
// by default, so it animates on while the game is paused.
#include "engine/anim/scene/Animation.h"
#include "engine/async/Routine.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Nerith::Framework {

struct AnimationClipInfo {
    std::string PlayName;
    engine::Ref<engine::AnimationClip> Clip;
    float LengthCache = 0;
    std::string AnimationNameId;   // instance id + play name: several players on one object do not collide

    static void describe(engine::data::Describe<AnimationClipInfo>& d) {
        d.field("PlayName", &AnimationClipInfo::PlayName)
            .field("Clip", &AnimationClipInfo::Clip)
            .field("LengthCache", &AnimationClipInfo::LengthCache)
            .field("AnimationNameId", &AnimationClipInfo::AnimationNameId);
    }
};

// Handlers of a clip end, assigned (=) or combined (+=) by callers; called in the order added.
class ClipEndEvent {
public:
    using Handler = std::function<void(const AnimationClipInfo&)>;
    ClipEndEvent& operator=(Handler h);
    int operator+=(Handler h) { return add(std::move(h)); }
    int add(Handler h);
    void remove(int id);
    void clear() { handlers_.clear(); }
    explicit operator bool() const { return !handlers_.empty(); }
    void operator()(const AnimationClipInfo& info) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class SimpleAnimation : public engine::Behaviour {
public:
    enum class WrapMode { Once = 0, Loop = 1, PingPong = 2 };
    enum class ControlMode { Code = 0, AutoPlay = 1 };
    static constexpr const char* kAutoPlayName = "AutoPlay";

    bool UseRealTime = true;
    float Speed = 1;
    WrapMode DefaultWrapMode = WrapMode::Once;
    ControlMode Mode = ControlMode::Code;
    std::vector<AnimationClipInfo> Clips;
    engine::Ref<engine::AnimationClip> AutoPlayClip;

    std::optional<AnimationClipInfo> CurrentClip;
    float CurrentPlayTime = 0;
    float CurrentClipTime = 0;
    WrapMode CurrentWrapMode = WrapMode::Once;
    bool CurrentForwardPlay = true;
    ClipEndEvent OnClipEnd;

    void Play(std::string_view playName, std::optional<bool> forwardPlay = std::nullopt,
              std::optional<WrapMode> wrapMode = std::nullopt);
    void ForwardPlay(std::string_view playName, std::optional<WrapMode> wrapMode = std::nullopt) {
        Play(playName, true, wrapMode);
    }
    void BackwardPlay(std::string_view playName, std::optional<WrapMode> wrapMode = std::nullopt) {
        Play(playName, false, wrapMode);
    }
    void Stop(bool withEndCallBack);
    void Pause();
    void Resume();
    bool IsPlaying() const { return animUpdate_.running(); }

    void PlaySequence(const std::vector<std::string>& playNames, std::function<void()> onSequenceEnd,
                      std::optional<WrapMode> wrapMode = std::nullopt);
    void StopSequence();

    // Without a name: the "AutoPlay" entry.
    void SampleAnimationFirstFrame(std::optional<std::string_view> playName = std::nullopt);
    void SampleAnimationLastFrame(std::optional<std::string_view> playName = std::nullopt);
    // Poses the object at seconds into the named clip (clamped to the clip), without playing it.
    void SampleAnimationAt(std::string_view playName, float seconds);

    engine::AnimationClip* GetClip(std::string_view playName) const;
    const AnimationClipInfo* GetClipInfo(std::string_view playName) const;
    virtual void GetAnimationClips(std::vector<engine::Ref<engine::AnimationClip>>& results) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::data::Describe<SimpleAnimation>& d);
    // Makes the component and its enums known to scenes and templates (idempotent).
    static void RegisterTypes(engine::data::TypeRegistry& registry);

private:
    void registerClip(AnimationClipInfo& info);
    void playEntry(const AnimationClipInfo& entry, std::optional<bool> forwardPlay, std::optional<WrapMode> wrapMode);
    void startUpdate();
    void stopUpdate();
    void tick();
    // tick() would change nothing this frame.
    bool tickIsIdle() const;
    engine::Routine animUpdate(int generation);
    engine::Routine sequence(std::vector<std::string> names, std::function<void()> onEnd,
                             std::optional<WrapMode> wrapMode, int generation);
    void sampleAt(std::optional<std::string_view> playName, bool last);
    engine::AnimationState* currentState() const;

    bool callPlay_ = false;
    std::optional<AnimationClipInfo> autoPlayClipInfo_;
    engine::Animation* animation_ = nullptr;
    engine::RoutineOwner routines_;
    engine::RoutineHandle animUpdate_;
    engine::RoutineHandle sequenceRoutine_;
    int updateGeneration_ = 0;
    int sequenceGeneration_ = 0;
    int sequenceHandler_ = 0;
    bool inTick_ = false;
};

} // namespace Nerith::Framework
