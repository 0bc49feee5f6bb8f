/*
 * Pins the conventions of the math helpers with values worked out by hand: Euler angles in
 * degrees, look rotations, half floats, rounding, bounds and ray hits. Rotations are compared by
 * the angle between them or by what they do to a vector, since different Euler triples can give
 * the same rotation.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

void expectNear(vec3 a, vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRoundTripsAndAppliesZThenXThenY) {
    for (vec3 e : {vec3(10, 20, 30), vec3(350, 5, 180), vec3(0, 270, 0), vec3(80, 0, 45)}) {
        quat q = mathx::euler(e);
        EXPECT_LT(mathx::angle(q, mathx::euler(mathx::eulerAngles(q))), 0.1f) << e.x << " " << e.y << " " << e.z;
    }
    // z first then x: (1, 0, 0) turned 90° about z is +y, then 90° about x takes +y to +z.
    expectNear(mathx::euler({90, 0, 90}) * vec3(1, 0, 0), {0, 0, 1});
    // Negative angles come back wrapped by a full turn: -10 + 360 = 350.
    expectNear(mathx::eulerAngles(mathx::euler({-10, 0, 0})), {350, 0, 0});
}

TEST(MathTest, LookRotationFacesForwardWithUpKept) {
    quat q = mathx::lookRotation({1, 0, 0});
    expectNear(q * vec3(0, 0, 1), {1, 0, 0});
    expectNear(q * vec3(0, 1, 0), {0, 1, 0});
    // Facing -z with y up is a half turn about y, which takes +x to -x.
    expectNear(mathx::lookRotation({0, 0, -1}) * vec3(1, 0, 0), {-1, 0, 0});
    // Straight up still gives a valid rotation.
    expectNear(mathx::lookRotation({0, 1, 0}) * vec3(0, 0, 1), {0, 1, 0});
}

TEST(MathTest, HalfConversionBoundaries) {
    struct Case {
        float in;
        std::uint16_t half;
    };
    // Results are compared as bit patterns, so the sign of zero counts. 65504 is the largest
    // finite half, and 65520 lies midway to 65536.
    for (Case c : {Case{0.f, 0x0000}, Case{-0.f, 0x8000}, Case{1.f, 0x3c00}, Case{-2.f, 0xc000}, Case{65504.f, 0x7bff},
                   Case{65520.f, 0x7c00},                  // rounds up out of range
                   Case{1e10f, 0x7c00}, Case{-1e10f, 0xfc00},
                   Case{5.9604645e-8f, 0x0001},           // smallest subnormal
                   Case{2.98023224e-8f, 0x0001},          // half of it: tie away from zero
                   Case{1.0f + 1.0f / 2048, 0x3c01}}) {   // tie between 1 and the next: away from zero
        EXPECT_EQ(mathx::floatToHalf(c.in), c.half) << c.in;
    }
    EXPECT_TRUE(std::isnan(mathx::halfToFloat(mathx::floatToHalf(std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(mathx::halfToFloat(0x7bff), 65504.f);
    EXPECT_EQ(mathx::halfToFloat(0x0001), 5.9604645e-8f);
    EXPECT_TRUE(std::isinf(mathx::halfToFloat(0xfc00)));
}

TEST(MathTest, RoundingApproximatelyAndBounds) {
    // Ties go to the even neighbour here, unlike the half conversion, where they go away from
    // zero.
    EXPECT_EQ(mathx::roundToInt(2.5f), 2);
    EXPECT_EQ(mathx::roundToInt(3.5f), 4);
    EXPECT_EQ(mathx::roundToInt(-2.5f), -2);
    EXPECT_TRUE(mathx::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(mathx::approximately(1.0f, 1.0001f));
    EXPECT_TRUE(mathx::approximately(0.f, std::numeric_limits<float>::denorm_min()));
    // The second value is the half size: the box spans -1 to 1, and taking in x = 3 moves max
    // while min stays.
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    b.encapsulate(vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(b.max().x, 3);
    EXPECT_FLOAT_EQ(b.min().x, -1);
    Bounds t = mathx::transformBounds(mathx::trs({10, 0, 0}, mathx::euler({0, 45, 0}), vec3(1)), Bounds{{0, 0, 0}, {1, 1, 1}});
    // A unit half size turned 45° about y reaches cos 45° + sin 45° = √2 along x.
    EXPECT_NEAR(t.extents.x, std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(t.center.x, 10, 1e-4f);
    float enter = 0;
    EXPECT_TRUE((Plane{{0, 1, 0}, 0}).raycast(Ray{{0, 5, 0}, {0, -1, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 5);
}

} // namespace
