#pragma once
// Hands work from other threads to the frame loop. post() is safe from any thread; the callbacks run on
// the main thread in post order at the dispatcher point of the next frame (a post made while the queue is
// being drained runs one frame later). A throwing callback is logged; the rest still run.
#include <functional>

namespace engine::mainthread {

void post(std::function<void()> fn);
bool isMainThread();

} // namespace engine::mainthread
