#pragma once
// g++ 12 destroys a closure temporary written inside a co_await expression twice. The waiting helpers take
// a predicate only as a named object or as a temporary with nothing to destroy (captures by reference, of
// raw pointers and plain values), so that crash cannot be written by accident:
//   auto ready = [ref] { return ref && ref->done; };   // a Ref has a destructor: name the closure
//   co_await loop::waitUntil(ready);
// scripts/check-coawait also refuses a lambda written inside a co_await operand.
#include <type_traits>

namespace engine {

template <class F>
concept NamedOrTriviallyDestructible =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

} // namespace engine
