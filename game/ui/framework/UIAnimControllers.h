#pragma once
// The three ways a page or marker animates in and out.
#include "game/ui/framework/UIObject.h"

#include "engine/async/Task.h"

#include <memory>
#include <optional>

#include "engine/anim/scene/Animator.h"

#include <functional>

namespace engine {
class Director;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace Nerith::LightWeightUI {

// Builds the controller of a kind; None and TweenSequence have none.
std::unique_ptr<IUIAnimController> MakeAnimController(UIAnimControllType type);

// State behaviours that tell the animator controller when its open or close state is entered and left.
struct PageAnimState : engine::StateBehaviour {
    std::function<void()> OnAnimStart, OnAnimFinish;
    void onStateEnter(engine::Animator& a, const engine::StateInfo& s) override;
    void onStateExit(engine::Animator& a, const engine::StateInfo& s) override;
};
struct PageOpenState : PageAnimState {};
struct PageCloseState : PageAnimState {};
// Makes the two behaviours known to animator controllers by name (idempotent).
void RegisterPageStateBehaviours();

// An animator driven by the triggers "Open" and "Close"; ends when the matching state is left.
class LegacyAnimatorController final : public IUIAnimController {
public:
    static int AnimParamOpen();
    static int AnimParamClose();
    void Init(UIObject& targetUI) override;
    engine::Task<void> PlayOpen(engine::CancellationToken cancelToken, std::string aniName) override;
    engine::Task<void> PlayClose(engine::CancellationToken cancelToken, std::string aniName) override;

private:
    void fetchStates();
    engine::Task<void> play(engine::CancellationToken token, PageAnimState* state,
                            std::optional<engine::CompletionSource<void>>& flow, int trigger);
    engine::Ref<engine::Animator> selfAnimator;
    PageOpenState* openState = nullptr;
    PageCloseState* closeState = nullptr;
    std::optional<engine::CompletionSource<void>> openAnimFlow, closeAnimFlow;
    engine::Registration registration_;
};

// A pair of timelines on unscaled time; ends after the timeline's duration, left at the open timeline's
// last frame or the close timeline's first frame (also when cancelled).
class TimelineController final : public IUIAnimController {
public:
    void Init(UIObject& targetUI) override;
    engine::Task<void> PlayOpen(engine::CancellationToken cancelToken, std::string aniName) override;
    engine::Task<void> PlayClose(engine::CancellationToken cancelToken, std::string aniName) override;
    static void RevertTimelineChanges(engine::Director& director, bool last);

private:
    engine::Task<void> play(engine::Ref<engine::Director> director, engine::CancellationToken token, bool last);
    engine::Ref<engine::Director> inDirector, outDirector;
};

// Named clips of the object's clip player; ends with the object posed at the clip's last (open) or first
// (close) frame, also when cancelled.
class SimpleAnimationController final : public IUIAnimController {
public:
    void Init(UIObject& targetUI) override;
    engine::Task<void> PlayOpen(engine::CancellationToken cancelToken, std::string aniName) override;
    engine::Task<void> PlayClose(engine::CancellationToken cancelToken, std::string aniName) override;

private:
    engine::Task<void> play(engine::CancellationToken token, const std::string& clip, bool open);

    engine::Ref<Nerith::Framework::SimpleAnimation> _simpleAnimation;
    std::optional<engine::CompletionSource<void>> openAnimFlow;
    std::optional<engine::CompletionSource<void>> closeAnimFlow;
    std::string _openAnimName;
    std::string _closeAnimName;
    engine::Registration registration_;
};

} // namespace Nerith::LightWeightUI
