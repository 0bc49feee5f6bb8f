#pragma once
// OnlineTimeRewardManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class OnlineTimeRewardManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    OnlineTimeRewardManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::OnlineTimeRewardManager) {}
    void Init() {}
    void ResetOnDayPass() {}
    void Tick(float deltaTime) { (void)deltaTime; }
};

} // namespace AppLogic
