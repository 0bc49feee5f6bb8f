#pragma once
// PhoneChatManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class PhoneChatManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    PhoneChatManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::PhoneChatManager) {}
    void Init() {}
    void Update() {}
};

} // namespace AppLogic
