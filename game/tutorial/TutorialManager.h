#pragma once
// TutorialManager: a placeholder until the tutorial is built. It offers the operations the scene root and
// the UI state machine call; no guide ever runs. It tells the page manager whether a guide runs. Its saved
// state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

namespace AppLogic {

class TutorialManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    TutorialManager();
    ~TutorialManager() override;

    void Init() {}
    void Update() {}
    void TriggerTutorialEvent() {}
    bool IsGuideRunning() const { return guideRunning_; }
    bool IsCoreGameplayGuideCompleted() const { return false; }
    // Lets tests stand in for a running guide until guides exist.
    void SetGuideRunningForTests(bool running) { guideRunning_ = running; }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Load(record); }
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override { kept_.Save(record); }
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    bool guideRunning_ = false;
    Nerith::Framework::RecordHelper::PlaceholderRecorder kept_{
        Nerith::Framework::RecordHelper::RecorderSlot::TutorialManager};
};

} // namespace AppLogic
