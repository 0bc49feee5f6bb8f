// Day and night in the running game: the building's colours follow the sim clock, minute by minute.
#include "PlayGame.h"

#include "game/sim/SimManager.h"
#include "game/view/daynight/DayNightManager.h"

#include "engine/render/Shader.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

float Global(const char *name) { return engine::shader::globals().getFloat(engine::shader::propertyToId(name)); }

TEST(Play, TheBuildingsLookFollowsTheSimClock) {
    PlayerFolder folder("daynight");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_NE(AppLogic::DayNightManager::Current, nullptr) << "the level's manager";
    // Reads the clock anew at each call, so 06:30 gives 390 / 1440, about 0.271.
    auto dayFraction = [&] { return (g.sim().SimTimeHour() * 60 + g.sim().SimTimeMinute()) / 1440.f; };
    g.frames(2);
    EXPECT_EQ(AppLogic::DayNightManager::CurState, AppLogic::DayNightState::Day) << "a morning start";
    EXPECT_NEAR(Global("_NightRatioFX"), dayFraction(), 1e-5);
    EXPECT_EQ(Global("_NightRatio"), 0) << "no night tint in the morning";
    const float before = Global("_NightRatioFX");
    // The wait is for a larger value, which holds from a morning start because the fraction only
    // falls back at midnight.
    ASSERT_TRUE(g.stepUntil(60 * 30, [&] { return Global("_NightRatioFX") > before; }, "the next sim minute's look"));
    g.frames(1);
    // One sim minute is 1 / 1440, about 0.0007, so a look lagging a single minute behind falls
    // well outside the tolerance.
    EXPECT_NEAR(Global("_NightRatioFX"), dayFraction(), 1e-5);
}

} // namespace
