/*
 * Samples a colour gradient from its runtime keys, which are built from the stored percent keys on
 * first use. GetColor calls colorKeys before anything else, because the lookups in nextKey and
 * previousKey read the runtime list directly and need it filled and ascending. setColorKeys is the
 * one place that writes that list.
 */
#include "game/view/gradient/GradientField.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/math/MathData.h"

#include <algorithm>

namespace AppLogic {

void GradientField::SerializableColorKey::describe(engine::data::Describe<SerializableColorKey> &d) {
    d.field("color", &SerializableColorKey::color).field("time", &SerializableColorKey::time);
}
void GradientField::SerializableAlphaKey::describe(engine::data::Describe<SerializableAlphaKey> &d) {
    d.field("alpha", &SerializableAlphaKey::alpha).field("time", &SerializableAlphaKey::time);
}
void GradientField::describe(engine::data::Describe<GradientField> &d) {
    d.field("m_mode", &GradientField::m_mode)
        .field("m_serializedColorKeys", &GradientField::m_serializedColorKeys)
        .field("m_serializedAlphaKeys", &GradientField::m_serializedAlphaKeys);
}

void GradientField::setColorKeys(const std::vector<ColorKey> &keys) {
    if (keys.empty()) return;
    if (keys.size() == 1)
        m_colorKeys = {{keys[0].color, 0}, {keys[0].color, 1}};
    else
        m_colorKeys = keys;
    std::stable_sort(m_colorKeys.begin(), m_colorKeys.end(),
                     [](const ColorKey &a, const ColorKey &b) { return a.time < b.time; });
}

const std::vector<GradientField::ColorKey> &GradientField::colorKeys() {
    // Stored times are percent, so 25 becomes 0.25. Keys given through setColorKeys stay in force
    // until the dirty flag is set; with no stored keys the runtime list is left as it was,
    // possibly empty.
    if (m_colorKeys.empty() || m_serializedColorKeysDirty) {
        std::vector<ColorKey> keys;
        for (const auto &k : m_serializedColorKeys) keys.push_back({k.color, k.time / 100.f});
        setColorKeys(keys);
        m_serializedColorKeysDirty = false;
    }
    return m_colorKeys;
}

const GradientField::ColorKey &GradientField::nextKey(float t) const {
    return GetNextKey(m_colorKeys, t, [](const ColorKey &k) { return k.time; });
}

const GradientField::ColorKey &GradientField::previousKey(float t) const {
    return GetPreviousKey(m_colorKeys, t, [](const ColorKey &k) { return k.time; });
}

engine::Color GradientField::GetColor(float t) {
    if (colorKeys().empty()) {
        // Gradients come with at least one key: an empty one is a content fault, shown as plain white.
        if (!_emptyLogged) engine::logError("渐变没有颜色关键帧: " + (AssetName.empty() ? std::string("?") : AssetName));
        _emptyLogged = true;
        return {1, 1, 1, 1};
    }
    const ColorKey &next = nextKey(t);
    if (m_mode == GradientMode::Fixed) return next.color;
    const ColorKey &prev = previousKey(t);
    // Before the first key or after the last, both lookups give the same key, the span is 0 and
    // its colour comes back unblended. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 =
    // 0.25.
    const float span = next.time - prev.time;
    const float f = span == 0 ? 0.f : std::clamp((t - prev.time) / span, 0.f, 1.f);
    const engine::Color a = prev.color, b = next.color;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

} // namespace AppLogic
