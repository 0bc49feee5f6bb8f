#pragma once
// PetManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class PetManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    PetManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::PetManager) {}
    void Init() {}
    void OnDayPass() {}
    void Tick() {}
    // Pets stay locked until the pet feature lands.
    bool IsUnlock() const { return false; }
};

} // namespace AppLogic
