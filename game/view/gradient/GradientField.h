#pragma once
// A colour gradient kept in settings assets and scene components: stored keys with times in percent, turned
// once into sorted runtime keys (0 to 1) and sampled by time.
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

enum class GradientMode : int { Blend = 0, Fixed = 1, PerceptualBlend = 2 };

class GradientField {
public:
    struct SerializableColorKey {
        engine::Color color{1, 1, 1, 1};
        float time = 0; // percent
        static void describe(engine::data::Describe<SerializableColorKey> &d);
    };
    struct SerializableAlphaKey {
        float alpha = 1;
        float time = 0; // percent
        static void describe(engine::data::Describe<SerializableAlphaKey> &d);
    };
    struct ColorKey {
        engine::Color color{1, 1, 1, 1};
        float time = 0; // 0 to 1
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    bool m_serializedColorKeysDirty = false;
    bool m_serializedAlphaKeysDirty = false;
    GradientMode m_mode = GradientMode::Blend;
    std::vector<SerializableColorKey> m_serializedColorKeys{{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 100}};
    std::vector<SerializableAlphaKey> m_serializedAlphaKeys{{1, 0}, {1, 100}};
    // Named in the one content error an empty gradient logs.
    std::string AssetName;

    GradientMode mode() const { return m_mode; }
    const std::vector<ColorKey> &colorKeys();
    // Null or empty is ignored; one key spans 0 to 1; the keys are sorted by time, ties in given order.
    void setColorKeys(const std::vector<ColorKey> &keys);
    engine::Color GetColor(float time);

    static void describe(engine::data::Describe<GradientField> &d);

    // The first key whose time is at least `time` (keys ascending), or the last key; keys non-empty.
    template <class Key, class GetTime>
    static const Key &GetNextKey(const std::vector<Key> &keys, float time, GetTime getTime) {
        const Key *found = nullptr;
        for (std::size_t i = keys.size(); i-- > 0;) {
            if (getTime(keys[i]) < time) break;
            found = &keys[i];
        }
        return found ? *found : keys.back();
    }

    // The last key whose time is at most `time` (keys ascending), or the first key; keys non-empty.
    template <class Key, class GetTime>
    static const Key &GetPreviousKey(const std::vector<Key> &keys, float time, GetTime getTime) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (getTime(keys[i]) > time) return i == 0 ? keys[0] : keys[i - 1];
        return keys.back();
    }

private:
    const ColorKey &nextKey(float t) const;
    const ColorKey &previousKey(float t) const;
    std::vector<ColorKey> m_colorKeys;
    std::vector<AlphaKey> m_alphaKeys;
    bool _emptyLogged = false;
};

} // namespace AppLogic
