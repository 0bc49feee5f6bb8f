#pragma once
// The building's time-of-day look: global shader values from the sim clock (sky and indoor colours, a night
// value, the day fraction), a coarse day or night state for the street, and a player lock to noon or midnight.
// One per level scene. Main thread only.
#include "engine/anim/Curve.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"
#include "game/view/gradient/GradientField.h"

#include <string>
#include <vector>

namespace engine {
class Texture2D;
}
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

enum class DayNightState : int { Day = 0, Night = 1, Disable = 2 };

// The sim clock, as the composition root answers it.
class DayNightClock {
public:
    virtual ~DayNightClock() = default;
    struct TimeOfDay {
        int hour = 0, minute = 0;
    };
    // Hour and minute in one reading: the manager asks every frame.
    virtual TimeOfDay SimTimeOfDay() const = 0;
};

class DayNightManager : public engine::Behaviour {
public:
    static DayNightManager *Current;
    // Engine teardown runs no onDestroy, so the destructor lets go of Current too.
    ~DayNightManager() override;
    static DayNightState CurState;
    static float CurrentNightValue;
    static int NightRatio, NightRatioFx, NightColor, NightColor2, MaskMap, MaskHalfLength, PropertyIDWorldPosOffset;
    static void SetClock(const DayNightClock *clock) { _clock = clock; }

    struct CurveKey {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        static void describe(engine::data::Describe<CurveKey> &d);
    };

    GradientField skyGradient;
    GradientField indoorSkyGradient;
    std::vector<CurveKey> lightCurve;
    float testColorValue = 12;
    engine::Ref<engine::Texture2D> maskMap;
    float maskHalfLength = 600;
    engine::vec3 WorldPosOffset{0, 0, 0};
    int LockType = 0;
    int hourOfDay = -1, minuteOfHour = -1;
    bool isInitted = false;
    bool IsPresetMode = false;

    // Called by the sim after a level is entered, after its day and night cool-downs.
    void OnEnterGameLevelPost();
    // The refresh from the last clock reading applied.
    void SetNightColor();
    void SetBlack(bool isDark);
    bool IsBlack() const { return _isBlack; }
    // The home shown and left.
    void OnHomeSysEnter();
    void OnHomeSysExit();
    // The per-frame rule (the component's update).
    void Tick();

    void SetDayNightSetting(int value, bool isSetting = false);
    void SetStartUpDayNightSetting(int value);
    static int DayNightSettingType();
    static void SetDayNightSettingType(int value);
    static bool IsFirstDayNightInGame();
    static void SetIsFirstDayNightInGame(bool value);
    static std::string DayNightSettingTypeEventString();

    // The day fraction of the last refresh.
    float DayFraction() const { return _fraction; }
    // "daynight: <Day|Night|Disable> f <0.00> night <0.00> lock <0|1|2>" for --print-ui.
    static std::string Line();

    static void describe(engine::data::Describe<DayNightManager> &d);

protected:
    void awake() override;
    void onDestroy() override;
    void update() override { Tick(); }

private:
    static void ResolveIds();
    void SetNightColor(engine::Color color);
    float EvaluateLight(float f);
    static const DayNightClock *_clock;
    engine::Curve _curve;
    bool _curveBuilt = false;
    bool _isBlack = false;
    float _fraction = 0;
};

const char *DayNightStateName(DayNightState state);

} // namespace AppLogic
