#include "game/framework/anim/SimpleAnimation.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace Nerith::Framework {

void SimpleAnimation::describe(engine::data::Describe<SimpleAnimation>& d) {
    d.base<engine::Behaviour>()
        .field("UseRealTime", &SimpleAnimation::UseRealTime)
        .field("Speed", &SimpleAnimation::Speed)
        .field("DefaultWrapMode", &SimpleAnimation::DefaultWrapMode)
        .field("Mode", &SimpleAnimation::Mode)
        .field("Clips", &SimpleAnimation::Clips)
        .field("AutoPlayClip", &SimpleAnimation::AutoPlayClip);
}

void SimpleAnimation::RegisterTypes(engine::data::TypeRegistry& r) {
    r.addEnum<WrapMode>({{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}});
    r.addEnum<ControlMode>({{"Code", ControlMode::Code}, {"AutoPlay", ControlMode::AutoPlay}});
    r.add<SimpleAnimation>("SimpleAnimation");
}

} // namespace Nerith::Framework

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the linker), so
// the types are known from the start and registered again at every engine start, as every module's are.
extern "C" void hh_game_framework_anim_register() {
    Nerith::Framework::SimpleAnimation::RegisterTypes(engine::data::TypeRegistry::instance());
}

namespace {
const bool s_types = (hh_game_framework_anim_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "simple animation types",
                                         &hh_game_framework_anim_register);
} // namespace

namespace Nerith::Framework {

ClipEndEvent& ClipEndEvent::operator=(Handler h) {
    handlers_.clear();
    if (h) add(std::move(h));
    return *this;
}

int ClipEndEvent::add(Handler h) {
    int id = nextId_++;
    if (h) handlers_.emplace_back(id, std::move(h));
    return id;
}

void ClipEndEvent::remove(int id) {
    std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
}

void ClipEndEvent::operator()(const AnimationClipInfo& info) const {
    auto copy = handlers_;   // a handler may add or remove handlers
    for (auto& [id, h] : copy) h(info);
}

void SimpleAnimation::awake() {
    animation_ = gameObject().getOrAddComponent<engine::Animation>();
    animation_->cullingType = engine::AnimationCulling::AlwaysAnimate;
    animation_->animatePhysics = false;
    for (auto& info : Clips) {
        if (!info.Clip) {
            engine::logError("SimpleAnimation 动画不对 " + gameObject().name);
            continue;
        }
        registerClip(info);
    }
    if (AutoPlayClip) {
        AnimationClipInfo info;
        info.PlayName = kAutoPlayName;
        info.Clip = AutoPlayClip;
        autoPlayClipInfo_ = info;
        registerClip(*autoPlayClipInfo_);
    }
}

void SimpleAnimation::registerClip(AnimationClipInfo& info) {
    info.Clip->legacy = true;
    info.LengthCache = info.Clip->length;
    info.AnimationNameId = std::to_string(instanceId()) + info.PlayName;
    animation_->addClip(info.Clip, info.AnimationNameId);
    if (auto* s = animation_->state(info.AnimationNameId)) {
        s->speed = 0;   // the time is set here, never advanced by the player
        s->layer = instanceId();
        s->wrap = engine::WrapMode::ClampForever;   // poses at exactly the time set
    }
}

void SimpleAnimation::onEnable() {
    if (Mode == ControlMode::AutoPlay && autoPlayClipInfo_) playEntry(*autoPlayClipInfo_, std::nullopt, std::nullopt);
}

void SimpleAnimation::onDisable() {
    Stop(false);
    // Like every routine of a component, the sequence ends when the object goes inactive.
    if (!gameObject().activeInHierarchy()) StopSequence();
}

void SimpleAnimation::onDestroy() {
    StopSequence();
    routines_.stopAll();
}

engine::AnimationState* SimpleAnimation::currentState() const {
    if (!CurrentClip || !animation_) return nullptr;
    return animation_->state(CurrentClip->AnimationNameId);
}

const AnimationClipInfo* SimpleAnimation::GetClipInfo(std::string_view playName) const {
    for (const auto& c : Clips)
        if (c.PlayName == playName) return &c;
    return nullptr;
}

engine::AnimationClip* SimpleAnimation::GetClip(std::string_view playName) const {
    const auto* info = GetClipInfo(playName);
    return info ? info->Clip.get() : nullptr;
}

void SimpleAnimation::GetAnimationClips(std::vector<engine::Ref<engine::AnimationClip>>& results) const {
    if (AutoPlayClip) results.push_back(AutoPlayClip);
    for (const auto& c : Clips) results.push_back(c.Clip);
}

void SimpleAnimation::Play(std::string_view playName, std::optional<bool> forwardPlay,
                           std::optional<WrapMode> wrapMode) {
    const AnimationClipInfo* entry = GetClipInfo(playName);
    if (!entry) {
        engine::logError("播放动画失败，找不到动画片段，playName:" + std::string(playName));
        // Nothing will ever end this name: report it ended now, so callers waiting for it go on.
        AnimationClipInfo missing;
        missing.PlayName = std::string(playName);
        if (OnClipEnd) OnClipEnd(missing);
        return;
    }
    playEntry(AnimationClipInfo(*entry), forwardPlay, wrapMode);
}

void SimpleAnimation::playEntry(const AnimationClipInfo& entry, std::optional<bool> forwardPlay,
                                std::optional<WrapMode> wrapMode) {
    if (!gameObject().activeInHierarchy() || !animation_) return;
    if (forwardPlay && CurrentClip && CurrentClip->Clip == entry.Clip) {
        CurrentForwardPlay = *forwardPlay;   // turn around where it is
        return;
    }
    callPlay_ = true;
    if (CurrentClip) {
        animation_->stop(CurrentClip->AnimationNameId);
        // Taken out before the callback, so a handler that plays a clip does not end this one again.
        AnimationClipInfo ended = *std::exchange(CurrentClip, std::nullopt);
        if (OnClipEnd) OnClipEnd(ended);
        callPlay_ = true;
    }
    CurrentClip = entry;
    CurrentPlayTime = 0;
    bool forward = forwardPlay.value_or(true);
    CurrentClipTime = forward ? 0 : entry.LengthCache;
    CurrentWrapMode = wrapMode.value_or(DefaultWrapMode);
    CurrentForwardPlay = forward;
    animation_->play(entry.AnimationNameId);
    if (auto* s = currentState()) s->time = CurrentClipTime;
    startUpdate();
    callPlay_ = false;
}

void SimpleAnimation::startUpdate() {
    if (animUpdate_.running()) return;
    if (!gameObject().activeInHierarchy()) return;
    animUpdate_ = routines_.start(animUpdate(++updateGeneration_));
}

void SimpleAnimation::stopUpdate() {
    ++updateGeneration_;   // a routine of an older generation ends at its next look
    auto h = animUpdate_;
    animUpdate_ = {};
    if (!inTick_) h.stop();
}

engine::Routine SimpleAnimation::animUpdate(int generation) {
    for (;;) {
        if (generation != updateGeneration_) co_return;
        inTick_ = true;
        tick();
        inTick_ = false;
        if (generation != updateGeneration_) co_return;
        co_await engine::wait::nextFrame();
        // A frame whose tick would change nothing (time standing still, or speed 0) is not resumed for: the
        // wait is tested where the routine would resume, so the first tick that moves runs in that same pass.
        if (tickIsIdle()) {
            auto moves = [this, generation] { return generation != updateGeneration_ || !tickIsIdle(); };
            co_await engine::wait::until(moves);
        }
    }
}

bool SimpleAnimation::tickIsIdle() const {
    if (!CurrentClip || callPlay_) return true;
    const auto& time = engine::time();
    const float d = (UseRealTime ? time.unscaledDeltaTime : time.deltaTime) * Speed;
    // A zero step leaves both clocks bit for bit as they are while the clip time lies inside the clip (no wrap
    // acts) and neither holds -0 (adding +0 would make it +0).
    auto negativeZero = [](float v) { return std::bit_cast<std::uint32_t>(v) == 0x80000000u; };
    return d == 0 && CurrentClipTime >= 0 && CurrentClipTime <= CurrentClip->LengthCache &&
           !negativeZero(CurrentClipTime) && !negativeZero(CurrentPlayTime);
}

void SimpleAnimation::tick() {
    if (!CurrentClip || callPlay_) return;
    auto& time = engine::time();
    float d = (UseRealTime ? time.unscaledDeltaTime : time.deltaTime) * Speed;
    float t = CurrentForwardPlay ? CurrentClipTime + d : CurrentClipTime - d;
    float len = CurrentClip->LengthCache;
    if (t < 0 || t > len) {
        switch (CurrentWrapMode) {
        case WrapMode::PingPong:
            CurrentForwardPlay = !CurrentForwardPlay;
            t = t < 0 ? -t : len - (t - len);
            break;
        case WrapMode::Loop: t = t < 0 ? len : 0; break;
        case WrapMode::Once:
            if (auto* s = currentState()) s->time = t;
            animation_->sample();
            Stop(true);
            return;
        }
    }
    CurrentClipTime = t;
    CurrentPlayTime += d;
    if (d > 0)
        if (auto* s = currentState()) s->time = CurrentClipTime;
}

void SimpleAnimation::Stop(bool withEndCallBack) {
    std::optional<AnimationClipInfo> ended = std::exchange(CurrentClip, std::nullopt);
    if (ended && animation_) animation_->stop(ended->AnimationNameId);
    CurrentPlayTime = 0;
    CurrentClipTime = 0;
    CurrentWrapMode = DefaultWrapMode;
    stopUpdate();
    // Called once the player is idle, so a handler may play the next clip and that play stands.
    if (ended && withEndCallBack && OnClipEnd) OnClipEnd(*ended);
}

void SimpleAnimation::Pause() { stopUpdate(); }

void SimpleAnimation::Resume() {
    if (CurrentClip && !animUpdate_.running()) startUpdate();
}

void SimpleAnimation::PlaySequence(const std::vector<std::string>& playNames, std::function<void()> onSequenceEnd,
                                   std::optional<WrapMode> wrapMode) {
    if (playNames.empty()) {
        engine::logWarning("PlaySequence：动画列表为空");
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    StopSequence();
    sequenceRoutine_ = routines_.start(sequence(playNames, std::move(onSequenceEnd), wrapMode, ++sequenceGeneration_));
}

void SimpleAnimation::StopSequence() {
    ++sequenceGeneration_;
    if (sequenceHandler_) {
        // Our own step handler goes with the sequence.
        OnClipEnd.remove(sequenceHandler_);
        sequenceHandler_ = 0;
    }
    auto h = sequenceRoutine_;
    sequenceRoutine_ = {};
    h.stop();
}

engine::Routine SimpleAnimation::sequence(std::vector<std::string> names, std::function<void()> onEnd,
                                          std::optional<WrapMode> wrapMode, int generation) {
    for (const auto& name : names) {
        const AnimationClipInfo* entry = GetClipInfo(name);
        if (!entry) {
            engine::logError("PlaySequence：找不到动画片段 " + name);
            continue;
        }
        auto finished = std::make_shared<bool>(false);
        std::string playName = entry->PlayName;
        sequenceHandler_ = OnClipEnd.add([finished, playName](const AnimationClipInfo& info) {
            if (info.PlayName == playName) *finished = true;
        });
        playEntry(AnimationClipInfo(*entry), true, wrapMode ? wrapMode : std::optional<WrapMode>(DefaultWrapMode));
        // Named first: g++ 12 destroys a capturing lambda written inside a co_await expression twice.
        auto clipEnded = [finished] { return *finished; };
        co_await engine::wait::until(clipEnded);
        if (generation != sequenceGeneration_) co_return;
        OnClipEnd.remove(sequenceHandler_);
        sequenceHandler_ = 0;
    }
    if (generation != sequenceGeneration_) co_return;
    sequenceRoutine_ = {};
    if (onEnd) onEnd();
}

void SimpleAnimation::SampleAnimationFirstFrame(std::optional<std::string_view> playName) { sampleAt(playName, false); }
void SimpleAnimation::SampleAnimationLastFrame(std::optional<std::string_view> playName) { sampleAt(playName, true); }

void SimpleAnimation::SampleAnimationAt(std::string_view playName, float seconds) {
    const AnimationClipInfo* entry = GetClipInfo(std::string(playName));
    if (!entry || !entry->Clip) {
        engine::logError("采样动画失败，找不到动画片段，playName:" + std::string(playName));
        return;
    }
    entry->Clip->sample(gameObject(), std::clamp(seconds, 0.f, entry->LengthCache));
}

void SimpleAnimation::sampleAt(std::optional<std::string_view> playName, bool last) {
    std::string name(playName.value_or(kAutoPlayName));
    const char* what = last ? "采样动画最后一帧失败" : "采样动画第一帧失败";
    const AnimationClipInfo* entry = GetClipInfo(name);
    if (!entry) {
        engine::logError(std::string(what) + "，找不到动画片段，playName:" + name);
        return;
    }
    if (!entry->Clip) {
        engine::logError(std::string(what) + "，动画片段为空，playName:" + name);
        return;
    }
    entry->Clip->sample(gameObject(), last ? entry->LengthCache : 0.f);
}

} // namespace Nerith::Framework
