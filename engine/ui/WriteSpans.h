#pragma once
// Finding which checks the marked writes since a reader's last look land in, shared by the text check, the
// layout step, the canvas fit and the draw lists.

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace engine::ui {

// Calls pend(check) for each span holding a written address. Spans are sorted by start and objects do not
// overlap, so the spans that hold an address all start where the last span starting at or before it does.
template <class Pend>
void pendWrittenSpans(const std::vector<UiSystem::WriteSpan>& spans, std::span<const void* const> writes, Pend&& pend) {
    for (const void* p : writes) {
        const auto a = reinterpret_cast<std::uintptr_t>(p);
        auto it = std::upper_bound(spans.begin(), spans.end(), a, [](std::uintptr_t v, const auto& s) { return v < s.begin; });
        if (it == spans.begin()) continue;
        const std::uintptr_t begin = std::prev(it)->begin;
        while (it != spans.begin() && std::prev(it)->begin == begin) {
            --it;
            if (a < it->end) pend(it->check);
        }
    }
}

// Whether any written address lies in one of the spans.
inline bool anyWrittenSpan(const std::vector<UiSystem::WriteSpan>& spans, std::span<const void* const> writes) {
    bool any = false;
    pendWrittenSpans(spans, writes, [&any](std::uint32_t) { any = true; });
    return any;
}

// Into the order pendWrittenSpans reads them in: by start.
inline void sortSpans(std::vector<UiSystem::WriteSpan>& spans) {
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.begin < b.begin; });
}

} // namespace engine::ui
