#include "game/ui/framework/UIAnimControllers.h"

#include "game/app/anim/SimpleAnimation.h"

#include "engine/scene/GameObject.h"

namespace Nerith::LightWeightUI {

using Nerith::Framework::AnimationClipInfo;
using Nerith::Framework::SimpleAnimation;

std::unique_ptr<IUIAnimController> MakeAnimController(UIAnimControllType type) {
    switch (type) {
    case UIAnimControllType::SimpleAnimation: return std::make_unique<SimpleAnimationController>();
    case UIAnimControllType::Animator:
    case UIAnimControllType::Timeline:
        // Animator and timeline assets are not part of our content yet: such objects open without
        // animation rather than waiting for an end that never comes.
        return nullptr;
    case UIAnimControllType::None:
    case UIAnimControllType::TweenSequence: return nullptr;
    }
    return nullptr;
}

void SimpleAnimationController::Init(UIObject& targetUI) {
    _simpleAnimation = targetUI.gameObject().getComponent<SimpleAnimation>();
    _openAnimName = targetUI.OpenAnimName;
    _closeAnimName = targetUI.CloseAnimName;
}

engine::Task<void> SimpleAnimationController::PlayOpen(engine::CancellationToken cancelToken, std::string aniName) {
    return play(std::move(cancelToken), aniName.empty() ? _openAnimName : aniName, true);
}

engine::Task<void> SimpleAnimationController::PlayClose(engine::CancellationToken cancelToken, std::string aniName) {
    return play(std::move(cancelToken), aniName.empty() ? _closeAnimName : aniName, false);
}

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
    player->OnClipEnd = [source, pose](const AnimationClipInfo&) mutable {
        source.trySetResult();
        pose();
    };
    registration_.dispose();
    registration_ = token.onCancel([ref, source, pose]() mutable {
        if (auto* p = ref.get()) p->Stop(false);
        pose();
        source.trySetCancelled();
    });
    auto task = source.task();
    player->Play(clip);
    return task;
}

} // namespace Nerith::LightWeightUI
