/*
 * Keeps the one table of enum display names and lays a rect out over a parent before reparenting
 * it.
 */
#include "game/framework/utility/UiUtility.h"

namespace Nerith::Framework::UiUtility {

// The static is built on first use, so a caller running during static initialisation still finds a
// live map.
std::map<std::pair<std::type_index, std::int64_t>, std::string>& detail::displayNames() {
    static std::map<std::pair<std::type_index, std::int64_t>, std::string> names;
    return names;
}

void SetAndStretchToParentSize(engine::RectTransform& rect, engine::RectTransform& parent) {
    const engine::vec3 p = parent.position();
    rect.anchoredPosition = {p.x, p.y};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    const engine::Rect r = parent.rect();
    rect.sizeDelta = {r.width, r.height};
    rect.setParent(&parent, true);
    // Must follow setParent, which may leave a local offset and scale.
    rect.setLocalPosition({0, 0, 0});
    rect.setLocalScale({1, 1, 1});
}

} // namespace Nerith::Framework::UiUtility
