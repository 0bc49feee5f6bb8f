#pragma once
// The engine's worker threads (oneTBB). Work runs on a worker; the engine waits for what is still
// running when it goes away. Results go back to the main thread through mainthread::post. On a repeatable
// engine (EngineConfig::repeatable) every frame start waits until the pool is idle.
#include <functional>

namespace engine::threadpool {

// From any thread.
void run(std::function<void()> fn);
// Waits until every queued and running piece of work has ended (main thread).
void waitIdle();

} // namespace engine::threadpool
