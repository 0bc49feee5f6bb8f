#pragma once
// TenantManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class TenantManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    TenantManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::TenantManager) {}
    void Init() {}
    void InitDelay() {}
    // No tenant is gift-unlocked yet.
    bool CheckTenantUnLock(int) const { return false; }
};

} // namespace AppLogic
