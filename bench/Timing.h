#pragma once
// Wall time of one call and the median of a round's samples, for the benchmarks that work out their goal
// ratios in one run.
#include <algorithm>
#include <chrono>
#include <vector>

namespace hhbench {

template <class Fn> double Seconds(Fn &&fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace hhbench
