#pragma once
// A small scheduler of routines that its owner steps from its own per-frame tick, so they stop whenever the
// owner stops ticking. Every started routine gets a GUID to stop it or ask about it, and an optional
// callback when it ends by itself. A yielded routine runs nested to its end first, to any depth; its first
// step happens in the same frame, and the parent resumes in the frame the child ends. A step that throws
// ends its routine (logged, no completion callback); the other routines still take their step.
// Drivers and real-time waits are pooled. Main thread only.
#include "engine/core/Guid.h"
#include "game/framework/routines/Coroutine.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Nerith::Framework {

class CoroutineDriverContainer;

class CoroutineDriver {
public:
    engine::Guid Id;
    CoroutineDriverContainer* Container = nullptr;
    std::vector<std::shared_ptr<IEnumerator>> Stack;   // bottom: the started routine; top: the innermost
    std::function<void()> OnComplete;

    static std::unique_ptr<CoroutineDriver> Get(CoroutineDriverContainer* container, std::shared_ptr<IEnumerator> routine,
                                                std::function<void()> onComplete);
    static void Recycle(std::unique_ptr<CoroutineDriver> driver);
    static std::size_t PoolSize();

    // One frame's step; false once finished (ended, failed or stopped). In line in the container's step.
    inline bool MoveNext();
    bool IsReleased() const { return isRelease_; }
    void Release() { isRelease_ = true; }

private:
    CoroutineDriver() { Stack.reserve(10); }
    static std::vector<std::unique_ptr<CoroutineDriver>>& pool();
    bool isRelease_ = false;
};

class CoroutineDriverContainer {
public:
    CoroutineDriverContainer() = default;
    CoroutineDriverContainer(const CoroutineDriverContainer&) = delete;
    CoroutineDriverContainer& operator=(const CoroutineDriverContainer&) = delete;
    ~CoroutineDriverContainer();

    // The first step happens at the next Update.
    engine::Guid StartCoroutine(std::shared_ptr<IEnumerator> routine, std::function<void()> onComplete = {});
    void StopCoroutine(const engine::Guid& id);
    bool IsRunning(const engine::Guid& id) const;
    void Update();
    std::size_t Count() const { return drivers_.size(); }

private:
    std::vector<std::unique_ptr<CoroutineDriver>> drivers_;   // in start order
    std::unordered_map<engine::Guid, CoroutineDriver*> byId_;
    bool released_ = false;   // a driver was released since the last sweep
};

// A pooled wait of real time, counted from the frame it is yielded in (that frame's time counts). A frame
// longer than 1 s counts as 0, so the frame after a return from the background adds nothing. It goes back
// to its pool when it ends: whoever yielded it must not use it again.
class WaitForSecondsRealtime_Tutorial final : public IEnumerator,
                                              public std::enable_shared_from_this<WaitForSecondsRealtime_Tutorial> {
public:
    static std::shared_ptr<WaitForSecondsRealtime_Tutorial> Get(float seconds);
    static std::size_t PoolSize();
    bool MoveNext() override;
    YieldValue Current() const override { return {}; }

    WaitForSecondsRealtime_Tutorial() = default;

private:
    static std::vector<std::shared_ptr<WaitForSecondsRealtime_Tutorial>>& pool();
    float waitUntilTime_ = 0;
    float waitTime_ = 0;
};

} // namespace Nerith::Framework
