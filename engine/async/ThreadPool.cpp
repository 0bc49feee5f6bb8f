#include "engine/async/ThreadPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <oneapi/tbb/task_group.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::threadpool {
namespace {

struct Pool {
    tbb::task_group group;
    // Work queued or running. Settling waits on it rather than on the group, whose wait would run the
    // work on the main thread.
    std::mutex mutex;
    std::condition_variable idle;
    int outstanding = 0;

    void settle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return outstanding == 0; });
    }
};

// The pool of the current engine; made on the main thread the first time, then shared with workers.
std::mutex g_mutex;
Pool* g_pool = nullptr;

struct PoolOwner {
    Pool pool;
    StepHandle settle;
    PoolOwner() {
        {
            std::lock_guard lock(g_mutex);
            g_pool = &pool;
        }
        auto& eng = Engine::current();
        if (eng.config().repeatable)
            settle = eng.addSystem(FramePoint::FrameStart, "thread pool", [this] { pool.settle(); });
    }
    ~PoolOwner() {
        settle.reset();
        pool.group.wait();
        std::lock_guard lock(g_mutex);
        g_pool = nullptr;
    }
};

Pool* pool() {
    {
        std::lock_guard lock(g_mutex);
        if (g_pool) return g_pool;
    }
    if (!Engine::onMainThread()) return nullptr;
    return &Engine::current().service<PoolOwner>().pool;
}

} // namespace

void run(std::function<void()> fn) {
    Pool* p = pool();
    if (!p) throw std::logic_error("threadpool: no engine pool to run on");
    {
        std::lock_guard lock(p->mutex);
        ++p->outstanding;
    }
    auto work = std::make_shared<std::function<void()>>(std::move(fn));
    auto wrapped = [p, work] {
        try {
            (*work)();
        } catch (const std::exception& e) {
            log(LogLevel::Exception, std::string("thread-pool work threw: ") + e.what());
        } catch (...) {
            log(LogLevel::Exception, "thread-pool work threw a non-exception");
        }
        *work = nullptr;   // what it captured goes before the pool counts it as done
        std::lock_guard lock(p->mutex);
        if (--p->outstanding == 0) p->idle.notify_all();
    };
    p->group.run(std::move(wrapped));
}

void waitIdle() {
    if (auto* p = Engine::current().findService<PoolOwner>()) p->pool.group.wait();
}

} // namespace engine::threadpool
