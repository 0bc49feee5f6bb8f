#pragma once
// Two UI helpers: an enum constant's display name (debug pages), and stretching a rect over its new parent
// (the UI framework's layers). The localised-text lookup of UiUtility lives with localisation.
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Nerith::Framework::UiUtility {

namespace detail {
std::map<std::pair<std::type_index, std::int64_t>, std::string>& displayNames();
}

// Names shown in place of the declared ones, for the constants that have one.
template <class E> void SetEnumDisplayNames(const std::vector<std::pair<E, std::string>>& names) {
    for (auto& [v, n] : names) detail::displayNames()[{std::type_index(typeid(E)), static_cast<std::int64_t>(v)}] = n;
}

// The display name when the constant has one, else its declared name (from the registry's enum table);
// throws std::invalid_argument for a value that is no declared constant.
template <class E> std::string GetEnumDisplayName(E value) {
    const auto raw = static_cast<std::int64_t>(value);
    auto& shown = detail::displayNames();
    if (auto it = shown.find({std::type_index(typeid(E)), raw}); it != shown.end()) return it->second;
    if (auto* table = engine::data::TypeRegistry::instance().enumConstants(typeid(E)))
        for (auto& [name, v] : *table)
            if (v == raw) return name;
    throw std::invalid_argument("no declared constant with the value " + std::to_string(raw));
}

// Anchored position from the parent's world x and y, anchors (0, 0)-(1, 1), pivot in the middle, size of the
// parent's rect, then moved under the parent keeping its world placement, local position 0 and scale 1.
void SetAndStretchToParentSize(engine::RectTransform& rect, engine::RectTransform& parent);

} // namespace Nerith::Framework::UiUtility
