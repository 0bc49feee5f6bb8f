#pragma once
// LevelSystem: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class LevelSystem final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    LevelSystem() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::LevelSystem) {}
    void Init() {}
    void OfflineProduction(double seconds) { (void)seconds; }
    void Update() {}
    // No level was entered before.
    bool CheckHistoryMapId(int) const { return false; }
};

} // namespace AppLogic
