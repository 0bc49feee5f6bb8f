#pragma once
// TutorialManager: a placeholder until the tutorial is built. It offers the operations the scene root and
// the UI state machine call; no guide ever runs. It tells the page manager whether a guide runs. Its saved
// state passes through every load and save unchanged.
#include "game/record/RecorderSlots.h"

#include <string>

namespace AppLogic {

class TutorialManager final : public Nerith::Framework::RecordHelper::PlaceholderRecorder {
public:
    TutorialManager();
    ~TutorialManager() override;

    void Init() {}
    void Update() {}
    void TriggerTutorialEvent() {}
    bool IsGuideRunning() const { return guideRunning_; }
    // Until guides exist the core guide reads as done, like every other guide.
    bool IsCoreGameplayGuideCompleted() const { return true; }
    // Until guides exist every guide reads as completed, so nothing waits on one.
    bool IsGuideCompleted(const std::string&) const { return true; }
    // Lets tests stand in for a running guide until guides exist.
    void SetGuideRunningForTests(bool running) { guideRunning_ = running; }

private:
    bool guideRunning_ = false;
};

} // namespace AppLogic
