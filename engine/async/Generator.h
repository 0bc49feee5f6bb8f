#pragma once
// A plain pull generator, for code that steps coroutines itself:
//   Generator<int> count() { co_yield 1; co_yield 2; }
//   auto g = count(); while (g.next()) use(g.value());
// The body runs only inside next(); an exception thrown by the body leaves next().
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

template <class T> class [[nodiscard]] Generator {
public:
    struct promise_type {
        promise_type() {}   // not an aggregate: coroutine arguments must not be taken as member values
        std::optional<T> current;
        std::exception_ptr error;
        Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class U>
            requires std::is_constructible_v<T, U&&>
        std::suspend_always yield_value(U&& v) {
            current.emplace(std::forward<U>(v));
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Generators step only by next(): nothing to await inside.
        template <class U> std::suspend_never await_transform(U&&) = delete;
    };

    Generator() = default;
    Generator(Generator&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Generator& operator=(Generator&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Generator() {
        if (h_) h_.destroy();
    }

    // Runs the body to its next co_yield; false once it has ended.
    bool next() {
        if (!h_ || h_.done()) return false;
        h_.promise().current.reset();
        h_.resume();
        if (auto e = std::exchange(h_.promise().error, {})) std::rethrow_exception(e);
        return !h_.done();
    }
    T& value() { return *h_.promise().current; }
    bool done() const { return !h_ || h_.done(); }

private:
    explicit Generator(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

} // namespace engine
