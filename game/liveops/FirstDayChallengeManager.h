#pragma once
// FirstDayChallengeManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class FirstDayChallengeManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    FirstDayChallengeManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::FirstDayChallengeManager) {}
    void Init() {}
    void Tick(float deltaTime) { (void)deltaTime; }
    void TryTriggerEventFirstDayChallenge() {}
    void TryTriggerEventFirstDayChallengeIcon() {}
    // Every reward of the challenge claimed; none is yet.
    bool IsAllRewardsClaimed() const { return false; }
};

} // namespace AppLogic
