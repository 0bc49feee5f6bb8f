#pragma once
// HomeManager: a placeholder until the home is built. It offers the operations the scene root calls and does
// nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

#include "engine/async/Routine.h"

namespace AppLogic {

class HomeManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    static HomeManager *Instance;

    HomeManager();
    ~HomeManager() override;

    // Loads the home beside the building; runs to its end before the next initialisation step.
    engine::Routine Init();
    void Update() {}
    // No home zone exists yet.
    bool CheckDevZoneLevel(int, int) const { return false; }
    void UpdateAllSimObjectUnlockCondition() {}
};

} // namespace AppLogic
