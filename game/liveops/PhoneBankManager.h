#pragma once
// PhoneBankManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class PhoneBankManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    PhoneBankManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::PhoneBankManager) {}
    void Init() {}
};

} // namespace AppLogic
