#pragma once
// GrowthFundManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class GrowthFundManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    GrowthFundManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::GrowthFundManager) {}
    void Init() {}
    void UpdateRedDotHint(bool modify) { (void)modify; }
};

} // namespace AppLogic
