#pragma once
// FirstDayChallengeManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class FirstDayChallengeManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    void Init() {}
    void Tick(float deltaTime) { (void)deltaTime; }
    void TryTriggerEventFirstDayChallenge() {}
    void TryTriggerEventFirstDayChallengeIcon() {}

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Load(record); }
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Save(record); }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    // Carries the feature's saved state through every save until the feature reads it itself.
    Nerith::Framework::RecordHelper::PlaceholderRecorder kept_{
        Nerith::Framework::RecordHelper::RecorderSlot::FirstDayChallengeManager};
};

} // namespace AppLogic
