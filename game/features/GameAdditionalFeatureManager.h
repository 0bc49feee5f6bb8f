#pragma once
// GameAdditionalFeatureManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class GameAdditionalFeatureManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    GameAdditionalFeatureManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::GameAdditionalFeatureManager) {}
    void Init() {}
    void ResetOnDayPass() {}
    void Update() {}
};

} // namespace AppLogic
