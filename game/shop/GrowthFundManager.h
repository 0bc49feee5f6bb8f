#pragma once
// GrowthFundManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class GrowthFundManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    void Init() {}
    void UpdateRedDotHint(bool modify) { (void)modify; }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Load(record); }
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Save(record); }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    // Carries the feature's saved state through every save until the feature reads it itself.
    Nerith::Framework::RecordHelper::PlaceholderRecorder kept_{
        Nerith::Framework::RecordHelper::RecorderSlot::GrowthFundManager};
};

} // namespace AppLogic
