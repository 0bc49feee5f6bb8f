#pragma once
// Fields that lie together in an object (a rect's placement; a layout element's sizes), kept and compared as
// three blocks of 16 bytes, the last overlapping the one before: a span of 32 to 48 bytes in three loads.
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::ui {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A rect's placement fields, from anchorMin to sizeDelta: anchors first and size last.
inline constexpr std::uint32_t rectPlacementSpan =
    offsetof(RectTransform, sizeDelta) + sizeof(vec2) - offsetof(RectTransform, anchorMin);
static_assert(offsetof(RectTransform, anchorMax) > offsetof(RectTransform, anchorMin) &&
              offsetof(RectTransform, pivot) > offsetof(RectTransform, anchorMin) &&
              offsetof(RectTransform, anchoredPosition) > offsetof(RectTransform, anchorMin) &&
              rectPlacementSpan >= 32 && rectPlacementSpan <= 48);
#pragma GCC diagnostic pop

// The span bytes at p into out's 48.
inline void takeBlocks(const void* p, std::uint32_t span, void* out) {
    auto* from = static_cast<const std::uint8_t*>(p);
    auto* to = static_cast<std::uint8_t*>(out);
    std::memcpy(to, from, 16);
    std::memcpy(to + 16, from + 16, 16);
    std::memcpy(to + 32, from + span - 16, 16);
}

// Whether the span bytes at p still hold what takeBlocks kept.
inline bool sameBlocks(const void* p, std::uint32_t span, const void* kept) {
    auto* now = static_cast<const std::uint8_t*>(p);
    auto* was = static_cast<const std::uint8_t*>(kept);
    return std::memcmp(now, was, 32) == 0 && std::memcmp(now + span - 16, was + 32, 16) == 0;
}

} // namespace engine::ui
