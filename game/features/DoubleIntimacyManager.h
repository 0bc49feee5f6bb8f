#pragma once
// DoubleIntimacyManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class DoubleIntimacyManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    DoubleIntimacyManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::DoubleIntimacyManager) {}
    void Init() {}
    void Tick() {}
};

} // namespace AppLogic
