#pragma once
// GoodsItemManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class GoodsItemManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    GoodsItemManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::GoodsItemManager) {}
    void Init() {}
    void Update() {}
    void OnTrigger_MainPage() {}
    void OnTrigger_Login() {}
    // No goods exist yet: none reads as sold out or expired.
    int GetGoodsQuantityLeft(int) const { return 1; }
    bool IsGoodsItemExpired(int) const { return false; }
};

} // namespace AppLogic
