// A room's lights: none before it is built, the daylight look once it is, and lit when night falls; the
// diamond bubble over the first room pops up, then bobs.
#include "PlayGame.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/sim/DevZoneLights.h"
#include "game/sim/SimSceneComponents.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using namespace play;
using AppLogic::DevZoneLightVFXState;

// Searches the live world on each call and returns the first match, or null when no lights
// component belongs to the zone. Components with no zone set are skipped before their id is read.
AppLogic::ArtControlDevZoneLightVFX *LightsOf(int zone) {
    for (auto *lights : engine::world().findObjectsOfType<AppLogic::ArtControlDevZoneLightVFX>())
        if (lights->Zone() && lights->Zone()->DevZoneId == zone)
            return lights;
    return nullptr;
}

// The effect objects shown, by name.
std::vector<std::string> Shown(const AppLogic::ArtControlDevZoneLightVFX &lights) {
    std::vector<std::string> out;
    // An object counts only if its parents are active too. The tests compare the whole list, so a
    // second effect left on fails them just as a missing one does.
    for (const auto &[state, object] : lights.artStates)
        if (object && object->activeInHierarchy())
            out.push_back(object->name);
    return out;
}

TEST(Play, ARoomsLightsComeWithItsBuildAndGlowWhenNightFalls) {
    PlayerFolder folder("zone-lights");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    EXPECT_EQ(LightsOf(1006), nullptr) << "an unbuilt room has no lights";

    auto *bubble = engine::world().find("LevelArt_DiamondBubble");
    ASSERT_NE(bubble, nullptr);
    auto *clips = bubble->getComponent<Nerith::Framework::SimpleAnimation>();
    ASSERT_NE(clips, nullptr);
    // Waiting for the looping clip keeps the height check below from passing on the pop-up's own
    // movement.
    ASSERT_TRUE(g.stepUntil(
        60 * 5, [&] { return clips->CurrentClip && clips->CurrentClip->PlayName == "Bubble2"; }, "the bubble's loop"));
    const float y = bubble->transform().localPosition().y;
    g.wait(0.5);
    EXPECT_NE(bubble->transform().localPosition().y, y) << "it bobs";
    buildZone(g, 1006);
    // Looked up again after the build, since the earlier search found nothing to keep.
    auto *lights = LightsOf(1006);
    ASSERT_NE(lights, nullptr) << "the built room's lights";
    EXPECT_EQ(Shown(*lights), std::vector<std::string>{"LevelArt_LightDayNoLight"}) << "daylight in the morning";

    // Allows up to 60 * 900 = 54,000 steps, but stops as soon as the sim's type reads Night.
    ASSERT_TRUE(g.stepUntil(
        60 * 900, [&] { return g.sim().CurrentDayNightType == cfg::Hearthold::DayNightType::Night; }, "nightfall"));
    // One more frame gives the lights a chance to follow the sim's change.
    g.frames(1);
    EXPECT_EQ(lights->CurrentState(), DevZoneLightVFXState::FullyLit);
    EXPECT_EQ(Shown(*lights), std::vector<std::string>{"LevelArt_LightFullyLit"});
}

} // namespace
