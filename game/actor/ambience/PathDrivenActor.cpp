/*
 * Drives one actor through its chain of path segments as a small state machine stepped each frame.
 * Step runs the delayed flips and the loop pause, starts the daily spawn when it is due and then
 * lets CheckAction move the actor on. CheckAction either advances the current action or, once a
 * segment is walked, starts the next action, the next segment or the finish. Finish removes the
 * actor and, for a looping one, draws a new pause; a daily one waits for the midnight alarm to
 * clear _hasSpawned.
 */
#include "game/actor/ambience/PathDrivenActor.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorTypes.h"

namespace AppLogic {

// The one host that the engine callbacks use. It is null until something installs it, and the
// callbacks here test for that and then do nothing.
AmbienceHost *AmbienceHost::Installed = nullptr;

// Compares in hours: a SpawnTime of 8, 30 is 8.5, so 8:15 (8.25) is too early and 8:45 (8.75)
// passes. There is no upper limit, so a component that starts late in the day still spawns;
// _hasSpawned keeps it to once until midnight.
bool PathDrivenActor::ShouldSpawnToday(const AmbienceHost &host) const {
    const float now = static_cast<float>(host.SimHour()) + static_cast<float>(host.SimMinute()) / 60.f;
    return now >= spawnTime() && !_hasSpawned && !_actor.IsValid();
}

void PathDrivenActor::start() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        OnStart(*host);
}

void PathDrivenActor::OnStart(AmbienceHost &host) {
    if (LoopSpawn)
        IntervalSpawn(host);
    else if (!_prePath.empty() && ShouldSpawnToday(host))
        Spawn(host);
}

void PathDrivenActor::update() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        Step(*host, engine::time().deltaTime);
}

void PathDrivenActor::onEnable() {
    // The alarm outlives a disable, so a second enable must not add another. Looping actors need
    // none, since they do not go by _hasSpawned.
    if (LoopSpawn || _midnightAlarm)
        return;
    // The callback holds a reference and not a bare pointer, so an alarm that fires after the
    // component is gone does nothing.
    if (AmbienceHost *host = AmbienceHost::Installed)
        _midnightAlarm = host->AddSimTimeAlarm(0, 0, [self = engine::Ref<PathDrivenActor>(this)] {
            if (PathDrivenActor *p = self.get())
                p->ResetSpawnState();
        });
}

// Only hides the actor: the handle, segment and action state stay, so the walk can be taken up
// again after enabling.
void PathDrivenActor::onDisable() {
    if (_actor.IsValid())
        _actor.SetHideSceneProxy(true);
}

void PathDrivenActor::onDestroy() {
    // The removal has to name the same 0, 0 time the alarm was added with, along with its handle.
    if (_midnightAlarm && AmbienceHost::Installed)
        AmbienceHost::Installed->RemoveSimTimeAlarm(0, 0, *_midnightAlarm);
    _midnightAlarm.reset();
    _toggles.Clear();
}

void PathDrivenActor::IntervalSpawn(AmbienceHost &host) {
    _nextSpawnInterval = host.Range(LoopSpawnInterval.x, LoopSpawnInterval.y);
    _spawnTimer = 0;
    _isWaitingToSpawn = true;
}

void PathDrivenActor::Step(AmbienceHost &host, float deltaTime) {
    // Comes before the early return below, so flips already queued still run out while the rest of
    // the step is held back.
    _toggles.Tick(deltaTime);
    if (_isWaitingToSpawn) {
        _spawnTimer += deltaTime;
        if (_spawnTimer >= _nextSpawnInterval) {
            _isWaitingToSpawn = false;
            Spawn(host);
        }
    }
    if (_prePath.empty() || !host.IsCoreGameplayGuideCompleted())
        return;
    if (!LoopSpawn && ShouldSpawnToday(host))
        Spawn(host);
    CheckAction(host, deltaTime);
    // Follows the component's active state every frame, which also undoes the hiding done by
    // onDisable.
    if (_actor.IsValid())
        _actor.SetHideSceneProxy(!gameObject().activeInHierarchy());
}

void PathDrivenActor::PlayMove() {
    _actor.SetMoveMode(_moveType == MoveType::Run ? ActorMoveMode::Run : ActorMoveMode::Walk);
    _actor.PlayAnim(_moveType == MoveType::Run ? CommonRun : CommonWalk, 1, true);
}

// Sets _hasSpawned only at the end. If a daily spawn fails on the way, the flag stays false and
// Step tries again next frame.
void PathDrivenActor::Spawn(AmbienceHost &host) {
    _playingAction = false;
    _currentSplineIndex = 0;
    if (Prefab.empty() || _prePath.empty() || _prePath.front().empty())
        return;
    const auto &templ = Prefab[static_cast<std::size_t>(host.Range(0, static_cast<int>(Prefab.size())))];
    ActorHandle actor = host.SpawnSpecialActionPasserActor(templ, _prePath.front().front(), _moveSpeed);
    if (!actor.IsValid())
        return;
    _actor = actor;
    _actor.PathMove(_prePath.front());
    PlayMove();
    _hasSpawned = true;
}

// Does not check the range itself: callers must have ruled out the last segment first.
void PathDrivenActor::NextSegment() {
    _currentSplineIndex += 1;
    _actor.PathMove(_prePath[static_cast<std::size_t>(_currentSplineIndex)]);
    PlayMove();
}

// Despawn has to come first, as it clears the handle; the pause for the next round starts only
// once this actor is gone.
void PathDrivenActor::Finish(AmbienceHost &host) {
    Despawn(host);
    if (LoopSpawn)
        IntervalSpawn(host);
}

void PathDrivenActor::CheckAction(AmbienceHost &host, float deltaTime) {
    if (!_actor.IsValid())
        return;
    // Actions are keyed one above the segment just walked: after segment 0 the lookup uses key 1.
    // The index does not change while an action plays, so the same key finds it again every frame.
    const int key = _currentSplineIndex + 1;
    const bool last = _currentSplineIndex >= static_cast<int>(_prePath.size()) - 1;
    if (_playingAction) {
        const PasserAction *action = Actions.find(key);
        // Actions is public and searched anew each frame, so an entry removed in the middle of an
        // action ends it here instead of being read.
        if (!action) {
            _animTimer = 0;
            _playingAction = false;
            return;
        }
        _animTimer += deltaTime;
        // The first test covers an action with no animations, which then ends on the frame after
        // it started. With durations 2 and 3, the first animation is held until the timer passes
        // 2, then the timer restarts at 0 for the second; the overshoot is dropped.
        if (_animIndex >= static_cast<int>(action->AnimList.size()) ||
            _animTimer > action->AnimList[static_cast<std::size_t>(_animIndex)].Duration) {
            _animTimer = 0;
            if (_animIndex + 1 < static_cast<int>(action->AnimList.size())) {
                ++_animIndex;
                const auto &anim = action->AnimList[static_cast<std::size_t>(_animIndex)];
                _actor.PlayAnim(anim.AnimName, 1, true);
                UpdateControlItems(*_actor.Transform(), HandleName(_actor), anim, _toggles);
                return;
            }
            _actor.GetRef()._hot->_navState = ActorNavState::Moving;
            // The speed is set before NextSegment so that the coming path is walked with it.
            // _moveType already holds the action's type, taken over when the action began.
            SetMoveSpeed(_actor, _moveType, action->MoveSpeed, host.PasserActorDefaultAnimSpeed());
            _playingAction = false;
            _animIndex = 0;
            if (last)
                Finish(host);
            else
                NextSegment();
        }
        return;
    }
    if (!_actor.IsMoveComplete())
        return;
    if (last) {
        Finish(host);
        return;
    }
    if (const PasserAction *action = Actions.find(key)) {
        _playingAction = true;
        // The actor is stopped before its animation starts, and the timer and index are reset so
        // that nothing carries over from an earlier action.
        _actor.StopMove();
        _animTimer = 0;
        _animIndex = 0;
        // Replaces the component's own move type, so PlayMove uses the action's type for the
        // segments after it.
        _moveType = action->moveType;
        if (action->SetRotation)
            _actor.SetPositionAndRotation(_actor.Position(), action->Rotation);
        if (!action->AnimList.empty()) {
            const auto &anim = action->AnimList.front();
            _actor.PlayAnim(anim.AnimName, 1, true);
            UpdateControlItems(*_actor.Transform(), HandleName(_actor), anim, _toggles);
        }
        return;
    }
    NextSegment();
}

// Leaves _hasSpawned alone on purpose of the daily rule: the cleared handle by itself would let
// the actor spawn again on the same day.
void PathDrivenActor::Despawn(AmbienceHost &host) {
    if (_actor.IsValid())
        host.Despawn(_actor);
    _actor = {};
    _animTimer = 0;
    _animIndex = 0;
    _playingAction = false;
}

void PathDrivenActor::describe(engine::data::Describe<PathDrivenActor> &d) {
    d.base<engine::Behaviour>()
        .field("_sampleDistance", &PathDrivenActor::_sampleDistance)
        .field("Prefab", &PathDrivenActor::Prefab)
        .field("LoopSpawn", &PathDrivenActor::LoopSpawn)
        .field("LoopSpawnInterval", &PathDrivenActor::LoopSpawnInterval)
        .field("SpawnTime", &PathDrivenActor::SpawnTime)
        .field("_moveSpeed", &PathDrivenActor::_moveSpeed)
        .field("_moveType", &PathDrivenActor::_moveType)
        .field("Actions", &PathDrivenActor::Actions)
        .field("_prePath", &PathDrivenActor::_prePath)
        .field("_splineList", &PathDrivenActor::_splineList)
        .field("CommonRun", &PathDrivenActor::CommonRun)
        .field("CommonWalk", &PathDrivenActor::CommonWalk);
}

} // namespace AppLogic
