#pragma once
// Counts heap allocations while a measurement runs. Replaces the global operator new, so include it in exactly
// one source file of a benchmark binary.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace hhbench {

inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<std::size_t> g_allocations{0};

// Allocations made by fn() once.
template <class Fn> std::size_t AllocationsOf(Fn &&fn) {
    g_allocations = 0;
    g_countAllocations = true;
    fn();
    g_countAllocations = false;
    return g_allocations;
}

} // namespace hhbench

void *operator new(std::size_t n) {
    if (hhbench::g_countAllocations.load(std::memory_order_relaxed))
        hhbench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { operator delete(p); }
void operator delete(void *p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void *p, std::size_t) noexcept { operator delete(p); }
