// The sim's clock: sim and real time, the day-night segments that scale it, and the alarms rung as it passes.
#include "game/sim/SimManager.h"

#include "cfg/TbDayNightTypeData.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/DayNightTypeData.h"
#include "cfg/rows/TimeScaleSegment.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimEvents.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;
using cfg::Hearthold::DayNightType;
using cfg::Hearthold::TimeScaleSegment;

namespace {
constexpr double kDay = 86400, kHour = 3600, kMinute = 60;
// Bounds one CalculateNewSimTime call: real time still left after 256 steps is dropped, so the
// walk ends whatever the rates are.
constexpr int kMaxWalkSteps = 256;

double Mod(double t, double m) {
    // std::fmod keeps the sign of t, so a negative time needs m added to land in the range from 0
    // up to m: Mod(-3600, 86400) gives 82800, which is 23:00.
    double r = std::fmod(t, m);
    return r < 0 ? r + m : r;
}

// The country's record, or null. The clock reads it several times a frame, and a save holds one country
// most of the time: the first node, when it is the country, is taken without a search.
template <class Countries>
[[gnu::noinline]] auto *SearchCountry(Countries &countries, int countryId) {
    auto it = countries.find(countryId);
    return it == countries.end() ? nullptr : &it->second;
}

template <class Countries>
[[gnu::always_inline]] inline auto *FindCountry(Countries &countries, int countryId) {
    // Tested against end() before it is read, since begin() of an empty map must not be
    // dereferenced.
    auto first = countries.begin();
    if (first != countries.end() && first->first == countryId) [[likely]]
        return &first->second;
    return SearchCountry(countries, countryId);
}
} // namespace

// Beside the clock, which asks it every frame, so the lookup stays in line there.
SimCountryRecordState *SimManager::TargetCountryRecordState() {
    // Null in state None even when the record exists. SimTime() and RealTime() look the country up
    // without asking for the state.
    return State == SimState::None ? nullptr : FindCountry(CountryRecordStates, _targetCountryId);
}

// With no country record the time is 0, which the hour and minute readers turn into 00:00.
double SimManager::SimTime() const {
    const auto *country = FindCountry(CountryRecordStates, _targetCountryId);
    return country ? country->SimTime : 0;
}

double SimManager::RealTime() const {
    const auto *country = FindCountry(CountryRecordStates, _targetCountryId);
    return country ? country->RealTime : 0;
}

// Caches the hour and minute of the last time asked for, so repeated reads within a frame skip the
// fmod calls. For 93784 the day remainder is 7384, hour 2, and the hour remainder is 184, minute
// 3.
void SimManager::ReadClock(double simTime) const {
    if (simTime == _clockReadAt)
        return;
    _clockHour = static_cast<int>(Mod(simTime, kDay) / kHour);
    _clockMinute = static_cast<int>(Mod(simTime, kHour) / kMinute);
    _clockReadAt = simTime;
}

int SimManager::SimTimeHour() const {
    ReadClock(SimTime());
    return _clockHour;
}

int SimManager::SimTimeMinute() const {
    ReadClock(SimTime());
    return _clockMinute;
}

void SimManager::SimTimeHourMinute(int &hour, int &minute) const {
    ReadClock(SimTime());
    hour = _clockHour;
    minute = _clockMinute;
}
double SimManager::SimTimeTotalDay() const { return SimTime() / kDay; }
double SimManager::RealTimeTotalDay() const { return RealTime() / kDay; }

const std::vector<std::shared_ptr<TimeScaleSegment>> &SimManager::Segments() const { return _timeSegments; }

void SimManager::SetTimeSegmentsForTests(std::vector<std::shared_ptr<TimeScaleSegment>> segments) {
    _timeSegments = std::move(segments);
}

// The table's scale alone, without the engine's time scale, so a paused game does not make a
// segment look invalid. A type with no row gives 0, which the callers treat as unusable.
float SimManager::GetSimTimeScaleByCheck(const TimeScaleSegment &segment) {
    const auto *row = cfg::TableManager::Tables().TbDayNightTypeData().GetOrDefault(segment.DayNightType);
    return row ? static_cast<float>(row->TimeScala) : 0.f;
}

float SimManager::GetSimTimeScale(const TimeScaleSegment &segment) const {
    return engine::time().timeScale * GetSimTimeScaleByCheck(segment);
}

bool SimManager::IsValid(const TimeScaleSegment &segment) {
    return segment.StartHour >= 0 && segment.EndHour <= 24 && segment.StartHour < segment.EndHour &&
           GetSimTimeScaleByCheck(segment) > 0;
}

bool SimManager::ValidateTimeSegments(const std::vector<std::shared_ptr<TimeScaleSegment>> *segments) {
    if (!segments || segments->empty())
        return false;
    for (const auto &s : *segments)
        if (!s || !IsValid(*s))
            return false;
    // Together with the loop below this demands a list in time order that covers the day without
    // gap or overlap: 0-6, 6-18, 18-24 passes, 0-6, 7-24 fails.
    if (segments->front()->StartHour != 0 || segments->back()->EndHour != 24)
        return false;
    for (std::size_t i = 0; i + 1 < segments->size(); ++i)
        if ((*segments)[i]->EndHour != (*segments)[i + 1]->StartHour)
            return false;
    return true;
}

void SimManager::CheckTimeIsValid(int levelId) {
    const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(levelId);
    _timeSegments = row ? row->TimeSegments : std::vector<std::shared_ptr<TimeScaleSegment>>{};
    // A failed check is only logged and the segments stay in place. CalculateNewSimTime has its
    // own fallback for hours they do not cover.
    if (!ValidateTimeSegments(row ? &_timeSegments : nullptr))
        engine::logError("模拟经营关卡id" + std::to_string(levelId) + "时间配置有问题");
}

// Real seconds that one sim day takes at the present game speed, or 0 when that has no finite
// length; callers must test for 0. Hours 0-12 at 60 and 12-24 at 120 give 720 + 360 = 1080. An
// empty list also gives 0.
float SimManager::GetSimTimeOneDayRealTime() const {
    float total = 0;
    for (const auto &s : Segments()) {
        const float scale = s ? GetSimTimeScale(*s) : 0.f;
        if (!(scale > 0) || !std::isfinite(scale))
            return 0; // a day that never ends in real time
        total += static_cast<float>((s->EndHour - s->StartHour) * kHour / scale);
    }
    return total;
}

void SimManager::SwitchDayNightType(DayNightType type) {
    // Set before the event goes out, so a handler that reads the field finds the new type. The
    // callers compare first; this method publishes even when the type is unchanged.
    CurrentDayNightType = type;
    SimTimeDayNightEvent e;
    e.DayNightType = static_cast<int>(type);
    Nerith::Framework::EventBus::Global().Publish(e);
}

// Moves sim time t on by d real seconds, one segment at a time because the rate changes at each
// boundary. From 05:50 (21000) with 15 s, a rate of 60 until 6 uses 10 s to reach 21600, and the
// last 5 s at 120 end at 22200, 06:10. It may also switch the day-night type.
double SimManager::CalculateNewSimTime(double t, double d) {
    const float gameScale = engine::time().timeScale;
    for (int step = 0; d > 0 && step < kMaxWalkSteps; ++step) {
        const double s = Mod(t, kDay);
        const TimeScaleSegment *segment = nullptr;
        // Takes the first segment that ends after s, which relies on the list being in time order.
        // The start is tested below, so a gap is not mistaken for the segment after it.
        for (const auto &candidate : Segments())
            if (candidate && s < candidate->EndHour * kHour) {
                segment = candidate.get();
                break;
            }
        double rate = segment ? GetSimTimeScale(*segment) : 0;
        double end = segment ? segment->EndHour * kHour : 0;
        DayNightType type = segment ? segment->DayNightType : DayNightType::Day;
        // Tests the table scale apart from rate: in a paused game rate is 0 but the segment stays
        // usable, and the pause branch keeps its own day-night type.
        const bool usable = segment && s >= segment->StartHour * kHour && end <= kDay &&
                            GetSimTimeScaleByCheck(*segment) > 0 && std::isfinite(rate);
        if (!usable) {
            // No segment for this time of day, or one that cannot run: an hour at 60 as day.
            rate = 60.0 * gameScale;
            // The next full hour, and strictly later than s even when s is on the hour: 7200 gives
            // 10800, so the step has a length.
            end = (std::floor(s / kHour) + 1) * kHour;
            type = DayNightType::Day;
        }
        if (!(rate > 0)) {
            // The game is paused: the clock stands.
            if (type != CurrentDayNightType)
                SwitchDayNightType(type);
            break;
        }
        const double f = (end - s) / rate;
        // Only the segment in which the time runs out can switch the type; those passed through on
        // the way are not announced. When d equals f the clock stops on the boundary and the next
        // call makes the switch.
        if (d < f) {
            if (type != CurrentDayNightType)
                SwitchDayNightType(type);
            t += d * rate;
            break;
        }
        d -= f;
        t += end - s;
    }
    return t;
}

void SimManager::Update_Time() {
    auto *country = TargetCountryRecordState();
    if (!country)
        return;
    // Unscaled, because GetSimTimeScale already holds the game's time scale and a scaled delta
    // would apply it twice. The cap keeps a long frame from moving either clock by more than 0.3
    // real seconds.
    const double d = std::min(engine::time().unscaledDeltaTime, 0.3f);
    const double t0 = country->SimTime;
    if (!_neighbours->IsPauseGame())
        country->SimTime = CalculateNewSimTime(t0, d);
    country->RealTime += d;
    InteractionTimeDelta = engine::time().deltaTime;
    InteractionTime += InteractionTimeDelta;
    RealTimeDelta = static_cast<float>(d);
    // Puts the sim time back, so DeltaSimTime is 0 and no minute is crossed, while real time and
    // interaction time have already moved on.
    if (_neighbours->IsPauseSimTime())
        country->SimTime = t0;
    const double t1 = country->SimTime;
    DeltaSimTime = static_cast<float>(t1 - t0);
    if (!(t1 > t0))
        return;

    // Whole minutes, hours and days crossed; every alarm passed rings once, in time order.
    const auto m0 = static_cast<std::int64_t>(std::floor(t0 / kMinute));
    // Whole minutes counted from sim time 0, so equal numbers mean no boundary was crossed: 119.5
    // to 120.2 goes from 1 to 2.
    const auto m1 = static_cast<std::int64_t>(std::floor(t1 / kMinute));
    if (m1 <= m0)
        return;
    const bool hourCrossed = std::floor(t1 / kHour) > std::floor(t0 / kHour);
    const bool dayCrossed = std::floor(t1 / kDay) > std::floor(t0 / kDay);
    const int h = static_cast<int>(Mod(t1, kDay) / kHour);
    const int m = static_cast<int>(Mod(t1, kHour) / kMinute);
    auto &bus = Nerith::Framework::EventBus::Global();
    // Sent once per update however many minutes passed, and before any alarm rings.
    bus.Publish(SimTimeMinuteEvent{});
    // The minutes passed, at most a day's worth, in time order: the hour event before the first alarm on
    // the hour, the day event after the alarms of midnight.
    bool hourPublished = false, dayPublished = false;
    // Starts after m0, whose alarms belong to an earlier update. The limit of 1440 minutes visits
    // each time of day at most once: from 100 to 2000 the walk starts at 561.
    for (std::int64_t minute = std::max(m0 + 1, m1 - 24 * 60 + 1); minute <= m1; ++minute) {
        // Minute 1505 is hour 25, so 1, and minute 5: the alarms of 01:05.
        const int mh = static_cast<int>((minute / 60) % 24);
        const int mm = static_cast<int>(minute % 60);
        if (mm != 0) {
            RingAlarms(mh, false, mm);
            continue;
        }
        if (!hourPublished) {
            bus.Publish(SimTimeHourEvent{});
            hourPublished = true;
        }
        RingAlarms(mh, true, 0);
        if (mh == 0 && !dayPublished) {
            bus.Publish(SimTimeDayEvent{});
            dayPublished = true;
        }
    }
    if (hourCrossed && !hourPublished)
        bus.Publish(SimTimeHourEvent{});
    if (dayCrossed && !dayPublished)
        bus.Publish(SimTimeDayEvent{});
    // Gets the time the clock has reached, not each minute passed, and runs after the events and
    // alarms.
    TryTriggerDevZoneTroubleEvent(h, m);
}

void SimManager::RingAlarms(int hour, bool onTheHour, int minute) {
    // Walks by index and reads the size again each time, since a callback that adds an alarm can
    // make the vector reallocate, which would break iterators.
    for (std::size_t i = 0; i < _simAlarms.size(); ++i) {
        const Alarm &alarm = _simAlarms[i];
        if (alarm.AlarmHour != hour)
            continue;
        if (onTheHour ? alarm.AlarmMinute != 0 : (alarm.AlarmMinute == 0 || alarm.AlarmMinute != minute))
            continue;
        // The copy also means that a callback removed by an earlier one in the same round still
        // runs, and one added to this slot waits for the next ring.
        const auto callbacks = alarm.OnAlarm; // a callback may add or remove alarms
        for (const auto &[handle, callback] : callbacks)
            if (callback)
                callback();
    }
}

// Alarms of the same hour and minute share one entry and ring in the order they were added.
// Handles come from one counter for all entries, but removal also needs the same hour and minute.
int SimManager::AddSimTimeAlarm(int hour, int minute, std::function<void()> onAlarm) {
    const int handle = _nextAlarmHandle++;
    for (Alarm &alarm : _simAlarms)
        if (alarm.AlarmHour == hour && alarm.AlarmMinute == minute) {
            alarm.OnAlarm.emplace_back(handle, std::move(onAlarm));
            return handle;
        }
    Alarm alarm;
    alarm.AlarmHour = hour;
    alarm.AlarmMinute = minute;
    alarm.OnAlarm.emplace_back(handle, std::move(onAlarm));
    _simAlarms.push_back(std::move(alarm));
    return handle;
}

void SimManager::RemoveSimTimeAlarm(int hour, int minute, int handle) {
    for (Alarm &alarm : _simAlarms)
        if (alarm.AlarmHour == hour && alarm.AlarmMinute == minute) {
            // An unknown handle changes nothing. An entry left without callbacks stays in the list
            // and is used again by the next alarm for that time.
            std::erase_if(alarm.OnAlarm, [handle](const auto &entry) { return entry.first == handle; });
            return;
        }
}

void SimManager::AdjustOfflineSimTime() {
    engine::logWarning("离线登录后根据离线时间调整模拟经验的时间");
    if (!_neighbours->IsCoreGameplayGuideCompleted()) {
        engine::logWarning("因为新手引导没完成跳过");
        return;
    }
    if (_neighbours->IsPauseGame()) {
        engine::logWarning("因为新手引导暂停中跳过");
        return;
    }
    auto levelIt = LevelRecordStates.find(_targetLevelId);
    auto countryIt = CountryRecordStates.find(_targetCountryId);
    if (levelIt == LevelRecordStates.end() || countryIt == CountryRecordStates.end())
        return;
    // A level never stamped has no time away: a new country starts where its clock was set.
    if (levelIt->second.LastUpdateAppNow < 1)
        return;
    // Cut to whole seconds, so a day shorter than one real second counts as 0 and nothing is
    // adjusted.
    const int day = static_cast<int>(GetSimTimeOneDayRealTime());
    if (day == 0)
        return;
    // Measured from the level's stamp, so this has to run before Update_OfflineEarningsTick or
    // UpdateTargetLevelOfflineTime moves that stamp to now.
    const auto away = static_cast<std::int64_t>(Nerith::Framework::AppTimeUtil::GetNow() -
                                                levelIt->second.LastUpdateAppNow);
    // Whole sim days bring the clock back to the same time of day, so only the rest is walked:
    // 5000 s away with a day of 1080 leaves 680. A device clock set back gives a negative rest and
    // is ignored below.
    const std::int64_t a = away % day;
    if (a <= 0)
        return;
    // Written straight to the record, so the minutes skipped here send no minute, hour or day
    // event and ring no alarm.
    countryIt->second.SimTime = CalculateNewSimTime(countryIt->second.SimTime, static_cast<double>(a));
}

} // namespace AppLogic
