#pragma once
// A pop-up waiting in the pop-up queue, and the pooled base every pop-up class derives from.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace AppLogic {

// One event type's priorities; events take DefaultPriority when the queue accepts them. The band travels
// with the type and clamps nothing.
class TriggeredEventTypeInfo {
public:
    std::int32_t MinPriority = 0;
    std::int32_t MaxPriority = 0;
    std::int32_t DefaultPriority = 0;
};

class ITriggeredEvent {
public:
    virtual ~ITriggeredEvent() = default;
    // Two events with equal IDs never wait together.
    virtual std::string ID() const = 0;
    virtual std::int32_t Priority() const = 0;
    // Dropped when it cannot become active at once.
    virtual bool NeedGiveUp() const = 0;
    // While active, it may be replaced by waiting events.
    virtual bool CanInterrupt() const = 0;
    // Polled while active; true ends it.
    virtual bool IsFinished() = 0;
    virtual void OnCreate(const TriggeredEventTypeInfo &info) = 0;
    virtual void OnActive() = 0;
    virtual void OnInterrupt() = 0;
    virtual void OnGiveUp() = 0;
    // The queue lets go of the event.
    virtual void OnDestroy() = 0;
    virtual void OnUpdate(bool isActive) = 0;
    // Closes what the active event shows, as the player's close would; false when it shows nothing to close.
    virtual bool Close() { return false; }
    // Hands the event back to its class's pool, right after OnDestroy.
    virtual void Recycle(std::unique_ptr<ITriggeredEvent> self) = 0;

    // The queue steps every waiting event each frame; for an event that keeps the pooled base's own
    // Priority, NeedGiveUp and OnUpdate it reads the answer here instead of calling through the table.
    std::int32_t QueuePriority() const { return keepsPriority_ ? priority_ : Priority(); }
    bool QueueNeedGiveUp() const { return !keepsGiveUp_ && NeedGiveUp(); }
    bool StepsWhileWaiting() const { return !keepsUpdate_; }
    // Neither gives up nor steps while it waits: the queue has nothing to ask it until it is active.
    bool QuietWhileWaiting() const { return keepsGiveUp_ && keepsUpdate_; }
    // Whether its priority is the one set through SetPriority, and how many such settings there have been:
    // a sorted queue of such events stays sorted until one is set again.
    bool KeepsPriority() const { return keepsPriority_; }
    static std::uint64_t PriorityWrites() { return priorityWrites_; }

protected:
    static inline std::uint64_t priorityWrites_ = 0;
    std::int32_t priority_ = 0;
    bool keepsPriority_ = false;
    bool keepsGiveUp_ = false;
    bool keepsUpdate_ = false;
};

// Per-class pool and the quiet defaults: no give-up, no interruption, priority from the type.
template <class T> class PooledTriggeredEvent : public ITriggeredEvent {
public:
    // Here T is complete: a member T declares has T's own member-pointer type.
    PooledTriggeredEvent() {
        static_assert(std::is_final_v<T>, "a class below T could override what the queue skips");
        using Base = PooledTriggeredEvent<T>;
        keepsPriority_ = std::is_same_v<decltype(&T::Priority), std::int32_t (Base::*)() const>;
        keepsGiveUp_ = std::is_same_v<decltype(&T::NeedGiveUp), bool (Base::*)() const>;
        keepsUpdate_ = std::is_same_v<decltype(&T::OnUpdate), void (Base::*)(bool)>;
    }
    std::int32_t Priority() const override { return priority_; }
    void SetPriority(std::int32_t priority) {
        priority_ = priority;
        ++priorityWrites_;
    }
    bool NeedGiveUp() const override { return false; }
    bool CanInterrupt() const override { return false; }
    void OnCreate(const TriggeredEventTypeInfo &info) override { SetPriority(info.DefaultPriority); }
    void OnActive() override {}
    void OnInterrupt() override {}
    void OnGiveUp() override {}
    void OnDestroy() override {}
    void OnUpdate(bool) override {}
    void Recycle(std::unique_ptr<ITriggeredEvent> self) override {
        if (self.get() == this)
            Pool().emplace_back(static_cast<T *>(self.release()));
    }

    static std::size_t PoolSize() { return Pool().size(); }

protected:
    // A pooled instance, or a new one when the pool is empty.
    static std::unique_ptr<T> Take() {
        auto &pool = Pool();
        if (pool.empty())
            return std::make_unique<T>();
        auto event = std::move(pool.back());
        pool.pop_back();
        return event;
    }

private:
    static std::vector<std::unique_ptr<T>> &Pool() {
        static std::vector<std::unique_ptr<T>> pool;
        return pool;
    }
};

} // namespace AppLogic
