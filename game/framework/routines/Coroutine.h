#pragma once
// Routines that their owner steps itself (see CoroutineDriverContainer). A routine is a sequence of steps;
// each step runs until it yields: nothing (co_yield nullptr), a nested routine or wait object (run inside
// it to its end first), or any other value (only ends the frame's work, whatever it asks for).
//   Coroutine Flow() { co_yield nullptr; co_yield SubFlow(); co_yield WaitForSecondsRealtime_Tutorial::Get(0.5f); }
#include "engine/async/Generator.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Nerith::Framework {

class IEnumerator;
class Coroutine;

// What one step handed back.
struct YieldValue {
    std::shared_ptr<IEnumerator> routine;   // a nested routine or wait object
    bool isNull = true;                     // nothing at all

    YieldValue() = default;
    YieldValue(std::nullptr_t) {}
    YieldValue(std::shared_ptr<IEnumerator> r) : routine(std::move(r)), isNull(!routine) {}
    template <class R>
        requires std::is_base_of_v<IEnumerator, R>
    YieldValue(std::shared_ptr<R> r) : YieldValue(std::shared_ptr<IEnumerator>(std::move(r))) {}
    YieldValue(Coroutine&& c);
    // Any other value: not a routine.
    template <class V>
        requires(!std::is_convertible_v<V, std::shared_ptr<IEnumerator>> && !std::is_same_v<std::decay_t<V>, Coroutine> &&
                 !std::is_same_v<std::decay_t<V>, YieldValue> && !std::is_null_pointer_v<std::decay_t<V>>)
    YieldValue(V&&) : isNull(false) {}
};

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // One step; false once the routine has ended.
    virtual bool MoveNext() = 0;
    virtual YieldValue Current() const = 0;
};

class Coroutine {
public:
    using Body = engine::Generator<YieldValue>;
    using promise_type = Body::promise_type;

    Coroutine(Body body) : e_(std::make_shared<Enumerator>(std::move(body))) {}
    // The routine as an enumerator, to start or to yield.
    std::shared_ptr<IEnumerator> enumerator() && { return std::move(e_); }
    operator std::shared_ptr<IEnumerator>() && { return std::move(e_); }

private:
    struct Enumerator final : IEnumerator {
        Body body;
        explicit Enumerator(Body b) : body(std::move(b)) {}
        bool MoveNext() override { return body.next(); }
        YieldValue Current() const override {
            return body.done() ? YieldValue{} : const_cast<Body&>(body).value();
        }
    };
    std::shared_ptr<Enumerator> e_;
};

inline YieldValue::YieldValue(Coroutine&& c) : YieldValue(std::move(c).enumerator()) {}

} // namespace Nerith::Framework
