#pragma once
// Vector types and the small helpers the game's data conventions need: quaternions are x, y, z, w in
// files, matrices column-major, Euler angles in degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>

namespace engine {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Bounds {
    vec3 center{0}, extents{0};
    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    vec3 size() const { return extents * 2.f; }
    void setMinMax(vec3 lo, vec3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void encapsulate(vec3 p) { setMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void encapsulate(const Bounds& b) {
        encapsulate(b.min());
        encapsulate(b.max());
    }
    bool contains(vec3 p) const {
        vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

struct Ray {
    vec3 origin{0}, direction{0, 0, 1};
    vec3 point(float distance) const { return origin + direction * distance; }
};

struct Plane {
    vec3 normal{0, 1, 0};
    float distance = 0;
    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool raycast(const Ray& ray, float& enter) const;
};

namespace mathx {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

quat lookRotation(vec3 forward, vec3 up = {0, 1, 0});
quat euler(vec3 degrees);
vec3 eulerAngles(quat q);   // degrees in [0, 360)
quat slerp(quat a, quat b, float t);
quat slerpUnclamped(quat a, quat b, float t);
float angle(quat a, quat b);   // degrees
float smoothStep01(float t);
bool approximately(float a, float b);
int roundToInt(float v);       // half to even
std::uint16_t floatToHalf(float v);
float halfToFloat(std::uint16_t h);
mat4 trs(vec3 t, quat r, vec3 s);
// m * vec4(p, 1) without its fourth row, adding the columns in glm's order (m[3] * 1 is m[3]): the same
// bits as the full product, in line for the per-frame callers that place many points.
inline vec3 multiplyPoint3x4(const mat4& m, vec3 p) {
    const vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
    return (c0 * p.x + c1 * p.y) + (c2 * p.z + c3);
}
vec3 multiplyPoint(const mat4& m, vec3 p);   // with the projective divide
vec3 multiplyVector(const mat4& m, vec3 v);
Bounds transformBounds(const mat4& m, const Bounds& b);
float lerp(float a, float b, float t);       // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float clamp01(float v);
Color lerp(const Color& a, const Color& b, float t);
Color32 toColor32(const Color& c);
Color toColor(const Color32& c);
} // namespace mathx

} // namespace engine
