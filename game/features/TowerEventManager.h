#pragma once
// TowerEventManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class TowerEventManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    TowerEventManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::TowerEventManager) {}
    void Init() {}
    void UpdateCurrentTowerLastTime() {}
    void TryTriggerEventTowerEvent() {}
};

} // namespace AppLogic
