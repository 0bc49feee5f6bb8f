#pragma once
// Cubic Bezier splines: knots with in and out tangents (offsets from the knot), open or closed. Positions
// along a spline, a slice (a knot range of one spline) or a path (slices joined end to end) are taken by
// ratio of length, so equal steps of ratio cover equal distances.
#include "engine/data/Describe.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct BezierKnot {
    glm::vec3 position{0};
    glm::vec3 tangentIn{0};
    glm::vec3 tangentOut{0};
    static void describe(data::Describe<BezierKnot>& d);
};

class Spline {
public:
    std::vector<BezierKnot> knots;
    bool closed = false;

    // Curves between consecutive knots (and from the last back to the first when closed).
    int curveCount() const {
        const int n = static_cast<int>(knots.size());
        return n < 2 ? 0 : closed ? n : n - 1;
    }
    // Curve i at its own Bezier parameter u in [0, 1].
    glm::vec3 curvePosition(int curve, float u) const;
    glm::vec3 curveTangent(int curve, float u) const;
    float curveLength(int curve) const;
    // In line while the sum holds: a rail is measured every frame.
    float length() const {
        return lengthKnown_ && tables_.size() == static_cast<std::size_t>(curveCount()) ? length_ : measure();
    }
    // t in [0, 1] by length; outside it clamps on an open spline and wraps on a closed one.
    glm::vec3 position(float t) const;
    // The same, with the spline's length() measured by a caller that asks for many points.
    glm::vec3 position(float t, float length) const;
    // What the search for a point last found on clean tables: which tables, the curve, the length sample and
    // the samples either side of the distance.
    struct Found {
        std::uint64_t tables = 0;
        float below = 0, above = 0;
        std::uint16_t curve = 0;
        std::uint8_t sample = 0;
    };
    // position(ts[i], length) into out[i] for each of count points, the checks made once. With found, each
    // point's search starts from what it found the last time and writes back what it finds: a point that moved
    // no further than its samples either side is found without reading the tables, and one that moved a little
    // in a step. Whatever found holds, the points are the same.
    void positions(const float* ts, int count, float length, glm::vec3* out, Found* found = nullptr) const;
    glm::vec3 tangent(float t) const;
    // The t of the point nearest to p (written to point): `resolution` samples per curve, then `passes`
    // refinements around the best one.
    float nearest(glm::vec3 p, glm::vec3& point, int resolution = 4, int passes = 2) const;

    // Curve and its Bezier parameter at a distance along curves [first, first + count).
    void locate(int first, int count, float distance, int& curve, float& u) const;
    // Forgets the length tables: call after changing knots or closed.
    void invalidate() {
        tables_.clear();
        lengthKnown_ = false;
        tablesClean_ = false;
    }
    // The knot at index i, wrapping on a closed spline.
    const BezierKnot& knot(int i) const;

    static void describe(data::Describe<Spline>& d);

private:
    // Arc length at each of kSamples + 1 evenly spaced parameters of each curve, built on first use.
    static constexpr int kSamples = 64;
    const std::vector<float>& table(int curve) const;
    // locate's walk over curves [first, first + count), once the tables match the knots (curveCount() of them).
    void search(int first, int count, std::size_t curves, float distance, int& curve, float& u) const;
    mutable std::vector<std::vector<float>> tables_;
    // Each built table's last sample (its curve's length) side by side, -1 while unbuilt: a search walks the
    // curves before its own without reading their tables.
    mutable std::vector<float> lengths_;
    // length() as last summed from the tables: a rail is measured every frame. Dropped with the tables.
    mutable float length_ = 0;
    mutable bool lengthKnown_ = false;
    // Every table built and every curve's length finite and above 0: positions() then walks the lengths and
    // tables without the checks for unbuilt, empty or broken curves. Dropped with the tables.
    mutable bool tablesClean_ = false;
    // Told out afresh, from one count for all splines, each time the tables are found clean: while they stay clean
    // they hold, so a Found of the same tables may be taken for what they hold.
    mutable std::uint64_t cleanTables_ = 0;
    bool cleanTables() const;
    float measure() const;
    void resetTables() const;
};

// Knots [start, start + count) of one spline, driven from the first to the last.
struct SplineSlice {
    const Spline* spline = nullptr;
    int start = 0;
    int count = 0;
    int curves() const { return count > 1 ? count - 1 : 0; }
    float length() const;
    // ratio in [0, 1] of the slice's length; clamped (a step past the end evaluates at the end).
    glm::vec3 position(float ratio) const;
    glm::vec3 tangent(float ratio) const;
};

// Slices joined in order into one path.
struct SplinePath {
    std::vector<SplineSlice> slices;
    float length() const;
    glm::vec3 position(float ratio) const;
    glm::vec3 tangent(float ratio) const;

private:
    const SplineSlice* at(float ratio, float& local) const;
};

} // namespace engine
