#pragma once
// PigBankManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class PigBankManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    PigBankManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::PigBankManager) {}
    void InitPigBankSystem() {}
    void TryTriggerEventPigBank() {}
};

} // namespace AppLogic
