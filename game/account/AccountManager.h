#pragma once
// AccountManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class AccountManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    AccountManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::AccountManager) {}
    void Init() {}
    void InitGlobalPlayerLevel() {}
    void RegisterEventGlobalPlayerLevel() {}
    void CheckDay() {}
    void Update() {}
    void TryTriggerEventRatingPage() {}
};

} // namespace AppLogic
