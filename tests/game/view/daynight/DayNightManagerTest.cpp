/*
 * Drives the day and night shading from a hand-set clock and checks the state, the shader globals
 * and the stored setting that result. Level builds a manager whose gradients and curve give values
 * that are easy to work out, and its At moves the clock and ticks the manager directly. The clock,
 * the current state and the night value are static in the manager, so they outlive a single test
 * and are set or reset around it. Ticks change the shading only after a level entry. The remaining
 * tests cover the gradient key search and the image alpha that follows the night value.
 */
#include "game/view/daynight/DayNightManager.h"

#include "engine/assets/AssetTypes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "game/framework/prefs/GameSettingsPrefs.h"
#include "game/view/daynight/DayNightAlphaController.h"

#include <gtest/gtest.h>

using namespace AppLogic;
using AlphaController = DayNightAlphaController;

namespace {

struct Clock : DayNightClock {
    int hour = 8, minute = 0;
    TimeOfDay SimTimeOfDay() const override { return {hour, minute}; }
};

// A level with a manager: sky black at midnight and white at noon, indoor red all day, night value 1 - 2f.
struct Level {
    engine::Harness h;
    Clock clock;
    DayNightManager *m = nullptr;
    explicit Level(int storedLock = -1) {
        // The setting has to be stored before the component is added, since the manager reads it
        // when created. The harness is the first member, so it already exists here.
        if (storedLock >= 0) engine::prefs::setInt("settings_DayNightSettingType", storedLock);
        DayNightManager::SetClock(&clock);
        // The state is static and would otherwise carry over from the previous test.
        DayNightManager::CurState = DayNightState::Day;
        auto *go = engine::world().createObject("DayNightManager");
        go->setActive(false);
        m = go->addComponent<DayNightManager>();
        m->skyGradient.m_serializedColorKeys = {{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 50}, {{0, 0, 0, 1}, 100}};
        m->indoorSkyGradient.m_serializedColorKeys = {{{1, 0, 0, 1}, 0}, {{1, 0, 0, 1}, 100}};
        // The value falls from 1 at midnight to 0 at noon and climbs back to 1. At 6:00 the
        // fraction is 6 / 24 = 0.25 and the night value 0.5.
        m->lightCurve = {{0, 1, -2, -2}, {0.5f, 0, -2, 2}, {1, 1, 2, 2}};
        // Hour 18 is the fraction 0.75, halfway from the white key at 50 to the black key at 100,
        // so its sky colour is 0.5 grey.
        m->testColorValue = 18;
        go->setActive(true);
    }
    // The manager's static pointer refers to a member of this struct. Members are destroyed after
    // this body, the clock before the harness, so the pointer must be cleared here or it would
    // dangle while the engine shuts down.
    ~Level() { DayNightManager::SetClock(nullptr); }
    static engine::vec4 Global(const char *name) {
        return engine::shader::globals().getVector(engine::shader::propertyToId(name));
    }
    static float GlobalFloat(const char *name) {
        return engine::shader::globals().getFloat(engine::shader::propertyToId(name));
    }
    void At(int hour, int minute) {
        clock.hour = hour;
        clock.minute = minute;
        m->Tick();
    }
};

TEST(DayNightShading, StateFollowsTheClockWithItsEdges) {
    struct Case {
        int hour, minute;
        DayNightState from, expect;
    } cases[] = {
        {19, 12, DayNightState::Day, DayNightState::Day},     // f 0.8 exactly
        {19, 13, DayNightState::Day, DayNightState::Night},
        {0, 0, DayNightState::Night, DayNightState::Day},
        {12, 0, DayNightState::Night, DayNightState::Night},  // between the edges the state stays
        {3, 0, DayNightState::Disable, DayNightState::Disable},
        {23, 0, DayNightState::Disable, DayNightState::Disable},
    };
    Level level;
    level.m->OnEnterGameLevelPost();
    for (const Case &c : cases) {
        level.At((c.hour + 1) % 24, 30);   // another hour first, so the case's reading is applied
        // Set after the first reading, because that one may switch the state itself: for the 19:12
        // case it is 20:30, which is already Night.
        DayNightManager::CurState = c.from;
        level.At(c.hour, c.minute);
        EXPECT_EQ(DayNightManager::CurState, c.expect) << c.hour << ":" << c.minute;
    }
}

TEST(DayNightShading, RefreshSetsTheGlobalValues) {
    Level level;
    level.clock.hour = 6;
    // Level entry refreshes at once, so the values below are there without a tick.
    level.m->OnEnterGameLevelPost();
    EXPECT_FLOAT_EQ(level.m->DayFraction(), 0.25f);
    EXPECT_NEAR(DayNightManager::CurrentNightValue, 0.5f, 1e-4);
    EXPECT_NEAR(Level::GlobalFloat("_NightRatio"), 0.5f, 1e-4);
    // This global carries the plain day fraction, while _NightRatio above carries the curve's
    // value for it.
    EXPECT_FLOAT_EQ(Level::GlobalFloat("_NightRatioFX"), 0.25f);
    EXPECT_NEAR(Level::Global("_NightColor").x, 0.5f, 1e-4) << "halfway from black to white";
    EXPECT_EQ(Level::Global("_NightColor2"), engine::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(Level::GlobalFloat("_MaskHalfLength"), 600);
    EXPECT_EQ(Level::Global("_WorldPosOffset"), engine::vec4(0));

    // Once per sim minute, and nothing before a level entry.
    level.At(6, 30);
    EXPECT_NEAR(level.m->DayFraction(), 6.5f / 24, 1e-6);
}

TEST(DayNightShading, NothingBeforeTheLevelEntry) {
    Level level;
    // The tick comes without a level entry, so the fraction stays 0 and no global is written, even
    // though the clock says 20:00.
    level.At(20, 0);
    EXPECT_EQ(level.m->DayFraction(), 0);
    EXPECT_FALSE(engine::shader::globals().hasProperty(engine::shader::propertyToId("_NightRatioFX")));
}

TEST(DayNightShading, LocksAndEntryAtNight) {
    {
        Level level;
        level.clock.hour = 22;
        level.m->OnEnterGameLevelPost();
        EXPECT_EQ(DayNightManager::CurState, DayNightState::Night) << "entry sets Day, then the refresh makes it Night";
    }
    Level midnight;
    midnight.clock.hour = 15;
    midnight.m->OnEnterGameLevelPost();
    // Setting 2 pins the fraction to 0 and setting 1 to 0.5, whatever the clock says; it stays at
    // 15:00 throughout. At fraction 0 the state is Day although the night value is 1, because the
    // two are worked out separately.
    midnight.m->SetDayNightSetting(2);
    midnight.m->Tick();
    EXPECT_EQ(midnight.m->DayFraction(), 0);
    EXPECT_EQ(DayNightManager::CurState, DayNightState::Day);
    EXPECT_NEAR(DayNightManager::CurrentNightValue, 1, 1e-4);
    midnight.m->SetDayNightSetting(1);
    midnight.m->Tick();
    EXPECT_EQ(midnight.m->DayFraction(), 0.5f);
    EXPECT_EQ(engine::prefs::getInt("settings_DayNightSettingType", -1), 1);
}

TEST(DayNightShading, BlackOutKeepsTheNightColourOnly) {
    Level level;
    level.clock.hour = 6;
    level.m->OnEnterGameLevelPost();
    level.m->SetBlack(true);
    EXPECT_EQ(Level::Global("_NightColor"), engine::vec4(1, 1, 1, 0));
    // Time goes on during the black-out: 21 / 24 = 0.875 is past 0.8, so the state turns to Night
    // and the other globals follow, while the colour is held.
    level.At(21, 0);
    EXPECT_EQ(Level::Global("_NightColor"), engine::vec4(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(Level::GlobalFloat("_NightRatioFX"), 21.f / 24);
    EXPECT_EQ(DayNightManager::CurState, DayNightState::Night);
    level.m->OnHomeSysEnter();
    EXPECT_EQ(Level::Global("_NightColor"), engine::vec4(1, 1, 1, 0)) << "the home look waits for the black-out";
    EXPECT_FLOAT_EQ(Level::GlobalFloat("_MaskHalfLength"), 2000);
    level.m->SetBlack(true);
    EXPECT_EQ(Level::Global("_NightColor"), engine::vec4(1, 1, 1, 0));
    // At 21:00 the sky is three quarters of the way from white at noon to black at midnight, which
    // leaves 0.25.
    level.m->SetBlack(false);
    EXPECT_NEAR(Level::Global("_NightColor").x, 0.25f, 1e-4) << "the clock's colour at once";
    // Leaving the home view takes the colour of testColorValue, 0.5, rather than the 0.25 that the
    // clock would give.
    level.m->OnHomeSysExit();
    EXPECT_NEAR(Level::Global("_NightColor").x, 0.5f, 1e-4) << "the preview hour's colour";
    EXPECT_FLOAT_EQ(Level::GlobalFloat("_MaskHalfLength"), 600);
}

TEST(DayNightShading, SettingRejectsOutOfRangeAndAppliesStartUpOnce) {
    {
        Level level;
        // A refused value leaves both the lock and the stored setting as they were.
        level.m->SetDayNightSetting(3);
        EXPECT_TRUE(level.h.log().contains(engine::LogLevel::Error, "DayNightSetting Out Of Range"));
        EXPECT_EQ(level.m->LockType, 0);
        EXPECT_FALSE(engine::prefs::hasKey("settings_DayNightSettingType"));
        EXPECT_EQ(DayNightManager::DayNightSettingTypeEventString(), "C");

        // The start-up setting goes through only while none has been applied before; the second
        // call below changes nothing.
        level.m->SetStartUpDayNightSetting(2);
        EXPECT_EQ(level.m->LockType, 2);
        EXPECT_EQ(DayNightManager::DayNightSettingTypeEventString(), "B");
        level.m->SetStartUpDayNightSetting(1);
        EXPECT_EQ(level.m->LockType, 2) << "once per installation";
        EXPECT_FALSE(DayNightManager::IsFirstDayNightInGame());
    }
    {
        // An out-of-range stored value is the stored value: setting it again does nothing, not even the error.
        Level level(5);
        EXPECT_EQ(level.m->LockType, 5) << "read when created";
        // The comparison with the current value comes before the range check, so an equal value
        // returns without logging.
        level.m->SetDayNightSetting(5);
        EXPECT_FALSE(level.h.log().contains("Out Of Range"));
        level.m->SetDayNightSetting(1);
        EXPECT_EQ(DayNightManager::DayNightSettingTypeEventString(), "A");
    }
}

TEST(DayNightShading, KeySearchesAtBeforeAndAfterTheKeys) {
    const std::vector<float> keys{0.2f, 0.5f, 0.8f};
    auto t = [](float k) { return k; };
    struct Case {
        float time, next, previous;
    } cases[] = {{0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.2f}, {0.9f, 0.8f, 0.8f}, {0.6f, 0.8f, 0.5f}};
    for (const Case &c : cases) {
        EXPECT_EQ(GradientField::GetNextKey(keys, c.time, t), c.next) << c.time;
        EXPECT_EQ(GradientField::GetPreviousKey(keys, c.time, t), c.previous) << c.time;
    }
    GradientField g;
    g.m_serializedColorKeys = {{{0, 0, 0, 1}, 20}, {{1, 0, 0, 1}, 50}};
    EXPECT_EQ(g.GetColor(0.5f).r, 1) << "a time on a key takes that key's colour";
}

TEST(DayNightShading, AlphaFollowsTheNightValueAndNeedsAnImage) {
    engine::Harness h;
    auto *go = engine::world().createObject("Lamp");
    go->setActive(false);
    auto *image = go->addComponent<engine::Image>();
    // Set before activation, so the controller finds 0.6 as the image's own alpha.
    image->color = {0.2f, 0.4f, 0.6f, 0.6f};
    auto *alpha = go->addComponent<AlphaController>();
    go->setActive(true);
    // Night 1 raises the alpha from 0.6 to 0.9, night 2 stops at the ceiling of 1, and night 0
    // returns to 0.6. The result is therefore worked out from the first alpha and does not build
    // up from call to call.
    struct Case {
        float night, alpha;
    } cases[] = {{1, 0.9f}, {2, 1.0f}, {0, 0.6f}};
    for (const Case &c : cases) {
        alpha->ForceUpdateAlpha(c.night);
        EXPECT_NEAR(image->color.a, c.alpha, 1e-6) << c.night;
        EXPECT_EQ(image->color.b, 0.6f) << "the colour stays";
    }
    DayNightManager::CurrentNightValue = 1;
    // No direct update is made here; 0.6 seconds is long enough for the controller's own periodic
    // refresh to come round.
    h.stepFor(0.6);
    EXPECT_NEAR(image->color.a, 0.9f, 1e-6) << "the manager's value at the next refresh";
    // The value is static, so it is put back for the tests that follow.
    DayNightManager::CurrentNightValue = 0;

    auto *bare = engine::world().createObject("Bare");
    // This object is already active, so the controller wakes inside addComponent, finds no image,
    // logs the error and disables itself.
    auto *lone = bare->addComponent<AlphaController>();
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "Image component missing!"));
    EXPECT_FALSE(lone->enabled());
}

} // namespace

// The engine tears its world down without onDestroy: the manager must not stay Current past it, or the
// next engine's level entry reaches a freed manager.
TEST(DayNightShading, AManagerGoneWithItsEngineIsNoLongerCurrent) {
    {
        Level level;
        ASSERT_EQ(DayNightManager::Current, level.m);
    }
    EXPECT_EQ(DayNightManager::Current, nullptr);
}
