#pragma once
// A 64-bit hash of the values fed in, eight bytes a step; floats by their bits, so -0 and 0 differ (a redraw
// too many, never one too few). Signatures compare within a run only.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::render {

struct WordHash {
    std::uint64_t h = 1469598103934665603ull;
    void word(std::uint64_t w) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        std::uint64_t tail = n;
        for (std::size_t i = 0; i < n; ++i) tail = tail << 8 | b[i];
        word(tail);
    }
};

} // namespace engine::render
