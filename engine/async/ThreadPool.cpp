#include "engine/async/ThreadPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <oneapi/tbb/task_group.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::threadpool {
namespace {

struct Pool {
    tbb::task_group group;
};

// The pool of the current engine; made on the main thread the first time, then shared with workers.
std::mutex g_mutex;
Pool* g_pool = nullptr;

struct PoolOwner {
    Pool pool;
    PoolOwner() {
        std::lock_guard lock(g_mutex);
        g_pool = &pool;
    }
    ~PoolOwner() {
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
    auto wrapped = [fn = std::move(fn)] {
        try {
            fn();
        } catch (const std::exception& e) {
            log(LogLevel::Exception, std::string("thread-pool work threw: ") + e.what());
        } catch (...) {
            log(LogLevel::Exception, "thread-pool work threw a non-exception");
        }
    };
    if (Pool* p = pool()) p->group.run(std::move(wrapped));
    else throw std::logic_error("threadpool: no engine pool to run on");
}

void waitIdle() {
    if (auto* p = Engine::current().findService<PoolOwner>()) p->pool.group.wait();
}

} // namespace engine::threadpool
