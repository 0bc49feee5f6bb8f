#pragma once
// Per-type pools of short-lived objects. An object is reset when it goes back, so the next get() hands out
// a clean one. The pool owns its objects for its whole life; main thread only.
//   ObjectPool<Wait> pool([](Wait& w) { w.elapsed = 0; });
//   Wait* w = pool.get(); ... pool.release(w);
//   { auto list = ListPool<int>::get(); list->push_back(3); }   // handed back cleared at scope exit
#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

template <class T> class ObjectPool {
public:
    using Reset = std::function<void(T&)>;
    using Make = std::function<std::unique_ptr<T>()>;

    // Without a reset hook, T::reset() is called when it exists.
    explicit ObjectPool(Reset reset = {}, Make make = {}) : reset_(std::move(reset)), make_(std::move(make)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* get() {
        if (!free_.empty()) {
            T* t = free_.back();
            free_.pop_back();
            freeSet_.erase(t);
            return t;
        }
        all_.push_back(make_ ? make_() : std::make_unique<T>());
        allSet_.insert(all_.back().get());
        return all_.back().get();
    }

    // A foreign object or a second release is logged and ignored.
    void release(T* t) {
        if (!t) return;
        if (freeSet_.count(t)) {
            log(LogLevel::Warning, "ObjectPool: object released twice");
            return;
        }
        if (!allSet_.count(t)) {
            log(LogLevel::Warning, "ObjectPool: object released to a pool that did not make it");
            return;
        }
        if (reset_) reset_(*t);
        else if constexpr (requires(T& x) { x.reset(); }) t->reset();
        free_.push_back(t);
        freeSet_.insert(t);
    }

    std::size_t countAll() const { return all_.size(); }
    std::size_t countInactive() const { return free_.size(); }
    std::size_t countActive() const { return all_.size() - free_.size(); }

private:
    Reset reset_;
    Make make_;
    std::vector<std::unique_ptr<T>> all_;
    std::vector<T*> free_;
    std::unordered_set<const T*> allSet_, freeSet_;
};

// A pooled value that goes back to its pool when it leaves scope.
template <class T> class Pooled {
public:
    Pooled(ObjectPool<T>& pool, T* value) : pool_(&pool), value_(value) {}
    Pooled(Pooled&& o) noexcept : pool_(o.pool_), value_(std::exchange(o.value_, nullptr)) {}
    Pooled& operator=(Pooled&& o) noexcept {
        if (this != &o) {
            giveBack();
            pool_ = o.pool_;
            value_ = std::exchange(o.value_, nullptr);
        }
        return *this;
    }
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;
    ~Pooled() { giveBack(); }

    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }
    T* get() const { return value_; }

private:
    void giveBack() {
        if (value_) pool_->release(std::exchange(value_, nullptr));
    }
    ObjectPool<T>* pool_;
    T* value_;
};

// Shared lists, one pool per element type, handed back cleared (capacity kept).
template <class T> class ListPool {
public:
    static Pooled<std::vector<T>> get() { return Pooled<std::vector<T>>(pool(), pool().get()); }

private:
    static ObjectPool<std::vector<T>>& pool() {
        static ObjectPool<std::vector<T>> p([](std::vector<T>& v) { v.clear(); });
        return p;
    }
};

} // namespace engine
