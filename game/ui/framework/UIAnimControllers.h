#pragma once
// The three ways a page or marker animates in and out.
#include "game/ui/framework/UIObject.h"

#include "engine/async/Task.h"

#include <memory>
#include <optional>

namespace Nerith::Framework {
class SimpleAnimation;
}

namespace Nerith::LightWeightUI {

// Builds the controller of a kind; None and TweenSequence have none.
std::unique_ptr<IUIAnimController> MakeAnimController(UIAnimControllType type);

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
