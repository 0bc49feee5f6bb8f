#pragma once
// The allocation counter a benchmark reads; AllocationCount.h, in one source file of the binary, feeds it.
#include <atomic>
#include <cstddef>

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

