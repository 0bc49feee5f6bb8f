#pragma once
// A callable that can be compared, so listeners can be removed by value:
//   Delegate<void(int)> d(&freeFn);               equal to any other delegate of &freeFn
//   Delegate<void(int)> d(&obj, &Obj::onValue);   equal when object and member function are equal
//   Delegate<void(int)> d(DelegateKey{&obj, "hp"}, [&](int v) { ... });   equal when the key is equal
//   Delegate<void(int)> d([](int) { ... });       equal only to its own copies
// Calling an empty delegate throws std::bad_function_call.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

struct DelegateKey {
    const void* target = nullptr;
    std::string name;
    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

namespace detail {
inline std::uint64_t nextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace detail

template <class Sig> class Delegate;

template <class R, class... A> class Delegate<R(A...)> {
public:
    Delegate() = default;

    Delegate(R (*fn)(A...)) : call_(fn), kind_(fn ? Kind::Free : Kind::Empty), type_(&typeid(fn)) {
        storeBytes(fn);
    }

    // Any member function the arguments can call (so a handler declared with const T& fits a T& delegate).
    template <class T, class M,
              class = std::enable_if_t<std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, A...>>>
    Delegate(T* object, M member) : kind_(Kind::Member), target_(object), type_(&typeid(M)) {
        call_ = [object, member](A... args) -> R { return (object->*member)(std::forward<A>(args)...); };
        storeBytes(member);
    }

    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...>>>
    Delegate(DelegateKey key, F&& fn) : call_(std::forward<F>(fn)), kind_(Kind::Keyed), key_(std::move(key)) {}

    // A plain callable: its identity is this delegate and its copies. A captureless lambda counts as
    // its function pointer, so two delegates of the same such lambda compare equal.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, R (*)(A...)>>>
    Delegate(F&& fn) {
        if constexpr (std::is_convertible_v<F, R (*)(A...)>) {
            *this = Delegate(static_cast<R (*)(A...)>(fn));
        } else {
            call_ = std::forward<F>(fn);
            kind_ = Kind::Unique;
            unique_ = detail::nextDelegateId();
        }
    }

    R operator()(A... args) const { return call_(std::forward<A>(args)...); }
    explicit operator bool() const { return kind_ != Kind::Empty && static_cast<bool>(call_); }
    const void* target() const { return target_ ? target_ : key_.target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
        case Kind::Empty: return true;
        case Kind::Free:
        case Kind::Member: return a.target_ == b.target_ && *a.type_ == *b.type_ && a.bytes_ == b.bytes_;
        case Kind::Keyed: return a.key_ == b.key_;
        case Kind::Unique: return a.unique_ == b.unique_;
        }
        return false;
    }

private:
    enum class Kind { Empty, Free, Member, Keyed, Unique };
    template <class P> void storeBytes(P p) {
        static_assert(sizeof(P) <= sizeof(bytes_), "function pointer too large");
        std::memcpy(bytes_.data(), &p, sizeof(P));
    }

    std::function<R(A...)> call_;
    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes_{};
    DelegateKey key_;
    std::uint64_t unique_ = 0;
};

} // namespace engine
