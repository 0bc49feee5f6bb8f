/*
 * Finds a curve's value in two steps: a time outside the keys is brought inside by that side's
 * wrap mode, then the two keys around it are blended as a cubic Hermite segment.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time get a flat slope instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1) return keys.front().value;
    float t0 = keys.front().time, t1 = keys.back().time, len = t1 - t0;
    auto wrap = [&](WrapMode mode) {
        if (len <= 0) return std::clamp(t, t0, t1);
        // Adding len lifts a negative remainder: for keys from 0 to 2, t = -0.5 becomes 1.5.
        if (mode == WrapMode::Loop) return t0 + static_cast<float>(std::fmod(std::fmod(t - t0, len) + len, len));
        if (mode == WrapMode::PingPong) {
            float m = static_cast<float>(std::fmod(std::fmod(t - t0, 2 * len) + 2 * len, 2 * len));
            return t0 + (m <= len ? m : 2 * len - m);
        }
        return std::clamp(t, t0, t1);
    };
    if (t < t0) t = wrap(pre);
    else if (t > t1) t = wrap(post);

    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Tested before the blend, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
