#pragma once
// The scene pieces a zone or facility controller drives: art per level and state, particles, doors,
// objects enabled once built, interaction points, actor queues and the camera's focus volume. They keep
// what they were last told, which is all the game reads of them until their own art comes.
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "game/sim/SimModelTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

// One art object per level: the highest level not above the target shows.
class ArtControlUpgradable : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> LevelArts; // index i is art level i + 1
    engine::GameObject *CurrentHighLightArtShowed = nullptr;
    int LastTargetLevel = -1, LastDefaultArtLevel = -1, UpdateCount = 0;
    bool LastForceDisable = false;

    void UpdateArt(int targetLevel, bool forceDisable, int defaultArtLevel);
    static void describe(engine::data::Describe<ArtControlUpgradable> &d);
};

class ArtControlDevZoneState : public engine::Behaviour {
public:
    DevZoneState State = DevZoneState::Inactive;
    bool ShowAllowBuildArt = false, ShowAllowUpgradeArt = false, ConditionNotReach = false;
    int UpdateCount = 0;

    void UpdateState(DevZoneState state, bool showAllowBuildArt, bool showAllowUpgradeArt, bool conditionNotReach);
    static void describe(engine::data::Describe<ArtControlDevZoneState> &d);
};

class ArtControlDevZoneTenantState : public engine::Behaviour {
public:
    DevZoneRoomStatus Status = DevZoneRoomStatus::None;
    int DevZoneId = 0, UpdateCount = 0;

    void UpdateState(DevZoneRoomStatus status, int devZoneId);
    static void describe(engine::data::Describe<ArtControlDevZoneTenantState> &d);
};

class ArtControlDevZoneGarbageState : public engine::Behaviour {
public:
    ArtGarbageType Type = ArtGarbageType::None;
    int UpdateCount = 0;

    void UpdateState(ArtGarbageType type);
    static void describe(engine::data::Describe<ArtControlDevZoneGarbageState> &d);
};

class ArtControlElectricMeterNox : public engine::Behaviour {
public:
    TroubleType Trouble = TroubleType::NoTrouble;
    int UpdateCount = 0;

    void UpdateState(TroubleType trouble);
    bool ShowsBadArt() const { return Trouble == TroubleType::PowerOutage; }
    static void describe(engine::data::Describe<ArtControlElectricMeterNox> &d);
};

class ArtControlUpgradeParticle : public engine::Behaviour {
public:
    int PlayCount = 0;
    void Play() { ++PlayCount; }
    static void describe(engine::data::Describe<ArtControlUpgradeParticle> &d);
};

class ArtControlReachMaxLvParticle : public engine::Behaviour {
public:
    int PlayCount = 0;
    void Play() { ++PlayCount; }
    static void describe(engine::data::Describe<ArtControlReachMaxLvParticle> &d);
};

// The actors (by handle slot) a door opens for.
class ArtControlDoor : public engine::Behaviour {
public:
    std::vector<int> RelatedActors;
    void AddRelatedActor(int actorHandle) { RelatedActors.push_back(actorHandle); }
    static void describe(engine::data::Describe<ArtControlDoor> &d);
};

// Objects that are active only while their zone or facility is built.
class GamePlayControlEnableWhenBuilt : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Objects;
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
};

void RegisterSimArtControlTypes();

} // namespace AppLogic
