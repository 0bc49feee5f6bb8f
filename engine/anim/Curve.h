#pragma once
// A curve of Hermite keys, as clips and tween eases author them. A key whose outgoing (or the next key's
// incoming) tangent is infinite holds its value until the next key: that is how stepped values (the active
// flag) are written.
#include <vector>

namespace engine {

// How a curve or a clip continues outside its keys. Default, Once and ClampForever hold the end values.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);

    std::vector<Keyframe> keys;   // ascending time
    WrapMode pre = WrapMode::ClampForever;
    WrapMode post = WrapMode::ClampForever;

    float evaluate(float t) const;
    bool empty() const { return keys.empty(); }
    float startTime() const { return keys.empty() ? 0 : keys.front().time; }
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
};

} // namespace engine
