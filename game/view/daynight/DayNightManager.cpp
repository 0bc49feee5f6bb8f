/*
 * Turns the time of day into global shader values: a night ratio from a curve and two night
 * colours from gradients. Entering a level sets the mask values, reads the clock and opens the
 * gate for Tick, which then refreshes the shader values when the time changes or on every call
 * while the time is locked. The lock comes from a stored player setting. The night value and the
 * day or night state are static, so other code can read them without holding a manager.
 */
#include "game/view/daynight/DayNightManager.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/MathData.h"
#include "engine/render/Shader.h"
#include "game/framework/prefs/GameSettingsPrefs.h"

#include <algorithm>
#include <cstdio>

namespace AppLogic {

using Nerith::Framework::GameSettingsPrefs;

DayNightManager *DayNightManager::Current = nullptr;
DayNightState DayNightManager::CurState = DayNightState::Day;
float DayNightManager::CurrentNightValue = 0;
// A value of -1 means not looked up yet; ResolveIds fills them all together.
int DayNightManager::NightRatio = -1, DayNightManager::NightRatioFx = -1, DayNightManager::NightColor = -1,
    DayNightManager::NightColor2 = -1, DayNightManager::MaskMap = -1, DayNightManager::MaskHalfLength = -1,
    DayNightManager::PropertyIDWorldPosOffset = -1;
const DayNightClock *DayNightManager::_clock = nullptr;

namespace {
constexpr const char *kSettingKey = "DayNightSettingType";
constexpr const char *kFirstKey = "IsFirstDayNightInGame";
constexpr float kHomeMaskHalfLength = 2000;
} // namespace

const char *DayNightStateName(DayNightState state) {
    switch (state) {
    case DayNightState::Day: return "Day";
    case DayNightState::Night: return "Night";
    case DayNightState::Disable: return "Disable";
    }
    return "?";
}

void DayNightManager::ResolveIds() {
    // NightRatio stands for the whole set, so the lookups run once however many callers ask.
    if (NightRatio >= 0) return;
    NightRatio = engine::shader::propertyToId("_NightRatio");
    NightRatioFx = engine::shader::propertyToId("_NightRatioFX");
    NightColor = engine::shader::propertyToId("_NightColor");
    NightColor2 = engine::shader::propertyToId("_NightColor2");
    MaskMap = engine::shader::propertyToId("_MaskMap");
    MaskHalfLength = engine::shader::propertyToId("_MaskHalfLength");
    PropertyIDWorldPosOffset = engine::shader::propertyToId("_WorldPosOffset");
}

void DayNightManager::awake() {
    ResolveIds();
    // The manager that woke last is the current one.
    Current = this;
    LockType = DayNightSettingType();
}

DayNightManager::~DayNightManager() {
    // The comparison keeps an older manager's end from clearing a newer one that has already taken
    // over.
    if (Current == this) Current = nullptr;
}

void DayNightManager::onDestroy() {
    if (Current == this) Current = nullptr;
}

float DayNightManager::EvaluateLight(float f) {
    // The curve is built on first use from the keys sorted by time, with equal times keeping their
    // authored order. Later changes to lightCurve are not picked up, and a curve without keys
    // evaluates to 0.
    if (!_curveBuilt) {
        std::vector<engine::Keyframe> keys;
        for (const CurveKey &k : lightCurve) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const engine::Keyframe &a, const engine::Keyframe &b) { return a.time < b.time; });
        _curve = engine::Curve(std::move(keys));
        _curveBuilt = true;
    }
    return _curve.empty() ? 0.f : _curve.evaluate(f);
}

void DayNightManager::SetNightColor(engine::Color color) {
    // While black is set, the colour written by SetBlack must stay, so time and home changes are
    // dropped here.
    if (_isBlack) return;
    engine::shader::setGlobalColor(NightColor, color);
}

void DayNightManager::SetNightColor() {
    ResolveIds();
    // The time as a fraction of the day: 18:30 gives (0.5 + 18) / 24, about 0.77.
    const float f = std::clamp((static_cast<float>(minuteOfHour) / 60.f + static_cast<float>(hourOfDay)) / 24.f, 0.f, 1.f);
    _fraction = f;
    CurrentNightValue = EvaluateLight(f);
    SetNightColor(skyGradient.GetColor(f));
    engine::shader::setGlobalColor(NightColor2, indoorSkyGradient.GetColor(f));
    engine::shader::setGlobalFloat(NightRatio, CurrentNightValue);
    engine::shader::setGlobalFloat(NightRatioFx, f);
    // The state changes only below 0.2 (04:48) or above 0.8 (19:12) and holds in between. Disable
    // matches neither branch, so it stays until something else sets it.
    if (f < 0.2f && CurState == DayNightState::Night)
        CurState = DayNightState::Day;
    else if (f > 0.8f && CurState == DayNightState::Day)
        CurState = DayNightState::Night;
}

void DayNightManager::OnEnterGameLevelPost() {
    ResolveIds();
    engine::shader::setGlobalTexture(MaskMap, maskMap.get());
    engine::shader::setGlobalFloat(MaskHalfLength, maskHalfLength);
    engine::shader::setGlobalVector(PropertyIDWorldPosOffset, engine::vec4(WorldPosOffset, 0));
    // Starts from Day so that SetNightColor below can move the state on to Night if the hour calls
    // for it. Without a clock the default time of day is used.
    CurState = DayNightState::Day;
    const DayNightClock::TimeOfDay now = _clock ? _clock->SimTimeOfDay() : DayNightClock::TimeOfDay{};
    hourOfDay = now.hour;
    minuteOfHour = now.minute;
    SetNightColor();
    isInitted = true;
}

void DayNightManager::Tick() {
    if (!isInitted || IsPresetMode) return;
    // Setting 1 pins the time to 12:00, a fraction of 0.5, and setting 2 to 0:00, a fraction of 0.
    // Other values follow the clock.
    if (LockType == 1 || LockType == 2) {
        hourOfDay = LockType == 1 ? 12 : 0;
        minuteOfHour = 0;
        SetNightColor();
        return;
    }
    if (!_clock) return; // no clock: the time holds
    const auto [hour, minute] = _clock->SimTimeOfDay();
    // An hour change takes the minute along, so the minute check below finds no difference and the
    // values are refreshed once.
    if (hour != hourOfDay) {
        hourOfDay = hour;
        minuteOfHour = minute;
        SetNightColor();
    }
    if (minute != minuteOfHour) {
        minuteOfHour = minute;
        SetNightColor();
    }
}

void DayNightManager::SetBlack(bool isDark) {
    if (isDark == _isBlack) return;
    // Changed before the colours are touched: on the way out, SetNightColor would otherwise still
    // be blocked. On the way in it is blocked already, so the colour is written to the shader
    // directly.
    _isBlack = isDark;
    if (isDark) {
        ResolveIds();
        engine::shader::setGlobalColor(NightColor, engine::Color{1, 1, 1, 0});
    } else {
        SetNightColor();
    }
}

void DayNightManager::OnHomeSysEnter() {
    ResolveIds();
    engine::shader::setGlobalFloat(MaskHalfLength, kHomeMaskHalfLength);
    // The colour comes from testColorValue taken as an hour, not from the clock: 12 reads the
    // middle of the gradient. It has no effect while black is set.
    SetNightColor(skyGradient.GetColor(testColorValue / 24.f));
}

void DayNightManager::OnHomeSysExit() {
    ResolveIds();
    engine::shader::setGlobalFloat(MaskHalfLength, maskHalfLength);
    SetNightColor(skyGradient.GetColor(testColorValue / 24.f));
}

void DayNightManager::SetDayNightSetting(int value, bool /*isSetting*/) {
    // Compared with the stored setting, not with LockType. An accepted value changes both, and the
    // shader values follow on a later Tick.
    if (value == DayNightSettingType()) return;
    if (value < 0 || value > 2) {
        engine::logError("DayNightSetting Out Of Range");
        return;
    }
    LockType = value;
    SetDayNightSettingType(value);
}

void DayNightManager::SetStartUpDayNightSetting(int value) {
    // Applies a startup value once; the stored flag is then cleared even if the value was
    // unchanged or out of range.
    if (!IsFirstDayNightInGame()) return;
    SetDayNightSetting(value);
    SetIsFirstDayNightInGame(false);
}

// A player with nothing stored gets 0, which follows the clock, and counts as being in the first
// game.
int DayNightManager::DayNightSettingType() { return GameSettingsPrefs::GetInt(kSettingKey, 0); }
void DayNightManager::SetDayNightSettingType(int value) { GameSettingsPrefs::SetInt(kSettingKey, value); }
bool DayNightManager::IsFirstDayNightInGame() { return GameSettingsPrefs::GetBool(kFirstKey, true); }
void DayNightManager::SetIsFirstDayNightInGame(bool value) { GameSettingsPrefs::SetBool(kFirstKey, value); }

std::string DayNightManager::DayNightSettingTypeEventString() {
    switch (DayNightSettingType()) {
    case 1: return "A";
    case 2: return "B";
    default: return "C";
    }
}

std::string DayNightManager::Line() {
    char line[96];
    const DayNightManager *m = Current;
    // Without a manager the fraction prints as 0 and the lock is read from the stored setting. The
    // output is cut to fit the buffer.
    std::snprintf(line, sizeof line, "daynight: %s f %.2f night %.2f lock %d", DayNightStateName(CurState),
                  m ? m->_fraction : 0.f, CurrentNightValue, m ? m->LockType : DayNightSettingType());
    return line;
}

void DayNightManager::CurveKey::describe(engine::data::Describe<CurveKey> &d) {
    d.field("time", &CurveKey::time)
        .field("value", &CurveKey::value)
        .field("inTangent", &CurveKey::inTangent)
        .field("outTangent", &CurveKey::outTangent);
}

void DayNightManager::describe(engine::data::Describe<DayNightManager> &d) {
    d.base<engine::Behaviour>()
        .field("skyGradient", &DayNightManager::skyGradient)
        .field("indoorSkyGradient", &DayNightManager::indoorSkyGradient)
        .field("lightCurve", &DayNightManager::lightCurve)
        .field("testColorValue", &DayNightManager::testColorValue)
        .field("maskMap", &DayNightManager::maskMap)
        .field("maskHalfLength", &DayNightManager::maskHalfLength)
        .field("WorldPosOffset", &DayNightManager::WorldPosOffset);
}

void RegisterDayNightAlphaType();

void RegisterDayNightTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // Registration is reached from more than one place, so a repeated call stops here.
    if (r.find("DayNightManager")) return;
    r.add<DayNightManager>("DayNightManager");
    RegisterDayNightAlphaType();
}

} // namespace AppLogic

extern "C" void hh_game_view_daynight_register() { AppLogic::RegisterDayNightTypes(); }

namespace {
// The comma expression runs the registration while this file's statics are initialised and yields
// true for the constant. The startup hook below is given the same function.
const bool s_dayNightTypes = (hh_game_view_daynight_register(), true);
const engine::RuntimeInit s_dayNightRegistration(engine::StartupHook::SubsystemRegistration, "day-night types",
                                                 &hh_game_view_daynight_register);
} // namespace
