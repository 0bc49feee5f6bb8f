#pragma once
// Keyframe clips: curves bound to properties of objects below the animated one, plus timed events.
// Data form ("engine.clip/1"): length, frameRate, wrap, curves [{path, component, property, keys
// [[t, v, inTangent, outTangent], ...]}], events [{time, method, arg}].
#include "engine/anim/Curve.h"
#include "engine/object/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct CurveBinding {
    std::string path;        // relative to the animated object; empty: the object itself
    std::string component;   // "Transform", "RectTransform", "GameObject", ...
    std::string property;    // "localPosition.x", "active", ...
    Curve curve;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    std::string arg;
};

class AnimationClip : public Object {
public:
    float length = 0;
    float frameRate = 60;
    WrapMode wrap = WrapMode::Default;
    bool legacy = true;
    std::vector<CurveBinding> curves;
    std::vector<ClipEvent> events;

    // Poses the object at that time at once. Bindings whose path or component is missing are skipped.
    void sample(GameObject& root, float time) const;
    // True when every curve drives the local position or scale of the animated object itself through the
    // built-in setters: a pose that only sets fields its transform stamps when they change.
    bool posesOwnTransformOnly() const;

    // Null, with the reason in error, when the data is not a clip.
    static std::unique_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string* error = nullptr);
    nlohmann::json toJson() const;
};

// The animatable properties: a setter per (component, property). Vector properties are bound one
// channel at a time ("localScale.y", "color.a"). Graphic colours, group alpha and image fill are built in.
namespace clipprops {
using Setter = std::function<bool(GameObject&, float)>;   // false: the object lacks the component
void add(std::string component, std::string property, Setter setter);
const Setter* find(std::string_view component, std::string_view property);
// Goes up with every add.
std::uint64_t version();
// True once a setter was added for "Transform" (built-in ones may then be replaced).
bool transformReplaced();
} // namespace clipprops

} // namespace engine
