// Splines against dense sampling: length, position by length, tangents, nearest points, slices and paths.
#include "engine/math/Spline.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// An S-bend and a closed loop with strongly curved Bezier segments.
Spline Bend() {
    Spline s;
    s.knots = {{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}},
               {{10, 0, 5}, {-2, 0, -4}, {2, 0, 4}},
               {{20, 0, 0}, {-4, 0, 3}, {0, 0, 0}}};
    return s;
}
Spline Loop() {
    Spline s = Bend();
    s.closed = true;
    return s;
}

// Cumulative chord length of n samples of every curve, in parameter order.
std::vector<std::pair<glm::vec3, float>> Dense(const Spline &s, int n = 4000) {
    std::vector<std::pair<glm::vec3, float>> out;
    float along = 0;
    for (int c = 0; c < s.curveCount(); ++c)
        for (int i = c == 0 ? 0 : 1; i <= n; ++i) {
            const glm::vec3 p = s.curvePosition(c, static_cast<float>(i) / n);
            if (!out.empty())
                along += glm::distance(out.back().first, p);
            out.push_back({p, along});
        }
    return out;
}

glm::vec3 DenseAt(const std::vector<std::pair<glm::vec3, float>> &dense, float distance) {
    auto it = std::lower_bound(dense.begin(), dense.end(), distance,
                               [](const auto &e, float d) { return e.second < d; });
    return it == dense.end() ? dense.back().first : it->first;
}

TEST(Splines, LengthAndPositionByLengthMatchDenseSampling) {
    for (const Spline &s : {Bend(), Loop()}) {
        const auto dense = Dense(s);
        const float total = dense.back().second;
        EXPECT_NEAR(s.length(), total, total * 1e-3f);
        for (float t : {0.f, 0.1f, 0.37f, 0.5f, 0.81f, 1.f})
            EXPECT_LT(glm::distance(s.position(t), DenseAt(dense, t * total)), 0.05f) << t << (s.closed ? " closed" : "");
    }
}

// Where a distance falls is read off 64 evenly spaced length samples per curve. The search for the sample must
// land where a halving search lands for every distance, samples themselves and their neighbours included, on
// curves whose speed is very uneven (samples bunched at either end) as on an even one.
TEST(Splines, LocateFindsTheSameSampleAsAHalvingSearch) {
    Spline lopsided;
    lopsided.knots = {{{0, 0, 0}, {0, 0, 0}, {0.01f, 0, 0}}, {{30, 0, 0}, {-29.9f, 0, 0.5f}, {0, 0, 0}}};
    Spline reversed;   // bunched at the far end
    reversed.knots = {{{0, 0, 0}, {0, 0, 0}, {29.9f, 0, 0.5f}}, {{30, 0, 0}, {-0.01f, 0, 0}, {0, 0, 0}}};
    Spline straight;
    straight.knots = {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{3, 0, 0}, {-1, 0, 0}, {0, 0, 0}}};
    for (const Spline *s : {&lopsided, &reversed, &straight}) {
        constexpr int kSamples = 64;
        std::vector<float> table(kSamples + 1, 0.f);
        glm::vec3 prev = s->curvePosition(0, 0);
        for (int i = 1; i <= kSamples; ++i) {
            const glm::vec3 p = s->curvePosition(0, static_cast<float>(i) / kSamples);
            table[i] = table[i - 1] + glm::distance(prev, p);
            prev = p;
        }
        std::vector<float> distances;
        for (float v : table)
            for (float d : {std::nextafter(v, -1.f), v, std::nextafter(v, 1e9f)}) distances.push_back(d);
        for (int i = 0; i <= 1000; ++i) distances.push_back(table.back() * static_cast<float>(i) / 1000);
        for (float d : distances) {
            const float clamped = std::clamp(d, 0.f, table.back());
            const int hi = std::max(1, static_cast<int>(std::lower_bound(table.begin(), table.end(), clamped) - table.begin()));
            const float a = table[hi - 1], b = table[hi];
            const float f = b > a ? (clamped - a) / (b - a) : 0;
            const float want = std::clamp((static_cast<float>(hi - 1) + f) / kSamples, 0.f, 1.f);
            int curve = -1;
            float u = -1;
            s->locate(0, 1, d, curve, u);
            EXPECT_EQ(curve, 0);
            EXPECT_EQ(u, want) << "distance " << d;
        }
    }
}

TEST(Splines, KeptLengthFollowsTheKnots) {
    // The length is kept between calls; every change of the knots that drops the tables drops it too.
    Spline s = Bend();
    const float bend = s.length();
    s.closed = true;   // one more curve: the tables no longer fit
    const float loop = s.length();
    EXPECT_GT(loop, bend);
    EXPECT_EQ(loop, Loop().length());
    s.knots[1].position.z = 9;
    s.invalidate();
    Spline fresh = Loop();
    fresh.knots[1].position.z = 9;
    EXPECT_EQ(s.length(), fresh.length());
    EXPECT_NE(s.length(), loop);
    s.knots.pop_back();   // two knots, closed: two curves
    Spline two = fresh;
    two.knots.pop_back();
    two.invalidate();
    EXPECT_EQ(s.length(), two.length());
    EXPECT_EQ(s.position(0.5f), two.position(0.5f));
}

// The curves' lengths are kept beside the tables, so a search walks past curves without reading their tables:
// once the knots change and the tables are dropped, every distance is found on the new curves, asked
// directly or through a length the caller measured.
TEST(Splines, KeptCurveLengthsFollowTheKnots) {
    Spline s = Loop();
    const int n = s.curveCount();
    const float before = s.length();
    for (int i = 0; i <= 40; ++i) {
        int curve;
        float u;
        s.locate(0, n, before * static_cast<float>(i) / 40, curve, u);
    }
    s.knots[0].position.x = -6;
    s.knots[2].tangentOut = {0, 0, 4};
    s.invalidate();
    Spline fresh = Loop();
    fresh.knots[0].position.x = -6;
    fresh.knots[2].tangentOut = {0, 0, 4};
    const float after = fresh.length();
    ASSERT_NE(after, before);
    for (int i = 0; i <= 40; ++i) {
        const float d = after * static_cast<float>(i) / 40;
        int curve = -1, want = -2;
        float u = -1, wantU = -2;
        s.locate(0, n, d, curve, u);
        fresh.locate(0, n, d, want, wantU);
        EXPECT_EQ(curve, want) << "distance " << d;
        EXPECT_EQ(u, wantU) << "distance " << d;
    }
    s.invalidate();
    for (int i = 0; i <= 40; ++i)
        EXPECT_EQ(s.position(i / 40.f, after), fresh.position(i / 40.f)) << "t " << i / 40.f;
}

// The point a search by distance finds at ratio t (wrapped on a closed spline, clamped on an open one).
glm::vec3 FoundByDistance(const Spline &s, float t) {
    if (s.curveCount() == 0)
        return s.knots.empty() ? glm::vec3(0) : s.knots.front().position;
    t = s.closed ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
    int curve;
    float u;
    s.locate(0, s.curveCount(), t * s.length(), curve, u);
    return s.curvePosition(curve, u);
}

// Points by ratio are the curve points a search by distance finds, bit for bit, one at a time or many in one
// call, for ratios inside, at and beyond the ends, asked for again straight after, and on a spline with a curve
// of no length; and the same when each search starts from what it found before: nothing yet, the same ratios
// again, ratios moved a little (most between the same two samples), or other ratios altogether.
TEST(Splines, PointsByRatioAreThePointsFoundByDistance) {
    std::vector<float> ts = {0.f, -0.f, 1.f, 0.5f, 0.999999f, 1e-7f, -0.25f, 1.75f, 3.f, -2.5f,
                             std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.3f, 0.7f, 0.7f, 0.7f, 0.2f};
    for (int i = 0; i <= 50; ++i) ts.push_back(static_cast<float>(i) / 50);
    std::mt19937 draws(3);
    std::uniform_real_distribution<float> anywhere(-1.f, 2.f);
    for (int i = 0; i < 300; ++i) ts.push_back(anywhere(draws));
    std::vector<float> nudged, others(ts.rbegin(), ts.rend());
    for (float t : ts) nudged.push_back(t + 1e-4f);
    Spline single;
    single.knots = {{{1, 2, 3}}};
    Spline stall = Bend();
    stall.knots.insert(stall.knots.begin(), stall.knots.front());
    stall.knots[0].tangentOut = stall.knots[1].tangentIn = glm::vec3(0);
    const int count = static_cast<int>(ts.size());
    for (const Spline &s : {Bend(), Loop(), stall, single, Spline{}}) {
        const float length = s.length();
        std::vector<glm::vec3> together(ts.size());
        s.positions(ts.data(), count, length, together.data());
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const glm::vec3 want = FoundByDistance(s, ts[i]), one = s.position(ts[i]);
            EXPECT_EQ(std::memcmp(&one, &want, sizeof one), 0) << "t " << ts[i] << " closed " << s.closed;
            EXPECT_EQ(std::memcmp(&together[i], &want, sizeof one), 0) << "t " << ts[i] << " closed " << s.closed;
        }
        std::vector<Spline::Found> found(ts.size());
        for (const std::vector<float> *asked : {&ts, &ts, &nudged, &others}) {
            std::vector<glm::vec3> got(ts.size());
            s.positions(asked->data(), count, length, got.data(), found.data());
            for (std::size_t i = 0; i < ts.size(); ++i) {
                const glm::vec3 want = FoundByDistance(s, (*asked)[i]);
                EXPECT_EQ(std::memcmp(&got[i], &want, sizeof want), 0) << "t " << (*asked)[i] << " closed " << s.closed;
            }
        }
    }
}

// What a search found on a spline's tables is never taken for what other tables hold: once the knots change and
// the tables are dropped, or another spline is put in its place, every point is found on the new curves.
TEST(Splines, WhatASearchFoundFollowsTheTables) {
    std::vector<float> ts;
    for (int i = 0; i <= 200; ++i) ts.push_back(static_cast<float>(i) / 200);
    const int count = static_cast<int>(ts.size());
    Spline moved = Loop();
    moved.knots[1].position.z = 6;
    Spline wide = Loop();
    for (auto &k : wide.knots) k.position *= 1.0001f;
    struct Case {
        const char *what;
        void (*change)(Spline &, const Spline &);
        const Spline *after;
    } cases[] = {
        {"knots moved", [](Spline &s, const Spline &) { s.knots[1].position.z = 6; s.invalidate(); }, &moved},
        {"another spline", [](Spline &s, const Spline &other) { s = other; }, &wide},
    };
    for (const Case &c : cases) {
        Spline s = Loop();
        std::vector<Spline::Found> found(ts.size());
        std::vector<glm::vec3> got(ts.size());
        s.positions(ts.data(), count, s.length(), got.data(), found.data());
        Spline other = *c.after;
        other.length(); // its tables built and clean before it takes the place
        std::vector<glm::vec3> scratch(ts.size());
        other.positions(ts.data(), count, other.length(), scratch.data());
        c.change(s, other);
        s.positions(ts.data(), count, s.length(), got.data(), found.data());
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const glm::vec3 want = FoundByDistance(*c.after, ts[i]);
            EXPECT_EQ(std::memcmp(&got[i], &want, sizeof want), 0) << c.what << ", t " << ts[i];
        }
    }
}

TEST(Splines, TangentsPointAlongTheCurve) {
    const Spline s = Bend();
    for (float t : {0.05f, 0.3f, 0.6f, 0.95f}) {
        const glm::vec3 ahead = s.position(t + 0.001f) - s.position(t - 0.001f);
        EXPECT_GT(glm::dot(glm::normalize(s.tangent(t)), glm::normalize(ahead)), 0.999f) << t;
    }
}

TEST(Splines, OutOfRangeClampsWhenOpenAndWrapsWhenClosed) {
    const Spline open = Bend(), loop = Loop();
    EXPECT_EQ(open.position(-0.5f), open.position(0));
    EXPECT_EQ(open.position(1.5f), open.position(1));
    EXPECT_LT(glm::distance(loop.position(1.25f), loop.position(0.25f)), 1e-4f);
    EXPECT_LT(glm::distance(loop.position(-0.25f), loop.position(0.75f)), 1e-4f);
}

TEST(Splines, NearestFindsTheClosestPoint) {
    const Spline s = Bend();
    const auto dense = Dense(s);
    for (glm::vec3 q : {glm::vec3(3, 0, 4), glm::vec3(10, 0, 9), glm::vec3(25, 0, -3), glm::vec3(-5, 0, 0)}) {
        float best = 1e9f;
        for (const auto &e : dense)
            best = std::min(best, glm::distance(e.first, q));
        glm::vec3 point;
        const float t = s.nearest(q, point);
        EXPECT_NEAR(glm::distance(point, q), best, 0.02f);
        EXPECT_LT(glm::distance(s.position(t), point), 0.05f) << "t names the point found";
    }
}

TEST(Splines, SlicesAndPathsEvaluateByTheirOwnLength) {
    const Spline s = Bend();
    const SplineSlice second{&s, 1, 2};
    EXPECT_NEAR(second.length(), s.curveLength(1), 1e-5f);
    EXPECT_EQ(second.position(0), s.knots[1].position);
    EXPECT_LT(glm::distance(second.position(1), s.knots[2].position), 1e-4f);
    EXPECT_EQ(second.position(1.02f), second.position(1)) << "a last-frame overshoot evaluates at the end";

    const SplinePath path{{SplineSlice{&s, 0, 2}, second}};
    EXPECT_NEAR(path.length(), s.length(), 1e-4f);
    for (float r : {0.f, 0.2f, 0.5f, 0.9f, 1.f})
        EXPECT_LT(glm::distance(path.position(r), s.position(r)), 1e-3f) << r;
}

} // namespace
} // namespace engine
