#pragma once
// The base of every screen and world-space marker: the open and close hooks the page manager calls, and
// the open and close animations, each played by a controller chosen per object.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {
class Director;
}

namespace Nerith::LightWeightUI {

enum class UIAnimControllType { None = 0, Animator = 1, Timeline = 2, SimpleAnimation = 3, TweenSequence = 4 };

class UIObject;

class IUIAnimController {
public:
    virtual ~IUIAnimController() = default;
    virtual void Init(UIObject& targetUI) = 0;
    // Completes when the animation has ended; ends cancelled when the token fires first.
    virtual engine::Task<void> PlayOpen(engine::CancellationToken cancelToken, std::string aniName) = 0;
    virtual engine::Task<void> PlayClose(engine::CancellationToken cancelToken, std::string aniName) = 0;
};

// A task that is already complete: for objects that open and close without animation.
engine::Task<void> CompletedTask();

class UIObject : public engine::Behaviour {
public:
    UIAnimControllType OpenAnimType = UIAnimControllType::None;
    UIAnimControllType CloseAnimType = UIAnimControllType::None;
    std::unique_ptr<IUIAnimController> inAnimController;
    std::unique_ptr<IUIAnimController> outAnimController;
    engine::Ref<engine::Director> InTimelineDirector;
    engine::Ref<engine::Director> OutTimelineDirector;
    std::string OpenAnimName = "OpenPage";
    std::string CloseAnimName = "ClosePage";

    void awake() override { OnCreate(); }

    // The creation hook; overrides call the base first.
    virtual void OnCreate() { InitAnimController(); }
    virtual void OnOpenBefore() {}
    virtual void OnOpenAfter() {}
    virtual void OnCloseBefore() {}
    virtual void OnCloseAfter() {}
    virtual engine::Task<void> OpenAnim(engine::CancellationToken cancelToken, std::string aniName);
    virtual engine::Task<void> CloseAnim(engine::CancellationToken cancelToken, std::string aniName);

    void InitAnimController();

    static void describe(engine::data::Describe<UIObject>& d);
};

} // namespace Nerith::LightWeightUI
