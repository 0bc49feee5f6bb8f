#pragma once
// Keyframe clips: curves bound to properties of objects below the animated one, plus timed events.
// Data form ("engine.clip/1"): length, frameRate, wrap, curves [{path, component, property, keys
// [[t, v, inTangent, outTangent], ...]}], events [{time, method, arg}].
#include "engine/anim/Curve.h"
#include "engine/object/Object.h"

#include <nlohmann/json_fwd.hpp>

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
} // namespace clipprops

} // namespace engine
