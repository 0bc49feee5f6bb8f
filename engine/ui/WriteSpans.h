#pragma once
// Finding which checks the marked writes since a reader's last look land in, shared by the text check and
// the layout step.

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
void pendWrittenSpans(const std::vector<UiSystem::TextSpan>& spans, std::span<const void* const> writes, Pend&& pend) {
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

} // namespace engine::ui
