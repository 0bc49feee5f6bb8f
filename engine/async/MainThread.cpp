/*
 * Forwards posting and the thread check straight to Engine, keeping no state itself.
 */
#include "engine/async/MainThread.h"

#include "engine/core/Engine.h"

namespace engine::mainthread {

void post(std::function<void()> fn) { Engine::post(std::move(fn)); }
bool isMainThread() { return Engine::onMainThread(); }

} // namespace engine::mainthread
