#pragma once
// HomeManager: a placeholder until the home is built. It offers the operations the scene root calls and does
// nothing with them; its saved state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

#include "engine/async/Routine.h"

namespace AppLogic {

class HomeManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static HomeManager *Instance;

    HomeManager();
    ~HomeManager() override;

    // Loads the home beside the building; runs to its end before the next initialisation step.
    engine::Routine Init();
    void Update() {}

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Load(record); }
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Save(record); }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    Nerith::Framework::RecordHelper::PlaceholderRecorder kept_{
        Nerith::Framework::RecordHelper::RecorderSlot::HomeManager};
};

} // namespace AppLogic
