/*
 * Declares a daily performer whose authored settings are public and whose run state is private.
 * The authored window and its random ranges are float pairs, while the final window is kept apart
 * in whole numbers, so a shifted window never overwrites the settings. The frame work is declared
 * on Step with the host and frame time passed in, and read-only accessors expose the actor handle,
 * segment and performance flags.
 */
#pragma once
// A performer who appears within a daily sim-time window (its ends shifted by random minutes), walks to its
// performance point, performs while the window lasts and walks out; inside the window it comes again.
#include "engine/data/Dictionary.h"
#include "engine/scene/Component.h"
#include "game/actor/ambience/PassersActions.h"
#include "game/framework/utility/AssetPathRef.h"
#include "game/messages/ActorHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace AppLogic {

// Used here only as a reference parameter, so the forward declaration is enough and the header
// does not pull in the host.
class AmbienceHost;

class DailyShowActor final : public engine::Behaviour {
public:
    float _sampleDistance = 1;
    std::vector<Nerith::Framework::AssetPathRef> Prefab;
    glm::vec2 StartTime{9, 0};
    glm::vec2 StartTimeRandomOffset{0, 30};
    glm::vec2 EndTime{12, 0};
    glm::vec2 EndTimeRandomOffset{0, 30};
    float _moveSpeed = 1;
    MoveType _moveType = MoveType::Walk;
    // Key i: the action at performance point i; the first entry names the performance point.
    engine::data::Dictionary<int, PasserAction> PerformanceActions;
    std::vector<std::vector<glm::vec3>> _prePath;
    std::vector<glm::vec3> _splineList;
    // The run and walk names default to the same text, so MoveGroup returns equal names for both
    // move types until one of them is changed.
    std::string CommonRun = "正常走路";
    std::string CommonWalk = "正常走路";
    std::string CommonIdle = "正常站立待机";

    static int ConvertTimeToTotalMinute(glm::vec2 time);
    static glm::ivec2 ConvertTotalMinuteToTime(int totalMinutes);

    void CalculateRandomTimeOffset(AmbienceHost &host);
    bool IsCurrentTimeInFinalWindow(const AmbienceHost &host) const;
    bool NeedSkipEntry(const AmbienceHost &host) const;
    void Step(AmbienceHost &host, float deltaTime);
    void Spawn(AmbienceHost &host);
    void Despawn(AmbienceHost &host);

    ActorHandle Actor() const { return _actor; }
    bool PlayingAction() const { return _playingAction; }
    bool HasPerformed() const { return _hasPerformed; }
    int CurrentSegment() const { return _currentSplineIndex; }
    glm::ivec2 FinalStartTime() const { return _finalStartTime; }
    glm::ivec2 FinalEndTime() const { return _finalEndTime; }

    static void describe(engine::data::Describe<DailyShowActor> &d);

protected:
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void CheckAction(AmbienceHost &host, float deltaTime);
    void StartPerformance();
    void ContinueToExit(AmbienceHost &host);
    void WalkSegment(int index);
    const std::string &MoveGroup() const { return _moveType == MoveType::Run ? CommonRun : CommonWalk; }

    ActorHandle _actor;
    bool _hasSpawned = false;
    int _currentSplineIndex = 0;
    bool _playingAction = false;
    float _animTimer = 0;
    int _animIndex = 0;
    bool _hasPerformed = false;
    // These start at the same 9, 0 and 12, 0 as the defaults of StartTime and EndTime, not at
    // values that content has set there.
    glm::ivec2 _finalStartTime{9, 0};
    glm::ivec2 _finalEndTime{12, 0};
    int _performancePointIndex = 0;
    bool _actorDespawn = false;
    // Pending flips belong to this component and hold references to the items, so an item
    // destroyed in the meantime is skipped.
    DelayedToggles _toggles;
};

} // namespace AppLogic
