/*
 * Implements the plane test, rotation, interpolation, half-float, matrix and colour conversions
 * declared in the math header. The functions are free of shared state and depend only on their
 * arguments. Angles cross the interface in degrees and become radians inside. Composed rotations
 * apply z, then x, then y, and the Euler extraction relies on that same order. Interpolators clamp
 * t through one helper unless their name says unclamped.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// Solves dot(normal, p) + distance = 0 along the ray. From (0, 5, 0) heading (0, -1, 0) to the
// default plane, -5 / -1 gives enter = 5. The result counts in lengths of direction, and is still
// written, as zero or negative, when the plane is at or behind the origin.
bool Plane::raycast(const Ray& ray, float& enter) const {
    float denom = glm::dot(ray.direction, normal);
    float num = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(denom) < 1e-7f) {
        enter = 0;
        return false;
    }
    enter = num / denom;
    return enter > 0;
}

namespace mathx {

quat lookRotation(vec3 forward, vec3 up) {
    // A zero direction cannot be normalized, so it yields the identity (w comes first here).
    if (glm::length(forward) < 1e-7f) return quat(1, 0, 0, 0);
    vec3 f = glm::normalize(forward);
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-7f) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = glm::cross(std::abs(f.y) < 0.99f ? vec3(0, 1, 0) : vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);   // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

quat euler(vec3 d) {
    quat qx = glm::angleAxis(d.x * kDeg2Rad, vec3(1, 0, 0));
    quat qy = glm::angleAxis(d.y * kDeg2Rad, vec3(0, 1, 0));
    quat qz = glm::angleAxis(d.z * kDeg2Rad, vec3(0, 0, 1));
    return qy * qx * qz;   // z first, then x, then y
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition; this keeps the
    // result below 360.
    if (r >= 360.f) r -= 360.f;
    return r;
}

vec3 eulerAngles(quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near x = ±90 the cosine of x vanishes and both atan2 calls would see only noise. Angles (90,
    // 30, 10) come back as (90, 20, 0), the same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

quat slerp(quat a, quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

quat slerpUnclamped(quat a, quat b, float t) {
    float d = glm::dot(a, b);
    // b and -b are the same rotation; flipping the sign takes the shorter arc.
    if (d < 0) {
        b = -b;
        d = -d;
    }
    // Nearly equal rotations make sin(th) approach zero, so blend linearly instead of dividing by
    // it.
    if (d > 0.9995f) return glm::normalize(quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                               a.z + (b.z - a.z) * t));
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return glm::normalize(quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

float angle(quat a, quat b) {
    // The absolute value treats q and -q as equal; the cap keeps acos in its domain.
    float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

float smoothStep01(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

bool approximately(float a, float b) {
    // The tolerance is relative, about 0.001 at 1000. The tiny floor lets 0 equal 0 under the
    // strict comparison, but 0 and 1e-10 still differ.
    return std::abs(a - b) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.f * std::numeric_limits<float>::denorm_min());
}

int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

std::uint16_t floatToHalf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    std::uint16_t sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
    std::uint32_t exp = (bits >> 23) & 0xffu;
    std::uint32_t mant = bits & 0x7fffffu;
    if (exp == 0xff) return static_cast<std::uint16_t>(sign | 0x7c00u | (mant ? 0x200u : 0u));
    // Rebias the exponent from 127 to 15: 1.0 gives e = 15 and ends as 0x3c00.
    int e = static_cast<int>(exp) - 127 + 15;
    if (e >= 31) return static_cast<std::uint16_t>(sign | 0x7c00u);
    if (e <= 0) {
        // Below 2^-25 even rounding up cannot reach the smallest subnormal, so only the signed
        // zero is left.
        if (e < -10) return sign;
        // Subnormal halves have no implicit leading bit, so it is made explicit before shifting.
        mant |= 0x800000u;
        int shift = 14 - e;
        std::uint32_t half = mant >> shift;
        if ((mant >> (shift - 1)) & 1u) half += 1;   // ties away from zero
        return static_cast<std::uint16_t>(sign | half);
    }
    std::uint32_t half = (static_cast<std::uint32_t>(e) << 10) | (mant >> 13);
    if (mant & 0x1000u) half += 1;   // may carry into the exponent, up to infinity
    return static_cast<std::uint16_t>(sign | half);
}

float halfToFloat(std::uint16_t h) {
    std::uint32_t sign = (h & 0x8000u) << 16;
    std::uint32_t exp = (h >> 10) & 0x1fu;
    std::uint32_t mant = h & 0x3ffu;
    std::uint32_t bits;
    if (exp == 0) {
        if (mant == 0) {
            bits = sign;
        } else {
            // Shifts the subnormal up until its leading bit reaches the implicit position. For
            // 0x0001 that takes ten shifts, leaving e = 9 and a float exponent field of 103, which
            // is 2^-24.
            int e = -1;
            do {
                ++e;
                mant <<= 1;
            } while (!(mant & 0x400u));
            bits = sign | (static_cast<std::uint32_t>(127 - 15 - e) << 23) | ((mant & 0x3ffu) << 13);
        }
    } else if (exp == 31) {
        bits = sign | 0x7f800000u | (mant << 13);
    } else {
        bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

mat4 trs(vec3 t, quat r, vec3 s) {
    mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns applies scale first, then rotation, then translation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = vec4(t, 1);
    return m;
}

vec3 multiplyPoint(const mat4& m, vec3 p) {
    vec4 r = m * vec4(p, 1);
    return vec3(r) / r.w;
}
vec3 multiplyVector(const mat4& m, vec3 v) { return vec3(m * vec4(v, 0)); }

// Absolute matrix entries give the tightest axis-aligned box around the transformed one: a
// unit-extent cube turned 45 degrees about z gets extents of about (1.414, 1.414, 1). The matrix
// must be affine, as no projective divide is done.
Bounds transformBounds(const mat4& m, const Bounds& b) {
    vec3 c = multiplyPoint3x4(m, b.center);
    vec3 e{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * b.extents[j];
    return {c, e};
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a descending range: (10, 0, 2.5) gives 0.75. An empty range returns 0 rather than
// dividing by zero.
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }
Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Rounds to nearest, so 0.5 becomes 128, and a byte turned to float and back is unchanged.
static std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); }
Color32 toColor32(const Color& c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }
Color toColor(const Color32& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

} // namespace mathx
} // namespace engine
