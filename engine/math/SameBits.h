#pragma once
// Equal to the bit: what is worked out from equal bits comes out equal, to the bit (-0 is not 0 here, and a NaN
// equals itself). Kept answers compare their inputs so.
#include <cstring>
#include <type_traits>

namespace engine {

template <class T> bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace engine
