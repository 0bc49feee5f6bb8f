/*
 * Samples gradients at chosen times and compares colours within a small tolerance. Stored keys
 * hold their position in percent, from 0 to 100, while GetColor takes a time from 0 to 1. The
 * runtime keys are built from the stored ones on first use and rebuilt only when the dirty flag is
 * set, which decides when an edit becomes visible.
 */
#include "game/view/gradient/GradientField.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using AppLogic::GradientField;
using AppLogic::GradientMode;
using engine::Color;

namespace {

void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The dirty flag is left alone, as a gradient not yet sampled reads its stored keys anyway.
GradientField keys(std::vector<GradientField::SerializableColorKey> stored, GradientMode mode = GradientMode::Blend) {
    GradientField g;
    g.m_serializedColorKeys = std::move(stored);
    g.m_mode = mode;
    return g;
}

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

TEST(GradientField, SamplesBetweenSortedKeysAndClampsOutside) {
    GradientField white;
    for (float t : {-1.f, 0.f, 0.5f, 2.f}) expectColor(white.GetColor(t), Color::white());

    struct Case {
        float time;
        Color expected;
    };
    // A quarter of the way from red to blue keeps 0.75 red and gains 0.25 blue; times below 0 or
    // above 1 take the end colours.
    const Case cases[] = {{0.25f, {0.75f, 0, 0.25f, 1}}, {1.5f, blue}, {-1, red}, {0, red}, {1, blue}};
    // Stored out of order: they are sorted before use.
    GradientField g = keys({{blue, 100}, {red, 0}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        expectColor(g.GetColor(c.time), c.expected);
    }
}

TEST(GradientField, FixedModeTakesTheNextKeyAndOneKeySpansEverything) {
    GradientField fixed = keys({{red, 20}, {blue, 60}}, GradientMode::Fixed);
    // Time 0.3 lies between the keys at 0.2 and 0.6 and takes the later one unblended.
    expectColor(fixed.GetColor(0.3f), blue);
    expectColor(fixed.GetColor(0.1f), red);

    GradientField one = keys({{red, 40}});
    // A single stored key becomes two runtime keys of the same colour.
    ASSERT_EQ(one.colorKeys().size(), 2u);
    for (float t : {0.f, 0.4f, 1.f}) expectColor(one.GetColor(t), red);
}

TEST(GradientField, StoredKeysChangeOnlyOnceMarkedDirty) {
    GradientField g = keys({{red, 0}, {red, 100}});
    expectColor(g.GetColor(0.5f), red);
    // The runtime keys were built by the sample above, so this change stays unseen until the flag
    // is set; rebuilding then clears the flag.
    g.m_serializedColorKeys = {{blue, 0}, {blue, 100}};
    expectColor(g.GetColor(0.5f), red);
    g.m_serializedColorKeysDirty = true;
    expectColor(g.GetColor(0.5f), blue);
    EXPECT_FALSE(g.m_serializedColorKeysDirty);
    // Writing empty runtime keys is ignored.
    g.setColorKeys({});
    expectColor(g.GetColor(0.5f), blue);
}

TEST(GradientField, AGradientWithoutKeysIsWhiteAndLogsOnce) {
    engine::LogCapture log;
    GradientField g = keys({});
    g.AssetName = "SkyGradient";
    expectColor(g.GetColor(0.2f), Color::white());
    // The second sample is white again but adds no further error.
    expectColor(g.GetColor(0.7f), Color::white());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("SkyGradient"));
}

} // namespace
