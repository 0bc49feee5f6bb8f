#include "engine/math/Spline.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void BezierKnot::describe(data::Describe<BezierKnot>& d) {
    d.field("Position", &BezierKnot::position).field("TangentIn", &BezierKnot::tangentIn).field("TangentOut", &BezierKnot::tangentOut);
}

void Spline::describe(data::Describe<Spline>& d) {
    d.field("Knots", &Spline::knots).field("Closed", &Spline::closed);
}

const BezierKnot& Spline::knot(int i) const {
    const int n = static_cast<int>(knots.size());
    if (i >= 0 && i < n) return knots[static_cast<std::size_t>(i)];
    return knots[static_cast<std::size_t>(((i % n) + n) % n)];
}

namespace {
struct Controls {
    glm::vec3 p0, p1, p2, p3;
};
Controls controls(const BezierKnot& a, const BezierKnot& b) {
    return {a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position};
}
} // namespace

namespace {
#if defined(__SSE2__)
// x, y and z in the first three lanes, 0 in the last.
[[gnu::always_inline]] inline __m128 load3(const glm::vec3& v) {
    // x and y as one unaligned 8-byte load: a vec3 is only 4-byte aligned.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i_u*>(&v.x)));
    return _mm_movelh_ps(xy, _mm_load_ss(&v.z));
}
#endif

// In line: a train evaluates it for each of its cars' wheels every frame. Lane by lane the same products and
// sums in the same order as the scalar form, so the same bits.
[[gnu::always_inline]] inline glm::vec3 evaluate(const BezierKnot& from, const BezierKnot& to, float u) {
    const float v = 1 - u;
#if defined(__SSE2__)
    const __m128 p0 = load3(from.position), p3 = load3(to.position);
    const __m128 p1 = _mm_add_ps(p0, load3(from.tangentOut)), p2 = _mm_add_ps(p3, load3(to.tangentIn));
    __m128 r = _mm_mul_ps(_mm_set1_ps(v * v * v), p0);
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(3 * v * v * u), p1));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(3 * v * u * u), p2));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(u * u * u), p3));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2]};
#else
    const Controls c = controls(from, to);
    return v * v * v * c.p0 + 3 * v * v * u * c.p1 + 3 * v * u * u * c.p2 + u * u * u * c.p3;
#endif
}
} // namespace

glm::vec3 Spline::curvePosition(int curve, float u) const { return evaluate(knot(curve), knot(curve + 1), u); }

glm::vec3 Spline::curveTangent(int curve, float u) const {
    const Controls c = controls(knot(curve), knot(curve + 1));
    const float v = 1 - u;
    return 3 * v * v * (c.p1 - c.p0) + 6 * v * u * (c.p2 - c.p1) + 3 * u * u * (c.p3 - c.p2);
}

void Spline::resetTables() const {
    tables_.assign(static_cast<std::size_t>(curveCount()), {});
    lengths_.assign(tables_.size(), -1.f);
    lengthKnown_ = false;
    tablesClean_ = false;
}

bool Spline::cleanTables() const {
    if (tablesClean_) return true;
    const int n = curveCount();
    for (int i = 0; i < n; ++i) {
        const float len = curveLength(i);
        if (!(len > 0 && len < std::numeric_limits<float>::infinity())) return false;
    }
    static std::atomic<std::uint64_t> cleaned{0};
    cleanTables_ = cleaned.fetch_add(1, std::memory_order_relaxed) + 1;
    tablesClean_ = true;
    return true;
}

const std::vector<float>& Spline::table(int curve) const {
    if (tables_.size() != static_cast<std::size_t>(curveCount())) resetTables();
    auto& t = tables_[static_cast<std::size_t>(curve)];
    if (t.empty()) {
        t.resize(kSamples + 1);
        glm::vec3 prev = curvePosition(curve, 0);
        t[0] = 0;
        for (int i = 1; i <= kSamples; ++i) {
            const glm::vec3 p = curvePosition(curve, static_cast<float>(i) / kSamples);
            t[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i - 1)] + glm::distance(prev, p);
            prev = p;
        }
        lengths_[static_cast<std::size_t>(curve)] = t.back();
    }
    return t;
}

float Spline::curveLength(int curve) const { return table(curve).back(); }

float Spline::measure() const {
    const int n = curveCount();
    float sum = 0;
    for (int i = 0; i < n; ++i) sum += curveLength(i);
    length_ = sum;
    lengthKnown_ = true;
    return sum;
}

namespace {
// std::lower_bound's index, looked for from where an even spread of length would put it: the samples are
// nearly evenly spaced along a curve, so the walk takes a step or two. A table only adds lengths up, so it is
// sorted and the walk finds the same first sample not below d as the halving search; one with NaN in it (the
// sums carry a NaN to the last sample) or a NaN distance takes the halving search.
int firstNotBelow(const std::vector<float>& t, float d) {
    const float len = t.back();
    if (d != d || !(len > 0 && len < std::numeric_limits<float>::infinity()))
        return static_cast<int>(std::lower_bound(t.begin(), t.end(), d) - t.begin());
    const int last = static_cast<int>(t.size()) - 1;
    const float guess = std::clamp(d / len * static_cast<float>(last), 0.f, static_cast<float>(last));
    int i = static_cast<int>(guess);
    if (t[static_cast<std::size_t>(i)] < d) {
        do ++i;
        while (i <= last && t[static_cast<std::size_t>(i)] < d);
    } else {
        while (i > 0 && !(t[static_cast<std::size_t>(i - 1)] < d)) --i;
    }
    return i;
}

// The Bezier parameter at a distance along one curve's table (the distance already clamped to its length).
float parameterAt(const std::vector<float>& t, float distance, int samples) {
    const int hi = std::max(1, firstNotBelow(t, distance));
    const float a = t[static_cast<std::size_t>(hi - 1)], b = t[static_cast<std::size_t>(hi)];
    const float f = b > a ? (distance - a) / (b - a) : 0;
    return std::clamp((static_cast<float>(hi - 1) + f) / static_cast<float>(samples), 0.f, 1.f);
}
} // namespace

void Spline::locate(int first, int count, float distance, int& curve, float& u) const {
    curve = first;
    u = 0;
    if (count <= 0) return;
    // The tables are checked against the knots once here rather than for each curve passed: a train asks
    // this for each wheel of each car every frame.
    const std::size_t curves = static_cast<std::size_t>(curveCount());
    if (tables_.size() != curves) resetTables();
    search(first, count, curves, distance, curve, u);
}

void Spline::search(int first, int count, std::size_t curves, float distance, int& curve, float& u) const {
    for (int i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(first + i);
        // A built table's length is read beside the others; a NaN length (never below 0) reads its table.
        const float known = k < curves ? lengths_[k] : -1.f;
        const float len = known >= 0 ? known : table(first + i).back();
        if (distance <= len || i == count - 1) {
            curve = first + i;
            u = parameterAt(tables_[k], std::clamp(distance, 0.f, len), kSamples);
            return;
        }
        distance -= len;
    }
}

namespace {
[[gnu::always_inline]] inline float normalise(const Spline& s, float t) {
    if (s.closed) {
        // Inside (0, 1) the floor is +0 and taking it away leaves t as it is.
        if (t > 0 && t < 1) [[likely]] return t;
        t = t - std::floor(t);
        return t;
    }
    return std::clamp(t, 0.f, 1.f);
}
} // namespace

glm::vec3 Spline::position(float t) const { return position(t, length()); }

glm::vec3 Spline::position(float t, float length) const {
    glm::vec3 p;
    positions(&t, 1, length, &p);
    return p;
}

void Spline::positions(const float* ts, int count, float length, glm::vec3* out, Found* found) const {
    static_assert(kSamples <= 255, "a found sample is kept in a byte");
    const int n = curveCount();
    if (n == 0) {
        const glm::vec3 p = knots.empty() ? glm::vec3(0) : knots.front().position;
        for (int j = 0; j < count; ++j) out[j] = p;
        return;
    }
    // locate over every curve and curvePosition, with the checks made once for all the points.
    const std::size_t curves = static_cast<std::size_t>(n);
    if (tables_.size() != curves) resetTables();
    const std::size_t knotCount = knots.size();
    if (tablesClean_ || cleanTables()) {
        // search and parameterAt as they go on curves whose tables are all built, finite and not empty: the same
        // float operations in the same order, without their checks for the curves that are not.
        const float* lengths = lengths_.data();
        const std::vector<float>* tables = tables_.data();
        const std::size_t last = curves - 1;
        for (int j = 0; j < count; ++j) {
            // A point asked for again straight after (a train car's wheels often meet) is the same point.
            if (j > 0 && std::bit_cast<std::uint32_t>(ts[j]) == std::bit_cast<std::uint32_t>(ts[j - 1])) {
                out[j] = out[j - 1];
                continue;
            }
            float distance = normalise(*this, ts[j]) * length;
            std::size_t c = 0;
            while (c < last && !(distance <= lengths[c])) distance -= lengths[c++];
            const float len = lengths[c];
            const float d = std::clamp(distance, 0.f, len);
            Found* kept = found ? found + j : nullptr;
            int hi;
            float a, b;
            if (kept && kept->tables == cleanTables_ && kept->curve == c && kept->below < d && !(kept->above < d)) [[likely]] {
                // The same tables, and d between the same two samples: the first not below it is the same one.
                hi = kept->sample;
                a = kept->below;
                b = kept->above;
            } else {
                const float* t = tables[c].data();
                if (d != d) {
                    hi = static_cast<int>(std::lower_bound(t, t + kSamples + 1, d) - t);
                } else {
                    // The walk below ends on the first sample not below d from wherever it starts in the table.
                    if (kept && kept->curve == c) {
                        hi = std::min<int>(kept->sample, kSamples);
                    } else {
                        const float guess =
                            std::clamp(d / len * static_cast<float>(kSamples), 0.f, static_cast<float>(kSamples));
                        hi = static_cast<int>(guess);
                    }
                    if (t[hi] < d) {
                        do ++hi;
                        while (hi <= kSamples && t[hi] < d);
                    } else {
                        while (hi > 0 && !(t[hi - 1] < d)) --hi;
                    }
                }
                hi = std::max(1, hi);
                a = t[hi - 1];
                b = t[hi];
                if (kept) *kept = {cleanTables_, a, b, static_cast<std::uint16_t>(c), static_cast<std::uint8_t>(hi)};
            }
            const float f = b > a ? (d - a) / (b - a) : 0;
            const float u = std::clamp((static_cast<float>(hi - 1) + f) / static_cast<float>(kSamples), 0.f, 1.f);
            out[j] = evaluate(knots[c], knots[c + 1 < knotCount ? c + 1 : 0], u);
        }
        return;
    }
    for (int j = 0; j < count; ++j) {
        int curve = 0;
        float u = 0;
        search(0, n, curves, normalise(*this, ts[j]) * length, curve, u);
        // The last curve of a closed spline ends on the first knot.
        const std::size_t c = static_cast<std::size_t>(curve);
        out[j] = evaluate(knots[c], knots[c + 1 < knotCount ? c + 1 : 0], u);
    }
}

glm::vec3 Spline::tangent(float t) const {
    if (curveCount() == 0) return glm::vec3(0);
    int curve;
    float u;
    locate(0, curveCount(), normalise(*this, t) * length(), curve, u);
    return curveTangent(curve, u);
}

float Spline::nearest(glm::vec3 p, glm::vec3& point, int resolution, int passes) const {
    if (curveCount() == 0) {
        point = knots.empty() ? glm::vec3(0) : knots.front().position;
        return 0;
    }
    resolution = std::max(1, resolution);
    int bestCurve = 0;
    float bestU = 0, bestD = std::numeric_limits<float>::infinity();
    // Closest point on each chord of the coarse sampling.
    auto tryChords = [&](int curve, float u0, float u1, int steps) {
        glm::vec3 a = curvePosition(curve, u0);
        for (int i = 1; i <= steps; ++i) {
            const float ub = u0 + (u1 - u0) * static_cast<float>(i) / steps;
            const float ua = u0 + (u1 - u0) * static_cast<float>(i - 1) / steps;
            const glm::vec3 b = curvePosition(curve, ub);
            const glm::vec3 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            const float f = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0;
            const float u = ua + (ub - ua) * f;
            const float d = glm::distance(curvePosition(curve, u), p);
            if (d < bestD) {
                bestD = d;
                bestCurve = curve;
                bestU = u;
            }
            a = b;
        }
    };
    for (int c = 0; c < curveCount(); ++c) tryChords(c, 0, 1, resolution);
    float span = 1.f / resolution;
    for (int pass = 0; pass < passes; ++pass) {
        const float u0 = std::max(0.f, bestU - span), u1 = std::min(1.f, bestU + span);
        tryChords(bestCurve, u0, u1, resolution * 2);
        span /= resolution;
    }
    point = curvePosition(bestCurve, bestU);
    // Back to t by length.
    float before = 0;
    for (int c = 0; c < bestCurve; ++c) before += curveLength(c);
    const auto& t = table(bestCurve);
    const float x = bestU * kSamples;
    const int i = std::min(kSamples - 1, static_cast<int>(x));
    const float along = t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i + 1)] - t[static_cast<std::size_t>(i)]) * (x - i);
    const float total = length();
    return total > 0 ? (before + along) / total : 0;
}

float SplineSlice::length() const {
    float sum = 0;
    if (spline)
        for (int i = 0; i < curves(); ++i) sum += spline->curveLength(start + i);
    return sum;
}

glm::vec3 SplineSlice::position(float ratio) const {
    if (!spline || spline->knots.empty()) return glm::vec3(0);
    if (curves() == 0) return spline->knot(start).position;
    int curve;
    float u;
    spline->locate(start, curves(), std::clamp(ratio, 0.f, 1.f) * length(), curve, u);
    return spline->curvePosition(curve, u);
}

glm::vec3 SplineSlice::tangent(float ratio) const {
    if (!spline || curves() == 0) return glm::vec3(0);
    int curve;
    float u;
    spline->locate(start, curves(), std::clamp(ratio, 0.f, 1.f) * length(), curve, u);
    return spline->curveTangent(curve, u);
}

float SplinePath::length() const {
    float sum = 0;
    for (const auto& s : slices) sum += s.length();
    return sum;
}

const SplineSlice* SplinePath::at(float ratio, float& local) const {
    if (slices.empty()) return nullptr;
    float distance = std::clamp(ratio, 0.f, 1.f) * length();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const float len = slices[i].length();
        if (distance <= len || i + 1 == slices.size()) {
            local = len > 0 ? std::clamp(distance / len, 0.f, 1.f) : 0;
            return &slices[i];
        }
        distance -= len;
    }
    return nullptr;
}

glm::vec3 SplinePath::position(float ratio) const {
    float local = 0;
    const SplineSlice* s = at(ratio, local);
    return s ? s->position(local) : glm::vec3(0);
}

glm::vec3 SplinePath::tangent(float ratio) const {
    float local = 0;
    const SplineSlice* s = at(ratio, local);
    return s ? s->tangent(local) : glm::vec3(0);
}

} // namespace engine
