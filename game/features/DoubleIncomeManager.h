#pragma once
// DoubleIncomeManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class DoubleIncomeManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    DoubleIncomeManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::DoubleIncomeManager) {}
    void Init() {}
    // Game-clock Unix seconds at which the double-income buff ends; 0 while it never ran.
    double BuffEndTime() const { return 0; }
    void Tick() {}
};

} // namespace AppLogic
