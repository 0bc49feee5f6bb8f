#pragma once
// List helpers on the engine's shared random generator.
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Nerith::Framework::ListExtensions {

template <class T> bool IsInRange(const std::vector<T>& list, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < list.size();
}
template <class T, std::size_t N> bool IsInRange(const T (&)[N], int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N;
}

// Throws std::out_of_range for an empty list.
template <class T> T& RandomElement(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RandomElement of an empty list");
    return list[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(list.size())))];
}
template <class T> const T& RandomElement(const std::vector<T>& list) {
    return RandomElement(const_cast<std::vector<T>&>(list));
}

template <class T> void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = engine::random::range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// An index into `list`: each element with a weight of at least 1 is chosen with probability weight / total;
// weights below 1 are never chosen. Fewer weights than elements: a warning and 0. Surplus weights are ignored.
template <class T, class W> int WeightedRandom(const std::vector<T>& list, const std::vector<W>& weights) {
    if (weights.size() < list.size()) {
        engine::log(engine::LogLevel::Warning, "权重个数应等于列表元素个数");
        return 0;
    }
    long long total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) total += static_cast<long long>(weights[i]);
    long long r = total > 0 ? engine::random::range(0, static_cast<int>(total)) : 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        long long w = static_cast<long long>(weights[i]);
        if (w >= 1 && r < w) return static_cast<int>(i);
        r -= w;
    }
    return 0;
}

} // namespace Nerith::Framework::ListExtensions
