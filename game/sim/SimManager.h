#pragma once
// SimManager: a placeholder until the sim is built. It offers the operations the scene root, the launch and
// the UI state machine call and does nothing with them, except that opening the level records the two
// launch steps the loading bar expects. Its saved state passes through every load and save unchanged.
#include "game/account/AccountNeighbours.h"
#include "game/record/RecorderSlots.h"

#include "engine/async/Routine.h"

namespace AppLogic {

class SimManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder, public SimManagerQueries {
public:
    static SimManager *Instance;

    SimManager();
    ~SimManager() override;

    // Opens the sim level; runs to its end before the next initialisation step.
    engine::Routine Init();
    void Update() {}
    void Dispose() {}

    void AdjustOfflineSimTime() {}
    void UpdateGlobalOfflineTime() {}
    void UpdateTargetLevelOfflineTime() {}
    void UpdateTargetCountryOfflineTime() {}
    void TryTriggerGlobalSimOfflineEarning() {}
    void TryOpenOfflineEarningsPage() {}
    void PlayDevZoneSound() {}
    void StopDevZoneSound() {}

    // The running level and its country; none until a level is open, so level-scoped grants drop.
    int TargetLevelId() const override { return 0; }
    int TargetCountryId() const override { return 0; }
    bool IsLevelValid() const override { return false; }
    bool CheckCountryDevZoneLevel(int, int) const override { return false; }
    bool CheckFacilityLevel(int, int) const override { return false; }
    int SurplusElectricityCache() const override { return 0; }
    std::optional<int> SelfDevZoneLevel(const ConditionTarget &) const override { return std::nullopt; }
    Nerith::Framework::RecordHelper::SimLevelRecord *TargetLevelRecord() { return nullptr; }
    Nerith::Framework::RecordHelper::SimCountryRecord *TargetCountryRecord() { return nullptr; }
};

} // namespace AppLogic
