#pragma once
// What the zone and facility models ask of the world around them. The sim answers SimModelHost (its
// archives, per-level totals and trouble services); tenants, pets, the tutorial and the scene answer
// narrow views. A missing view reads as the placeholders do: no tenants, no pets, buffs of 0, every guide
// completed and none running, no scene.
#include "game/sim/SimArchives.h"
#include "game/sim/SimModelTypes.h"
#include "game/messages/ActorHandle.h"

#include <cstdint>
#include <string>

namespace engine {
class Rng;
}

namespace AppLogic {

class DevZoneModel;
class TenantModel;

// The sim side of the models.
class SimModelHost {
public:
    virtual ~SimModelHost() = default;

    // --- Archives and state.
    virtual DevZoneState GetDevZoneCurrentState(int devZoneId) const = 0;
    virtual DevZoneArchive *GetDevZoneArchive(int devZoneId) = 0; // none before the zone was first touched
    virtual DevZoneArchive &GetDevZoneArchiveOrCreate(int devZoneId) = 0;
    virtual FacilityArchive *GetFacilityArchive(int facilityId) = 0;
    virtual bool DebugUpgradeMode() const = 0;
    virtual int TargetLevelId() const = 0;
    virtual int SurplusElectricityCache() const = 0;
    virtual int GetCurrentRealTimeCd() const = 0; // seconds between two income settlements
    virtual double Now() const = 0;               // app time, Unix seconds

    // --- Per-level totals, each with the old and the new value.
    virtual void OnUpdatePowerGeneration(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateElectricityConsumption(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateFameValue(int oldValue, int newValue) = 0;
    virtual void ChangePlayerLevelScore(int delta) = 0;
    virtual void OnUpdateTotalTenantExp(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateCashBuff(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalIncomeWithoutBuff(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalIncomeWithBuff(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalPetInCome(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalVipTenantInCome(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalTenantIncome(int levelId, int oldValue, int newValue) = 0;
    virtual void OnUpdateTotalFacilityIncome(int levelId, int oldValue, int newValue) = 0;

    // --- Trouble services: each start is a saved transaction that also updates the model.
    virtual GarbageSubType GetRoomGarbageState(int devZoneId) const = 0; // NoGarbage without a record
    virtual int GetDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId) = 0;
    virtual void AdjustDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId, int index) = 0;
    virtual void AdjustDevZoneTroubleType(DevZoneModel &zone, int troubleId, int index, TroubleType type) = 0;
    virtual RoomGarbageArchive &GetRoomGarbageArchiveOrCreate(int devZoneId) = 0;
    virtual void AdjustRoomGarbageTroubleDurationTime(DevZoneModel &zone) = 0;
    virtual void ApplyRoomGarbageTrouble(DevZoneModel &zone) = 0;
    virtual void ApplyRoomGarbageStinking(DevZoneModel &zone) = 0;
    virtual void ApplyPetSickTrouble(DevZoneModel &zone) = 0;
    virtual void ApplyNoPetProtestTrouble(DevZoneModel &zone) = 0;
    virtual void ApplyRoomReqProtestTrouble(DevZoneModel &zone) = 0;
};

// The reads of one tenant the zone needs.
class SimTenantView {
public:
    virtual ~SimTenantView() = default;
    virtual bool IsSignedDevZone() const = 0;
    virtual int TenantRent() const = 0;
    virtual int TenantRentNoBuff() const = 0;
    virtual int MoodIncomeBuff() const = 0; // percent of the current mood row
    virtual bool IsMoodSatisfied() const = 0;
    virtual bool LeaseExpired() const = 0;
    virtual bool HaveNewStoryUnlock() const = 0;
    virtual bool IsCanLevelUp() const = 0;
    virtual std::int64_t SignTime() const = 0; // Unix seconds, 0 without archive
    virtual bool IsRoomReqProtestTroubleAlready() const = 0;
    // The tenant has had its one requirement protest of this lease.
    virtual void SetRoomReqProtestTroubleAlready() {}
    virtual void ApplyTenantMoodExp(std::int64_t seconds) = 0;
    // The tenant must visit the shared room once its arrival ends.
    virtual bool ForceGotoBatchRoom() const { return false; }
    virtual void SetForceGotoBatchRoom(bool) {}
    // The tenant's own model, which its actor carries for the pages and bubbles; opaque to the sim.
    virtual TenantModel *ActorTenantModel() const { return nullptr; }
};

// The tenant roster's answers.
class SimTenantsView {
public:
    virtual ~SimTenantsView() = default;
    virtual int GetTenantBuffValue(TenantBuffType type) const = 0;
    virtual SimTenantView *GetTenantModelById(int tenantId) const = 0; // none for an unknown id
};

// The level row of an assigned pet.
class SimPetView {
public:
    virtual ~SimPetView() = default;
    virtual float IncomeBuff() const = 0;      // percent
    virtual float LikabilityBuff() const = 0;  // percent
    virtual float SickProbability() const = 0; // 0..1
    virtual int PetId() const { return 0; }
    virtual int AiId() const { return 0; } // the pet's TbAi row
};

class SimTutorialView {
public:
    virtual ~SimTutorialView() = default;
    virtual bool IsGuideCompleted(const std::string &guideId) const = 0;
    virtual bool IsGuideRunning(const std::string &guideId) const = 0;
};

// The scene controller of a zone, when its level's scene is bound.
class DevZoneArtView {
public:
    virtual ~DevZoneArtView() = default;
    virtual void RefreshTenantStateArt(DevZoneRoomStatus status) = 0;
    virtual void RefreshGarbageArt(ArtGarbageType type) = 0;
    virtual void RefreshElectricMeterArt() = 0;
    // An actor spawned for the zone: its doors open for it.
    virtual void AddDoorRelatedActor(ActorHandle /*actor*/) {}
};

// The scene controller of a facility.
class FacilityArtView {
public:
    virtual ~FacilityArtView() = default;
};

// The rolls of the trouble triggers; the game's comes from an engine::Rng, tests script theirs.
class SimRolls {
public:
    virtual ~SimRolls() = default;
    virtual int Range(int min, int maxExclusive) = 0; // min when the range is empty
    virtual float Range(float min, float max) = 0;    // both ends reachable
};

class EngineSimRolls final : public SimRolls {
public:
    explicit EngineSimRolls(engine::Rng &rng) : _rng(rng) {}
    int Range(int min, int maxExclusive) override;
    float Range(float min, float max) override;

private:
    engine::Rng &_rng;
};

// Table and settings values the models read; FromContent takes them from the tables and settings assets.
struct SimModelSettings {
    int NoPowerTIpsLevel = 0;
    int TenantReqMoodTimeLimit = 0;
    int TenantReqMoodRandomTimeMin = 0;
    int TenantReqMoodRandomTimeMax = 0;
    int TenantReqMoodProbably = 0;                                  // percent
    int GarbageTriggerProbability = 0;                              // percent
    int GarbageStinkingTime = 0;                                    // seconds
    float SickCheckMinMin = 0, SickCheckMinMax = 0, SickCD = 0;     // minutes
    float NoPetProtestCheckMinMin = 0, NoPetProtestCheckMinMax = 0; // minutes
    float NoPetProtestCheckProbability = 0;                         // 0..1
    int DevZoneUpgradeAccelerateTimesLimit = 0;
    int DevZoneUpgradeAccelerateCd = 0; // seconds

    static SimModelSettings FromContent();
};

// Everything a model reaches; shared by the zones and facilities of a sim and outliving them.
struct SimModelContext {
    SimModelHost *Sim = nullptr; // required
    const SimTenantsView *Tenants = nullptr;
    const SimTutorialView *Tutorial = nullptr;
    SimRolls *Rolls = nullptr; // required by the trouble rolls
    SimModelSettings Settings;
};

// What the sim's debug pages ask of the tenants and the pets (debug builds); the defaults do nothing.
class SimDebugNeighbours {
public:
    virtual ~SimDebugNeighbours() = default;
    virtual int TotalTenantLevel() const { return 0; }
    // The signed tenant's mood name; empty when none is signed.
    virtual std::string TenantMoodName(const DevZoneModel &) const { return {}; }
    // Signs a waiting tenant of the current level into the room, paying its fee.
    virtual void SignWaitingTenant(DevZoneModel &) {}
    virtual void EmployPetAllDebug() {}
    virtual void DebugIncomeFloatText(DevZoneModel &) {}
};

} // namespace AppLogic
