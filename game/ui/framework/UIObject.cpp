/*
 * Builds an object's open and close animation controllers from its two type fields and hands their
 * playback to the caller as tasks.
 */
#include "game/ui/framework/UIObject.h"

#include "game/ui/framework/UIAnimControllers.h"

namespace Nerith::LightWeightUI {

engine::Task<void> CompletedTask() {
    engine::CompletionSource<void> done;
    done.trySetResult();
    return done.task();
}

// OnCreate calls this, so a type field changed later takes effect only if it is called again.
void UIObject::InitAnimController() {
    inAnimController = MakeAnimController(OpenAnimType);
    outAnimController = MakeAnimController(CloseAnimType);
    if (inAnimController) inAnimController->Init(*this);
    if (outAnimController) outAnimController->Init(*this);
}

engine::Task<void> UIObject::OpenAnim(engine::CancellationToken cancelToken, std::string aniName) {
    // Callers can await the result without checking whether the object has an animation.
    if (!inAnimController) return CompletedTask();
    return inAnimController->PlayOpen(std::move(cancelToken), std::move(aniName));
}

engine::Task<void> UIObject::CloseAnim(engine::CancellationToken cancelToken, std::string aniName) {
    if (!outAnimController) return CompletedTask();
    return outAnimController->PlayClose(std::move(cancelToken), std::move(aniName));
}

} // namespace Nerith::LightWeightUI
