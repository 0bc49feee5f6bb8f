#pragma once
// Equal to the bit: what is worked out from equal bits comes out equal, to the bit (-0 is not 0 here, and a NaN
// equals itself). Kept answers compare their inputs so.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

template <class T> bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// memcmp(a, b, n) == 0 without the call: two loads a side that overlap, all inside the n bytes, for the short
// strings most names and labels hold, and blocks of 16 for the long ones. The frame compares many such.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    auto load4 = [](const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    auto load8 = [](const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    };
    if (n >= 8 && n <= 16) return ((load8(a) ^ load8(b)) | (load8(a + n - 8) ^ load8(b + n - 8))) == 0;
    if (n >= 4 && n < 8) return ((load4(a) ^ load4(b)) | (load4(a + n - 4) ^ load4(b + n - 4))) == 0;
    if (n < 4) {
        // The first, middle and last bytes cover up to three.
        if (n == 0) return true;
        return ((a[0] ^ b[0]) | (a[n / 2] ^ b[n / 2]) | (a[n - 1] ^ b[n - 1])) == 0;
    }
#if defined(__SSE2__)
    auto at = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    __m128i d = _mm_xor_si128(at(a + n - 16), at(b + n - 16));
    for (std::size_t i = 0; i + 16 < n; i += 16) d = _mm_or_si128(d, _mm_xor_si128(at(a + i), at(b + i)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xffff;
#else
    return std::memcmp(a, b, n) == 0;
#endif
}

} // namespace engine
