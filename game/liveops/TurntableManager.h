#pragma once
// TurntableManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class TurntableManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    TurntableManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::TurntableManager) {}
    void Init() {}
    void ResetOnDayPass() {}
    void Update() {}
    void TryTriggerEventTurntable() {}
    void TryTriggerEventTurntableIcon() {}
};

} // namespace AppLogic
