/*
 * Puts an actor on the street during a daily time window: it walks a path of segments, performs a
 * list of clips at one point, walks on and is removed. Each frame update calls Step, which spawns
 * the actor when the window is open and then lets CheckAction move it on as walks and clips
 * finish. The window comes from the set times plus random offsets, so CalculateRandomTimeOffset
 * must run before the window is tested. Despawn resets the run's state, after which Step may spawn
 * again.
 */
#include "game/actor/ambience/DailyShowActor.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorTypes.h"

#include <cmath>

namespace AppLogic {

namespace {
int Minutes(glm::ivec2 t) { return t.x * 60 + t.y; }
} // namespace

// x is hours and y minutes, so (18, 30) gives 1110; a fraction left in the sum is cut off.
int DailyShowActor::ConvertTimeToTotalMinute(glm::vec2 time) { return static_cast<int>(time.y + 60 * time.x); }

glm::ivec2 DailyShowActor::ConvertTotalMinuteToTime(int total) {
    // Wraps totals outside the day, which the offsets can produce: for -30, floor gives hour -1,
    // which becomes 23, and the minute becomes 30, so 23:30. Plain integer division would give
    // hour 0.
    const int hour = ((static_cast<int>(std::floor(total / 60.0)) % 24) + 24) % 24;
    const int minute = ((total % 60) + 60) % 60;
    return {hour, minute};
}

void DailyShowActor::CalculateRandomTimeOffset(AmbienceHost &host) {
    // A range of (0, 30) draws from -30 to 29, as the upper bound is exclusive; a zero range draws
    // nothing and leaves the time as set.
    auto offset = [&](glm::vec2 range) {
        const int r = ConvertTimeToTotalMinute(range);
        return r == 0 ? 0 : host.Range(-r, r);
    };
    _finalStartTime = ConvertTotalMinuteToTime(ConvertTimeToTotalMinute(StartTime) + offset(StartTimeRandomOffset));
    _finalEndTime = ConvertTotalMinuteToTime(ConvertTimeToTotalMinute(EndTime) + offset(EndTimeRandomOffset));
}

bool DailyShowActor::IsCurrentTimeInFinalWindow(const AmbienceHost &host) const {
    const int now = host.SimHour() * 60 + host.SimMinute();
    const int s = Minutes(_finalStartTime), e = Minutes(_finalEndTime);
    // An end earlier than the start means the window spans midnight: for 22:00 to 02:00 (1320 and
    // 120), 23:00 passes the first test, 01:00 the second and 12:00 neither. Both ends count as
    // inside.
    if (e < s)
        return now >= s || now <= e;
    return s <= now && now <= e;
}

bool DailyShowActor::NeedSkipEntry(const AmbienceHost &host) const {
    // Minutes since the window opened, through midnight when it spans it.
    const int now = host.SimHour() * 60 + host.SimMinute();
    // With a start of 23:55 and a clock at 00:10, 10 - 1435 is -1425, which wraps to 15.
    const int since = ((now - Minutes(_finalStartTime)) % 1440 + 1440) % 1440;
    return since > 10;
}

void DailyShowActor::onEnable() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        CalculateRandomTimeOffset(*host);
    _actorDespawn = false;
}

void DailyShowActor::onDisable() {
    if (_actor.IsValid())
        _actor.SetHideSceneProxy(true);
    if (AmbienceHost *host = AmbienceHost::Installed)
        Despawn(*host);
}

void DailyShowActor::onDestroy() {
    if (!_actorDespawn)
        if (AmbienceHost *host = AmbienceHost::Installed)
            Despawn(*host);
    _toggles.Clear();
}

void DailyShowActor::update() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        Step(*host, engine::time().deltaTime);
}

void DailyShowActor::Step(AmbienceHost &host, float deltaTime) {
    _toggles.Tick(deltaTime);
    if (_prePath.empty() || !host.IsCoreGameplayGuideCompleted())
        return;
    if (!_hasSpawned && !_actor.IsValid() && IsCurrentTimeInFinalWindow(host))
        Spawn(host);
    CheckAction(host, deltaTime);
    // CheckAction may have despawned the actor, so validity is tested again.
    if (_actor.IsValid())
        _actor.SetHideSceneProxy(!gameObject().activeInHierarchy());
}

void DailyShowActor::WalkSegment(int index) {
    _actor.SetMoveMode(_moveType == MoveType::Run ? ActorMoveMode::Run : ActorMoveMode::Walk);
    _actor.PathMove(_prePath[static_cast<std::size_t>(index)], MoveGroup(), CommonIdle);
}

void DailyShowActor::Spawn(AmbienceHost &host) {
    _hasPerformed = false;
    _playingAction = false;
    _currentSplineIndex = 0;
    _performancePointIndex = PerformanceActions.empty() ? 0 : PerformanceActions.entries.front().first;
    const int p = _performancePointIndex;
    if (!Prefab.empty()) {
        const auto &templ = Prefab[static_cast<std::size_t>(host.Range(0, static_cast<int>(Prefab.size())))];
        _actor = host.SpawnSpecialActionPasserActor(templ, glm::vec3(0), _moveSpeed);
    }
    // Set even when no actor was made, so that a failed spawn is not tried again every frame;
    // Despawn clears it.
    _hasSpawned = true;
    if (!_actor.IsValid())
        return;
    // More than ten minutes into the window the walk in is left out, and the actor starts at the
    // performance point.
    if (NeedSkipEntry(host) && p < static_cast<int>(_splineList.size())) {
        const PasserAction *action = PerformanceActions.find(p);
        _actor.SetPositionAndRotation(_splineList[static_cast<std::size_t>(p)],
                                      action && action->SetRotation ? action->Rotation : glm::quat(1, 0, 0, 0));
        if (IsCurrentTimeInFinalWindow(host) && action) {
            _currentSplineIndex = p;
            StartPerformance();
        } else {
            ContinueToExit(host);
        }
        return;
    }
    _actor.SetPosition(_prePath.front().front());
    WalkSegment(0);
    _actor.PlayAnimGroup(MoveGroup());
}

void DailyShowActor::StartPerformance() {
    const PasserAction *action = PerformanceActions.find(_performancePointIndex);
    _playingAction = true;
    _actor.StopMove();
    _animTimer = 0;
    _animIndex = 0;
    if (!action)
        return;
    // WalkSegment reads _moveType, so the action's move type holds for the walk after the
    // performance.
    _moveType = action->moveType;
    if (action->SetRotation && _performancePointIndex < static_cast<int>(_splineList.size()))
        _actor.SetPositionAndRotation(_splineList[static_cast<std::size_t>(_performancePointIndex)], action->Rotation);
    if (!action->AnimList.empty()) {
        _actor.PlayAnimGroup(action->AnimList.front().AnimName);
        UpdateControlItems(*_actor.Transform(), HandleName(_actor), action->AnimList.front(), _toggles);
    }
}

void DailyShowActor::ContinueToExit(AmbienceHost &host) {
    // With three segments, index 2 is the last: new times are drawn for the next appearance and
    // the actor goes.
    if (_currentSplineIndex >= static_cast<int>(_prePath.size()) - 1) {
        CalculateRandomTimeOffset(host);
        Despawn(host);
        return;
    }
    _currentSplineIndex += 1;
    WalkSegment(_currentSplineIndex);
}

void DailyShowActor::CheckAction(AmbienceHost &host, float deltaTime) {
    if (!_actor.IsValid())
        return;
    if (_playingAction) {
        // The window closing cuts the performance short, even in mid-clip. The actor is changed
        // before ContinueToExit, which may despawn it and empty _actor.
        if (!IsCurrentTimeInFinalWindow(host)) {
            _playingAction = false;
            _actor.GetRef()._hot->_navState = ActorNavState::Moving;
            _actor.PlayAnimGroup(MoveGroup());
            ContinueToExit(host);
            return;
        }
        const PasserAction *action = PerformanceActions.find(_currentSplineIndex);
        if (!action) {
            _animTimer = 0;
            _playingAction = false;
            return;
        }
        _animTimer += deltaTime;
        // The index test comes first so that an empty AnimList is not indexed; it counts as done
        // and ends the performance at once.
        const bool done = _animIndex >= static_cast<int>(action->AnimList.size()) ||
                          _animTimer > action->AnimList[static_cast<std::size_t>(_animIndex)].Duration;
        if (!done)
            return;
        _animTimer = 0;
        if (_animIndex + 1 >= static_cast<int>(action->AnimList.size())) {
            _hasPerformed = true;
            _actor.GetRef()._hot->_navState = ActorNavState::Moving;
            _actor.PlayAnimGroup(MoveGroup());
            SetMoveSpeed(_actor, _moveType, action->MoveSpeed, host.PasserActorDefaultAnimSpeed());
            _playingAction = false;
            _animIndex = 0;
            ContinueToExit(host);
        } else {
            ++_animIndex;
            const auto &anim = action->AnimList[static_cast<std::size_t>(_animIndex)];
            _actor.PlayAnimGroup(anim.AnimName);
            UpdateControlItems(*_actor.Transform(), HandleName(_actor), anim, _toggles);
        }
        return;
    }
    if (!_actor.IsMoveComplete())
        return;
    const int i = ++_currentSplineIndex;
    if (i != _performancePointIndex || _hasPerformed) {
        if (i >= static_cast<int>(_prePath.size()) - 1)
            Despawn(host);
        else
            WalkSegment(i);
        return;
    }
    // A window that closed during the walk in is noticed only here, on arrival; the actor then
    // goes on without performing.
    if (IsCurrentTimeInFinalWindow(host) && PerformanceActions.find(i))
        StartPerformance();
    else
        ContinueToExit(host);
}

// With no valid actor this only resets the state. Clearing _hasSpawned is what lets Step spawn
// again, be it later in the same window or after the component is enabled anew.
void DailyShowActor::Despawn(AmbienceHost &host) {
    if (_actor.IsValid())
        host.Despawn(_actor);
    _actor = {};
    _animTimer = 0;
    _animIndex = 0;
    _playingAction = false;
    _actorDespawn = true;
    _hasPerformed = false;
    _hasSpawned = false;
}

void DailyShowActor::describe(engine::data::Describe<DailyShowActor> &d) {
    d.base<engine::Behaviour>()
        .field("_sampleDistance", &DailyShowActor::_sampleDistance)
        .field("Prefab", &DailyShowActor::Prefab)
        .field("StartTime", &DailyShowActor::StartTime)
        .field("StartTimeRandomOffset", &DailyShowActor::StartTimeRandomOffset)
        .field("EndTime", &DailyShowActor::EndTime)
        .field("EndTimeRandomOffset", &DailyShowActor::EndTimeRandomOffset)
        .field("_moveSpeed", &DailyShowActor::_moveSpeed)
        .field("_moveType", &DailyShowActor::_moveType)
        .field("PerformanceActions", &DailyShowActor::PerformanceActions)
        .field("_prePath", &DailyShowActor::_prePath)
        .field("_splineList", &DailyShowActor::_splineList)
        .field("CommonRun", &DailyShowActor::CommonRun)
        .field("CommonWalk", &DailyShowActor::CommonWalk)
        .field("CommonIdle", &DailyShowActor::CommonIdle);
}

} // namespace AppLogic
