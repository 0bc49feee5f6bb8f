#pragma once
// Counts heap allocations while a measurement runs. Replaces the global operator new, so include it in exactly
// one source file of a benchmark binary; other files of the binary read the count through AllocationCounter.h.
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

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
