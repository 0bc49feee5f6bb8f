/*
 * Plays a page's open and close animations through an animator, a pair of timelines or named
 * clips, behind one interface that returns a task. Init looks up the player on the target and has
 * to come before PlayOpen or PlayClose; without a usable player these return a completed task, so
 * a caller can await them regardless. The animator and clip versions end their task from a
 * callback of the player, the timeline version by waiting for the duration. Cancelling the token
 * runs a handler that tidies up the player.
 */
#include "game/ui/framework/UIAnimControllers.h"

#include "game/framework/anim/SimpleAnimation.h"

#include "engine/anim/scene/Director.h"
#include "engine/scene/GameObject.h"

namespace Nerith::LightWeightUI {

using Nerith::Framework::AnimationClipInfo;
using Nerith::Framework::SimpleAnimation;

std::unique_ptr<IUIAnimController> MakeAnimController(UIAnimControllType type) {
    switch (type) {
    case UIAnimControllType::SimpleAnimation: return std::make_unique<SimpleAnimationController>();
    case UIAnimControllType::Animator: return std::make_unique<LegacyAnimatorController>();
    case UIAnimControllType::Timeline: return std::make_unique<TimelineController>();
    case UIAnimControllType::None:
    case UIAnimControllType::TweenSequence: return nullptr;
    }
    return nullptr;
}

void PageAnimState::onStateEnter(engine::Animator& a, const engine::StateInfo& s) {
    StateBehaviour::onStateEnter(a, s);
    if (OnAnimStart) OnAnimStart();
}

// Leaving the state is what ends the animator controller's task, whichever transition caused it.
void PageAnimState::onStateExit(engine::Animator& a, const engine::StateInfo& s) {
    StateBehaviour::onStateExit(a, s);
    if (OnAnimFinish) OnAnimFinish();
}

// The flag lets each animator controller's Init call this freely; the behaviour types are added on
// the first call only.
void RegisterPageStateBehaviours() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::animator::addBehaviourType("PageOpenState", [] { return std::make_unique<PageOpenState>(); });
    engine::animator::addBehaviourType("PageCloseState", [] { return std::make_unique<PageCloseState>(); });
}

int LegacyAnimatorController::AnimParamOpen() {
    static const int id = engine::Animator::hash("Open");
    return id;
}

int LegacyAnimatorController::AnimParamClose() {
    static const int id = engine::Animator::hash("Close");
    return id;
}

// The states are raw pointers that would not notice a change in the animator, so they are read
// again before each play and become null when the animator is gone.
void LegacyAnimatorController::fetchStates() {
    auto* a = selfAnimator.get();
    openState = a ? a->behaviour<PageOpenState>() : nullptr;
    closeState = a ? a->behaviour<PageCloseState>() : nullptr;
}

void LegacyAnimatorController::Init(UIObject& targetUI) {
    RegisterPageStateBehaviours();
    selfAnimator = targetUI.gameObject().getComponent<engine::Animator>();
    fetchStates();
}

engine::Task<void> LegacyAnimatorController::PlayOpen(engine::CancellationToken token, std::string) {
    fetchStates();
    return play(std::move(token), openState, openAnimFlow, AnimParamOpen());
}

engine::Task<void> LegacyAnimatorController::PlayClose(engine::CancellationToken token, std::string) {
    fetchStates();
    return play(std::move(token), closeState, closeAnimFlow, AnimParamClose());
}

// Both states must exist even though one is played; otherwise the task is complete at once and no
// trigger is set. The finish callback and the cancel handler are in place before the trigger, so
// an early end is not missed.
engine::Task<void> LegacyAnimatorController::play(engine::CancellationToken token, PageAnimState* state,
                                                  std::optional<engine::CompletionSource<void>>& flow, int trigger) {
    auto* a = selfAnimator.get();
    if (!a || !openState || !closeState) return CompletedTask();
    flow.emplace();
    auto source = *flow;
    // The callback stays on the state after the task has ended; a later exit then finds the source
    // already settled, and the try call changes nothing.
    state->OnAnimFinish = [source]() mutable { source.trySetResult(); };
    engine::Ref<engine::Animator> ref(a);
    // Detaches the previous play's handler, so a late cancel of its token cannot reset a trigger
    // that this play has set.
    registration_.dispose();
    registration_ = token.onCancel([ref, source, trigger]() mutable {
        // Takes back a trigger the animator has not consumed yet, which could otherwise start the
        // animation after the cancel.
        if (auto* an = ref.get()) an->resetTrigger(trigger);
        source.trySetCancelled();
    });
    auto task = source.task();
    a->setTrigger(trigger);
    return task;
}

void TimelineController::Init(UIObject& targetUI) {
    inDirector = targetUI.InTimelineDirector;
    outDirector = targetUI.OutTimelineDirector;
    for (auto* d : {inDirector.get(), outDirector.get()}) {
        if (!d) continue;
        // Keeps the timeline from starting by itself; it runs when play asks for it.
        d->playOnAwake = false;
        d->timeMode = engine::DirectorTime::Unscaled;
    }
}

// Manual time lets the pose be chosen by hand. The evaluate call applies it and must come before
// the stop. For a timeline of 0.5 seconds, last gives time 0.5, otherwise time 0.
void TimelineController::RevertTimelineChanges(engine::Director& director, bool last) {
    director.timeMode = engine::DirectorTime::Manual;
    director.time = last ? director.duration() : 0;
    director.evaluate();
    director.stop();
}

engine::Task<void> TimelineController::PlayOpen(engine::CancellationToken token, std::string) {
    if (!inDirector || !inDirector->asset) return CompletedTask();
    return play(inDirector, token, true);
}

engine::Task<void> TimelineController::PlayClose(engine::CancellationToken token, std::string) {
    if (!outDirector || !outDirector->asset) return CompletedTask();
    return play(outDirector, token, false);
}

// A coroutine, so the director and token are taken by value to outlive the caller's arguments. The
// director may be destroyed during the wait, hence the new check after it.
engine::Task<void> TimelineController::play(engine::Ref<engine::Director> director, engine::CancellationToken token,
                                            bool last) {
    auto reg = token.onCancel([director, last] {
        if (auto* d = director.get()) RevertTimelineChanges(*d, last);
    });
    // Set again on each play because RevertTimelineChanges leaves the director in manual mode.
    director->timeMode = engine::DirectorTime::Unscaled;
    director->play();
    co_await engine::loop::delay(director->duration(), engine::TimeKind::Unscaled, engine::Timing::Update, token);
    // From here on a cancel of the token must not pose the director a second time.
    reg.dispose();
    if (auto* d = director.get()) RevertTimelineChanges(*d, last);
}

void SimpleAnimationController::Init(UIObject& targetUI) {
    _simpleAnimation = targetUI.gameObject().getComponent<SimpleAnimation>();
    _openAnimName = targetUI.OpenAnimName;
    _closeAnimName = targetUI.CloseAnimName;
}

// An empty name picks the clip configured on the target; any other name replaces it for this play
// only.
engine::Task<void> SimpleAnimationController::PlayOpen(engine::CancellationToken cancelToken, std::string aniName) {
    return play(std::move(cancelToken), aniName.empty() ? _openAnimName : aniName, true);
}

engine::Task<void> SimpleAnimationController::PlayClose(engine::CancellationToken cancelToken, std::string aniName) {
    return play(std::move(cancelToken), aniName.empty() ? _closeAnimName : aniName, false);
}

// The player has a single end callback, which each play overwrites, while the open and close flows
// are stored apart. Both callbacks hold the player by weak reference or by copy of the source, not
// through this controller.
engine::Task<void> SimpleAnimationController::play(engine::CancellationToken token, const std::string& clip,
                                                   bool open) {
    SimpleAnimation* player = _simpleAnimation.get();
    if (!player) return CompletedTask();
    auto& flow = open ? openAnimFlow : closeAnimFlow;
    flow.emplace();
    auto source = *flow;   // shares the task state with the stored source
    engine::Ref<SimpleAnimation> ref(player);
    auto pose = [ref, clip, open] {
        if (auto* p = ref.get()) {
            if (open)
                p->SampleAnimationLastFrame(clip);
            else
                p->SampleAnimationFirstFrame(clip);
        }
    };
    // A clip still playing when this one starts reports its own end: only ours ends this flow.
    player->OnClipEnd = [source, pose, clip](const AnimationClipInfo& ended) mutable {
        if (ended.PlayName != clip) return;
        source.trySetResult();
        pose();
    };
    registration_.dispose();
    registration_ = token.onCancel([ref, source, pose]() mutable {
        // Stopping comes before posing, so that the sampled frame is the last thing applied to the
        // object.
        if (auto* p = ref.get()) p->Stop(false);
        pose();
        source.trySetCancelled();
    });
    auto task = source.task();
    player->Play(clip);
    return task;
}

} // namespace Nerith::LightWeightUI
