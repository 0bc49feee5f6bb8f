#pragma once
// The scene pieces a zone or facility controller drives: art per level and state, particles, doors,
// objects enabled once built and the camera's focus volume; and the level's own pieces: the weather
// carousel, the surrounding buildings and the hourly actions. They switch prepared art on and off; none
// creates art or keeps saved state.
#include "engine/anim/Tween.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "game/messages/ActorHandle.h"
#include "game/sim/ApartmentArtControl.h"
#include "game/sim/SimModelTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace engine {
class ParticleSystem;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

// One art object per level: the entry with the highest level at most the target shows.
class ArtControlUpgradable : public engine::Behaviour {
public:
    std::vector<ArtUpgradableItemLevelInfo> UpgradableItemLevelArts;
    engine::GameObject *CurrentHighLightArtShowed = nullptr; // what a highlight copies
    int NextChangeLevel = -1;                                // level of the entry after the shown one

    int CurrentRealIndex() const { return _currentRealIndex; }
    void UpdateArt(int targetLevel, bool forceDisable, int defaultArtLevel);
    bool TryGetMaxAvailableLevel(int targetLevel, int &maxAvailableLv) const;
    // One entry per art level, labelled "等级{0}".
    std::vector<std::pair<std::string, int>> CurrentLevelDropdown() const;
    void OnSimSceneBuildProcessor();
    static void describe(engine::data::Describe<ArtControlUpgradable> &d);

private:
    int _currentRealIndex = -1;
};

using ArtSet = std::vector<engine::Ref<engine::GameObject>>;

class ArtControlDevZoneState : public engine::Behaviour {
public:
    ArtSet BeforeBuildArts, CanBuildArts, BuiltArts, UpgradingArts, CanUpgradeArts,
        NotCanUpgradeAndPreviewNotReachArts;

    DevZoneState CurrentState() const { return _currentState; }
    void SetCurrentState(DevZoneState state);
    void UpdateState(DevZoneState state, bool showAllowBuildArt, bool showAllowUpgradeArt, bool conditionNotReach);
    void OnSimSceneBuildProcessor() { UpdateState(DevZoneState::Inactive, false, false, false); }
    static void describe(engine::data::Describe<ArtControlDevZoneState> &d);

private:
    DevZoneState _currentState = DevZoneState::Inactive;
};

// The room-status marks; the three anchors let guides point at this room's garbage, sick pet and pet protest.
class ArtControlDevZoneTenantState : public engine::Behaviour {
public:
    static constexpr int kStatusCount = 16;
    ArtSet NoneArts, LeaseExpiredArts, LeaseNotExpiredArts, NoTenantArts, CanUpgradeArts, HaveNewStoryArts,
        PowerOutageArts, PowerOutageMaintainArts, RoomGradeNotReachedArts, PowerNotReachedArts, GarbageArts,
        GarbageMaintainArts, PetSickArts, NoPetProtestArts, GarbageSmellArts, RoomReqMoodProtestArts;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animPowerMaintain, _animGarbageMaintain;
    engine::Ref<engine::GameObject> TutorialBoundsGarbage, TutorialBoundsPetSick, TutorialBoundsPetFight;

    // The set shown for a status value (0 to 15), null outside.
    ArtSet *ArtsOf(int status);
    DevZoneRoomStatus CurrentState() const { return _currentState; }
    void SetCurrentState(DevZoneRoomStatus status);
    void UpdateState(DevZoneRoomStatus status, int devZoneId);
    void OnSimSceneBuildProcessor() { UpdateState(DevZoneRoomStatus::None, -1); }
    static void describe(engine::data::Describe<ArtControlDevZoneTenantState> &d);

private:
    DevZoneRoomStatus _currentState = DevZoneRoomStatus::None;
};

class ArtControlDevZoneGarbageState : public engine::Behaviour {
public:
    ArtSet NoGarbage, GarbageGeneration, GarbageStinking, GarbageCleaning;

    ArtGarbageType CurrentState() const { return _currentState; }
    void SetCurrentState(ArtGarbageType state);
    void UpdateState(ArtGarbageType state);
    static void describe(engine::data::Describe<ArtControlDevZoneGarbageState> &d);

private:
    ArtGarbageType _currentState = ArtGarbageType::None;
};

class ArtControlElectricMeterNox : public engine::Behaviour {
public:
    ArtSet NormalArts, BadArts;

    TroubleType CurrentState() const { return _currentState; }
    void SetCurrentState(TroubleType trouble);
    void UpdateState(TroubleType trouble);
    bool ShowsBadArt() const { return _currentState == TroubleType::PowerOutage; }
    void OnSimSceneBuildProcessor();
    static void describe(engine::data::Describe<ArtControlElectricMeterNox> &d);

private:
    TroubleType _currentState = TroubleType::NoTrouble;
};

// The top-level particle systems below the control (a system under another system plays with its parent).
class ArtControlParticleBase : public engine::Behaviour {
public:
    std::vector<engine::ParticleSystem *> _particleList;
    int PlayCount = 0;

    void CollectParticles();
    void Play();
    void OnSimSceneBuildProcessor();
    void start() override { CollectParticles(); }
};

class ArtControlUpgradeParticle : public ArtControlParticleBase {
public:
    static void describe(engine::data::Describe<ArtControlUpgradeParticle> &d);
};

class ArtControlReachMaxLvParticle : public ArtControlParticleBase {
public:
    static void describe(engine::data::Describe<ArtControlReachMaxLvParticle> &d);
};

enum class ArtControlDoorOpenType : std::int32_t { CheckAll = 0, CheckRelated = 1 };
enum class DoorMotionType : std::int32_t { Rotate = 0, Move = 1 };

struct ArtControlDoorRange {
    engine::vec2 Center{0}; // world x-z offset from the door
    float Radius = 1;
    engine::vec2 _openRangeCenter{0};
    static void describe(engine::data::Describe<ArtControlDoorRange> &d);
};

// A door that opens while an actor stands within one of its ranges: its zone's actors, or anyone.
class ArtControlDoor : public engine::Behaviour {
public:
    ArtControlDoorOpenType OpenType = ArtControlDoorOpenType::CheckRelated;
    DoorMotionType doorMotionType = DoorMotionType::Rotate;
    std::vector<ArtControlDoorRange> OpenRanges;
    int openDoorAngle = 100;
    engine::vec2 openDoorDir{0};
    std::vector<ActorHandle> _relatedActors;
    bool _isOpenDoor = false;

    void AddRelatedActor(ActorHandle actor) { _relatedActors.push_back(actor); }
    // Whether an actor at this position stands within a range (heights ignored).
    bool InRange(engine::vec3 position) const;
    // This frame's decision; restarts the open or close motion when it changes.
    void CheckDoor();
    static int OpenDoorCount();
    static int DoorCount();

    void awake() override;
    void update() override { CheckDoor(); }
    void onDestroy() override;
    static void describe(engine::data::Describe<ArtControlDoor> &d);

private:
    bool decide();
    void applyMotion(float t, bool opening);
    engine::Tween _openDoorTween, _closeDoorTween;
    float _motion = 0;
    engine::vec3 _closedLocalPosition{0};
    bool _badOpenTypeLogged = false;
};

// Shows its direct children one after another.
class ArtControlWeather : public engine::Behaviour {
public:
    float carouselInterval = 2;
    bool autoStart = true;
    bool loop = true;
    int currentIndex = 0;
    bool isPlaying = false;
    std::vector<engine::GameObject *> childObjects;

    void StartCarousel();
    void StopCarousel();
    void ToggleCarousel() { isPlaying ? StopCarousel() : StartCarousel(); }
    void NextChild();
    void PreviousChild();
    void JumpToChild(int index) { ShowChildAtIndex(index); }
    void SetCarouselInterval(float seconds);
    void RefreshChildren();
    void ShowChildAtIndex(int index);
    // The one carousel of the loaded level, for the status line (null when none).
    static ArtControlWeather *Current();

    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<ArtControlWeather> &d);

private:
    void collectChildren();
    float _waited = 0;
};

// A designer action run at a sim hour; none is defined yet, so the base does nothing.
class ActionBase : public engine::Behaviour {
public:
    virtual void DoAction() {}
    static void describe(engine::data::Describe<ActionBase> &d);
};

// Runs the action of each hour when the sim clock reaches it.
class OnTimeSchedule : public engine::Behaviour {
public:
    std::map<int, engine::Ref<ActionBase>> PerformanceActions;

    void OnAlarm();
    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<OnTimeSchedule> &d);

private:
    std::vector<std::pair<int, int>> _alarms; // hour, alarm handle
};

// Objects that are active only while their zone or facility is built.
class GamePlayControlEnableWhenBuilt : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> EnableWhenBuiltObjList; // entries may be missing
    bool LastIsBuilt = false;
    int SetCount = 0;

    // Stops at the first object already in that state.
    void Set(bool isBuilt);
    static void describe(engine::data::Describe<GamePlayControlEnableWhenBuilt> &d);
};

// The box the camera frames for a zone or facility: a size from the sim settings' preset list standing on the
// object's position, or a custom size centred on it.
class SimMainCameraFocusBox : public engine::Behaviour {
public:
    bool UsePreset = true;
    int BoxSizePresetIndex = 0;
    engine::vec3 PresetCenterOffset{0};
    bool LockPreset = false; // an editor flag
    engine::vec3 CustomSize{1, 1, 1};
    engine::vec3 CenterOffset{0};

    engine::Bounds Bounds() const; // world space, axis-aligned
    engine::Bounds GetPresetBounds(int index) const;
    // The presets as drop-down entries: "x:{0}, y:{1}, z:{2}" with the list index.
    static std::vector<std::pair<std::string, int>> GetCameraFocusBoxSizeList();
    static void describe(engine::data::Describe<SimMainCameraFocusBox> &d);
};

// On the scene object "外围建筑交互": the buildings around the level, each shown once its zone is built.
class SurroundBuildInteractionControl : public engine::Behaviour {
public:
    std::map<int, engine::Ref<engine::GameObject>> buildInteractionMap; // zone id to its building

    // Every building from its zone's state in the running sim.
    void UpdateAllBuildingsState();
    void UpdateBuildingState(int buildingId, bool isBuilt);
    bool IsBuildingBuilt(int devZoneId) const;
    static void describe(engine::data::Describe<SurroundBuildInteractionControl> &d);
};

// "art: <n> zones at level art, <d> doors (<o> open), weather <i> of <c>".
std::string LevelArtStatusLine();

void RegisterSimArtControlTypes();

} // namespace AppLogic
